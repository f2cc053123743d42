"""Pictures of the first loading screen (see first_loading.pictures)."""

import math

import cairo

import icons
from art import OUTLINE, circle, darker, fill, lighter, paint, rounded_poly, rrect, shine, sparkle, text
from menus import cloud, hills, loading_back, loading_up


def first_background(ctx, w, h):
    g = cairo.LinearGradient(0, 0, 0, h)
    g.add_color_stop_rgb(0, 0.20, 0.22, 0.48)
    g.add_color_stop_rgb(0.6, 0.42, 0.36, 0.66)
    g.add_color_stop_rgb(1, 0.72, 0.52, 0.70)
    ctx.set_source(g)
    ctx.paint()
    # a smiling moon and little stars
    paint(ctx, lambda c: circle(c, 920, 360, 44), (1.0, 0.95, 0.72), lw=5, shade=0.1)
    fill(ctx, lambda c: circle(c, 934, 350, 40), (0.33, 0.30, 0.58), 0.55)
    for i, (x, y, r) in enumerate([(80, 60, 9), (180, 300, 7), (620, 40, 8), (860, 220, 10),
                                   (60, 400, 7), (980, 60, 8), (440, 360, 6), (760, 380, 7),
                                   (300, 200, 6), (700, 300, 6)]):
        sparkle(ctx, x, y, r + 2, OUTLINE, 0.6)
        sparkle(ctx, x, y, r, "yellow" if i % 2 else "white")
    for cx, cy, s in [(140, 470, 0.7), (880, 470, 0.6)]:
        cloud(ctx, cx, cy, s, 0.35)
    hills(ctx, w, h, 610, [(0.36, 0.56, 0.50), (0.30, 0.48, 0.44)])
    # the houses of the village, windows lit: someone is getting ready to help at home
    for x, s in [(110, 1.1), (240, 0.8), (800, 0.9), (940, 1.2)]:
        icons.house(ctx, x, 650 - 10 * s, s)
        fill(ctx, lambda c, x=x, s=s: rrect(c, x + 16 * s, 650 - 6 * s, 14 * s, 14 * s, 3 * s),
             "yellow", 0.9)
    # the bar's bed: a soft dark strip, so the white number reads well
    fill(ctx, lambda c: rrect(c, 270, 478, 540, 66, 33), (0.10, 0.08, 0.25), 0.35)


def logo_word(ctx, w, h, word, colour):
    size = h * 0.72
    # a soft shadow, then the word in chunky letters with a thick outline and a shine
    ctx.save()
    ctx.translate(3, 5)
    text(ctx, word, w / 2, h / 2, size, OUTLINE, OUTLINE, 14)
    ctx.restore()
    text(ctx, word, w / 2, h / 2, size, colour, OUTLINE, 12)
    text(ctx, word, w / 2, h / 2, size, lighter(colour, 0.25), None)
    shine(ctx, w * 0.22, h * 0.3, 14, 5, 0.55, -0.3)


def bar_back(ctx, w, h):
    loading_back(ctx, w, h)


def bar_fill(ctx, w, h):
    loading_up(ctx, w, h)


def pill(ctx, w, h, colour):
    r = (h - 12) / 2
    fill(ctx, lambda c: rrect(c, 6, 10, w - 10, h - 12, r), OUTLINE, 0.35)
    paint(ctx, lambda c: rrect(c, 4, 4, w - 10, h - 12, r), colour, lw=5, shade=0.25)
    shine(ctx, w * 0.22, h * 0.24, w * 0.09, h * 0.06, 0.5, -0.1)
    return (w - 6) / 2, (h - 8) / 2


def play_pill(ctx, w, h):
    cx, cy = pill(ctx, w, h, "green")
    tri = [(cx - 26, cy - 34), (cx + 38, cy), (cx - 26, cy + 34)]
    fill(ctx, lambda c: rounded_poly(c, [(x + 2, y + 4) for x, y in tri], 8), OUTLINE, 0.35)
    paint(ctx, lambda c: rounded_poly(c, tri, 8), "white", lw=5, shade=0.05)


def more_pill(ctx, w, h):
    cx, cy = pill(ctx, w, h, "purple")
    icons.app_grid(ctx, cx, cy, 0.85)
