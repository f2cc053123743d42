"""Pictures of the garden (see garden.pictures)."""

import math
import random

import cairo

import icons
import menus
from art import (OUTLINE, Rotated, blob_points, circle, col, curve, darker, ellipse, fill, lighter,
                 line, paint, poly, rounded_poly, rrect, shine, smooth, soft_shadow, sparkle)

EARTH = (0.48, 0.31, 0.19)
EARTH_DARK = (0.36, 0.22, 0.13)
CRUST = (0.72, 0.60, 0.45)
LEAF_COLOURS = [(0.93, 0.55, 0.22), (0.90, 0.35, 0.25), (0.98, 0.78, 0.30), (0.80, 0.45, 0.20),
                (0.62, 0.70, 0.28)]


def px(design_y):
    return 768 - design_y


def tool_point(w, h, offset):
    """The pixel of a picture shown at scale 1 that lies `offset` design points from its middle."""
    return w / 2 + offset[0], h / 2 - offset[1]


# --- background and the bed ---------------------------------------------------------------------


def garden_bg(ctx, w, h):
    menus.sky(ctx, w, h, top=(0.50, 0.78, 0.97), bottom=(0.88, 0.96, 1.0))
    menus.sun(ctx, 600, 86, 44)
    for cx, cy, s in [(330, 70, 0.9), (820, 110, 0.8), (470, 170, 0.5)]:
        menus.cloud(ctx, cx, cy, s)
    menus.hills(ctx, w, h, 300, [(0.66, 0.86, 0.58)])
    g = cairo.LinearGradient(0, 320, 0, h)
    g.add_color_stop_rgb(0, 0.55, 0.80, 0.45)
    g.add_color_stop_rgb(1, 0.45, 0.72, 0.38)
    ctx.rectangle(0, px(440), w, h - px(440))
    ctx.set_source(g)
    ctx.fill()
    ctx.new_path()
    smooth(ctx, [(0, px(448)), (256, px(460)), (512, px(446)), (768, px(462)), (1024, px(450)),
                 (1024, px(420)), (0, px(420))], tension=0.5)
    ctx.set_source_rgb(0.55, 0.80, 0.45)
    ctx.fill()
    rnd = random.Random(8)
    for _ in range(80):
        x, y = rnd.uniform(0, w), rnd.uniform(px(430), h)
        line(ctx, [(x, y), (x - 4, y - 12)], (0.36, 0.62, 0.30), 3, 0.8)
        line(ctx, [(x + 5, y), (x + 8, y - 10)], (0.36, 0.62, 0.30), 3, 0.8)
    # a little shed on the right, a tree on the left, behind the bed
    paint(ctx, lambda c: rrect(c, 860, px(560), 130, 130, 6), (0.86, 0.55, 0.40), lw=5)
    paint(ctx, lambda c: poly(c, [(846, px(556)), (925, px(620)), (1004, px(556))]), "red_dark",
          lw=5)
    paint(ctx, lambda c: rrect(c, 900, px(520), 50, 90, 6), "wood_dark", lw=4)
    fill(ctx, lambda c: circle(c, 940, px(470), 4), "yellow")
    paint(ctx, lambda c: rrect(c, 290, px(560), 30, 130, 10), "brown", lw=5)
    for cx, cy, r in [(305, px(600), 62), (260, px(570), 42), (352, px(572), 46),
                      (305, px(650), 42)]:
        paint(ctx, lambda c, cx=cx, cy=cy, r=r: circle(c, cx, cy, r), "leaf", lw=5, shade=0.12)
    # flowers along the bottom edge, below the bed (the bowl of beans comes in at the left)
    for x, c in [(380, "pink"), (880, "orange"), (960, "pink"), (1000, "purple")]:
        icons.flower(ctx, x, px(110) + (x % 3) * 14, 0.9, c)


def bed_shape(c, w, h, inset, seed):
    pts = blob_points(w / 2, h / 2, (w / 2 - inset) / 1.05, (h / 2 - inset) / 1.05, seed, n=18,
                      wobble=0.04)
    smooth(c, pts, tension=0.7)


def soil_bed(ctx, w, h):
    paint(ctx, lambda c: bed_shape(c, w, h, 8, 3), EARTH, lw=5, shade=0.06)
    ctx.save()
    bed_shape(ctx, w, h, 12, 3)
    ctx.clip()
    # tilled rows
    for k in range(1, 6):
        y = k * h / 6
        curve(ctx, [(60, y + 4), (w * 0.3, y - 4), (w * 0.6, y + 5), (w - 60, y - 3)], EARTH_DARK,
              6, 0.6)
        curve(ctx, [(70, y - 6), (w * 0.3, y - 13), (w * 0.6, y - 4), (w - 70, y - 12)],
              lighter(EARTH, 0.2), 3, 0.5)
    rnd = random.Random(11)
    for _ in range(60):
        x, y = rnd.uniform(60, w - 60), rnd.uniform(30, h - 30)
        fill(ctx, lambda c, x=x, y=y: circle(c, x, y, rnd.uniform(2, 4)), EARTH_DARK, 0.7)
    ctx.restore()


def top_soil(ctx, w, h):
    paint(ctx, lambda c: bed_shape(c, w, h, 6, 5), CRUST, lw=5, shade=0.05)
    rnd = random.Random(21)
    # cracks in the dry crust
    for _ in range(16):
        x, y = rnd.uniform(70, w - 70), rnd.uniform(40, h - 40)
        pts = [(x, y)]
        for _ in range(3):
            x, y = x + rnd.uniform(-30, 30), y + rnd.uniform(-12, 12)
            pts.append((x, y))
        line(ctx, pts, darker(CRUST, 0.25), 3, 0.8)
    # pebbles
    for _ in range(24):
        x, y = rnd.uniform(60, w - 60), rnd.uniform(30, h - 30)
        r = rnd.uniform(5, 10)
        paint(ctx, lambda c, x=x, y=y, r=r: ellipse(c, x, y, r, r * 0.7), "grey", lw=2.5)
    # weeds
    for _ in range(18):
        x, y = rnd.uniform(70, w - 70), rnd.uniform(50, h - 30)
        for a in (-30, 0, 28):
            with Rotated(ctx, x, y, a):
                paint(ctx, lambda c: smooth(c, [(0, 0), (-5, -12), (0, -26), (5, -12)],
                                            tension=0.8), "green_dark", lw=2.5)


# --- leaves -------------------------------------------------------------------------------------


def leaf_shape(ctx, cx, cy, s, angle, colour):
    with Rotated(ctx, cx, cy, angle):
        pts = [(-26 * s, 0), (-10 * s, -13 * s), (12 * s, -12 * s), (26 * s, 0), (12 * s, 12 * s),
               (-10 * s, 13 * s)]
        paint(ctx, lambda c: smooth(c, pts, tension=0.9), colour, lw=3)
        line(ctx, [(-30 * s, 0), (22 * s, 0)], darker(colour, 0.35), 2.5)
        for k in (-12, 0, 12):
            line(ctx, [(k * s, 0), (k * s + 7 * s, -7 * s)], darker(colour, 0.3), 1.8)
            line(ctx, [(k * s, 0), (k * s + 7 * s, 7 * s)], darker(colour, 0.3), 1.8)


def leaf(ctx, w, h, n):
    rnd = random.Random(100 + n)
    leaf_shape(ctx, w / 2, h / 2, 0.95, rnd.uniform(-30, 30), LEAF_COLOURS[n % len(LEAF_COLOURS)])


def leaf_pile(ctx, w, h):
    soft_shadow(ctx, w / 2, h - 14, w / 2 - 10, 10, 0.2)
    rnd = random.Random(5)
    rows = [(h - 26, 58, 9), (h - 42, 48, 7), (h - 58, 36, 6), (h - 72, 22, 3)]
    for y, spread, count in rows:
        for i in range(count):
            x = w / 2 + (i - (count - 1) / 2) * (2 * spread / max(count - 1, 1))
            leaf_shape(ctx, x + rnd.uniform(-5, 5), y + rnd.uniform(-4, 4), 0.8,
                       rnd.uniform(-70, 70), LEAF_COLOURS[rnd.randrange(len(LEAF_COLOURS))])


# --- tools --------------------------------------------------------------------------------------


def vacuum(ctx, w, h):
    """A garden vacuum: a round canister on wheels with a carrying handle at the finger, a hose
    down to the wide nozzle whose mouth is 91 left of and 68 below the finger. The canister ends
    90 right of the finger, so that waiting at (931, 487) it stays inside the screen."""
    nx, ny = tool_point(w, h, (-91, -68))
    d = -16  # the canister, its wheels and handle, moved left of where they once were
    # the hose, from the canister down to the nozzle
    hose = [(120 + d, 118), (84 + d / 2, 132), (56, 128), (nx + 20, ny - 20)]
    curve(ctx, hose, OUTLINE, 26)
    curve(ctx, hose, "grey_dark", 17)
    for t in range(1, 5):  # ribs along the hose
        x = 120 + d - t * 14
        line(ctx, [(x, 118 + t * 2), (x - 2, 134 + t)], "grey", 2.5, 0.8)
    # the canister and its wheels
    for wx in (126 + d, 192 + d):
        paint(ctx, lambda c, wx=wx: circle(c, wx, 150, 16), "grey_dark", lw=4)
        fill(ctx, lambda c, wx=wx: circle(c, wx, 150, 6), "grey")
    paint(ctx, lambda c: rrect(c, 104 + d, 52, 110, 96, 40), "yellow", lw=5)
    paint(ctx, lambda c: circle(c, 160 + d, 100, 26), "green", lw=4)  # the window on the leaf bag
    leaf_shape(ctx, 156 + d, 98, 0.55, -20, LEAF_COLOURS[0])
    leaf_shape(ctx, 166 + d, 106, 0.5, 30, LEAF_COLOURS[1])
    shine(ctx, 124 + d, 70, 10, 5, 0.6)
    # the carrying handle, where the finger holds it
    paint(ctx, lambda c: rrect(c, 96 + d, 22, 76, 20, 10), None, lw=10)
    ctx.new_path()
    rrect(ctx, 96 + d, 22, 76, 20, 10)
    ctx.set_source_rgb(*col("red"))
    ctx.set_line_width(5)
    ctx.stroke()
    line(ctx, [(104 + d, 42), (104 + d, 56)], OUTLINE, 6)
    line(ctx, [(164 + d, 42), (164 + d, 56)], OUTLINE, 6)
    # the nozzle: a wide mouth that takes the leaves in
    with Rotated(ctx, nx, ny, 35):
        paint(ctx, lambda c: poly(c, [(-10, -26), (10, -26), (24, 14), (-24, 14)]), "red", lw=4)
        fill(ctx, lambda c: rrect(c, -20, 6, 40, 7, 3), OUTLINE, 0.85)


def long_tool(ctx, w, h, head):
    """A garden tool held at the middle of its handle, its head drawn by head(ctx, x, y) at the
    point 154 left of and 87 below the finger. The handle ends 68 right of the finger, so that
    waiting at (941, 185) the tool stays inside the screen."""
    hx, hy = tool_point(w, h, (-154, -87))
    gx, gy = w / 2, h / 2
    reach = math.hypot(gx - hx, gy - hy)  # the handle goes on past the grip by 75 px
    top = (gx + (gx - hx) / reach * 75, gy + (gy - hy) / reach * 75)
    line(ctx, [(hx + 10, hy - 18), top], OUTLINE, 20)
    line(ctx, [(hx + 10, hy - 18), top], "wood", 12)
    line(ctx, [(hx + 40, hy - 36), (top[0] - 20, top[1] + 10)], "white", 3, 0.4)
    with Rotated(ctx, gx, gy, math.degrees(math.atan2(top[1] - hy, top[0] - hx))):
        paint(ctx, lambda c: rrect(c, -36, -13, 72, 26, 12), "green", lw=4)
    head(ctx, hx, hy)


def rake(ctx, w, h):
    def head(c, x, y):
        paint(c, lambda cc: rrect(cc, x - 50, y - 16, 100, 16, 6), "red", lw=4)
        for k in range(9):
            tx = x - 44 + k * 11
            line(c, [(tx, y), (tx - 2, y + 20)], OUTLINE, 7)
            line(c, [(tx, y), (tx - 2, y + 19)], "grey", 3.5)

    long_tool(ctx, w, h, head)


def hoe(ctx, w, h):
    def head(c, x, y):
        paint(c, lambda cc: poly(cc, [(x - 40, y - 10), (x + 30, y - 10), (x + 40, y + 20),
                                      (x - 48, y + 20)]), "grey", lw=4.5)
        shine(c, x - 18, y - 2, 12, 3, 0.6, 0)
        paint(c, lambda cc: rrect(cc, x + 4, y - 24, 16, 18, 4), "grey_dark", lw=3.5)

    long_tool(ctx, w, h, head)


def spade(ctx, w, h):
    """Held at its middle, the blade's tip 78 left of and 58 below the finger; the grip ends 69
    right of the finger, so that waiting at (953, 464) the spade stays inside the screen."""
    tip = tool_point(w, h, (-78, -58))
    grip = (145, 45)  # on the line the handle had to (170, 24)
    ang = math.atan2(grip[1] - tip[1], grip[0] - tip[0])
    ux, uy = math.cos(ang), math.sin(ang)
    neck = (tip[0] + ux * 64, tip[1] + uy * 64)
    line(ctx, [neck, grip], OUTLINE, 18)
    line(ctx, [neck, grip], "wood", 10)
    with Rotated(ctx, grip[0], grip[1], math.degrees(ang) + 90):
        paint(ctx, lambda c: rrect(c, -22, -10, 44, 20, 9), "red", lw=4)
    with Rotated(ctx, tip[0], tip[1], math.degrees(ang) + 90):
        # the blade, its point at the origin, the neck up the y axis (after the turn)
        paint(ctx, lambda c: rounded_poly(c, [(0, 0), (26, -22), (24, -62), (-24, -62),
                                              (-26, -22)], 8), "grey", lw=4.5)
        shine(ctx, -10, -40, 5, 12, 0.6, 0)
        paint(ctx, lambda c: rrect(c, -8, -74, 16, 16, 4), "grey_dark", lw=3.5)


def watering_can(ctx, w, h):
    """Held at its middle, the rose of its spout 79 left of and 83 below the finger; the body and
    handle end 92 right of the finger, so that waiting at (929, 144) the can stays inside the
    screen."""
    rx, ry = tool_point(w, h, (-79, -83))  # the rose of the spout
    d = -16  # the body and handle, moved left of where they once were
    soft_shadow(ctx, 150 + d, h - 10, 60, 8, 0.18)
    # the spout, from the foot of the can down to the rose
    spout = [(104 + d, 150), (70 + d / 2, 162), (rx + 10, ry - 6)]
    curve(ctx, spout, OUTLINE, 20)
    curve(ctx, spout, "blue", 12)
    with Rotated(ctx, rx, ry, 30):
        paint(ctx, lambda c: poly(c, [(-10, -8), (10, -8), (18, 12), (-18, 12)]), "blue", lw=4)
        for k in (-9, 0, 9):
            fill(ctx, lambda c, k=k: circle(c, k, 8, 2), OUTLINE, 0.8)
    # the handle arching from the top to the back
    ctx.new_path()
    ctx.arc(168 + d, 92, 42, 1.05 * math.pi, 1.95 * math.pi)
    ctx.set_line_width(16)
    ctx.set_source_rgb(*OUTLINE)
    ctx.stroke()
    ctx.arc(168 + d, 92, 42, 1.05 * math.pi, 1.95 * math.pi)
    ctx.set_line_width(8)
    ctx.set_source_rgb(*col("blue"))
    ctx.stroke()
    # a round body, wider than tall, with an opening on top
    paint(ctx, lambda c: rounded_poly(c, [(106 + d, 84), (198 + d, 84), (214 + d, 172), (94 + d, 172)],
                                      20), "blue", lw=5)
    paint(ctx, lambda c: ellipse(c, 128 + d, 86, 20, 7), lighter("blue", 0.35), lw=3.5)
    icons.flower(ctx, 156 + d, 130, 0.75, "yellow", stem=False)
    shine(ctx, 112 + d, 112, 5, 18, 0.45, 0.1)


# --- holes, soil, beans, water ------------------------------------------------------------------


def hole(ctx, w, h):
    paint(ctx, lambda c: ellipse(c, w / 2, h / 2, w / 2 - 4, h / 2 - 4), (0.55, 0.38, 0.24),
          lw=4)
    fill(ctx, lambda c: ellipse(c, w / 2, h / 2 + 4, w / 2 - 18, h / 2 - 14), (0.20, 0.12, 0.07))


def hole_ring(ctx, w, h):
    """The hole that takes the bean now: a warm glow round the hole and a bright ring with little
    twinkles; the middle is see-through, so the hole shows in it."""
    cx, cy = w / 2, h / 2
    rx, ry = 130 / 2 + 6, 70 / 2 + 6  # just outside the hole's rim
    for k in range(5, 0, -1):  # the glow, soft towards the outside
        ctx.new_path()
        ellipse(ctx, cx, cy, rx + k * 1.2, ry + k * 1.2)
        ctx.set_source_rgba(1.0, 0.93, 0.45, 0.12)
        ctx.set_line_width(k * 2.4)
        ctx.stroke()
    for width, colour in [(10, OUTLINE), (6, col("yellow")), (2.5, (1.0, 1.0, 0.85))]:
        ctx.new_path()
        ellipse(ctx, cx, cy, rx, ry)
        ctx.set_source_rgb(*colour)
        ctx.set_line_width(width)
        ctx.stroke()
    for a, r in [(200, 9), (330, 7), (60, 8), (140, 6)]:
        t = math.radians(a)
        x, y = cx + math.cos(t) * (rx + 4), cy + math.sin(t) * (ry + 4)
        sparkle(ctx, x, y, r + 2, OUTLINE, 0.9)
        sparkle(ctx, x, y, r, "white")


def hole_closed(ctx, w, h):
    """A dug hole that does not take a bean now: the same rim as Hole.png with a flat little lid
    of soil over it (lighter than the dark hole, not heaped like earth pushed back over a bean)."""
    paint(ctx, lambda c: ellipse(c, w / 2, h / 2, w / 2 - 4, h / 2 - 4), (0.55, 0.38, 0.24),
          lw=4)
    paint(ctx, lambda c: ellipse(c, w / 2, h / 2 + 2, w / 2 - 16, h / 2 - 12), CRUST, lw=3.5,
          outline=darker(CRUST, 0.45), shade=0.12)
    rnd = random.Random(5)
    for _ in range(9):
        x, y = w / 2 + rnd.uniform(-36, 36), h / 2 + 2 + rnd.uniform(-9, 9)
        fill(ctx, lambda c, x=x, y=y: circle(c, x, y, rnd.uniform(1.8, 3.0)), darker(CRUST, 0.3),
             0.8)
    shine(ctx, w / 2 - 22, h / 2 - 4, 12, 3, 0.45, 0)


def soil_pile(ctx, w, h):
    soft_shadow(ctx, w / 2, h - 10, w / 2 - 8, 8, 0.2)
    paint(ctx, lambda c: smooth(c, [(6, h - 12), (28, 24), (58, 8), (90, 22), (w - 6, h - 12)],
                                tension=0.7), (0.56, 0.38, 0.23), lw=4.5)
    rnd = random.Random(2)
    for _ in range(14):
        x, y = rnd.uniform(22, w - 22), rnd.uniform(28, h - 18)
        fill(ctx, lambda c, x=x, y=y: circle(c, x, y, rnd.uniform(2.5, 4.5)), EARTH_DARK, 0.8)


def bowl(ctx, w, h):
    soft_shadow(ctx, w / 2, h - 6, w / 2 - 16, 6, 0.2)
    paint(ctx, lambda c: smooth(c, [(6, 14), (w - 6, 14), (w - 30, h - 10), (30, h - 10)],
                                tension=0.4), "wood", lw=5)
    paint(ctx, lambda c: ellipse(c, w / 2, 16, w / 2 - 6, 10), "wood_dark", lw=4.5)
    line(ctx, [(24, 40), (w - 24, 40)], darker("wood", 0.2), 3)
    shine(ctx, 40, 30, 10, 4, 0.5, 0)


def bean_shape(ctx, cx, cy, s=1.0):
    pts = [(-22 * s, -4 * s), (-12 * s, -15 * s), (6 * s, -12 * s), (14 * s, -15 * s),
           (23 * s, -4 * s), (16 * s, 12 * s), (-14 * s, 13 * s)]
    paint(ctx, lambda c: smooth(c, [(cx + x, cy + y) for x, y in pts], tension=0.9),
          (0.78, 0.42, 0.30), lw=4)
    curve(ctx, [(cx - 4 * s, cy - 10 * s), (cx + 2 * s, cy - 5 * s), (cx + 8 * s, cy - 10 * s)],
          darker((0.78, 0.42, 0.30), 0.3), 2.5)
    shine(ctx, cx - 10 * s, cy - 4 * s, 6 * s, 3 * s, 0.6, -0.2)


def bean(ctx, w, h):
    bean_shape(ctx, w / 2, h / 2, 1.05)


def water_spot(ctx, w, h):
    cx, cy = w / 2, h - 32  # the wet earth lies low in the box, on the filled hole
    pts = blob_points(cx, cy, w / 2 - 10, 24, 31, n=12, wobble=0.14)
    paint(ctx, lambda c: smooth(c, pts), (0.30, 0.42, 0.62), lw=3, outline=(0.20, 0.34, 0.62),
          shade=0.0, alpha=0.75)
    curve(ctx, [(cx - 40, cy - 6), (cx - 20, cy - 14), (cx + 6, cy - 14)], "white", 4, 0.8)
    for dx, dy in [(-30, -60), (4, -80), (34, -54), (-6, -40)]:
        paint(ctx, lambda c, dx=dx, dy=dy: smooth(c, [(cx + dx, cy + dy - 12),
                                                      (cx + dx + 6, cy + dy),
                                                      (cx + dx, cy + dy + 6),
                                                      (cx + dx - 6, cy + dy)], tension=0.8),
              "blue_light", lw=2.5, outline=(0.30, 0.52, 0.80))


def hole_marker(ctx, w, h):
    cx, cy = w / 2, h / 2
    ctx.new_path()
    ellipse(ctx, cx, cy, w / 2 - 8, 34)
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(9)
    ctx.stroke()
    ellipse(ctx, cx, cy, w / 2 - 8, 34)
    ctx.set_source_rgb(*col("yellow"))
    ctx.set_line_width(5)
    ctx.set_dash([12, 7])
    ctx.stroke()
    ctx.set_dash([])
    paint(ctx, lambda c: poly(c, [(cx - 12, 6), (cx + 12, 6), (cx + 12, 26), (cx + 24, 26),
                                  (cx, 46), (cx - 24, 26), (cx - 12, 26)]), "yellow", lw=4)


# --- the flowers --------------------------------------------------------------------------------


def flower(ctx, w, h, frame):
    cx, foot = w / 2, h - 6
    fill(ctx, lambda c: ellipse(c, cx, foot - 4, 30, 8), EARTH_DARK, 0.5)
    stem_top = {1: foot - 50, 2: foot - 170, 3: foot - 290, 4: foot - 300}[frame]
    line(ctx, [(cx, foot), (cx + 3, (foot + stem_top) / 2), (cx, stem_top)], OUTLINE, 13)
    line(ctx, [(cx, foot), (cx + 3, (foot + stem_top) / 2), (cx, stem_top)], "green_dark", 7)
    leaves = {1: [(foot - 30, 0.7)], 2: [(foot - 60, 1.0), (foot - 120, 0.9)],
              3: [(foot - 80, 1.1), (foot - 160, 1.0), (foot - 230, 0.8)],
              4: [(foot - 80, 1.2), (foot - 160, 1.1), (foot - 230, 0.9)]}[frame]
    for i, (y, s) in enumerate(leaves):
        side = 1 if i % 2 == 0 else -1
        with Rotated(ctx, cx, y, side * 35):
            paint(ctx, lambda c, s=s, side=side: ellipse(c, side * 26 * s, 0, 26 * s, 11 * s),
                  "leaf", lw=3.5)
    if frame == 3:  # a closed bud
        paint(ctx, lambda c: smooth(c, [(cx - 18, stem_top + 4), (cx, stem_top - 40),
                                        (cx + 18, stem_top + 4), (cx, stem_top + 12)],
                                    tension=0.8), "green", lw=4)
        paint(ctx, lambda c: smooth(c, [(cx - 8, stem_top - 4), (cx, stem_top - 32),
                                        (cx + 8, stem_top - 4)], tension=0.8), "yellow", lw=3)
    if frame == 4:  # a sunflower in bloom
        hy = stem_top - 2
        for i in range(14):
            a = 2 * math.pi * i / 14
            with Rotated(ctx, cx, hy, math.degrees(a)):
                paint(ctx, lambda c: ellipse(c, 0, -32, 10, 17), "yellow", lw=3)
        paint(ctx, lambda c: circle(c, cx, hy, 22), (0.55, 0.34, 0.18), lw=4)
        for k in range(7):
            a = 2 * math.pi * k / 7
            fill(ctx, lambda c, a=a: circle(c, cx + math.cos(a) * 11, hy + math.sin(a) * 11, 2.5),
                 EARTH_DARK, 0.9)
        # a happy face
        fill(ctx, lambda c: circle(c, cx - 8, hy - 4, 3), OUTLINE)
        fill(ctx, lambda c: circle(c, cx + 8, hy - 4, 3), OUTLINE)
        ctx.new_path()
        ctx.arc(cx, hy + 2, 9, 0.2 * math.pi, 0.8 * math.pi)
        ctx.set_source_rgb(*OUTLINE)
        ctx.set_line_width(3)
        ctx.stroke()
        sparkle(ctx, cx + 44, hy - 40, 9, "white", 0.95)
