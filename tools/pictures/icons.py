"""Small objects drawn in many pictures: trash, tools, rooms in miniature, arrows and marks.

Every function draws around a centre (cx, cy) at a scale s: at s = 1 the object is about 100
pixels tall (or wide, for flat things).
"""

import math

from art import (OUTLINE, Rotated, circle, col, curve, darker, ellipse, fill, lighter, line,
                 paint, poly, rounded_poly, rrect, shine, smooth, sparkle, star_points)

# --- trash -----------------------------------------------------------------------------------


def paper_ball(ctx, cx, cy, s):
    pts = [(cx + math.cos(a) * r * s, cy + math.sin(a) * r * s)
           for a, r in zip([i * 2 * math.pi / 9 for i in range(9)],
                           [44, 38, 46, 40, 45, 37, 44, 41, 46])]
    paint(ctx, lambda c: rounded_poly(c, pts, 10 * s), "paper", lw=4.5)
    for a, b in [((-20, -18), (4, -4)), ((4, -4), (22, -20)), ((4, -4), (0, 26)),
                 ((-30, 8), (-6, 14)), ((14, 10), (30, 22))]:
        line(ctx, [(cx + a[0] * s, cy + a[1] * s), (cx + b[0] * s, cy + b[1] * s)],
             "grey_dark", 2.5, 0.8)
    shine(ctx, cx - 18 * s, cy - 22 * s, 8 * s, 5 * s, 0.8)


def banana_peel(ctx, cx, cy, s):
    y = "yellow"
    # three floppy peel flaps around a bent top
    flaps = [
        [(-4, -30), (-30, -4), (-48, 26), (-36, 34), (-14, 8), (0, -10)],
        [(0, -26), (6, 10), (4, 40), (18, 42), (20, 6), (8, -24)],
        [(4, -28), (26, -8), (46, 20), (36, 30), (14, 4), (0, -16)],
    ]
    for f in flaps:
        pts = [(cx + x * s, cy + y_ * s) for x, y_ in f]
        paint(ctx, lambda c, pts=pts: smooth(c, pts, tension=0.8), y, lw=4)
    # the stem
    paint(ctx, lambda c: rrect(c, cx - 7 * s, cy - 46 * s, 14 * s, 22 * s, 5 * s), "brown", lw=4)
    for x0, y0 in [(-30, 22), (10, 32), (34, 20)]:
        fill(ctx, lambda c, x0=x0, y0=y0: circle(c, cx + x0 * s, cy + y0 * s, 3 * s), "brown", 0.8)


def soda_can(ctx, cx, cy, s, color="red"):
    w, h = 60 * s, 92 * s
    paint(ctx, lambda c: rrect(c, cx - w / 2, cy - h / 2, w, h, 12 * s), color, lw=4.5)
    paint(ctx, lambda c: rrect(c, cx - w / 2 + 4 * s, cy - h / 2 - 2 * s, w - 8 * s, 12 * s,
                               5 * s), "grey", lw=3.5)
    fill(ctx, lambda c: rrect(c, cx - w / 2 + 3 * s, cy - 8 * s, w - 6 * s, 18 * s, 3 * s),
         "white", 0.85)
    curve(ctx, [(cx - 18 * s, cy + 1 * s), (cx - 4 * s, cy - 4 * s), (cx + 8 * s, cy + 5 * s),
                (cx + 20 * s, cy)], col(color), 4 * s)
    # a dent
    curve(ctx, [(cx + 10 * s, cy + 22 * s), (cx + 18 * s, cy + 28 * s), (cx + 26 * s, cy + 24 * s)],
          OUTLINE, 3)
    shine(ctx, cx - 18 * s, cy - 20 * s, 4 * s, 14 * s, 0.6, 0)


def juice_box(ctx, cx, cy, s):
    w, h = 58 * s, 84 * s
    top = cy - h / 2 + 8 * s
    paint(ctx, lambda c: rrect(c, cx - w / 2, top, w, h, 7 * s), "orange", lw=4.5)
    paint(ctx, lambda c: poly(c, [(cx - w / 2, top + 2 * s), (cx - w / 2 + 8 * s, top - 8 * s),
                                 (cx + w / 2 + 2 * s, top - 8 * s), (cx + w / 2, top + 2 * s)]),
          lighter("orange", 0.3), lw=4)
    # straw, bent
    line(ctx, [(cx + 12 * s, top - 6 * s), (cx + 12 * s, top - 30 * s), (cx + 24 * s, top - 40 * s)],
         OUTLINE, 9 * s)
    line(ctx, [(cx + 12 * s, top - 6 * s), (cx + 12 * s, top - 30 * s), (cx + 24 * s, top - 40 * s)],
         "pink", 5 * s)
    # an orange on the label
    paint(ctx, lambda c: circle(c, cx, cy + 10 * s, 15 * s), "yellow", lw=3)
    paint(ctx, lambda c: ellipse(c, cx + 6 * s, cy - 7 * s, 7 * s, 4 * s), "leaf", lw=2.5)
    shine(ctx, cx - 17 * s, cy - 6 * s, 4 * s, 14 * s, 0.45, 0)


def apple_core(ctx, cx, cy, s):
    def core(c):
        smooth(c, [(cx - 28 * s, cy - 34 * s), (cx - 6 * s, cy - 28 * s), (cx - 10 * s, cy),
                   (cx - 6 * s, cy + 26 * s), (cx - 28 * s, cy + 34 * s), (cx + 28 * s, cy + 34 * s),
                   (cx + 8 * s, cy + 24 * s), (cx + 12 * s, cy), (cx + 8 * s, cy - 28 * s),
                   (cx + 28 * s, cy - 34 * s)], tension=0.7)

    paint(ctx, core, "cream", lw=4.5)
    # red skin caps top and bottom
    paint(ctx, lambda c: smooth(c, [(cx - 30 * s, cy - 34 * s), (cx, cy - 44 * s),
                                    (cx + 30 * s, cy - 34 * s), (cx, cy - 28 * s)], tension=0.8),
          "red", lw=4)
    paint(ctx, lambda c: smooth(c, [(cx - 30 * s, cy + 34 * s), (cx, cy + 28 * s),
                                    (cx + 30 * s, cy + 34 * s), (cx, cy + 44 * s)], tension=0.8),
          "red", lw=4)
    line(ctx, [(cx, cy - 42 * s), (cx + 4 * s, cy - 54 * s)], "brown", 5)
    paint(ctx, lambda c: ellipse(c, cx + 14 * s, cy - 50 * s, 9 * s, 4.5 * s), "leaf", lw=3)
    for dy in (-6, 8):
        paint(ctx, lambda c, dy=dy: ellipse(c, cx + 1 * s, cy + dy * s, 3 * s, 5 * s), "brown", lw=1.5)


def pizza_box(ctx, cx, cy, s):
    w, h = 122 * s, 50 * s
    # open lid leaning back
    paint(ctx, lambda c: poly(c, [(cx - w / 2 + 6 * s, cy - 4 * s), (cx - w / 2 + 22 * s, cy - 40 * s),
                                 (cx + w / 2 - 22 * s, cy - 40 * s), (cx + w / 2 - 6 * s, cy - 4 * s)]),
          "wood_light", lw=4)
    fill(ctx, lambda c: circle(c, cx, cy - 24 * s, 8 * s), "red", 0.7)
    # the box with a slice inside
    paint(ctx, lambda c: rrect(c, cx - w / 2, cy - 6 * s, w, h * 0.72, 5 * s), "wood_light", lw=4.5)
    paint(ctx, lambda c: poly(c, [(cx - 30 * s, cy + 2 * s), (cx + 24 * s, cy - 2 * s),
                                 (cx - 6 * s, cy + 22 * s)]), "yellow", lw=3.5)
    for px, py in [(-12, 4), (4, 6)]:
        fill(ctx, lambda c, px=px, py=py: circle(c, cx + px * s, cy + py * s, 4 * s), "red")
    line(ctx, [(cx - w / 2 + 6 * s, cy + 24 * s), (cx + w / 2 - 6 * s, cy + 24 * s)], "wood", 3)


def chips_bag(ctx, cx, cy, s):
    def bag(c):
        smooth(c, [(cx - 34 * s, cy - 46 * s), (cx, cy - 50 * s), (cx + 34 * s, cy - 46 * s),
                   (cx + 38 * s, cy), (cx + 34 * s, cy + 46 * s), (cx, cy + 50 * s),
                   (cx - 34 * s, cy + 46 * s), (cx - 38 * s, cy)], tension=0.5)

    paint(ctx, bag, "blue", lw=4.5)
    for y0 in (-46, 46):
        line(ctx, [(cx - 30 * s, cy + y0 * s), (cx + 30 * s, cy + y0 * s)], OUTLINE, 2.5,
             dash=[4 * s, 4 * s])
    paint(ctx, lambda c: ellipse(c, cx, cy + 4 * s, 22 * s, 16 * s), "yellow", lw=3.5)
    paint(ctx, lambda c: ellipse(c, cx - 6 * s, cy + 2 * s, 10 * s, 7 * s), "orange", lw=2)
    # a crumple crease
    line(ctx, [(cx - 24 * s, cy - 30 * s), (cx - 10 * s, cy - 22 * s), (cx + 4 * s, cy - 32 * s)],
         OUTLINE, 2.5)
    shine(ctx, cx + 20 * s, cy - 26 * s, 5 * s, 12 * s, 0.5, 0.2)


def trash_bag_open(ctx, cx, cy, w, h):
    """The open bag seen from the front: a dark mouth at the top, the bag's front below it."""
    top = cy - h / 2
    green = (0.36, 0.62, 0.52)
    def back(c):
        ellipse(c, cx, top + 0.14 * h, w * 0.42, h * 0.12)

    paint(ctx, back, darker(green, 0.35), lw=4.5)
    fill(ctx, lambda c: ellipse(c, cx, top + 0.15 * h, w * 0.36, h * 0.085), OUTLINE, 0.85)

    def front(c):
        smooth(c, [(cx - w * 0.46, top + 0.16 * h), (cx - w * 0.2, top + 0.26 * h),
                   (cx + w * 0.2, top + 0.26 * h), (cx + w * 0.46, top + 0.16 * h),
                   (cx + w * 0.48, top + 0.6 * h), (cx + w * 0.38, top + 0.97 * h),
                   (cx, top + h - 3), (cx - w * 0.38, top + 0.97 * h), (cx - w * 0.48, top + 0.6 * h)],
               tension=0.55)

    paint(ctx, front, green, lw=5)
    for k in (-0.22, 0.05, 0.26):
        curve(ctx, [(cx + k * w, top + 0.34 * h), (cx + (k + 0.04) * w, top + 0.62 * h),
                    (cx + k * w, top + 0.86 * h)], darker(green, 0.25), 3.5)
    shine(ctx, cx - w * 0.26, top + 0.5 * h, w * 0.05, h * 0.14, 0.35, 0.15)


def trash_bag_closed(ctx, cx, cy, w, h):
    top = cy - h / 2
    green = (0.36, 0.62, 0.52)

    def body(c):
        smooth(c, [(cx - w * 0.1, top + 0.3 * h), (cx - w * 0.4, top + 0.42 * h),
                   (cx - w * 0.48, top + 0.72 * h), (cx - w * 0.36, top + 0.97 * h),
                   (cx, top + h - 3), (cx + w * 0.36, top + 0.97 * h), (cx + w * 0.48, top + 0.72 * h),
                   (cx + w * 0.4, top + 0.42 * h), (cx + w * 0.1, top + 0.3 * h)], tension=0.6)

    paint(ctx, body, green, lw=5)
    # the tied neck and two ears of the knot
    paint(ctx, lambda c: smooth(c, [(cx - w * 0.1, top + 0.32 * h), (cx - w * 0.07, top + 0.2 * h),
                                    (cx + w * 0.07, top + 0.2 * h), (cx + w * 0.1, top + 0.32 * h)],
                                tension=0.6), green, lw=4)
    for side in (-1, 1):
        pts = [(cx, top + 0.2 * h), (cx + side * w * 0.3, top + 0.03 * h),
               (cx + side * w * 0.36, top + 0.12 * h), (cx + side * w * 0.08, top + 0.22 * h)]
        paint(ctx, lambda c, pts=pts: smooth(c, pts, tension=0.8), lighter(green, 0.1), lw=4)
    paint(ctx, lambda c: ellipse(c, cx, top + 0.21 * h, w * 0.08, h * 0.04), darker(green, 0.2), lw=3.5)
    for k in (-0.2, 0.04, 0.24):
        curve(ctx, [(cx + k * w, top + 0.5 * h), (cx + (k + 0.04) * w, top + 0.72 * h),
                    (cx + k * w, top + 0.9 * h)], darker(green, 0.25), 3.5)
    shine(ctx, cx - w * 0.24, top + 0.58 * h, w * 0.05, h * 0.12, 0.35, 0.15)


# --- tools -----------------------------------------------------------------------------------


def broom_upright(ctx, cx, cy, s, angle=0.0):
    """A broom, handle up; (cx, cy) is the middle of the bristles."""
    with Rotated(ctx, cx, cy, angle):
        paint(ctx, lambda c: rrect(c, -5 * s, -150 * s, 10 * s, 130 * s, 5 * s), "wood", lw=4)
        paint(ctx, lambda c: poly(c, [(-18 * s, -26 * s), (18 * s, -26 * s), (40 * s, 22 * s),
                                     (-40 * s, 22 * s)]), "yellow", lw=4)
        for k in range(-3, 4):
            line(ctx, [(k * 4 * s, -18 * s), (k * 10 * s, 18 * s)], darker("yellow", 0.3), 2.5)
        paint(ctx, lambda c: rrect(c, -20 * s, -32 * s, 40 * s, 12 * s, 4 * s), "red", lw=4)


def sponge(ctx, cx, cy, s, color="yellow"):
    paint(ctx, lambda c: rrect(c, cx - 40 * s, cy - 22 * s, 80 * s, 44 * s, 10 * s), color, lw=4.5)
    paint(ctx, lambda c: rrect(c, cx - 40 * s, cy - 22 * s, 80 * s, 14 * s, 7 * s), "green", lw=4)
    for px, py in [(-24, 6), (-6, 12), (12, 4), (26, 12), (-14, -2 + 12)]:
        fill(ctx, lambda c, px=px, py=py: circle(c, cx + px * s, cy + py * s, 3.2 * s),
             darker(color, 0.25))


def bubbles(ctx, pts, s):
    for px, py, r in pts:
        paint(ctx, lambda c, px=px, py=py, r=r: circle(c, px, py, r * s), "blue_light", lw=3,
              shade=0, alpha=0.75)
        shine(ctx, px - r * s * 0.35, py - r * s * 0.35, r * s * 0.25, r * s * 0.15, 0.9)


def shovel(ctx, cx, cy, s):
    with Rotated(ctx, cx, cy, 30):
        paint(ctx, lambda c: rrect(c, -5 * s, -60 * s, 10 * s, 70 * s, 5 * s), "wood", lw=4)
        paint(ctx, lambda c: rrect(c, -16 * s, -70 * s, 32 * s, 12 * s, 6 * s), "red", lw=4)
        paint(ctx, lambda c: smooth(c, [(-22 * s, 8 * s), (22 * s, 8 * s), (20 * s, 40 * s),
                                        (0, 62 * s), (-20 * s, 40 * s)], tension=0.5), "grey", lw=4)
        shine(ctx, -8 * s, 28 * s, 4 * s, 12 * s, 0.5, 0)


def magnifier(ctx, cx, cy, s):
    with Rotated(ctx, cx, cy, -40):
        paint(ctx, lambda c: rrect(c, -8 * s, 30 * s, 16 * s, 44 * s, 7 * s), "brown", lw=4)
        paint(ctx, lambda c: circle(c, 0, 0, 34 * s), "grey", lw=4)
        fill(ctx, lambda c: circle(c, 0, 0, 25 * s), "blue_light", 0.85)
        ctx.new_path()
        circle(ctx, 0, 0, 25 * s)
        ctx.set_source_rgb(*OUTLINE)
        ctx.set_line_width(3)
        ctx.stroke()
        shine(ctx, -10 * s, -10 * s, 7 * s, 4 * s, 0.8)


def backpack(ctx, cx, cy, s, color="orange"):
    paint(ctx, lambda c: rrect(c, cx - 20 * s, cy - 54 * s, 40 * s, 20 * s, 10 * s), None, lw=6)
    paint(ctx, lambda c: rrect(c, cx - 40 * s, cy - 42 * s, 80 * s, 92 * s, 22 * s), color, lw=4.5)
    paint(ctx, lambda c: rrect(c, cx - 28 * s, cy + 4 * s, 56 * s, 36 * s, 9 * s),
          lighter(color, 0.2), lw=3.5)
    paint(ctx, lambda c: rrect(c, cx - 40 * s, cy - 42 * s, 80 * s, 40 * s, 22 * s),
          darker(color, 0.08), lw=3.5)
    paint(ctx, lambda c: rrect(c, cx - 5 * s, cy - 8 * s, 10 * s, 14 * s, 3 * s), "yellow", lw=2.5)
    shine(ctx, cx - 24 * s, cy - 26 * s, 5 * s, 10 * s, 0.45, 0.3)


# --- little scenes ---------------------------------------------------------------------------


def flower(ctx, cx, cy, s, petal="pink", stem=True):
    if stem:
        line(ctx, [(cx, cy), (cx, cy + 60 * s)], OUTLINE, 8 * s)
        line(ctx, [(cx, cy), (cx, cy + 60 * s)], "green_dark", 4.5 * s)
        paint(ctx, lambda c: ellipse(c, cx + 12 * s, cy + 40 * s, 12 * s, 6 * s), "leaf", lw=3)
    for i in range(6):
        a = i * math.pi / 3
        paint(ctx, lambda c, a=a: circle(c, cx + math.cos(a) * 14 * s, cy + math.sin(a) * 14 * s,
                                         10 * s), petal, lw=3)
    paint(ctx, lambda c: circle(c, cx, cy, 9 * s), "yellow", lw=3)


def leaf(ctx, cx, cy, s, angle=0, color=(0.86, 0.55, 0.25)):
    with Rotated(ctx, cx, cy, angle):
        paint(ctx, lambda c: smooth(c, [(-24 * s, 0), (0, -11 * s), (24 * s, 0), (0, 11 * s)],
                                    tension=0.9), color, lw=3)
        line(ctx, [(-22 * s, 0), (20 * s, 0)], darker(color, 0.3), 2)


def plate(ctx, cx, cy, s, dirty=False):
    paint(ctx, lambda c: ellipse(c, cx, cy, 52 * s, 20 * s), "white", lw=4.5)
    ctx.new_path()
    ellipse(ctx, cx, cy, 34 * s, 12 * s)
    ctx.set_source_rgb(*lighter("blue", 0.5))
    ctx.set_line_width(3)
    ctx.stroke()
    if dirty:
        for px, py, r in [(-18, -2, 9), (10, 4, 7), (22, -5, 5)]:
            fill(ctx, lambda c, px=px, py=py, r=r: ellipse(c, cx + px * s, cy + py * s, r * s,
                                                           r * 0.5 * s), "brown", 0.75)
    else:
        shine(ctx, cx - 22 * s, cy - 6 * s, 8 * s, 3 * s, 0.8, 0)


def fridge(ctx, cx, cy, s, dirty=False):
    w, h = 70 * s, 110 * s
    paint(ctx, lambda c: rrect(c, cx - w / 2, cy - h / 2, w, h, 12 * s), "blue_light", lw=4.5)
    line(ctx, [(cx - w / 2, cy - h * 0.12), (cx + w / 2, cy - h * 0.12)], OUTLINE, 4)
    for y0, y1 in [(-0.42, -0.2), (0.0, 0.3)]:
        paint(ctx, lambda c, y0=y0, y1=y1: rrect(c, cx + w / 2 - 14 * s, cy + y0 * h, 7 * s,
                                                 (y1 - y0) * h, 3 * s), "grey", lw=3)
    if dirty:
        for px, py, r in [(-14, -34, 8), (6, 8, 10), (-10, 30, 7), (12, -18, 5)]:
            fill(ctx, lambda c, px=px, py=py, r=r: ellipse(c, cx + px * s, cy + py * s, r * s,
                                                           r * 0.8 * s), "brown", 0.7)
    else:
        shine(ctx, cx - 20 * s, cy - 34 * s, 4 * s, 12 * s, 0.7, 0)


def bathtub(ctx, cx, cy, s, dirty=False):
    w, h = 130 * s, 56 * s
    for fx in (-0.34, 0.34):
        paint(ctx, lambda c, fx=fx: rrect(c, cx + fx * w - 7 * s, cy + h * 0.35, 14 * s, 18 * s,
                                          5 * s), "yellow", lw=3.5)
    paint(ctx, lambda c: smooth(c, [(cx - w / 2, cy - h / 2), (cx + w / 2, cy - h / 2),
                                    (cx + w * 0.44, cy + h * 0.3), (cx, cy + h * 0.5),
                                    (cx - w * 0.44, cy + h * 0.3)], tension=0.4), "white", lw=4.5)
    paint(ctx, lambda c: rrect(c, cx - w / 2 - 4 * s, cy - h / 2 - 8 * s, w + 8 * s, 12 * s,
                               6 * s), "white", lw=4)
    # tap
    paint(ctx, lambda c: rrect(c, cx + w / 2 - 24 * s, cy - h / 2 - 34 * s, 8 * s, 28 * s,
                               4 * s), "grey", lw=3.5)
    paint(ctx, lambda c: rrect(c, cx + w / 2 - 42 * s, cy - h / 2 - 38 * s, 26 * s, 9 * s,
                               4 * s), "grey", lw=3.5)
    if dirty:
        for px, py, r in [(-34, -6, 10), (4, 6, 12), (34, -4, 8)]:
            fill(ctx, lambda c, px=px, py=py, r=r: ellipse(c, cx + px * s, cy + py * s, r * s,
                                                           r * 0.7 * s), "brown", 0.65)
    else:
        bubbles(ctx, [(cx - 30 * s, cy - h / 2 - 16 * s, 11), (cx - 10 * s, cy - h / 2 - 20 * s, 8),
                      (cx - 44 * s, cy - h / 2 - 30 * s, 6)], s)


def duck(ctx, cx, cy, s):
    paint(ctx, lambda c: ellipse(c, cx, cy, 22 * s, 14 * s), "yellow", lw=3.5)
    paint(ctx, lambda c: circle(c, cx + 14 * s, cy - 14 * s, 10 * s), "yellow", lw=3.5)
    paint(ctx, lambda c: poly(c, [(cx + 22 * s, cy - 16 * s), (cx + 32 * s, cy - 12 * s),
                                 (cx + 22 * s, cy - 9 * s)]), "orange", lw=2.5)
    fill(ctx, lambda c: circle(c, cx + 16 * s, cy - 17 * s, 2.2 * s), OUTLINE)


def sofa(ctx, x, y, w, h, color=(0.56, 0.66, 0.90)):
    """A sofa in the box (x, y, w, h): back, two arms, seat cushions and short legs."""
    arm = w * 0.11
    for lx in (x + arm * 0.6, x + w - arm * 0.6):
        paint(ctx, lambda c, lx=lx: rrect(c, lx - 7, y + h - 16, 14, 16, 4), "wood_dark", lw=3.5)
    paint(ctx, lambda c: rrect(c, x + arm * 0.5, y, w - arm, h * 0.62, 26), color, lw=5)
    paint(ctx, lambda c: rrect(c, x + arm * 0.6, y + h * 0.5, w - arm * 1.2, h * 0.38, 14),
          lighter(color, 0.12), lw=5)
    n = 2
    cw = (w - arm * 2.2) / n
    for i in range(n):
        paint(ctx, lambda c, i=i: rrect(c, x + arm * 1.1 + i * cw, y + h * 0.44, cw, h * 0.16, 10),
              lighter(color, 0.2), lw=4)
    for ax in (x, x + w - arm):
        paint(ctx, lambda c, ax=ax: rrect(c, ax, y + h * 0.3, arm, h * 0.6, 18), darker(color, 0.05),
              lw=5)


def house(ctx, cx, cy, s, wall="cream", roof="red"):
    paint(ctx, lambda c: rrect(c, cx - 36 * s, cy - 10 * s, 72 * s, 56 * s, 6 * s), wall, lw=4.5)
    paint(ctx, lambda c: rounded_poly(c, [(cx - 50 * s, cy - 6 * s), (cx, cy - 50 * s),
                                          (cx + 50 * s, cy - 6 * s)], 6 * s), roof, lw=4.5)
    paint(ctx, lambda c: rrect(c, cx - 10 * s, cy + 14 * s, 20 * s, 32 * s, 5 * s), "wood", lw=3.5)
    paint(ctx, lambda c: rrect(c, cx + 16 * s, cy + 4 * s, 14 * s, 14 * s, 3 * s), "sky", lw=3)


def arrow_right(ctx, cx, cy, s, color="green"):
    pts = [(-46, -14), (6, -14), (6, -34), (48, 0), (6, 34), (6, 14), (-46, 14)]
    pts = [(cx + x * s, cy + y * s) for x, y in pts]
    paint(ctx, lambda c: rounded_poly(c, pts, 6 * s), color, lw=max(3, 5 * s))


def tick(ctx, cx, cy, s, color="white"):
    pts = [(cx - 30 * s, cy + 2 * s), (cx - 10 * s, cy + 22 * s), (cx + 32 * s, cy - 22 * s)]
    line(ctx, pts, OUTLINE, 22 * s)
    line(ctx, pts, color, 12 * s)


def cross(ctx, cx, cy, s, color="white"):
    for a, b in [((-24, -24), (24, 24)), ((24, -24), (-24, 24))]:
        line(ctx, [(cx + a[0] * s, cy + a[1] * s), (cx + b[0] * s, cy + b[1] * s)], OUTLINE, 22 * s)
    for a, b in [((-24, -24), (24, 24)), ((24, -24), (-24, 24))]:
        line(ctx, [(cx + a[0] * s, cy + a[1] * s), (cx + b[0] * s, cy + b[1] * s)], color, 12 * s)


def app_grid(ctx, cx, cy, s):
    """Four little coloured tiles: 'more games'."""
    for (dx, dy), c in zip([(-1, -1), (1, -1), (-1, 1), (1, 1)], ["yellow", "green", "pink", "blue"]):
        paint(ctx, lambda cc, dx=dx, dy=dy: rrect(cc, cx + dx * 15 * s - 12 * s,
                                                 cy + dy * 15 * s - 12 * s, 24 * s, 24 * s, 6 * s),
              c, lw=3.5)


def twinkles(ctx, pts):
    for px, py, r in pts:
        sparkle(ctx, px, py, r + 2, OUTLINE, 0.9)
        sparkle(ctx, px, py, r, "yellow")


def star_shape(ctx, cx, cy, r, color="yellow", lw=4):
    paint(ctx, lambda c: rounded_poly(c, star_points(cx, cy, r, r * 0.48), r * 0.12), color, lw=lw)


def trash_bag_wide_open(ctx, cx, mouth_y, w, body_h):
    """An open bag seen a little from above, its mouth held wide: the rim (an ellipse w wide,
    centred at (cx, mouth_y)) rolled over, the dark inside, and a short body body_h tall below
    the rim, so that the bag looks open everywhere a thing may be dropped into it."""
    green = (0.36, 0.62, 0.52)
    rx, ry = w / 2, w * 0.13
    bottom = mouth_y + body_h
    soft_shadow_y = bottom + 2
    fill(ctx, lambda c: ellipse(c, cx, soft_shadow_y, rx * 0.85, ry * 0.55), OUTLINE, 0.18)

    def body(c):
        smooth(c, [(cx - rx * 0.97, mouth_y), (cx - rx * 0.92, mouth_y + body_h * 0.55),
                   (cx - rx * 0.72, bottom - 2), (cx, bottom + 2), (cx + rx * 0.72, bottom - 2),
                   (cx + rx * 0.92, mouth_y + body_h * 0.55), (cx + rx * 0.97, mouth_y)],
               closed=False, tension=0.6)
        c.close_path()

    paint(ctx, body, green, lw=5)
    for k in (-0.5, 0.0, 0.5):
        curve(ctx, [(cx + k * rx, mouth_y + ry + 4), (cx + (k * 1.1) * rx, mouth_y + body_h * 0.6),
                    (cx + k * rx * 0.9, bottom - 8)], darker(green, 0.25), 3.5)
    shine(ctx, cx - rx * 0.6, mouth_y + body_h * 0.55, rx * 0.07, body_h * 0.2, 0.35, 0.15)
    # the tie flaps folded out over each side
    for side in (-1, 1):
        pts = [(cx + side * rx * 0.78, mouth_y - 2), (cx + side * (rx + 14), mouth_y - ry - 8),
               (cx + side * (rx + 18), mouth_y + 4), (cx + side * rx * 0.96, mouth_y + ry)]
        paint(ctx, lambda c, pts=pts: smooth(c, pts, tension=0.8), lighter(green, 0.08), lw=4)
    # the rolled-over, ruffled rim and the dark inside
    rim = [(cx + math.cos(a) * (rx + (3 if i % 2 else -1)), mouth_y + math.sin(a) * (ry + 5 +
                                                                                 (2 if i % 2 else 0)))
           for i, a in enumerate(2 * math.pi * k / 22 for k in range(22))]
    paint(ctx, lambda c: smooth(c, rim, tension=0.7), lighter(green, 0.12), lw=5, shade=0.0)
    fill(ctx, lambda c: ellipse(c, cx, mouth_y + 1, rx - 9, ry - 2), (0.13, 0.16, 0.15), 0.95)
    fill(ctx, lambda c: ellipse(c, cx, mouth_y + ry * 0.45, rx - 22, ry * 0.45),
         darker(green, 0.55), 0.7)
    curve(ctx, [(cx - rx * 0.75, mouth_y - ry + 2), (cx - rx * 0.3, mouth_y - ry - 2),
                (cx + rx * 0.2, mouth_y - ry - 1)], "white", 3, 0.55)
