"""Pictures of the menus and loading screens (see menus.pictures)."""

import math

import cairo

import icons
from art import (OUTLINE, blob_points, circle, col, curve, darker, ellipse, fill, lighter, line,
                 paint, poly, rounded_poly, rrect, shine, smooth, sparkle, text)


def sky(ctx, w, h, top=(0.55, 0.80, 0.97), bottom=(0.86, 0.95, 1.0)):
    g = cairo.LinearGradient(0, 0, 0, h)
    g.add_color_stop_rgb(0, *top)
    g.add_color_stop_rgb(1, *bottom)
    ctx.set_source(g)
    ctx.paint()


def cloud(ctx, cx, cy, s, alpha=1.0):
    def shape(c):
        for dx, dy, r in [(-40, 8, 26), (-12, -8, 34), (24, -2, 28), (46, 12, 20), (4, 14, 26)]:
            circle(c, cx + dx * s, cy + dy * s, r * s)

    ctx.save()
    fill(ctx, shape, "white", 0.92 * alpha)
    ctx.restore()


def sun(ctx, cx, cy, r):
    for i in range(12):
        a = i * math.pi / 6
        line(ctx, [(cx + math.cos(a) * r * 1.25, cy + math.sin(a) * r * 1.25),
                   (cx + math.cos(a) * r * 1.6, cy + math.sin(a) * r * 1.6)], "yellow", 8, 0.9)
    paint(ctx, lambda c: circle(c, cx, cy, r), "yellow", lw=5, shade=0.1)
    fill(ctx, lambda c: ellipse(c, cx - r * 0.35, cy + r * 0.1, r * 0.12, r * 0.08), "pink", 0.8)
    fill(ctx, lambda c: ellipse(c, cx + r * 0.35, cy + r * 0.1, r * 0.12, r * 0.08), "pink", 0.8)
    curve(ctx, [(cx - r * 0.3, cy + r * 0.25), (cx, cy + r * 0.42), (cx + r * 0.3, cy + r * 0.25)],
          OUTLINE, 4)
    for ex in (-0.3, 0.3):
        fill(ctx, lambda c, ex=ex: circle(c, cx + ex * r, cy - r * 0.12, r * 0.08), OUTLINE)


def hills(ctx, w, h, y, colors):
    for i, c in enumerate(colors):
        base = y + i * 40
        pts = [(-20, h + 10), (-20, base + 30)]
        for k in range(9):
            x = k * w / 8
            pts.append((x, base + math.sin(k * 1.3 + i * 2.0) * 26))
        pts += [(w + 20, base + 20), (w + 20, h + 10)]
        paint(ctx, lambda cc, pts=pts: smooth(cc, pts, tension=0.6), c, lw=5, shade=0.08)


def level_background(ctx, w, h):
    sky(ctx, w, h)
    sun(ctx, 930, 70, 42)
    for cx, cy, s in [(300, 70, 0.9), (640, 50, 0.7), (140, 380, 0.6), (880, 420, 0.7)]:
        cloud(ctx, cx, cy, s, 0.8)
    hills(ctx, w, h, 560, [(0.62, 0.84, 0.52), (0.50, 0.76, 0.44)])
    # a ribbon across the top, with a house and stars (the game's menu)
    ribbon = [(270, 26), (754, 26), (724, 62), (754, 98), (270, 98), (300, 62)]
    paint(ctx, lambda c: rounded_poly(c, ribbon, 8), "pink", lw=5, shade=0.2)
    icons.house(ctx, 512, 66, 0.55)
    for x in (400, 624):
        icons.star_shape(ctx, x, 62, 20, "yellow")
    for x in (346, 678):
        icons.star_shape(ctx, x, 62, 12, "white", lw=3)
    # confetti
    rnd = [(60, 300), (990, 250), (30, 560), (1000, 600), (480, 440), (780, 380), (250, 420)]
    for i, (x, y) in enumerate(rnd):
        fill(ctx, lambda c, x=x, y=y: circle(c, x, y, 6), ["yellow", "pink", "purple", "orange"][i % 4],
             0.9)


# --- room icons ---------------------------------------------------------------------------------


ROOM_FRAMES = {1: "orange", 2: "blue", 3: "purple", 4: "green", 5: "pink", 6: "yellow"}


def room_icon(ctx, w, h, n):
    frame = ROOM_FRAMES[n]
    fill(ctx, lambda c: rrect(c, 8, 12, w - 14, h - 16, 30), OUTLINE, 0.3)
    paint(ctx, lambda c: rrect(c, 4, 4, w - 12, h - 14, 30), frame, lw=6, shade=0.22)
    x0, y0, iw, ih = 18, 18, w - 40, h - 42
    ctx.save()
    rrect(ctx, x0, y0, iw, ih, 20)
    ctx.clip()
    ROOMS[n](ctx, x0, y0, iw, ih)
    ctx.restore()
    ctx.new_path()
    rrect(ctx, x0, y0, iw, ih, 20)
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(4)
    ctx.stroke()
    shine(ctx, 40, 14, 22, 5, 0.45, 0)


def wall_and_floor(ctx, x0, y0, w, h, wall, floor, split=0.62):
    fill(ctx, lambda c: c.rectangle(x0, y0, w, h * split), wall)
    fill(ctx, lambda c: c.rectangle(x0, y0 + h * split, w, h * (1 - split)), floor)
    line(ctx, [(x0, y0 + h * split), (x0 + w, y0 + h * split)], OUTLINE, 3)


def room_living(ctx, x0, y0, w, h):
    wall_and_floor(ctx, x0, y0, w, h, (1.0, 0.92, 0.72), "wood_light")
    paint(ctx, lambda c: rrect(c, x0 + 150, y0 + 20, 60, 50, 6), "sky", lw=3.5)
    line(ctx, [(x0 + 180, y0 + 20), (x0 + 180, y0 + 70)], OUTLINE, 3)
    icons.sofa(ctx, x0 + 14, y0 + 48, 140, 90)
    icons.trash_bag_closed(ctx, x0 + 196, y0 + 142, 60, 70)
    icons.broom_upright(ctx, x0 + 60, y0 + 170, 0.5, angle=25)
    icons.paper_ball(ctx, x0 + 120, y0 + 170, 0.3)


def room_fridge(ctx, x0, y0, w, h):
    fill(ctx, lambda c: c.rectangle(x0, y0, w, h), (0.86, 0.95, 0.93))
    for i in range(0, int(w), 30):
        line(ctx, [(x0 + i, y0), (x0 + i, y0 + h)], (0.75, 0.88, 0.86), 2)
    for j in range(0, int(h), 30):
        line(ctx, [(x0, y0 + j), (x0 + w, y0 + j)], (0.75, 0.88, 0.86), 2)
    fill(ctx, lambda c: c.rectangle(x0, y0 + h * 0.8, w, h * 0.2), "wood_light")
    icons.fridge(ctx, x0 + w * 0.42, y0 + h * 0.5, 1.5)
    icons.sponge(ctx, x0 + w * 0.8, y0 + h * 0.7, 0.6)
    icons.bubbles(ctx, [(x0 + w * 0.78, y0 + h * 0.45, 12), (x0 + w * 0.88, y0 + h * 0.36, 8)], 1.0)
    icons.twinkles(ctx, [(x0 + w * 0.2, y0 + h * 0.2, 10)])


def room_bathroom(ctx, x0, y0, w, h):
    fill(ctx, lambda c: c.rectangle(x0, y0, w, h), (0.80, 0.90, 0.98))
    for i in range(0, int(w), 28):
        line(ctx, [(x0 + i, y0), (x0 + i, y0 + h * 0.7)], (0.68, 0.82, 0.95), 2)
    for j in range(0, int(h * 0.7), 28):
        line(ctx, [(x0, y0 + j), (x0 + w, y0 + j)], (0.68, 0.82, 0.95), 2)
    fill(ctx, lambda c: c.rectangle(x0, y0 + h * 0.7, w, h * 0.3), (0.62, 0.78, 0.88))
    icons.bathtub(ctx, x0 + w * 0.5, y0 + h * 0.62, 1.5)
    icons.duck(ctx, x0 + w * 0.5, y0 + h * 0.42, 1.0)


def room_garden(ctx, x0, y0, w, h):
    sky(ctx, x0 + w, y0 + h)
    sun(ctx, x0 + w - 40, y0 + 30, 20)
    fill(ctx, lambda c: c.rectangle(x0, y0 + h * 0.55, w, h * 0.45), "green")
    for i in range(7):
        px = x0 + 10 + i * 36
        paint(ctx, lambda c, px=px: rounded_poly(c, [(px, y0 + h * 0.66), (px, y0 + h * 0.36),
                                                     (px + 12, y0 + h * 0.28),
                                                     (px + 24, y0 + h * 0.36), (px + 24, y0 + h * 0.66)],
                                                 3), "cream", lw=3)
    line(ctx, [(x0, y0 + h * 0.44), (x0 + w, y0 + h * 0.44)], OUTLINE, 8)
    line(ctx, [(x0, y0 + h * 0.44), (x0 + w, y0 + h * 0.44)], "cream", 4)
    for px, c in [(0.2, "pink"), (0.45, "purple"), (0.7, "orange")]:
        icons.flower(ctx, x0 + w * px, y0 + h * 0.68, 0.8, c)


def room_dishes(ctx, x0, y0, w, h):
    fill(ctx, lambda c: c.rectangle(x0, y0, w, h), (1.0, 0.93, 0.90))
    for i in range(0, int(w), 30):
        line(ctx, [(x0 + i, y0), (x0 + i, y0 + h * 0.55)], (0.95, 0.82, 0.80), 2)
    paint(ctx, lambda c: rrect(c, x0 - 10, y0 + h * 0.55, w + 20, h * 0.5, 0), "wood", lw=4)
    paint(ctx, lambda c: rrect(c, x0 + w * 0.18, y0 + h * 0.5, w * 0.64, h * 0.16, 8), "grey", lw=4)
    for dy in (0, -14, -28):
        icons.plate(ctx, x0 + w * 0.5, y0 + h * 0.5 + dy, 1.2)
    icons.bubbles(ctx, [(x0 + w * 0.25, y0 + h * 0.3, 14), (x0 + w * 0.75, y0 + h * 0.25, 11),
                        (x0 + w * 0.8, y0 + h * 0.42, 7)], 1.0)
    paint(ctx, lambda c: rrect(c, x0 + w * 0.46, y0 + h * 0.1, 14, 44, 5), "grey", lw=3.5)


def room_bag(ctx, x0, y0, w, h):
    wall_and_floor(ctx, x0, y0, w, h, (0.93, 0.88, 1.0), (0.84, 0.74, 0.92), split=0.7)
    icons.backpack(ctx, x0 + w * 0.32, y0 + h * 0.52, 1.3, "orange")
    icons.soda_can(ctx, x0 + w * 0.64, y0 + h * 0.74, 0.45, "blue")
    icons.magnifier(ctx, x0 + w * 0.72, y0 + h * 0.38, 1.1)
    icons.twinkles(ctx, [(x0 + w * 0.88, y0 + h * 0.16, 10), (x0 + w * 0.1, y0 + h * 0.18, 8)])


ROOMS = {1: room_living, 2: room_fridge, 3: room_bathroom, 4: room_garden, 5: room_dishes,
         6: room_bag}


# --- loading screen -----------------------------------------------------------------------------


def loading_background(ctx, w, h):
    sky(ctx, w, h, top=(0.98, 0.80, 0.62), bottom=(0.99, 0.93, 0.80))
    sun(ctx, 180, 140, 56)
    for cx, cy, s in [(520, 110, 1.0), (820, 190, 0.8), (330, 300, 0.6)]:
        cloud(ctx, cx, cy, s)
    hills(ctx, w, h, 500, [(0.62, 0.84, 0.52), (0.50, 0.76, 0.44)])
    # a little house on the hill, windows lit: "getting ready"
    icons.house(ctx, 640, 470, 2.6)
    for x, c in [(90, "pink"), (150, "purple"), (960, "orange"), (1000, "pink"), (440, "purple"),
                 (830, "pink")]:
        icons.flower(ctx, x, 600, 0.8, c)
    # the bar's bed: a calm grass strip
    fill(ctx, lambda c: rrect(c, 150, 660, 680, 96, 30), "green_dark", 0.25)


def bar_shape(ctx, w, h):
    rrect(ctx, 3, 3, w - 6, h - 6, (h - 6) / 2)


def loading_back(ctx, w, h):
    paint(ctx, lambda c: bar_shape(c, w, h), (0.98, 0.93, 0.84), lw=5, shade=0.1)
    fill(ctx, lambda c: rrect(c, 12, 12, w - 24, h - 24, (h - 24) / 2), darker("cream", 0.18))


def loading_up(ctx, w, h):
    ctx.save()
    rrect(ctx, 12, 12, w - 24, h - 24, (h - 24) / 2)
    ctx.clip()
    g = cairo.LinearGradient(0, 12, 0, h - 12)
    g.add_color_stop_rgb(0, *lighter("green", 0.3))
    g.add_color_stop_rgb(1, *darker("green", 0.1))
    ctx.set_source(g)
    ctx.paint()
    for x in range(-40, w + 40, 34):
        fill(ctx, lambda c, x=x: poly(c, [(x, h), (x + 16, h), (x + 46, 0), (x + 30, 0)]), "white",
             0.22)
    fill(ctx, lambda c: rrect(c, 20, 15, w - 40, 8, 4), "white", 0.4)
    ctx.restore()


# --- exit popup ---------------------------------------------------------------------------------


def veil(ctx, w, h):
    # a faint dimming, about a third: the game is still there, waiting
    ctx.set_source_rgba(0.08, 0.05, 0.12, 0.33)
    ctx.paint()


def open_door(ctx, x, y, w, h):
    paint(ctx, lambda c: rrect(c, x, y, w, h, 8), (0.99, 0.90, 0.55), lw=5, shade=0)
    # the open door leaf, swung towards us
    leaf = [(x + 4, y + 4), (x - w * 0.35, y + h * 0.1), (x - w * 0.35, y + h * 0.9), (x + 4, y + h - 4)]
    paint(ctx, lambda c: poly(c, leaf), "wood", lw=5)
    fill(ctx, lambda c: circle(c, x - w * 0.25, y + h * 0.52, 5), "yellow")


def exit_question(ctx, w, h):
    paint(ctx, lambda c: rrect(c, 6, 6, w - 12, h - 12, 40), "cream", lw=6, shade=0.08)
    cy = h / 2
    # the yes button's door (leave), then the house of the room menu: "go back to the rooms?"
    leaving_door(ctx, 118, cy, 1.7)
    icons.arrow_right(ctx, 252, cy, 0.9, "orange")
    icons.house(ctx, 368, cy + 12, 1.15, roof="red")
    # the question mark in a round bubble
    paint(ctx, lambda c: circle(c, 482, cy, 56), "yellow", lw=5)
    text(ctx, "?", 482, cy + 2, 96, "white", OUTLINE, 8)


def play_triangle(ctx, cx, cy, s, color="white"):
    """A big rounded "play" triangle: go on playing."""
    pts = [(cx - 18 * s, cy - 26 * s), (cx + 26 * s, cy), (cx - 18 * s, cy + 26 * s)]
    paint(ctx, lambda c: rounded_poly(c, pts, 7 * s), color, lw=5)


def leaving_door(ctx, cx, cy, s):
    """An open door with an arrow going out through it: leave the game."""
    x, y, w, h = cx - 30 * s, cy - 36 * s, 40 * s, 72 * s
    paint(ctx, lambda c: rrect(c, x, y, w, h, 6 * s), (0.99, 0.90, 0.55), lw=4.5, shade=0)
    leaf = [(x + w - 2, y + 2), (x + w + 16 * s, y + 10 * s), (x + w + 16 * s, y + h - 4 * s),
            (x + w - 2, y + h - 2)]
    paint(ctx, lambda c: poly(c, leaf), "wood", lw=4.5)
    fill(ctx, lambda c: circle(c, x + w + 11 * s, y + h * 0.55, 3.5 * s), "yellow")
    icons.arrow_right(ctx, cx + 2 * s, cy + 6 * s, 0.5 * s, "orange")


def answer_button(ctx, w, h, kind):
    """The exit popup's answers, drawn so that no reading is needed: yes leaves (a door, in a calm
    blue), no is the inviting green "keep playing" button (a play triangle), more shows the
    more-games tiles."""
    colour = {"yes": "blue", "no": "green", "more": "purple"}[kind]
    fill(ctx, lambda c: rrect(c, 6, 10, w - 10, h - 12, (h - 12) / 2), OUTLINE, 0.35)
    paint(ctx, lambda c: rrect(c, 4, 4, w - 10, h - 12, (h - 12) / 2), colour, lw=5, shade=0.25)
    shine(ctx, 46, 24, 20, 6, 0.5, -0.1)
    cx, cy = (w - 6) / 2, (h - 8) / 2
    if kind == "yes":
        leaving_door(ctx, cx - 6, cy, 1.0)
    elif kind == "no":
        play_triangle(ctx, cx + 4, cy, 1.3)
        for sx, sy, r in [(cx - 50, cy - 20, 9), (cx + 54, cy + 18, 8)]:
            icons.twinkles(ctx, [(sx, sy, r)])
    else:
        icons.app_grid(ctx, cx, cy, 1.1)
