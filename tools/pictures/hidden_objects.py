"""Pictures of the hidden-objects game (see hidden_objects.pictures).

The six wanted things are also the six things the child packs into the briefcase next
(bag_pack.py draws them from here): a teddy bear, a storybook, sunglasses, a toothbrush, a cap and
a rubber duck. The fifteen decoys are drawn in the same style but look like none of them.
"""

import math
import random

import cairo

import icons
from art import (OUTLINE, Rotated, circle, curve, darker, ellipse, fill, lighter, line, paint,
                 poly, rounded_poly, rrect, shine, smooth, soft_shadow, sparkle, star_points)

# --- the six wanted things, each about 100 px across at s = 1 ------------------------------------


def teddy(ctx, cx, cy, s):
    fur, snout = (0.78, 0.55, 0.34), (0.96, 0.84, 0.66)
    for ex in (-1, 1):  # ears
        paint(ctx, lambda c, ex=ex: circle(c, cx + ex * 24 * s, cy - 40 * s, 11 * s), fur, lw=4)
        fill(ctx, lambda c, ex=ex: circle(c, cx + ex * 24 * s, cy - 40 * s, 5 * s), snout)
    paint(ctx, lambda c: ellipse(c, cx, cy + 22 * s, 30 * s, 26 * s), fur, lw=4)  # body
    for ex in (-1, 1):  # arms and feet
        paint(ctx, lambda c, ex=ex: ellipse(c, cx + ex * 32 * s, cy + 14 * s, 10 * s, 15 * s),
              fur, lw=4)
        paint(ctx, lambda c, ex=ex: ellipse(c, cx + ex * 18 * s, cy + 44 * s, 13 * s, 9 * s),
              fur, lw=4)
    fill(ctx, lambda c: ellipse(c, cx, cy + 24 * s, 16 * s, 14 * s), snout)  # tummy
    paint(ctx, lambda c: circle(c, cx, cy - 20 * s, 26 * s), fur, lw=4)  # head
    paint(ctx, lambda c: ellipse(c, cx, cy - 12 * s, 12 * s, 9 * s), snout, lw=3)
    fill(ctx, lambda c: ellipse(c, cx, cy - 16 * s, 5 * s, 3.5 * s), OUTLINE)
    for ex in (-1, 1):
        fill(ctx, lambda c, ex=ex: circle(c, cx + ex * 10 * s, cy - 26 * s, 3.2 * s), OUTLINE)
    # a red bow tie
    for ex in (-1, 1):
        paint(ctx, lambda c, ex=ex: poly(c, [(cx, cy + 4 * s), (cx + ex * 14 * s, cy - 3 * s),
                                            (cx + ex * 14 * s, cy + 11 * s)]), "red", lw=3)
    shine(ctx, cx - 12 * s, cy - 32 * s, 5 * s, 3 * s, 0.5)


def book(ctx, cx, cy, s):
    w, h = 84 * s, 64 * s
    # pages showing at the side, then the red cover with a star
    paint(ctx, lambda c: rrect(c, cx - w / 2 + 6 * s, cy - h / 2 + 4 * s, w, h, 6 * s), "paper",
          lw=4)
    for k in range(3):
        line(ctx, [(cx + w / 2 + 2 * s, cy - h / 2 + (12 + k * 14) * s),
                   (cx + w / 2 + 2 * s, cy - h / 2 + (20 + k * 14) * s)], "grey", 2)
    paint(ctx, lambda c: rrect(c, cx - w / 2, cy - h / 2, w, h, 7 * s), "red", lw=4.5)
    paint(ctx, lambda c: rrect(c, cx - w / 2, cy - h / 2, 12 * s, h, 5 * s), "red_dark", lw=3.5)
    paint(ctx, lambda c: rounded_poly(c, star_points(cx + 6 * s, cy, 18 * s, 8 * s), 2 * s),
          "yellow", lw=3)
    shine(ctx, cx + 26 * s, cy - 20 * s, 8 * s, 3 * s, 0.5, 0.1)


def sunglasses(ctx, cx, cy, s):
    frame = (0.96, 0.45, 0.62)
    line(ctx, [(cx - 46 * s, cy - 8 * s), (cx - 52 * s, cy - 18 * s)], OUTLINE, 8 * s)
    line(ctx, [(cx + 46 * s, cy - 8 * s), (cx + 52 * s, cy - 18 * s)], OUTLINE, 8 * s)
    for ex in (-1, 1):
        paint(ctx, lambda c, ex=ex: rrect(c, cx + ex * 25 * s - 22 * s, cy - 14 * s, 44 * s,
                                          32 * s, 13 * s), frame, lw=4)
        fill(ctx, lambda c, ex=ex: rrect(c, cx + ex * 25 * s - 16 * s, cy - 9 * s, 32 * s,
                                         22 * s, 9 * s), (0.26, 0.30, 0.45))
        shine(ctx, cx + ex * 25 * s - 7 * s, cy - 3 * s, 6 * s, 3 * s, 0.7)
    paint(ctx, lambda c: rrect(c, cx - 8 * s, cy - 10 * s, 16 * s, 7 * s, 3 * s), frame, lw=3)


def toothbrush(ctx, cx, cy, s):
    with Rotated(ctx, cx, cy, -28):
        paint(ctx, lambda c: rrect(c, -52 * s, -7 * s, 78 * s, 14 * s, 7 * s), "blue", lw=4)
        paint(ctx, lambda c: rrect(c, 20 * s, -6 * s, 34 * s, 12 * s, 5 * s), "blue", lw=4)
        # bristles and a blob of toothpaste
        paint(ctx, lambda c: rrect(c, 24 * s, -22 * s, 28 * s, 16 * s, 3 * s), "white", lw=3.5)
        for k in range(4):
            line(ctx, [(28 * s + k * 7 * s, -20 * s), (28 * s + k * 7 * s, -9 * s)], "blue_light", 2)
        paint(ctx, lambda c: smooth(c, [(26 * s, -22 * s), (34 * s, -32 * s), (44 * s, -28 * s),
                                        (52 * s, -34 * s), (50 * s, -22 * s)], tension=0.7),
              (0.55, 0.88, 0.78), lw=3)
        shine(ctx, -30 * s, -2 * s, 14 * s, 2.5 * s, 0.6, 0)


def cap(ctx, cx, cy, s):
    blue = (0.36, 0.62, 0.95)
    paint(ctx, lambda c: smooth(c, [(cx - 6 * s, cy + 10 * s), (cx + 48 * s, cy + 8 * s),
                                    (cx + 50 * s, cy + 20 * s), (cx, cy + 22 * s)], tension=0.6),
          darker(blue, 0.15), lw=4)  # the peak
    paint(ctx, lambda c: smooth(c, [(cx - 40 * s, cy + 16 * s), (cx - 38 * s, cy - 14 * s),
                                    (cx - 10 * s, cy - 32 * s), (cx + 20 * s, cy - 28 * s),
                                    (cx + 36 * s, cy - 4 * s), (cx + 34 * s, cy + 16 * s)],
                                tension=0.6), blue, lw=4.5)
    curve(ctx, [(cx - 6 * s, cy - 30 * s), (cx - 2 * s, cy - 6 * s), (cx, cy + 14 * s)],
          darker(blue, 0.3), 3)
    paint(ctx, lambda c: circle(c, cx - 6 * s, cy - 31 * s, 5 * s), "yellow", lw=3)
    paint(ctx, lambda c: rounded_poly(c, star_points(cx - 22 * s, cy - 2 * s, 10 * s, 4.5 * s),
                                      1.5 * s), "white", lw=2.5)
    shine(ctx, cx + 14 * s, cy - 18 * s, 6 * s, 3 * s, 0.5, 0.5)


def rubber_duck(ctx, cx, cy, s):
    icons.duck(ctx, cx - 8 * s, cy + 8 * s, 2.1 * s)


WANTED = [teddy, book, sunglasses, toothbrush, cap, rubber_duck]

# --- decoys: toys and things of the same style that look like none of the wanted ones ---------------


def ball(ctx, cx, cy, s):
    paint(ctx, lambda c: circle(c, cx, cy, 34 * s), "green", lw=4)
    ctx.save()
    ctx.new_path()
    circle(ctx, cx, cy, 34 * s)
    ctx.clip()
    fill(ctx, lambda c: c.rectangle(cx - 40 * s, cy - 8 * s, 80 * s, 16 * s), "white", 0.9)
    ctx.restore()
    ctx.new_path()
    circle(ctx, cx, cy, 34 * s)
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(4)
    ctx.stroke()
    shine(ctx, cx - 12 * s, cy - 16 * s, 8 * s, 5 * s, 0.6)


def toy_car(ctx, cx, cy, s):
    paint(ctx, lambda c: rrect(c, cx - 22 * s, cy - 26 * s, 40 * s, 24 * s, 8 * s), "sky", lw=4)
    paint(ctx, lambda c: rrect(c, cx - 44 * s, cy - 8 * s, 88 * s, 26 * s, 10 * s), "orange", lw=4)
    for ex in (-26, 24):
        paint(ctx, lambda c, ex=ex: circle(c, cx + ex * s, cy + 20 * s, 11 * s), "grey_dark", lw=4)
        fill(ctx, lambda c, ex=ex: circle(c, cx + ex * s, cy + 20 * s, 4 * s), "grey")
    shine(ctx, cx - 20 * s, cy - 2 * s, 10 * s, 3 * s, 0.6, 0)


def block(ctx, cx, cy, s, color="yellow", letter="A"):
    from art import text
    paint(ctx, lambda c: poly(c, [(cx - 30 * s, cy - 22 * s), (cx - 18 * s, cy - 34 * s),
                                 (cx + 38 * s, cy - 34 * s), (cx + 26 * s, cy - 22 * s)]),
          lighter(color, 0.3), lw=4)
    paint(ctx, lambda c: poly(c, [(cx + 26 * s, cy - 22 * s), (cx + 38 * s, cy - 34 * s),
                                 (cx + 38 * s, cy + 20 * s), (cx + 26 * s, cy + 32 * s)]),
          darker(color, 0.15), lw=4)
    paint(ctx, lambda c: rrect(c, cx - 30 * s, cy - 22 * s, 56 * s, 54 * s, 4 * s), color, lw=4)
    text(ctx, letter, cx - 2 * s, cy + 5 * s, 34 * s, "white", OUTLINE, 5)


def apple(ctx, cx, cy, s):
    paint(ctx, lambda c: smooth(c, [(cx, cy - 22 * s), (cx + 26 * s, cy - 30 * s),
                                    (cx + 34 * s, cy), (cx + 18 * s, cy + 30 * s), (cx, cy + 26 * s),
                                    (cx - 18 * s, cy + 30 * s), (cx - 34 * s, cy),
                                    (cx - 26 * s, cy - 30 * s)], tension=0.8), "red", lw=4)
    line(ctx, [(cx, cy - 22 * s), (cx + 3 * s, cy - 38 * s)], "brown", 5)
    paint(ctx, lambda c: ellipse(c, cx + 14 * s, cy - 36 * s, 10 * s, 5 * s), "leaf", lw=3)
    shine(ctx, cx - 16 * s, cy - 10 * s, 5 * s, 9 * s, 0.55, 0.3)


def sock(ctx, cx, cy, s):
    pts = [(cx - 8 * s, cy - 38 * s), (cx + 18 * s, cy - 38 * s), (cx + 18 * s, cy + 8 * s),
           (cx + 36 * s, cy + 20 * s), (cx + 30 * s, cy + 38 * s), (cx - 14 * s, cy + 34 * s),
           (cx - 10 * s, cy + 8 * s)]
    paint(ctx, lambda c: rounded_poly(c, pts, 9 * s), "purple", lw=4)
    for y0 in (-26, -14):
        line(ctx, [(cx - 8 * s, cy + y0 * s), (cx + 18 * s, cy + y0 * s)], "white", 5)
    paint(ctx, lambda c: ellipse(c, cx + 24 * s, cy + 28 * s, 10 * s, 8 * s), lighter("purple", 0.4),
          lw=3)


def crayon(ctx, cx, cy, s):
    with Rotated(ctx, cx, cy, 35):
        paint(ctx, lambda c: rrect(c, -40 * s, -9 * s, 62 * s, 18 * s, 4 * s), "green", lw=4)
        paint(ctx, lambda c: poly(c, [(22 * s, -9 * s), (42 * s, 0), (22 * s, 9 * s)]),
              "green_dark", lw=3.5)
        for x in (-30, 8):
            line(ctx, [(x * s, -9 * s), (x * s, 9 * s)], OUTLINE, 3)


def shoe(ctx, cx, cy, s):
    paint(ctx, lambda c: smooth(c, [(cx - 40 * s, cy + 18 * s), (cx - 38 * s, cy - 20 * s),
                                    (cx - 10 * s, cy - 22 * s), (cx - 2 * s, cy - 6 * s),
                                    (cx + 30 * s, cy + 2 * s), (cx + 42 * s, cy + 18 * s)],
                                tension=0.5), "red", lw=4)
    paint(ctx, lambda c: rrect(c, cx - 42 * s, cy + 14 * s, 86 * s, 10 * s, 5 * s), "white", lw=3.5)
    for k in range(3):
        line(ctx, [(cx - 14 * s + k * 8 * s, cy - 12 * s + k * 4 * s),
                   (cx - 4 * s + k * 8 * s, cy - 16 * s + k * 4 * s)], "white", 3)


def cup(ctx, cx, cy, s):
    paint(ctx, lambda c: ellipse(c, cx + 28 * s, cy, 13 * s, 15 * s), None, lw=6)
    paint(ctx, lambda c: poly(c, [(cx - 30 * s, cy - 26 * s), (cx + 30 * s, cy - 26 * s),
                                 (cx + 24 * s, cy + 30 * s), (cx - 24 * s, cy + 30 * s)]),
          "green", lw=4)
    fill(ctx, lambda c: circle(c, cx, cy + 2 * s, 9 * s), "white", 0.8)
    shine(ctx, cx - 18 * s, cy - 8 * s, 3 * s, 10 * s, 0.5, 0)


def alarm_clock(ctx, cx, cy, s):
    for ex in (-1, 1):
        paint(ctx, lambda c, ex=ex: circle(c, cx + ex * 20 * s, cy - 28 * s, 9 * s), "yellow", lw=3)
        line(ctx, [(cx + ex * 18 * s, cy + 24 * s), (cx + ex * 26 * s, cy + 36 * s)], OUTLINE, 5)
    paint(ctx, lambda c: circle(c, cx, cy, 30 * s), "orange", lw=4)
    paint(ctx, lambda c: circle(c, cx, cy, 22 * s), "white", lw=3)
    line(ctx, [(cx, cy), (cx, cy - 15 * s)], OUTLINE, 3.5)
    line(ctx, [(cx, cy), (cx + 11 * s, cy + 4 * s)], OUTLINE, 3.5)


def kite(ctx, cx, cy, s):
    pts = [(cx, cy - 38 * s), (cx + 28 * s, cy - 6 * s), (cx, cy + 30 * s), (cx - 28 * s, cy - 6 * s)]
    paint(ctx, lambda c: rounded_poly(c, pts, 4 * s), "yellow", lw=4)
    fill(ctx, lambda c: poly(c, [pts[0], pts[1], (cx, cy - 6 * s)]), "red", 0.9)
    fill(ctx, lambda c: poly(c, [pts[2], pts[3], (cx, cy - 6 * s)]), "red", 0.9)
    line(ctx, [pts[0], pts[2]], OUTLINE, 2.5)
    line(ctx, [pts[1], pts[3]], OUTLINE, 2.5)
    curve(ctx, [(cx, cy + 30 * s), (cx + 10 * s, cy + 38 * s), (cx + 4 * s, cy + 44 * s),
                (cx + 16 * s, cy + 46 * s)], OUTLINE, 2.5)


def umbrella(ctx, cx, cy, s):
    line(ctx, [(cx, cy - 10 * s), (cx, cy + 28 * s)], OUTLINE, 5)
    curve(ctx, [(cx, cy + 28 * s), (cx - 4 * s, cy + 36 * s), (cx - 12 * s, cy + 32 * s)], OUTLINE, 5)
    paint(ctx, lambda c: smooth(c, [(cx - 42 * s, cy), (cx - 30 * s, cy - 28 * s), (cx, cy - 36 * s),
                                    (cx + 30 * s, cy - 28 * s), (cx + 42 * s, cy), (cx + 21 * s, cy - 6 * s),
                                    (cx, cy), (cx - 21 * s, cy - 6 * s)], tension=0.6), "purple", lw=4)
    line(ctx, [(cx, cy - 36 * s), (cx, cy - 42 * s)], OUTLINE, 4)


def banana(ctx, cx, cy, s):
    paint(ctx, lambda c: smooth(c, [(cx - 38 * s, cy - 18 * s), (cx - 10 * s, cy + 14 * s),
                                    (cx + 26 * s, cy + 10 * s), (cx + 40 * s, cy - 16 * s),
                                    (cx + 22 * s, cy + 20 * s), (cx - 16 * s, cy + 26 * s)],
                                tension=0.6), "yellow", lw=4)
    fill(ctx, lambda c: circle(c, cx - 38 * s, cy - 18 * s, 4 * s), "brown")


def hairbrush(ctx, cx, cy, s):
    with Rotated(ctx, cx, cy, 20):
        paint(ctx, lambda c: rrect(c, -8 * s, 4 * s, 16 * s, 40 * s, 7 * s), "pink", lw=4)
        paint(ctx, lambda c: ellipse(c, 0, -14 * s, 26 * s, 24 * s), "pink", lw=4)
        fill(ctx, lambda c: ellipse(c, 0, -14 * s, 18 * s, 16 * s), "white")
        for px in (-8, 0, 8):
            for py in (-22, -14, -6):
                fill(ctx, lambda c, px=px, py=py: circle(c, px * s, py * s, 2 * s), "grey_dark")


def rocket(ctx, cx, cy, s):
    with Rotated(ctx, cx, cy, 30):
        for ex in (-1, 1):
            paint(ctx, lambda c, ex=ex: poly(c, [(ex * 10 * s, 10 * s), (ex * 24 * s, 30 * s),
                                                (ex * 10 * s, 26 * s)]), "red", lw=3.5)
        paint(ctx, lambda c: smooth(c, [(0, -40 * s), (14 * s, -14 * s), (12 * s, 26 * s),
                                        (-12 * s, 26 * s), (-14 * s, -14 * s)], tension=0.6),
              "white", lw=4)
        paint(ctx, lambda c: circle(c, 0, -6 * s, 7 * s), "sky", lw=3)
        paint(ctx, lambda c: poly(c, [(-7 * s, 26 * s), (7 * s, 26 * s), (0, 40 * s)]), "orange",
              lw=3)


def mitten(ctx, cx, cy, s):
    pts = [(cx - 22 * s, cy + 34 * s), (cx - 26 * s, cy - 18 * s), (cx - 10 * s, cy - 36 * s),
           (cx + 14 * s, cy - 30 * s), (cx + 20 * s, cy - 6 * s), (cx + 34 * s, cy - 14 * s),
           (cx + 36 * s, cy + 2 * s), (cx + 20 * s, cy + 22 * s), (cx + 20 * s, cy + 34 * s)]
    paint(ctx, lambda c: smooth(c, pts, tension=0.5), "green", lw=4)
    paint(ctx, lambda c: rrect(c, cx - 26 * s, cy + 24 * s, 50 * s, 14 * s, 5 * s), "white", lw=3.5)
    for px, py in [(-8, -12), (6, 4), (-10, 10)]:
        fill(ctx, lambda c, px=px, py=py: circle(c, cx + px * s, cy + py * s, 3.5 * s), "white")


def drum(ctx, cx, cy, s):
    paint(ctx, lambda c: rrect(c, cx - 34 * s, cy - 16 * s, 68 * s, 40 * s, 6 * s), "red", lw=4)
    for k in range(5):
        x = cx - 28 * s + k * 14 * s
        line(ctx, [(x, cy - 14 * s), (x + 7 * s, cy + 22 * s)], "yellow", 3)
    paint(ctx, lambda c: ellipse(c, cx, cy - 16 * s, 34 * s, 10 * s), "cream", lw=4)
    line(ctx, [(cx - 10 * s, cy - 18 * s), (cx - 36 * s, cy - 40 * s)], "wood_dark", 5)
    line(ctx, [(cx + 10 * s, cy - 18 * s), (cx + 36 * s, cy - 40 * s)], "wood_dark", 5)


DECOYS = [ball, toy_car, block, apple, sock, crayon, shoe, cup, alarm_clock, kite, umbrella,
          banana, hairbrush, rocket, mitten]


def fit(ctx, draw, x, y, w, h, margin=3):
    """Draws draw(ctx, cx, cy, s) as large as it fits, centred, in the box (x, y, w, h): the
    drawing is measured first (outline included), so nothing is cut at the picture's edge."""
    rec = cairo.RecordingSurface(cairo.CONTENT_COLOR_ALPHA, None)
    draw(cairo.Context(rec), 0, 0, 1.0)
    ex, ey, ew, eh = rec.ink_extents()
    k = min((w - 2 * margin) / ew, (h - 2 * margin) / eh)
    ctx.save()
    ctx.translate(x + w / 2 - (ex + ew / 2) * k, y + h / 2 - (ey + eh / 2) * k)
    ctx.scale(k, k)
    draw(ctx, 0, 0, 1.0)
    ctx.restore()


def item(ctx, w, h, n):
    """Item n (1 to 21) filling its picture: 1 to 6 the wanted things, 7 to 21 the decoys."""
    fit(ctx, WANTED[n - 1] if n <= 6 else DECOYS[n - 7], 0, 0, w, h)


def slot(ctx, w, h, k):
    """Silhouette place k in the bottom panel: the wanted thing in a round frame; the scene shows it
    half-transparent until it is found and then in full."""
    paint(ctx, lambda c: circle(c, w / 2, h / 2, min(w, h) / 2 - 4), "cream", lw=4, shade=0.05)
    fit(ctx, WANTED[k - 1], 14, 14, w - 28, h - 28)


# --- the room and the panel -------------------------------------------------------------------------


def px(design_y):
    return 768 - design_y


def hidden_bg(ctx, w, h):
    """A children's bedroom seen from the door: a wall with a window and shelves, a wooden floor
    with a big round rug in the middle, where the twenty-one things lie (design x 260-990,
    y 180-600)."""
    floor_y = px(600)  # the wall meets the floor at design y 600
    fill(ctx, lambda c: c.rectangle(0, 0, w, floor_y), (0.80, 0.90, 0.98))
    for x in range(0, w, 80):
        fill(ctx, lambda c, x=x: c.rectangle(x, 0, 36, floor_y), (0.74, 0.86, 0.97), 0.8)
    g = cairo.LinearGradient(0, floor_y, 0, h)
    g.add_color_stop_rgb(0, 0.88, 0.72, 0.52)
    g.add_color_stop_rgb(1, 0.95, 0.82, 0.62)
    ctx.rectangle(0, floor_y, w, h - floor_y)
    ctx.set_source(g)
    ctx.fill()
    y = floor_y
    k = 0
    rnd = random.Random(11)
    while y < h:
        ph = 40 + k * 7
        line(ctx, [(0, y), (w, y)], (0.76, 0.58, 0.40), 2.5)
        for x in range(rnd.randint(0, 180), w, 240):
            line(ctx, [(x, y), (x, y + ph)], (0.78, 0.61, 0.43), 2.5)
        y += ph
        k += 1
    paint(ctx, lambda c: c.rectangle(-10, floor_y - 12, w + 20, 16), "white", lw=3, shade=0.1)
    # a window with the sky and a little sun, top middle
    paint(ctx, lambda c: rrect(c, 420, 34, 230, 120, 10), "white", lw=5)
    fill(ctx, lambda c: rrect(c, 432, 46, 206, 96, 6), "sky")
    fill(ctx, lambda c: circle(c, 600, 80, 18), "yellow")
    for cx, cy, r in [(470, 96, 14), (488, 90, 18), (508, 98, 12)]:
        fill(ctx, lambda c, cx=cx, cy=cy, r=r: circle(c, cx, cy, r), "white", 0.95)
    line(ctx, [(535, 46), (535, 142)], OUTLINE, 5)
    line(ctx, [(535, 46), (535, 142)], "white", 2)
    # a bunting of little flags along the wall
    for i in range(14):
        x = 240 + i * 54
        colour = ["red", "yellow", "green", "blue", "purple", "orange", "pink"][i % 7]
        paint(ctx, lambda c, x=x, colour=colour: poly(c, [(x, 10), (x + 40, 10), (x + 20, 40)]),
              colour, lw=3)
    line(ctx, [(230, 8), (1000, 8)], OUTLINE, 3)
    # a bed on the left, a toy box on the right wall (clear of the things)
    paint(ctx, lambda c: rrect(c, 10, px(560), 30, 260, 8), "wood", lw=4)
    paint(ctx, lambda c: rrect(c, 20, px(430), 210, 110, 14), "pink", lw=4.5)
    paint(ctx, lambda c: rrect(c, 30, px(455), 90, 36, 14), "white", lw=4)
    paint(ctx, lambda c: rrect(c, 20, px(380), 220, 70, 12), lighter("pink", 0.3), lw=4)
    for x in range(40, 230, 40):
        fill(ctx, lambda c, x=x: circle(c, x, px(345), 6), "white", 0.8)
    # the big round rug the things lie on
    paint(ctx, lambda c: ellipse(c, 624, px(385), 390, 210), (0.98, 0.86, 0.55), lw=5, shade=0.04)
    ctx.new_path()
    ellipse(ctx, 624, px(385), 350, 180)
    ctx.set_source_rgb(0.95, 0.70, 0.45)
    ctx.set_line_width(8)
    ctx.set_dash([22, 14])
    ctx.stroke()
    ctx.set_dash([])
    fill(ctx, lambda c: ellipse(c, 624, px(385), 250, 118), (1.0, 0.92, 0.70), 0.9)
    # a woven pattern of little flowers and dots over the rug, soft enough that the things stand
    # out, busy enough that they must be looked for
    rnd = random.Random(21)
    for _ in range(140):
        x, y = rnd.uniform(260, 990), rnd.uniform(px(590), px(180))
        if ((x - 624) / 380) ** 2 + ((y - px(385)) / 200) ** 2 > 1:
            continue
        tint = rnd.choice([(0.95, 0.62, 0.50), (0.90, 0.70, 0.85), (0.70, 0.80, 0.60),
                           (0.98, 0.78, 0.40)])
        if rnd.random() < 0.5:
            for i in range(5):
                a = i * 2 * math.pi / 5
                fill(ctx, lambda c, a=a: circle(c, x + math.cos(a) * 7, y + math.sin(a) * 7, 5),
                     tint, 0.45)
            fill(ctx, lambda c: circle(c, x, y, 4), (1.0, 0.95, 0.8), 0.6)
        else:
            fill(ctx, lambda c: circle(c, x, y, rnd.uniform(4, 7)), tint, 0.4)
    # shelves high on the wall with a plant and a lamp (nothing to find there)
    paint(ctx, lambda c: rrect(c, 720, 120, 250, 14, 5), "wood", lw=4)
    paint(ctx, lambda c: poly(c, [(740, 84), (776, 84), (770, 120), (746, 120)]), "orange", lw=3.5)
    for a in (-60, -90, -120):
        r = math.radians(a)
        paint(ctx, lambda c, r=r: ellipse(c, 758 + math.cos(r) * 18, 84 + math.sin(r) * 18, 8, 14),
              "leaf", lw=3)
    paint(ctx, lambda c: rrect(c, 880, 70, 40, 50, 8), "yellow", lw=3.5)
    paint(ctx, lambda c: rrect(c, 120, 240, 90, 60, 8), "wood_light", lw=4)  # a picture frame
    icons.star_shape(ctx, 165, 270, 18, "yellow", 3)


def bottom_panel(ctx, w, h):
    """The wooden shelf the silhouettes wait on."""
    fill(ctx, lambda c: rrect(c, 6, 10, w - 10, h - 12, 26), OUTLINE, 0.25)
    paint(ctx, lambda c: rrect(c, 3, 3, w - 10, h - 12, 26), "wood", lw=5, shade=0.18)
    paint(ctx, lambda c: rrect(c, 16, 14, w - 36, h - 36, 18), "wood_light", lw=4, shade=0.06)
