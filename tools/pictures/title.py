"""Pictures of the title screen (see title.pictures)."""

import cairo

import icons
from art import OUTLINE, circle, fill, lighter, paint, rounded_poly, rrect, shine, sparkle, text
from menus import cloud, hills, sky, sun
from shared import round_button


def title_background(ctx, w, h):
    sky(ctx, w, h, top=(0.56, 0.82, 0.98), bottom=(0.90, 0.97, 1.0))
    sun(ctx, 110, 100, 50)
    for cx, cy, s in [(330, 90, 0.9), (560, 40, 0.6), (930, 380, 0.6)]:
        cloud(ctx, cx, cy, s, 0.85)
    hills(ctx, w, h, 560, [(0.62, 0.84, 0.52), (0.50, 0.76, 0.44)])
    # the home the child helps in, with its tools resting by the door
    icons.house(ctx, 230, 470, 3.2)
    icons.broom_upright(ctx, 380, 640, 0.8, angle=-12)
    icons.bubbles(ctx, [(120, 300, 16), (80, 250, 10), (150, 230, 8)], 1.0)
    icons.sponge(ctx, 450, 690, 0.8)
    for x, c in [(60, "pink"), (520, "purple"), (600, "orange"), (700, "pink")]:
        icons.flower(ctx, x, 700, 0.9, c)


def title_picture(ctx, w, h):
    paint(ctx, lambda c: rrect(c, 10, 30, w - 20, h - 60, 60), "cream", lw=7, shade=0.08, alpha=0.92)
    # each letter its own colour, spaced by its own width
    size = 130
    ctx.select_font_face("Comic Neue", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(size)
    advances = [ctx.text_extents(ch)[4] + 4 for ch in "Quillopa"]
    x = w / 2 - sum(advances) / 2
    colours = ["orange", "green", "blue", "purple", "pink", "yellow", "red", "green"]
    for ch, adv, colour in zip("Quillopa", advances, colours):
        text(ctx, ch, x + adv / 2, h * 0.44, size, colour, OUTLINE, 14)
        x += adv
    # the helpers' tools under the name, nothing to read
    icons.sponge(ctx, w * 0.25, h * 0.78, 0.7)
    icons.bubbles(ctx, [(w * 0.34, h * 0.72, 10), (w * 0.38, h * 0.8, 7)], 1.0)
    icons.star_shape(ctx, w * 0.5, h * 0.78, 22, "yellow")
    icons.plate(ctx, w * 0.7, h * 0.79, 1.0)
    icons.twinkles(ctx, [(w * 0.06, h * 0.2, 14), (w * 0.94, h * 0.22, 12), (w * 0.86, h * 0.8, 10)])


def play_round(ctx, w, h):
    cx, cy, r = round_button(ctx, w, h, "green")
    tri = [(cx - 22, cy - 34), (cx + 36, cy), (cx - 22, cy + 34)]
    fill(ctx, lambda c: rounded_poly(c, [(x + 2, y + 4) for x, y in tri], 8), OUTLINE, 0.35)
    paint(ctx, lambda c: rounded_poly(c, tri, 8), "white", lw=5, shade=0.05)
