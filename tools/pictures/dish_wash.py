"""Pictures of dish washing (see dish_wash.pictures)."""

import math
import random

import cairo

from art import (OUTLINE, Rotated, blob_points, circle, col, curve, darker, ellipse, fill, lighter,
                 line, paint, poly, rounded_poly, rrect, shine, smooth, soft_shadow, sparkle)

COUNTER_Y = 230  # design y where the wall meets the counter
SINK = (350, 30, 300, 175)  # design x, y (bottom), width, height of the sink's rim
BASIN = (366, 44, 268, 146)  # the bowl inside the rim
DRAIN = (510, 125)  # the centre of the drop square (500..520, 115..135)
SPOUT = (455, 290)  # the tap's mouth, just above where the water starts (455, 280)
SHELF_Y = 380  # the glass shelf's top
STEEL = (0.80, 0.84, 0.88)

# dish n: its colour and whether it is a bowl
DISHES = {1: ((0.98, 0.98, 0.97), False), 2: ((1.0, 0.84, 0.37), True),
          3: ((0.56, 0.82, 0.52), False), 4: ((0.97, 0.65, 0.75), True),
          5: ((0.55, 0.74, 0.95), False)}


def px(design_y):
    """Design y (up from the bottom) to a pixel row of a full-screen picture."""
    return 768 - design_y


# --- background ---------------------------------------------------------------------------------


def dish_bg(ctx, w, h):
    wall_h = px(COUNTER_Y)
    # tiled wall
    fill(ctx, lambda c: c.rectangle(0, 0, w, wall_h), (0.84, 0.93, 0.92))
    for y in range(0, wall_h, 64):
        for x in range(-32 if (y // 64) % 2 else 0, w, 64):
            fill(ctx, lambda c, x=x, y=y: rrect(c, x + 3, y + 3, 58, 58, 8), (0.89, 0.96, 0.95))
    for y in range(0, wall_h, 64):
        line(ctx, [(0, y), (w, y)], (0.74, 0.85, 0.84), 2)
    # a window on the right with a little plant on its sill
    paint(ctx, lambda c: rrect(c, 700, px(600), 260, 270, 12), "white", lw=5)
    g = cairo.LinearGradient(0, px(588), 0, px(342))
    g.add_color_stop_rgb(0, 0.58, 0.82, 0.98)
    g.add_color_stop_rgb(1, 0.86, 0.95, 1.0)
    rrect(ctx, 714, px(586), 232, 242, 6)
    ctx.set_source(g)
    ctx.fill()
    fill(ctx, lambda c: ellipse(c, 780, px(360), 80, 26), "green", 0.8)
    fill(ctx, lambda c: ellipse(c, 890, px(352), 70, 20), "green_dark", 0.7)
    for cx, cy, r in [(770, px(540), 18), (792, px(548), 24), (818, px(538), 16)]:
        fill(ctx, lambda c, cx=cx, cy=cy, r=r: circle(c, cx, cy, r), "white", 0.95)
    line(ctx, [(830, px(586)), (830, px(344))], OUTLINE, 5)
    line(ctx, [(714, px(466)), (946, px(466))], OUTLINE, 5)
    line(ctx, [(830, px(586)), (830, px(344))], "white", 2)
    line(ctx, [(714, px(466)), (946, px(466))], "white", 2)
    paint(ctx, lambda c: rrect(c, 690, px(338), 280, 16, 6), "white", lw=4)
    paint(ctx, lambda c: poly(c, [(890, px(352)), (934, px(352)), (928, px(322)), (896, px(322))]),
          "orange", lw=4)
    for a in (-40, -10, 20, 45):
        with Rotated(ctx, 912, px(354), a):
            paint(ctx, lambda c: ellipse(c, 0, -22, 8, 20), "leaf", lw=3)

    # the glass shelf: a board on two brackets
    for bx in (372, 566):
        paint(ctx, lambda c, bx=bx: poly(c, [(bx - 8, px(SHELF_Y)), (bx + 8, px(SHELF_Y)),
                                             (bx + 8, px(SHELF_Y) + 40)]), "wood_dark", lw=4)
    paint(ctx, lambda c: rrect(c, 336, px(SHELF_Y), 262, 16, 5), "wood", lw=4.5)

    # the counter, seen from above, with the sink cut into it
    g = cairo.LinearGradient(0, wall_h, 0, h)
    g.add_color_stop_rgb(0, 0.95, 0.90, 0.82)
    g.add_color_stop_rgb(1, 0.99, 0.95, 0.88)
    ctx.rectangle(0, wall_h, w, h - wall_h)
    ctx.set_source(g)
    ctx.fill()
    rnd = random.Random(3)
    for _ in range(26):  # a faint speckle of stone
        x, y = rnd.uniform(0, w), rnd.uniform(wall_h + 12, h - 10)
        fill(ctx, lambda c, x=x, y=y: circle(c, x, y, rnd.uniform(2, 4)), (0.86, 0.80, 0.72), 0.7)
    paint(ctx, lambda c: c.rectangle(-10, wall_h - 10, w + 20, 16), "white", lw=3, shade=0.1)
    fill(ctx, lambda c: c.rectangle(0, h - 14, w, 14), (0.86, 0.76, 0.62))

    sink(ctx)


def sink(ctx, tap=True):
    """The sink cut into the counter with its drain, and the tap behind it (design places in
    pixels of the full-screen picture); the instruction popup shows it too."""
    sx, sy, sw, sh = SINK
    soft_shadow(ctx, sx + sw / 2, px(sy) - sh / 2 + 6, sw / 2 + 8, sh / 2 + 6, 0.12)
    paint(ctx, lambda c: rrect(c, sx, px(sy + sh), sw, sh, 30), STEEL, lw=5, shade=0.1)
    bx, by, bw, bh = BASIN
    g = cairo.LinearGradient(0, px(by + bh), 0, px(by))
    g.add_color_stop_rgb(0, 0.56, 0.61, 0.67)
    g.add_color_stop_rgb(1, 0.74, 0.78, 0.83)
    rrect(ctx, bx, px(by + bh), bw, bh, 24)
    ctx.set_source(g)
    ctx.fill_preserve()
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(4)
    ctx.stroke()
    shine(ctx, bx + 40, px(by + bh) + 24, 26, 6, 0.35, 0)
    # the drain
    dx, dy = DRAIN[0], px(DRAIN[1])
    paint(ctx, lambda c: circle(c, dx, dy, 20), "grey", lw=4)
    fill(ctx, lambda c: circle(c, dx, dy, 12), (0.30, 0.32, 0.36))
    for a in range(0, 180, 45):
        r = math.radians(a)
        line(ctx, [(dx - math.cos(r) * 11, dy - math.sin(r) * 11),
                   (dx + math.cos(r) * 11, dy + math.sin(r) * 11)], "grey", 2.5)

    if not tap:
        return
    # the tap: a chrome pipe rising behind the sink and bending over it to the spout
    base_y = px(SINK[1] + SINK[3]) - 6
    paint(ctx, lambda c: ellipse(c, 500, base_y, 34, 12), STEEL, lw=4)
    pipe = [(500, base_y), (500, px(330)), (490, px(352)), (468, px(356)), (455, px(340)),
            (SPOUT[0], px(SPOUT[1]))]
    curve(ctx, pipe, OUTLINE, 30)
    curve(ctx, pipe, STEEL, 20)
    curve(ctx, [(497, base_y - 4), (497, px(326)), (489, px(346))], "white", 5, 0.6)
    paint(ctx, lambda c: rrect(c, SPOUT[0] - 15, px(SPOUT[1]) - 6, 30, 12, 5), "grey", lw=4)
    # the handle's stem (the handle itself turns)
    paint(ctx, lambda c: rrect(c, 500, px(284) - 8, 36, 16, 6), STEEL, lw=4)


# --- the tap, the cover, the cleaner ------------------------------------------------------------


def tap_handle(ctx, w, h):
    cx, cy = w / 2, h / 2
    for a in range(0, 360, 90):
        with Rotated(ctx, cx, cy, a):
            paint(ctx, lambda c: rrect(c, -11, -54, 22, 50, 10), STEEL, lw=4.5)
            paint(ctx, lambda c: circle(c, 0, -46, 12), STEEL, lw=4.5)
    paint(ctx, lambda c: circle(c, cx, cy, 24), STEEL, lw=4.5)
    paint(ctx, lambda c: circle(c, cx, cy, 13), "blue", lw=3.5)
    shine(ctx, cx - 5, cy - 5, 5, 3, 0.8)
    shine(ctx, cx - 14, cy - 16, 8, 4, 0.6)


def basin_cover(ctx, w, h):
    cx, cy = w / 2, h / 2 + 6
    soft_shadow(ctx, cx, cy + 14, 44, 12, 0.2)
    paint(ctx, lambda c: ellipse(c, cx, cy + 6, 44, 20), darker("red", 0.15), lw=4.5)
    paint(ctx, lambda c: ellipse(c, cx, cy, 44, 20), "red", lw=4.5)
    fill(ctx, lambda c: ellipse(c, cx, cy, 28, 11), lighter("red", 0.25))
    # a ring to pull it by
    ctx.new_path()
    ellipse(ctx, cx, cy - 18, 14, 16)
    ctx.set_line_width(9)
    ctx.set_source_rgb(*OUTLINE)
    ctx.stroke()
    ellipse(ctx, cx, cy - 18, 14, 16)
    ctx.set_line_width(4.5)
    ctx.set_source_rgb(*STEEL)
    ctx.stroke()
    shine(ctx, cx - 22, cy - 6, 9, 4, 0.6, -0.2)


def cleaner_bottle(ctx, w, h):
    cx = w / 2
    soft_shadow(ctx, cx, h - 8, 36, 6, 0.18)
    # nozzle and cap
    paint(ctx, lambda c: poly(c, [(cx - 5, 6), (cx + 5, 6), (cx + 8, 24), (cx - 8, 24)]), "white",
          lw=3.5)
    paint(ctx, lambda c: rrect(c, cx - 18, 22, 36, 20, 6), "yellow", lw=4)
    # body
    paint(ctx, lambda c: rounded_poly(c, [(cx - 26, 40), (cx + 26, 40), (cx + 40, 70),
                                          (cx + 40, h - 8), (cx - 40, h - 8), (cx - 40, 70)], 14),
          "green", lw=4.5, shade=0.16)
    # a label with bubbles
    paint(ctx, lambda c: rrect(c, cx - 28, 78, 56, 46, 10), "white", lw=3.5)
    for bx, by, r in [(cx - 8, 104, 10), (cx + 10, 96, 7), (cx + 8, 114, 5)]:
        paint(ctx, lambda c, bx=bx, by=by, r=r: circle(c, bx, by, r), "blue_light", lw=2.5)
    shine(ctx, cx - 26, 70, 5, 24, 0.45, 0)


def soap_puddle(ctx, w, h):
    cx, cy = w / 2, h / 2
    pts = blob_points(cx, cy, w / 2 - 14, h / 2 - 14, 9, n=13, wobble=0.16)
    paint(ctx, lambda c: smooth(c, pts), (0.72, 0.93, 0.62), lw=3, outline=(0.42, 0.70, 0.36),
          shade=0.0, alpha=0.75)
    rnd = random.Random(12)
    for _ in range(12):
        x, y = cx + rnd.uniform(-w * 0.34, w * 0.34), cy + rnd.uniform(-h * 0.22, h * 0.22)
        r = rnd.uniform(4, 9)
        paint(ctx, lambda c, x=x, y=y, r=r: circle(c, x, y, r), "white", lw=2,
              outline=(0.50, 0.72, 0.86), alpha=0.7)


def basin_water(ctx, w, h):
    paint(ctx, lambda c: rrect(c, 4, 4, w - 8, h - 8, 26), (0.48, 0.74, 0.95), lw=3,
          outline=(0.32, 0.55, 0.85), shade=0.1, alpha=0.55)
    for k, y in enumerate((30, 62, 94, 122)):
        x0 = 30 + (k % 2) * 30
        curve(ctx, [(x0, y), (x0 + 40, y - 6), (x0 + 80, y), (x0 + 120, y - 6)], "white", 3, 0.55)
    shine(ctx, w * 0.2, 22, 26, 6, 0.5, 0)
    sparkle(ctx, w * 0.78, 30, 9, "white", 0.85)


# --- the dishes ---------------------------------------------------------------------------------


def dish_shape(ctx, cx, cy, n, s=1.0):
    """Dish n seen a little from above, its middle at (cx, cy), about 120 x 70 at s = 1."""
    colour, bowl = DISHES[n]
    if bowl:
        soft_shadow(ctx, cx, cy + 30 * s, 44 * s, 6 * s, 0.15)
        paint(ctx, lambda c: smooth(c, [(cx - 58 * s, cy - 10 * s), (cx + 58 * s, cy - 10 * s),
                                        (cx + 40 * s, cy + 22 * s), (cx, cy + 32 * s),
                                        (cx - 40 * s, cy + 22 * s)], tension=0.5), colour, lw=4.5)
        paint(ctx, lambda c: ellipse(c, cx, cy - 10 * s, 58 * s, 18 * s), lighter(colour, 0.3),
              lw=4.5)
        fill(ctx, lambda c: ellipse(c, cx, cy - 7 * s, 46 * s, 11 * s), darker(colour, 0.08))
        line(ctx, [(cx - 44 * s, cy + 8 * s), (cx + 44 * s, cy + 8 * s)], "white", 3, 0.6)
    else:
        soft_shadow(ctx, cx, cy + 26 * s, 50 * s, 6 * s, 0.15)
        paint(ctx, lambda c: ellipse(c, cx, cy + 4 * s, 60 * s, 27 * s), darker(colour, 0.1), lw=4.5)
        paint(ctx, lambda c: ellipse(c, cx, cy, 60 * s, 27 * s), colour, lw=4.5)
        ctx.new_path()
        ellipse(ctx, cx, cy, 38 * s, 15 * s)
        ctx.set_source_rgb(*darker(colour, 0.12))
        ctx.set_line_width(3)
        ctx.stroke()
        if n == 1:  # the white plate has a blue band, so it reads on the counter
            ctx.new_path()
            ellipse(ctx, cx, cy, 52 * s, 22 * s)
            ctx.set_source_rgb(*col("blue"))
            ctx.set_line_width(3)
            ctx.stroke()
    shine(ctx, cx - 30 * s, cy - 8 * s, 10 * s, 3.5 * s, 0.75, -0.1)


DISH_MIDDLE = (65, 39)  # dishes are drawn in the upper part of their box


def dish(ctx, w, h, n):
    dish_shape(ctx, DISH_MIDDLE[0], DISH_MIDDLE[1], n)


def dirt(ctx, w, h, n):
    """Food left on dish n: brown smudges, sauce and peas over most of the dish."""
    cx, cy = DISH_MIDDLE
    rnd = random.Random(40 + n)
    for k in range(4):
        x, y = cx - 30 + k * 20 + rnd.uniform(-6, 6), cy + rnd.uniform(-8, 8)
        pts = blob_points(x, y, rnd.uniform(16, 22), rnd.uniform(8, 11), 50 + n * 5 + k, n=9,
                          wobble=0.3)
        fill(ctx, lambda c, pts=pts: smooth(c, pts), (0.50, 0.33, 0.18), 0.85)
    sauce = blob_points(cx + rnd.uniform(-14, 14), cy + 2, 20, 9, 70 + n, n=9, wobble=0.35)
    fill(ctx, lambda c: smooth(c, sauce), (0.86, 0.32, 0.20), 0.85)
    for _ in range(5):
        x, y = cx + rnd.uniform(-42, 42), cy + rnd.uniform(-12, 10)
        paint(ctx, lambda c, x=x, y=y: circle(c, x, y, 5), (0.46, 0.72, 0.30), lw=2)
    for _ in range(8):
        x, y = cx + rnd.uniform(-46, 46), cy + rnd.uniform(-14, 12)
        fill(ctx, lambda c, x=x, y=y: circle(c, x, y, rnd.uniform(2, 3.5)), (0.35, 0.22, 0.12), 0.9)


def clean_dish(ctx, w, h, n):
    """Dish n standing on its edge in the rack."""
    colour, bowl = DISHES[n]
    cx, cy = w / 2, h / 2
    paint(ctx, lambda c: ellipse(c, cx, cy, w / 2 - 4, h / 2 - 4), colour, lw=4, shade=0.1)
    ctx.new_path()
    ellipse(ctx, cx + 2, cy, w / 2 - 11, h / 2 - 14)
    ctx.set_source_rgb(*(col("blue") if n == 1 else darker(colour, 0.15)))
    ctx.set_line_width(3)
    ctx.stroke()
    shine(ctx, cx - 5, cy - 18, 3, 12, 0.8, 0)
    sparkle(ctx, cx + 6, cy - 28, 6, "white", 0.9)


def outline_shape(ctx, shape):
    fill(ctx, shape, (0.30, 0.24, 0.34), 0.32)
    ctx.new_path()
    shape(ctx)
    ctx.set_source_rgba(1, 1, 1, 0.95)
    ctx.set_line_width(3)
    ctx.set_dash([8, 5])
    ctx.stroke()
    ctx.set_dash([])


def plate_shadow(ctx, w, h):
    outline_shape(ctx, lambda c: ellipse(c, w / 2, h / 2, w / 2 - 4, h / 2 - 4))


def dish_rack(ctx, w, h):
    # two hooks to the wall
    for hx in (40, w - 40):
        paint(ctx, lambda c, hx=hx: circle(c, hx, 8, 6), "grey", lw=3)
    # the back: a frame of wires
    paint(ctx, lambda c: rrect(c, 10, 14, w - 20, 104, 10), None, lw=7)
    ctx.new_path()
    rrect(ctx, 10, 14, w - 20, 104, 10)
    ctx.set_source_rgb(*STEEL)
    ctx.set_line_width(3.5)
    ctx.stroke()
    for y in (44, 74):
        line(ctx, [(12, y), (w - 12, y)], OUTLINE, 6)
        line(ctx, [(12, y), (w - 12, y)], STEEL, 3)
    # the tray the dishes stand in
    paint(ctx, lambda c: rrect(c, 2, 112, w - 4, 22, 8), (0.55, 0.80, 0.90), lw=4.5)
    shine(ctx, 40, 118, 20, 3, 0.5, 0)


def rack_slot(ctx, w, h):
    paint(ctx, lambda c: rrect(c, 2, 2, w - 4, h - 4, (w - 4) / 2), STEEL, lw=3.5)


# --- the glasses --------------------------------------------------------------------------------

GLASS_TOP, GLASS_BOTTOM = 4, 76  # the upright glass's rows in its box


def glass_path(c, w, top, bottom, flip):
    cx = w / 2
    wide, narrow = 28, 21
    if flip:  # upside down: the wide rim at the bottom
        pts = [(cx - narrow, top), (cx + narrow, top), (cx + wide, bottom), (cx - wide, bottom)]
    else:
        pts = [(cx - wide, top), (cx + wide, top), (cx + narrow, bottom), (cx - narrow, bottom)]
    rounded_poly(c, pts, 6)


def glass(ctx, w, h):
    paint(ctx, lambda c: glass_path(c, w, GLASS_TOP, GLASS_BOTTOM, False), (0.80, 0.92, 1.0),
          lw=4, shade=0.08, alpha=0.8)
    fill(ctx, lambda c: rrect(c, w / 2 - 20, GLASS_BOTTOM - 12, 40, 10, 4), (0.62, 0.80, 0.96),
         0.8)
    line(ctx, [(w / 2 - 17, GLASS_TOP + 12), (w / 2 - 13, GLASS_BOTTOM - 18)], "white", 5, 0.9)
    line(ctx, [(w / 2 + 12, GLASS_TOP + 14), (w / 2 + 10, GLASS_TOP + 30)], "white", 3, 0.7)


def glass_shadow(ctx, w, h):
    # where the glass lands upside down: the lower part of the box
    top, bottom = h - GLASS_BOTTOM, h - GLASS_TOP
    outline_shape(ctx, lambda c: glass_path(c, w, top, bottom, True))


def bubble_particle(ctx, w, h):
    ctx.new_path()
    circle(ctx, w / 2, h / 2, w / 2 - 3)
    ctx.set_source_rgba(1, 1, 1, 0.35)
    ctx.fill_preserve()
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.set_line_width(2.5)
    ctx.stroke()
    fill(ctx, lambda c: circle(c, w * 0.36, h * 0.34, 3.5), "white", 1.0)


# --- the brush ----------------------------------------------------------------------------------


def brush(ctx, w, h):
    """A washing-up brush: the handle through the middle of the box, where the finger holds it,
    the round bristle head at the bottom."""
    hx, hy = w / 2 - 8, h - 46  # the middle of the bristle head
    top = (w - 24, 10)
    line(ctx, [(hx, hy), top], OUTLINE, 26)
    line(ctx, [(hx, hy), top], "orange", 17)
    line(ctx, [(hx + 30, hy - 60), (top[0] - 6, top[1] + 14)], "white", 4, 0.5)
    paint(ctx, lambda c: circle(c, top[0], top[1] + 2, 9), "orange", lw=4)
    # bristles
    for k in range(-6, 7):
        line(ctx, [(hx + k * 7, hy + 8), (hx + k * 8.5, h - 6)], OUTLINE, 6)
    for k in range(-6, 7):
        line(ctx, [(hx + k * 7, hy + 8), (hx + k * 8.5, h - 8)], (1.0, 0.95, 0.75), 3)
    paint(ctx, lambda c: ellipse(c, hx, hy, 56, 18), "blue", lw=4.5)
    shine(ctx, hx - 26, hy - 6, 10, 4, 0.6, 0)
