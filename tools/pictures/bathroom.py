"""Pictures of the bathroom (see bathroom.pictures)."""

import math
import random

import cairo

import icons
from art import (OUTLINE, Rotated, blob_points, circle, col, curve, darker, ellipse, fill, lighter,
                 line, paint, poly, rounded_poly, rrect, shine, smooth, soft_shadow, sparkle)

FLOOR_Y = 220  # design y where the wall meets the floor
PORCELAIN = (0.97, 0.98, 1.0)
WALL = (0.80, 0.91, 0.98)


def py(y):
    """Design y (up from the bottom) to a pixel row of a full-screen picture."""
    return 768 - y


def tool_point(w, h, offset, scale=1.0):
    """The pixel of a picture shown at `scale`, centred on the finger, that lies `offset` design
    points (x right, y up) from the finger."""
    return w / 2 + offset[0] / scale, h / 2 - offset[1] / scale


# --- the room -----------------------------------------------------------------------------------


def bathroom_bg(ctx, w, h):
    fy = py(FLOOR_Y)
    # tiled wall, white grout, a darker band of tiles at the height of the tub
    fill(ctx, lambda c: c.rectangle(0, 0, w, fy), WALL)
    fill(ctx, lambda c: c.rectangle(0, py(300), w, 80), (0.66, 0.84, 0.96))
    for y in range(0, fy, 56):
        line(ctx, [(0, y), (w, y)], "white", 3, 0.95)
    for x in range(0, w, 56):
        line(ctx, [(x, 0), (x, fy)], "white", 3, 0.95)
    # floor: soft checker
    fill(ctx, lambda c: c.rectangle(0, fy, w, h - fy), (0.96, 0.92, 0.84))
    for i in range(0, 22):
        for j in range(0, 4):
            if (i + j) % 2 == 0:
                y0 = fy + j * (h - fy) / 4
                fill(ctx, lambda c, i=i, j=j, y0=y0: c.rectangle(i * 56 - j * 10, y0, 56, (h - fy) / 4),
                     (0.88, 0.82, 0.72), 0.9)
    paint(ctx, lambda c: c.rectangle(-10, fy - 12, w + 20, 14), "white", lw=3, shade=0.1)

    # a little round window high on the wall
    paint(ctx, lambda c: circle(c, 300, py(640), 56), "white", lw=5)
    g = cairo.LinearGradient(0, py(690), 0, py(590))
    g.add_color_stop_rgb(0, 0.58, 0.82, 0.98)
    g.add_color_stop_rgb(1, 0.86, 0.96, 1.0)
    circle(ctx, 300, py(640), 44)
    ctx.set_source(g)
    ctx.fill()
    fill(ctx, lambda c: circle(c, 318, py(656), 12), "yellow")
    line(ctx, [(256, py(640)), (344, py(640))], "white", 5)
    # a towel on a rail between the basin and the toilet
    line(ctx, [(664, py(420)), (740, py(420))], "grey_dark", 8)
    paint(ctx, lambda c: rrect(c, 672, py(420) - 4, 60, 96, 8), "pink", lw=4)
    for yy in (py(350), py(340)):
        line(ctx, [(676, yy), (728, yy)], darker("pink", 0.2), 3)
    # a shelf with a plant and a bottle by the window
    paint(ctx, lambda c: rrect(c, 380, py(590), 140, 12, 5), "wood_light", lw=4)
    paint(ctx, lambda c: poly(c, [(396, py(590)), (430, py(590)), (424, py(626)), (402, py(626))]),
          "orange", lw=3.5)
    for a in (-60, -90, -120):
        r = math.radians(a)
        tip = (413 + math.cos(r) * 40, py(626) + math.sin(r) * 40)
        paint(ctx, lambda c, tip=tip: smooth(c, [(413, py(626)), ((413 + tip[0]) / 2 - 7, (py(626) + tip[1]) / 2),
                                                 tip, ((413 + tip[0]) / 2 + 7, (py(626) + tip[1]) / 2)],
                                             tension=0.8), "leaf", lw=3)
    paint(ctx, lambda c: rrect(c, 470, py(590) - 40, 24, 40, 8), "purple", lw=3.5)
    # the basin's pedestal (the bowl is its own picture) and the bath mat
    paint(ctx, lambda c: poly(c, [(538, py(262)), (586, py(262)), (598, py(168)), (526, py(168))]),
          PORCELAIN, lw=5, shade=0.15)


# --- the fixtures -------------------------------------------------------------------------------


def bath_tub(ctx, w, h):
    """A bathtub on little feet, seen from the front, with a tap at its right end."""
    rim = 30
    # feet
    for fx in (60, w - 90):
        paint(ctx, lambda c, fx=fx: smooth(c, [(fx, h - 34), (fx + 30, h - 34), (fx + 26, h - 4), (fx + 4, h - 4)],
                                           tension=0.5), "yellow", lw=4)
    # the tub
    body = [(10, rim + 6), (w - 10, rim + 6), (w - 24, h - 70), (w - 80, h - 30), (80, h - 30), (24, h - 70)]
    paint(ctx, lambda c: smooth(c, body, tension=0.35), PORCELAIN, lw=6, shade=0.12)
    # the rim with the water and bubbles seen over it
    paint(ctx, lambda c: rrect(c, 2, rim - 6, w - 4, 24, 12), "white", lw=5)
    fill(ctx, lambda c: rrect(c, 18, rim, w - 36, 8, 4), "blue_light")
    icons.bubbles(ctx, [(90, rim - 8, 14), (118, rim - 14, 10), (70, rim - 18, 8), (300, rim - 10, 12)], 1.0)
    icons.duck(ctx, 200, rim - 12, 1.0)
    shine(ctx, 70, h * 0.45, 14, 40, 0.5, 0.3)
    # a blue stripe along the front
    curve(ctx, [(40, h * 0.5), (w / 2, h * 0.52), (w - 40, h * 0.5)], "blue", 8, 0.6)


def toilet(ctx, w, h):
    """A toilet seen from the front: the tank on top, the lid up, the bowl below."""
    cx = w / 2
    # tank
    paint(ctx, lambda c: rrect(c, cx - 80, 10, 160, 110, 18), PORCELAIN, lw=5, shade=0.12)
    paint(ctx, lambda c: rrect(c, cx - 86, 4, 172, 24, 10), "white", lw=4.5)
    paint(ctx, lambda c: rrect(c, cx + 34, 44, 34, 14, 7), "grey", lw=3.5)
    shine(ctx, cx - 52, 60, 8, 22, 0.5, 0)
    # the lid, up against the tank
    paint(ctx, lambda c: smooth(c, [(cx - 62, 118), (cx + 62, 118), (cx + 70, 150), (cx, 160), (cx - 70, 150)],
                                tension=0.5), (0.74, 0.88, 0.98), lw=4.5)
    # the seat and the bowl
    paint(ctx, lambda c: ellipse(c, cx, 170, 86, 26), (0.74, 0.88, 0.98), lw=5)
    fill(ctx, lambda c: ellipse(c, cx, 170, 62, 15), (0.60, 0.80, 0.96))
    bowl = [(cx - 82, 176), (cx + 82, 176), (cx + 64, 230), (cx + 34, 256), (cx + 40, h - 8),
            (cx - 40, h - 8), (cx - 34, 256), (cx - 64, 230)]
    paint(ctx, lambda c: smooth(c, bowl, tension=0.4), PORCELAIN, lw=5, shade=0.12)
    shine(ctx, cx - 50, 206, 10, 14, 0.5, 0.4)


def wash_basin(ctx, w, h):
    """The basin's bowl with its tap; the pedestal is part of the room."""
    cx = w / 2
    # the tap
    paint(ctx, lambda c: rrect(c, cx - 12, 8, 24, 50, 8), "grey", lw=4)
    paint(ctx, lambda c: rrect(c, cx - 12, 8, 60, 18, 8), "grey", lw=4)
    for side in (-1, 1):
        paint(ctx, lambda c, side=side: circle(c, cx + side * 50, 44, 12), "red" if side < 0 else "blue", lw=3.5)
    # the bowl
    paint(ctx, lambda c: rrect(c, 6, 54, w - 12, 30, 14), "white", lw=5)
    fill(ctx, lambda c: ellipse(c, cx, 68, w / 2 - 34, 8), (0.68, 0.84, 0.96))
    bowl = [(14, 80), (w - 14, 80), (w - 30, 130), (cx + 50, h - 6), (cx - 50, h - 6), (30, 130)]
    paint(ctx, lambda c: smooth(c, bowl, tension=0.45), PORCELAIN, lw=5, shade=0.14)
    shine(ctx, 50, 110, 16, 8, 0.5, 0.3)
    # soap on the rim
    paint(ctx, lambda c: rrect(c, w - 74, 46, 40, 16, 7), "pink", lw=3.5)


def mirror(ctx, w, h):
    paint(ctx, lambda c: rrect(c, 4, 4, w - 8, h - 8, 40), "wood", lw=5)
    g = cairo.LinearGradient(0, 20, w, h)
    g.add_color_stop_rgb(0, 0.86, 0.95, 1.0)
    g.add_color_stop_rgb(1, 0.66, 0.84, 0.96)
    rrect(ctx, 20, 20, w - 40, h - 40, 28)
    ctx.set_source(g)
    ctx.fill_preserve()
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(3.5)
    ctx.stroke()
    for k in (0, 26):
        line(ctx, [(50 + k, 60), (100 + k, 30 + 20)], "white", 7, 0.7)
    line(ctx, [(w - 70, h - 40), (w - 40, h - 70)], "white", 6, 0.6)


# --- dirt ---------------------------------------------------------------------------------------

GRIME = (0.58, 0.46, 0.26)


def smudges(ctx, w, h, seed, spots, colr=GRIME, alpha=0.75):
    rnd = random.Random(seed)
    for x, y, rx, ry in spots:
        pts = blob_points(x, y, rx, ry, rnd.randint(0, 999), n=10, wobble=0.25)
        paint(ctx, lambda c, pts=pts: smooth(c, pts), colr, lw=3, outline=darker(colr, 0.4), shade=0,
              alpha=alpha)
        for _ in range(3):
            px_ = x + rnd.uniform(-rx * 0.6, rx * 0.6)
            py_ = y + rnd.uniform(-ry * 0.5, ry * 0.5)
            fill(ctx, lambda c, px_=px_, py_=py_: circle(c, px_, py_, rnd.uniform(2, 4)), darker(colr, 0.45), 0.8)


def tub_dust(ctx, w, h):
    smudges(ctx, w, h, 1, [(50, 40, 40, 26), (140, 70, 52, 30), (220, 36, 32, 22)])


def basin_dust(ctx, w, h):
    smudges(ctx, w, h, 2, [(40, 40, 30, 20), (110, 52, 42, 22)], (0.62, 0.56, 0.30))


def toilet_dust(ctx, w, h):
    smudges(ctx, w, h, 3, [(40, 48, 30, 26), (80, 76, 24, 20)], (0.64, 0.58, 0.26))


def toilet_dust_2(ctx, w, h):
    """Drips on the toilet's bowl, below and left of the picture's centre (897, 306)."""
    smudges(ctx, w, h, 4, [(60, 300, 34, 22), (110, 336, 26, 20), (40, 360, 22, 16)], (0.66, 0.56, 0.22))
    # a fly
    for side in (-1, 1):
        paint(ctx, lambda c, side=side: ellipse(c, 150 + side * 7, 262, 7, 4), (0.9, 0.96, 1.0), lw=2, alpha=0.9)
    paint(ctx, lambda c: ellipse(c, 150, 268, 6, 5), OUTLINE, lw=1.5)


def floor_dust(ctx, w, h):
    """Grey floor dust: a dusty patch with round fluffy dust balls that have little eyes."""
    rnd = random.Random(9)
    pts = blob_points(w / 2, h / 2, w / 2 - 12, h / 2 - 14, 9, n=14, wobble=0.16)
    paint(ctx, lambda c: smooth(c, pts), (0.66, 0.64, 0.62), lw=3, outline=(0.48, 0.46, 0.45), shade=0,
          alpha=0.5)
    for _ in range(40):
        x = rnd.uniform(w * 0.12, w * 0.88)
        y = rnd.uniform(h * 0.2, h * 0.8)
        fill(ctx, lambda c, x=x, y=y: circle(c, x, y, rnd.uniform(1.5, 3.5)), (0.40, 0.38, 0.38), 0.8)
    for x, y, r in [(w * 0.22, h * 0.55, 20), (w * 0.5, h * 0.4, 26), (w * 0.76, h * 0.6, 18)]:
        fluff = []
        for i in range(16):
            a = 2 * math.pi * i / 16
            k = r * (1.0 if i % 2 else 0.78)
            fluff.append((x + math.cos(a) * k, y + math.sin(a) * k * 0.85))
        paint(ctx, lambda c, fluff=fluff: smooth(c, fluff, tension=0.9), (0.58, 0.56, 0.56), lw=3,
              outline=(0.38, 0.36, 0.36), shade=0.1)
        for side in (-1, 1):
            fill(ctx, lambda c, side=side, x=x, y=y, r=r: circle(c, x + side * r * 0.3, y - r * 0.1, r * 0.18), "white")
            fill(ctx, lambda c, side=side, x=x, y=y, r=r: circle(c, x + side * r * 0.3, y - r * 0.06, r * 0.08), OUTLINE)


def water(ctx, w, h, n):
    cx, cy = w / 2, h / 2
    if n == 2:
        cx -= 8  # clear of the litter that lies at the lower right
    pts = blob_points(cx, cy, (w / 2 - 14) / 1.1, (h / 2 - 8) / 1.1, 60 + n, n=12, wobble=0.16)
    paint(ctx, lambda c: smooth(c, pts), (0.45, 0.72, 0.96), lw=4, outline=(0.20, 0.46, 0.80), shade=0,
          alpha=0.7)
    curve(ctx, [(cx - w * 0.26, cy - 2), (cx - w * 0.16, cy - h * 0.22), (cx, cy - h * 0.26)], "white", 4, 0.9)
    fill(ctx, lambda c: circle(c, cx + w * 0.24, cy - h * 0.16, 4), "white", 0.9)


def mirror_dust(ctx, w, h, n):
    smudges(ctx, w, h, 10 + n, [(w * 0.45, h * 0.5, w * 0.36, h * 0.34)], (0.66, 0.66, 0.60), 0.7)
    # finger prints
    for k in range(3):
        ctx.new_path()
        ellipse(ctx, w * 0.62, h * 0.4, 6 + k * 5, 8 + k * 6)
        ctx.set_source_rgba(0.45, 0.45, 0.42, 0.6)
        ctx.set_line_width(2)
        ctx.stroke()


def wall_dust(ctx, w, h, n):
    smudges(ctx, w, h, 20 + n, [(w * 0.4, h * 0.45, w * 0.3, h * 0.3), (w * 0.66, h * 0.62, w * 0.22, h * 0.2)],
            (0.40, 0.50, 0.30), 0.75)


def foam(ctx, w, h):
    """Cleaning foam: a cloud of white bubbles."""
    rnd = random.Random(8)
    for _ in range(18):
        x = rnd.uniform(w * 0.18, w * 0.82)
        y = rnd.uniform(h * 0.24, h * 0.76)
        r = rnd.uniform(10, 16)
        paint(ctx, lambda c, x=x, y=y, r=r: circle(c, x, y, r), "white", lw=2.5, outline=(0.55, 0.76, 0.95),
              shade=0.12)
    for _ in range(6):
        shine(ctx, rnd.uniform(w * 0.2, w * 0.8), rnd.uniform(h * 0.3, h * 0.7), 4, 3, 0.9)


# --- litter, spiders, arrows --------------------------------------------------------------------


def trash(ctx, w, h, n):
    cx, cy = w / 2, h / 2
    if n == 1:  # a crumpled tissue
        icons.paper_ball(ctx, cx, cy, (min(w, h) - 10) / 92.0)
    elif n == 2:  # an empty toilet roll
        paint(ctx, lambda c: rrect(c, cx - 26, cy - 24, 52, 50, 6), (0.78, 0.62, 0.44), lw=4.5)
        paint(ctx, lambda c: ellipse(c, cx, cy - 24, 26, 10), (0.86, 0.72, 0.54), lw=4)
        fill(ctx, lambda c: ellipse(c, cx, cy - 24, 15, 5), OUTLINE, 0.8)
        line(ctx, [(cx - 20, cy + 4), (cx + 22, cy - 6)], darker((0.78, 0.62, 0.44), 0.2), 3)
    elif n == 3:  # an empty shampoo bottle lying down
        with Rotated(ctx, cx, cy, 70):
            paint(ctx, lambda c: rrect(c, -20, -26, 40, 56, 12), "purple", lw=4.5)
            paint(ctx, lambda c: rrect(c, -9, -36, 18, 12, 4), "white", lw=3.5)
            paint(ctx, lambda c: rrect(c, -13, -8, 26, 20, 4), "white", lw=3)
    elif n == 4:  # a squeezed toothpaste tube
        with Rotated(ctx, cx, cy, -20):
            paint(ctx, lambda c: poly(c, [(-32, -14), (24, -10), (24, 10), (-32, 14)]), "white", lw=4.5)
            paint(ctx, lambda c: rrect(c, 22, -8, 14, 16, 4), "blue", lw=3.5)
            fill(ctx, lambda c: rrect(c, -24, -6, 30, 12, 4), "red", 0.8)
            line(ctx, [(-30, -10), (-30, 10)], OUTLINE, 3)
    elif n == 5:  # an old soap wrapper
        with Rotated(ctx, cx, cy, 12):
            paint(ctx, lambda c: poly(c, [(-28, -16), (26, -20), (30, 14), (-24, 20)]), "green", lw=4.5)
            fill(ctx, lambda c: ellipse(c, 0, 0, 14, 8), "white", 0.9)
            line(ctx, [(-20, -12), (20, 10)], darker("green", 0.3), 3)


def spider(ctx, w, h, n):
    """A small cartoon spider hanging from its thread."""
    cx, cy = w / 2, h * 0.62
    line(ctx, [(cx, 0), (cx, cy - 20)], OUTLINE, 2)
    body = (0.30, 0.24, 0.34) if n == 1 else (0.40, 0.26, 0.20)
    for side in (-1, 1):
        for k in range(4):
            a = math.radians(-40 + k * 26)
            x1, y1 = cx + side * math.cos(a) * 30, cy + math.sin(a) * 22
            x2, y2 = cx + side * math.cos(a) * 40, cy + math.sin(a) * 22 + 16
            line(ctx, [(cx, cy), (x1, y1), (x2, y2)], OUTLINE, 5)
    paint(ctx, lambda c: ellipse(c, cx, cy + 4, 22, 18), body, lw=3.5)
    paint(ctx, lambda c: circle(c, cx, cy - 14, 13), body, lw=3.5)
    for side in (-1, 1):
        fill(ctx, lambda c, side=side: circle(c, cx + side * 5, cy - 16, 4.5), "white")
        fill(ctx, lambda c, side=side: circle(c, cx + side * 5, cy - 15, 2), OUTLINE)
    shine(ctx, cx - 8, cy - 2, 5, 3, 0.5)


def arrow(ctx, w, h):
    """A fat arrow pointing down (the game turns it a little)."""
    pts = [(w * 0.3, 6), (w * 0.7, 6), (w * 0.7, h * 0.5), (w - 6, h * 0.5), (w / 2, h - 6), (6, h * 0.5),
           (w * 0.3, h * 0.5)]
    paint(ctx, lambda c: rounded_poly(c, pts, 6), "orange", lw=5)
    shine(ctx, w * 0.42, h * 0.25, 3, 12, 0.6, 0)


# --- the dustbin --------------------------------------------------------------------------------

BIN = (0.98, 0.66, 0.70)


def bin_back(ctx, w, h):
    """The inside of the bin's open top, behind what falls in."""
    paint(ctx, lambda c: ellipse(c, w / 2, 14, w / 2 - 4, 10), darker(BIN, 0.25), lw=4)
    fill(ctx, lambda c: ellipse(c, w / 2, 15, w / 2 - 14, 6), OUTLINE, 0.8)


def bin_front(ctx, w, h):
    def body(c):
        poly(c, [(6, 16), (w - 6, 16), (w - 16, h - 4), (16, h - 4)])

    paint(ctx, body, BIN, lw=5, shade=0.18)
    paint(ctx, lambda c: rrect(c, 2, 10, w - 4, 14, 6), lighter(BIN, 0.2), lw=4)
    # a pedal and a heart
    paint(ctx, lambda c: rrect(c, w / 2 - 16, h - 14, 32, 10, 4), "grey", lw=3)
    paint(ctx, lambda c: smooth(c, [(w / 2 - 14, h * 0.44), (w / 2, h * 0.5), (w / 2 + 14, h * 0.44),
                                    (w / 2, h * 0.66)], tension=0.9), "white", lw=3, alpha=0.9)
    shine(ctx, 22, h * 0.5, 5, 22, 0.4, 0.1)


def bin_cover(ctx, w, h):
    """The lid, hinged at its top-right corner."""
    paint(ctx, lambda c: rrect(c, 3, 4, w - 6, h - 8, 8), lighter(BIN, 0.1), lw=4.5)
    paint(ctx, lambda c: rrect(c, w / 2 - 14, 0, 28, 8, 4), "grey", lw=3)


# --- the tools ----------------------------------------------------------------------------------

MOP_PROBE = (0, -210)
VACUUM_PROBE = (-55, -152)
WALL_CLEANER_PROBE = (0, 164)
WALL_CLEANER_SCALE = 0.65  # shown at 0.6, and at 0.7 once it has been let go once
SPRAY_NOZZLE = (-55, 74)  # from the finger: up and to the left


def mop_use(ctx, w, h):
    hx, hy = tool_point(w, h, MOP_PROBE)
    cx = w / 2
    # handle from the top down to the head, a yellow grip where the finger holds it
    line(ctx, [(cx, 10), (cx, hy - 44)], OUTLINE, 18)
    line(ctx, [(cx, 10), (cx, hy - 44)], "blue", 10)
    line(ctx, [(cx, h / 2 - 36), (cx, h / 2 + 36)], OUTLINE, 26)
    line(ctx, [(cx, h / 2 - 36), (cx, h / 2 + 36)], "yellow", 18)
    # strands spreading on the floor at the mopping point
    rnd = random.Random(4)
    for i in range(12):
        t = i / 11.0
        fx = hx - 62 + t * 124
        pts = [(cx + (t - 0.5) * 24, hy - 40), (cx + (fx - cx) * 0.6 + rnd.uniform(-4, 4), hy - 10), (fx, hy + 18)]
        curve(ctx, pts, OUTLINE, 13)
    for i in range(12):
        t = i / 11.0
        fx = hx - 62 + t * 124
        pts = [(cx + (t - 0.5) * 24, hy - 40), (cx + (fx - cx) * 0.6, hy - 10), (fx, hy + 18)]
        curve(ctx, pts, (0.96, 0.96, 0.92) if i % 2 else (0.84, 0.90, 0.98), 7)
    paint(ctx, lambda c: rrect(c, cx - 24, hy - 54, 48, 20, 8), "red", lw=4.5)


def vacuum_use(ctx, w, h):
    """A stick vacuum cleaner held at its grip (the centre); its floor nozzle lies 55 left of and
    152 below the grip, that point on the nozzle's lower part, so that waiting at (830, 168) the
    nozzle and its wheels stay above the screen's bottom edge."""
    nx, ny = tool_point(w, h, VACUUM_PROBE)
    gx, gy = w / 2, h / 2
    # the stick from the grip down to the nozzle
    line(ctx, [(gx, gy), (nx + 8, ny - 28)], OUTLINE, 18)
    line(ctx, [(gx, gy), (nx + 8, ny - 28)], "grey", 10)
    # the handle: a loop above the grip, with a soft grip where the finger holds it
    loop = [(gx, gy), (gx - 16, gy - 50), (gx - 4, gy - 92), (gx + 26, gy - 96), (gx + 34, gy - 60), (gx + 14, gy - 8)]
    ctx.new_path()
    smooth(ctx, loop, closed=True, tension=0.7)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(20)
    ctx.stroke_preserve()
    ctx.set_source_rgb(*col("purple"))
    ctx.set_line_width(11)
    ctx.stroke()
    paint(ctx, lambda c: rrect(c, gx - 12, gy - 20, 24, 40, 10), "yellow", lw=4)
    # the motor and dust box on the stick
    mx, my = gx + (nx - gx) * 0.3, gy + (ny - gy) * 0.3
    with Rotated(ctx, mx, my, math.degrees(math.atan2(nx - gx, gy - ny))):
        paint(ctx, lambda c: rrect(c, -30, -40, 60, 80, 22), "purple", lw=5)
        paint(ctx, lambda c: rrect(c, -20, -26, 40, 40, 14), (0.80, 0.90, 1.0), lw=3.5, alpha=0.9)
        fill(ctx, lambda c: circle(c, -4, -2, 8), (0.62, 0.58, 0.56), 0.8)
        shine(ctx, -14, -22, 4, 10, 0.6, 0)
    # the nozzle on the floor, where the dust is taken
    paint(ctx, lambda c: rrect(c, nx - 52, ny - 30, 104, 34, 14), "yellow", lw=5)
    fill(ctx, lambda c: rrect(c, nx - 40, ny - 6, 80, 8, 4), OUTLINE, 0.8)
    for wx in (nx - 38, nx + 38):
        paint(ctx, lambda c, wx=wx: circle(c, wx, ny + 1, 7), "grey_dark", lw=3)


def spray_bottle(ctx, w, h):
    """A spray bottle held at the picture's centre; its nozzle is up and to the left."""
    nx, ny = tool_point(w, h, SPRAY_NOZZLE)
    liquid = (0.56, 0.86, 0.52)
    top = h * 0.44
    paint(ctx, lambda c: smooth(c, [(w * 0.3, h - 6), (w * 0.86, h - 6), (w * 0.9, top + 26), (w * 0.76, top),
                                    (w * 0.44, top), (w * 0.28, top + 26)], tension=0.3),
          lighter(liquid, 0.45), lw=5)
    fill(ctx, lambda c: rrect(c, w * 0.34, h * 0.62, w * 0.5, h * 0.34, 12), liquid, 0.9)
    paint(ctx, lambda c: rrect(c, w * 0.38, h * 0.66, w * 0.42, 30, 8), "white", lw=3)
    shine(ctx, w * 0.38, top + 44, 5, 20, 0.6, 0)
    paint(ctx, lambda c: rrect(c, w * 0.48, top - 30, w * 0.2, 34, 6), "grey", lw=4)
    head = [(w * 0.74, top - 28), (w * 0.74, ny - 14), (nx + 22, ny - 14), (nx, ny - 6), (nx, ny + 10),
            (w * 0.44, ny + 22), (w * 0.42, top - 28)]
    paint(ctx, lambda c: rounded_poly(c, head, 9), "orange", lw=4.5)
    paint(ctx, lambda c: smooth(c, [(w * 0.46, ny + 18), (w * 0.3, ny + 30), (w * 0.32, ny + 56), (w * 0.42, ny + 46)],
                                tension=0.6), darker("orange", 0.2), lw=4)
    fill(ctx, lambda c: circle(c, nx + 3, ny + 2, 4), OUTLINE)


def cloth(ctx, w, h):
    """A folded cleaning cloth."""
    pts = [(10, 22), (w - 14, 8), (w - 8, h - 22), (16, h - 10)]
    paint(ctx, lambda c: rounded_poly(c, pts, 12), "blue", lw=5)
    for k in (0.3, 0.55, 0.8):
        line(ctx, [(14, h * k), (w - 12, h * k - 10)], lighter("blue", 0.35), 3)
    paint(ctx, lambda c: rounded_poly(c, [(10, 22), (w * 0.5, 14), (w * 0.46, h * 0.46), (14, h * 0.5)], 8),
          lighter("blue", 0.15), lw=4)
    shine(ctx, w * 0.26, h * 0.26, 10, 4, 0.6, -0.2)


def cleaner(ctx, w, h):
    """A feather duster for the spiders: the feathers are under the finger (the centre)."""
    cx, cy = w / 2, h / 2
    line(ctx, [(cx, cy + 20), (cx + 14, h - 8)], OUTLINE, 16)
    line(ctx, [(cx, cy + 20), (cx + 14, h - 8)], "wood", 9)
    colours = ["pink", "purple", "yellow", "pink", "orange", "purple", "pink"]
    for i, colr in enumerate(colours):
        a = math.radians(-90 + (i - 3) * 22)
        tip = (cx + math.cos(a) * 70, cy + 24 + math.sin(a) * 86)
        mid = ((cx + tip[0]) / 2, (cy + 24 + tip[1]) / 2)
        nrm = (-(tip[1] - cy - 24), tip[0] - cx)
        ln = math.hypot(*nrm) or 1
        k = 14 / ln
        pts = [(cx, cy + 24), (mid[0] + nrm[0] * k, mid[1] + nrm[1] * k), tip, (mid[0] - nrm[0] * k, mid[1] - nrm[1] * k)]
        paint(ctx, lambda c, pts=pts: smooth(c, pts, tension=0.8), colr, lw=3.5)
    paint(ctx, lambda c: rrect(c, cx - 12, cy + 16, 24, 18, 6), "red", lw=4)


def wall_cleaner(ctx, w, h):
    """A long-handled scrubbing brush held in the middle; the brush sits 164 pt above the finger
    at the scale between its two (0.6, 0.7). The handle ends 200 px below the grip (140 pt at
    0.7), so that waiting at (99, 197) it stays above the screen's bottom edge."""
    s = WALL_CLEANER_SCALE
    bx, by = tool_point(w, h, WALL_CLEANER_PROBE, s)
    cx = w / 2
    line(ctx, [(cx, by + 40), (cx, h / 2 + 200)], OUTLINE, 26)
    line(ctx, [(cx, by + 40), (cx, h / 2 + 200)], "green", 16)
    line(ctx, [(cx, h / 2 - 50), (cx, h / 2 + 50)], OUTLINE, 36)
    line(ctx, [(cx, h / 2 - 50), (cx, h / 2 + 50)], "yellow", 26)
    # the brush: a wooden back with bristles on top, against the wall
    paint(ctx, lambda c: rrect(c, bx - 96, by - 12, 192, 56, 22), "wood", lw=6)
    for k in range(-8, 9):
        line(ctx, [(bx + k * 10, by - 12), (bx + k * 11, by - 48)], OUTLINE, 7)
        line(ctx, [(bx + k * 10, by - 12), (bx + k * 11, by - 48)], "white", 3.5)
    shine(ctx, bx - 50, by + 6, 24, 5, 0.5, 0)
    icons.bubbles(ctx, [(bx + 80, by - 58, 12), (bx - 70, by - 62, 9)], 1.0)
