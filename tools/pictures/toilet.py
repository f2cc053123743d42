"""Pictures of the toilet (see toilet.pictures)."""

import math
import random

import cairo

import icons
from art import (OUTLINE, Rotated, blob_points, circle, col, curve, darker, ellipse, fill, lighter,
                 line, paint, poly, rounded_poly, rrect, shine, smooth, soft_shadow, sparkle)

FLOOR_Y = 768 - 490  # pixel row where the wall meets the floor (design y 490)
PORCELAIN = (0.97, 0.98, 1.0)
MUCK = (0.52, 0.40, 0.22)


def px(design_y):
    return 768 - design_y


# --- the room ------------------------------------------------------------------------------------


def bathroom_bg(ctx, w, h):
    # wall tiles, pale blue
    fill(ctx, lambda c: c.rectangle(0, 0, w, FLOOR_Y), (0.80, 0.91, 0.97))
    for y in range(0, FLOOR_Y, 64):
        line(ctx, [(0, y), (w, y)], (0.68, 0.82, 0.92), 3)
    for y in range(0, FLOOR_Y, 64):
        for x in range((y // 64 % 2) * 32, w, 64):
            line(ctx, [(x, y), (x, min(y + 64, FLOOR_Y))], (0.68, 0.82, 0.92), 3)
    # a band of darker tiles at hand height
    fill(ctx, lambda c: c.rectangle(0, FLOOR_Y - 120, w, 22), (0.56, 0.76, 0.90), 0.8)
    # the floor: big cream tiles
    g = cairo.LinearGradient(0, FLOOR_Y, 0, h)
    g.add_color_stop_rgb(0, 0.90, 0.86, 0.78)
    g.add_color_stop_rgb(1, 0.97, 0.94, 0.87)
    ctx.rectangle(0, FLOOR_Y, w, h - FLOOR_Y)
    ctx.set_source(g)
    ctx.fill()
    y, k = FLOOR_Y, 0
    while y < h:
        ph = 56 + k * 14
        line(ctx, [(0, y), (w, y)], (0.80, 0.75, 0.66), 2.5)
        y += ph
        k += 1
    for i in range(-8, 9):
        x_top = 512 + i * 96
        x_bot = 512 + i * 160
        line(ctx, [(x_top, FLOOR_Y), (x_bot, h)], (0.80, 0.75, 0.66), 2.5)
    paint(ctx, lambda c: c.rectangle(-10, FLOOR_Y - 12, w + 20, 16), "white", lw=3, shade=0.1)
    # a little window high on the wall and a towel on a rail (nothing to touch)
    paint(ctx, lambda c: rrect(c, 720, 40, 150, 110, 12), "white", lw=5)
    fill(ctx, lambda c: rrect(c, 732, 52, 126, 86, 6), "sky")
    for cx, cy, r in [(770, 100, 14), (790, 94, 18), (812, 102, 12)]:
        fill(ctx, lambda c, cx=cx, cy=cy, r=r: circle(c, cx, cy, r), "white", 0.95)
    line(ctx, [(160, 190), (300, 190)], OUTLINE, 8)
    line(ctx, [(160, 190), (300, 190)], "grey", 4)
    paint(ctx, lambda c: rrect(c, 176, 186, 108, 120, 10), "pink", lw=4)
    for y0 in (270, 286):
        line(ctx, [(180, y0), (280, y0)], "white", 4)


# --- the toilet ----------------------------------------------------------------------------------


def toilet_base(ctx, w, h):
    """The toilet from the front: the tank on the wall (design y 530-650), the seat and bowl
    (the water's middle at design (523, 412)) and the pedestal down to the floor (design y 180).
    The picture spans design x 375-675, y 177-657."""
    X0, Y1 = 375, 657

    def p(X, Y):
        return X - X0, Y1 - Y

    soft_shadow(ctx, w / 2, h - 12, 110, 12, 0.2)
    # pedestal
    paint(ctx, lambda c: smooth(c, [p(452, 390), p(462, 300), p(478, 230), p(455, 190), p(595, 190),
                                    p(572, 230), p(588, 300), p(598, 390)], tension=0.5),
          PORCELAIN, lw=5, shade=0.12)
    # tank with its lid and the flush button
    paint(ctx, lambda c: rrect(c, *p(418, 640), 214, 130, 18), PORCELAIN, lw=5, shade=0.1)
    paint(ctx, lambda c: rrect(c, *p(408, 652), 234, 24, 10), PORCELAIN, lw=5, shade=0.1)
    paint(ctx, lambda c: circle(c, *p(600, 664), 10), "grey", lw=3.5)
    # the lid standing up behind the seat
    paint(ctx, lambda c: rrect(c, *p(440, 530), 170, 66, 30), (0.98, 0.95, 0.85), lw=5, shade=0.1)
    # the bowl's outside, then the seat ring and the water inside it
    paint(ctx, lambda c: smooth(c, [p(388, 420), p(400, 370), p(450, 340), p(600, 340), p(650, 370),
                                    p(662, 420)], tension=0.6), PORCELAIN, lw=5, shade=0.14)
    paint(ctx, lambda c: ellipse(c, *p(525, 420), 142, 50), (0.98, 0.95, 0.85), lw=5, shade=0.08)
    paint(ctx, lambda c: ellipse(c, *p(525, 416), 100, 32), (0.55, 0.80, 0.92), lw=4, shade=0.1)
    fill(ctx, lambda c: ellipse(c, *p(525, 412), 56, 14), (0.42, 0.68, 0.84), 0.8)
    shine(ctx, *p(438, 612), 8, 22, 0.6, 0)
    shine(ctx, *p(470, 300), 5, 26, 0.45, 0.1)


def clog(ctx, w, h):
    """What blocks the toilet: a brown lump of muck and paper in the water."""
    pts = blob_points(w / 2, h / 2 + 4, w / 2 - 8, h / 2 - 10, 12, n=12, wobble=0.2)
    paint(ctx, lambda c: smooth(c, pts), MUCK, lw=4, shade=0.15)
    for cx, cy, r in [(w * 0.3, h * 0.45, 10), (w * 0.62, h * 0.4, 8), (w * 0.5, h * 0.62, 7)]:
        paint(ctx, lambda c, cx=cx, cy=cy, r=r: circle(c, cx, cy, r), darker(MUCK, 0.2), lw=2.5)
    paint(ctx, lambda c: rounded_poly(c, [(w * 0.6, h * 0.2), (w * 0.8, h * 0.24), (w * 0.74, h * 0.5),
                                          (w * 0.56, h * 0.44)], 4), "paper", lw=3)


def smudge(ctx, w, h, seed, colour=MUCK, alpha=0.88):
    """A dirt spot: a soft brown blob with darker specks."""
    pts = blob_points(w / 2, h / 2, w / 2 - 6, h / 2 - 6, seed, n=11, wobble=0.2)
    paint(ctx, lambda c: smooth(c, pts), colour, lw=4, outline=darker(colour, 0.35), shade=0.1,
          alpha=alpha)
    rnd = random.Random(seed)
    for _ in range(6):
        fill(ctx, lambda c: circle(c, rnd.uniform(w * 0.25, w * 0.75), rnd.uniform(h * 0.3, h * 0.7),
                                   rnd.uniform(3, 6)), darker(colour, 0.3), 0.8)


def toilet_dirt(ctx, w, h, n):
    smudge(ctx, w, h, 30 + n, (0.58, 0.48, 0.18))


def splash(ctx, w, h, n):
    """A muddy splash wiped with the sponge: a blob with droplets flung around it."""
    colour = (0.50, 0.42, 0.30)
    rnd = random.Random(n)
    for i in range(5):
        a = i * 2 * math.pi / 5 + rnd.uniform(-0.3, 0.3)
        r = rnd.uniform(5, 8)
        x, y = w / 2 + math.cos(a) * (w / 2 - r - 3), h / 2 + math.sin(a) * (h / 2 - r - 3)
        paint(ctx, lambda c, x=x, y=y, r=r: circle(c, x, y, r), colour, lw=2.5,
              outline=darker(colour, 0.35), shade=0, alpha=0.9)
    pts = blob_points(w / 2, h / 2, w / 2 - 18, h / 2 - 16, 50 + n, n=11, wobble=0.25)
    paint(ctx, lambda c: smooth(c, pts), colour, lw=4, outline=darker(colour, 0.35), shade=0.1,
          alpha=0.9)
    for _ in range(4):
        fill(ctx, lambda c: circle(c, rnd.uniform(w * 0.35, w * 0.65), rnd.uniform(h * 0.35, h * 0.65),
                                   rnd.uniform(3, 5)), darker(colour, 0.3), 0.8)


def floor_dirt(ctx, w, h, n):
    """Dust and crumbs on the floor, swept with the broom."""
    smudge(ctx, w, h, 70 + n, (0.62, 0.55, 0.44), 0.8)
    rnd = random.Random(n + 5)
    for _ in range(8):
        fill(ctx, lambda c: circle(c, rnd.uniform(10, w - 10), rnd.uniform(10, h - 10),
                                   rnd.uniform(2.5, 5)), (0.45, 0.38, 0.28), 0.9)


GERM_COLOURS = [(0.45, 0.65, 0.98), (0.45, 0.82, 0.40), (0.70, 0.48, 0.92), (0.98, 0.82, 0.30)]


def germ(ctx, w, h, n):
    """A little germ monster to tap away: blue, green, purple, yellow."""
    c0 = GERM_COLOURS[n - 1]
    cx, cy, r = w / 2, h / 2 + 2, min(w, h) / 2 - 12
    for i in range(8):  # spikes
        a = i * math.pi / 4 + n * 0.3
        paint(ctx, lambda c, a=a: circle(c, cx + math.cos(a) * (r + 4), cy + math.sin(a) * (r + 4), 7),
              darker(c0, 0.12), lw=3)
    paint(ctx, lambda c: circle(c, cx, cy, r), c0, lw=4.5)
    for ex in (-1, 1):
        paint(ctx, lambda c, ex=ex: circle(c, cx + ex * r * 0.36, cy - r * 0.2, r * 0.26), "white",
              lw=3)
        fill(ctx, lambda c, ex=ex: circle(c, cx + ex * r * 0.3, cy - r * 0.16, r * 0.12), OUTLINE)
    # a cheeky grin with a tooth
    curve(ctx, [(cx - r * 0.4, cy + r * 0.3), (cx, cy + r * 0.55), (cx + r * 0.4, cy + r * 0.3)],
          OUTLINE, 4)
    fill(ctx, lambda c: c.rectangle(cx - 4, cy + r * 0.38, 8, 7), "white")
    shine(ctx, cx - r * 0.45, cy - r * 0.55, r * 0.18, r * 0.1, 0.6)


# --- the bin and the trash can -------------------------------------------------------------------


BAG_GREEN = (0.42, 0.70, 0.58)


def bin_stand(ctx, w, h):
    """The bin: a ring on legs that holds the bag, with its lid raised behind. At (878, 441) the
    picture spans design y 291-591; the ring is at design y 430, the feet on the floor."""
    ring_y = h - (430 - 291)
    # the lid, swung up behind the ring on its hinge: a grey dome seen from below
    paint(ctx, lambda c: smooth(c, [(22, ring_y - 20), (30, ring_y - 120), (w / 2, ring_y - 150),
                                    (w - 30, ring_y - 120), (w - 22, ring_y - 20)], tension=0.7),
          "grey", lw=5, shade=0.18)
    fill(ctx, lambda c: ellipse(c, w / 2, ring_y - 22, w / 2 - 34, 16), darker("grey", 0.25), 0.9)
    paint(ctx, lambda c: rrect(c, w / 2 - 24, ring_y - 120, 48, 14, 7), "red", lw=3.5)
    shine(ctx, 52, ring_y - 90, 7, 24, 0.5, 0.3)
    for x in (28, w - 28):
        line(ctx, [(x, ring_y), (x + (12 if x < w / 2 else -12), h - 6)], OUTLINE, 10)
        line(ctx, [(x, ring_y), (x + (12 if x < w / 2 else -12), h - 6)], "grey", 5)
    paint(ctx, lambda c: ellipse(c, w / 2, ring_y, w / 2 - 10, 14), None, lw=7)
    ctx.new_path()
    ellipse(ctx, w / 2, ring_y, w / 2 - 10, 14)
    ctx.set_source_rgb(*col("grey"))
    ctx.set_line_width(3)
    ctx.stroke()
    paint(ctx, lambda c: rrect(c, w / 2 - 30, h - 16, 60, 14, 6), "red", lw=3.5)  # the pedal


def bin_bag(ctx, w, h, colour=BAG_GREEN):
    """The bag hanging in the bin, its rim folded over the ring."""
    paint(ctx, lambda c: smooth(c, [(12, 16), (w - 12, 16), (w - 6, h * 0.6), (w - 24, h - 6),
                                    (24, h - 6), (6, h * 0.6)], tension=0.5), colour, lw=4.5)
    paint(ctx, lambda c: rrect(c, 2, 6, w - 4, 26, 12), lighter(colour, 0.15), lw=4)
    for k in (0.3, 0.55, 0.78):
        curve(ctx, [(w * k, 40), (w * k + 6, h * 0.6), (w * k, h - 16)], darker(colour, 0.2), 3)
    shine(ctx, 30, h * 0.45, 5, 20, 0.35, 0.1)


def bin_dirt(ctx, w, h):
    """Rubbish heaped in the bag and stains down its front."""
    for cx, cy, r in [(w * 0.3, h * 0.5, 14), (w * 0.62, h * 0.68, 12), (w * 0.45, h * 0.82, 10)]:
        fill(ctx, lambda c, cx=cx, cy=cy, r=r: ellipse(c, cx, cy, r, r * 0.7), MUCK, 0.75)
    icons.paper_ball(ctx, w * 0.3, 26, 0.42)
    icons.banana_peel(ctx, w * 0.68, 22, 0.45)
    icons.soda_can(ctx, w * 0.5, 18, 0.34, "blue")


def clean_bag(ctx, w, h):
    """A fresh bag, folded and rolled."""
    paint(ctx, lambda c: rrect(c, 8, 14, w - 16, h - 24, 16), (0.55, 0.78, 0.95), lw=4.5)
    for k in (0.33, 0.66):
        line(ctx, [(8 + (w - 16) * k, 18), (8 + (w - 16) * k, h - 14)], darker((0.55, 0.78, 0.95), 0.2),
             3)
    paint(ctx, lambda c: ellipse(c, w - 22, h / 2, 12, h / 2 - 14), lighter((0.55, 0.78, 0.95), 0.2),
          lw=3.5)
    icons.twinkles(ctx, [(20, 16, 8)])


def full_bag(ctx, w, h):
    icons.trash_bag_closed(ctx, w / 2, h / 2, w - 10, h - 6)


def can_base(ctx, w, h):
    """The big trash can that rolls in: its mouth at the picture's middle height (design y 182
    when it stands at (219, 168)), the body below, wheels on the floor."""
    top = h / 2 - 14
    paint(ctx, lambda c: poly(c, [(14, top), (w - 14, top), (w - 28, h - 16), (28, h - 16)]),
          (0.36, 0.60, 0.86), lw=5, shade=0.15)
    fill(ctx, lambda c: ellipse(c, w / 2, top + 2, w / 2 - 16, 8), OUTLINE, 0.85)
    for k in (0.3, 0.5, 0.7):
        line(ctx, [(w * k, top + 22), (w * k, h - 30)], darker((0.36, 0.60, 0.86), 0.2), 4)
    for x in (40, w - 40):
        paint(ctx, lambda c, x=x: circle(c, x, h - 14, 11), "grey_dark", lw=4)


def can_lid(ctx, w, h):
    paint(ctx, lambda c: rrect(c, 4, 10, w - 8, h - 16, 12), (0.30, 0.52, 0.78), lw=5)
    paint(ctx, lambda c: rrect(c, w / 2 - 26, 2, 52, 14, 6), "grey", lw=3.5)


# --- the paper roll ------------------------------------------------------------------------------


def paper_holder(ctx, w, h):
    paint(ctx, lambda c: rrect(c, 2, h / 2 - 8, 26, 16, 5), "grey", lw=3.5)
    paint(ctx, lambda c: rrect(c, 4, h / 2 - 5, w - 8, 10, 5), "grey", lw=3.5)


def new_roll(ctx, w, h):
    paint(ctx, lambda c: rrect(c, 6, 6, w - 12, h - 12, 18), "white", lw=4.5, shade=0.1)
    paint(ctx, lambda c: ellipse(c, w / 2, h / 2, 9, 9), "grey", lw=3)
    shine(ctx, 18, 24, 4, 12, 0.6, 0)


def roll_piece(ctx, w, h):
    paint(ctx, lambda c: poly(c, [(4, 4), (w - 4, 4), (w - 4, h - 12), (w / 2, h - 4), (4, h - 12)]),
          "white", lw=4, shade=0.06)
    for y in (h * 0.35, h * 0.7):
        line(ctx, [(8, y), (w - 8, y)], "grey", 2, dash=[4, 4])


def empty_roll(ctx, w, h):
    """The empty cardboard tube left on the holder: the thing to throw away."""
    paint(ctx, lambda c: rrect(c, 10, 14, w - 20, h - 28, 12), (0.82, 0.62, 0.40), lw=4.5)
    paint(ctx, lambda c: ellipse(c, w / 2, 16, w / 2 - 10, 9), (0.70, 0.50, 0.30), lw=4)
    fill(ctx, lambda c: ellipse(c, w / 2, 16, w / 2 - 18, 5), OUTLINE, 0.7)
    curve(ctx, [(14, h * 0.45), (w / 2, h * 0.55), (w - 14, h * 0.4)], darker((0.82, 0.62, 0.40), 0.25),
          3)
    fill(ctx, lambda c: rrect(c, w - 26, h * 0.6, 12, 12, 2), "white", 0.9)  # a torn scrap


# --- the tools, each held by the corner its anchor names ------------------------------------------


def toilet_brush(ctx, w, h):
    """Held by the top-right corner (the handle's end); the bristles lie 267-296 pt left of and
    118-147 pt below it, where the probe scrubs."""
    head = (w - 281, 132)
    line(ctx, [(w - 10, 10), (head[0] + 30, head[1] - 18)], OUTLINE, 16)
    line(ctx, [(w - 10, 10), (head[0] + 30, head[1] - 18)], "blue", 10)
    paint(ctx, lambda c: circle(c, w - 12, 12, 10), "blue", lw=4)
    with Rotated(ctx, head[0], head[1], -22):
        paint(ctx, lambda c: ellipse(c, 0, 0, 36, 30), "white", lw=4.5)
        for a in range(0, 360, 30):
            r = math.radians(a)
            line(ctx, [(math.cos(r) * 14, math.sin(r) * 12), (math.cos(r) * 30, math.sin(r) * 26)],
                 "blue_light", 3)
        paint(ctx, lambda c: ellipse(c, 0, 0, 13, 11), "blue", lw=3)


def broom(ctx, w, h):
    """Held by the top-right corner; the bristles sweep 154-183 pt left of and 285-314 pt below it.
    They are short, so that waiting at (998, 334) the broom stays above the screen's bottom edge
    (its lowest bristle 332 px below the corner)."""
    head = (w - 169 - 14, 292)
    line(ctx, [(w - 10, 10), (head[0] + 26, head[1] - 44)], OUTLINE, 16)
    line(ctx, [(w - 10, 10), (head[0] + 26, head[1] - 44)], "wood", 10)
    paint(ctx, lambda c: circle(c, w - 12, 12, 10), "red", lw=4)
    with Rotated(ctx, head[0], head[1], 24):
        paint(ctx, lambda c: poly(c, [(-22, -34), (22, -34), (42, 20), (-42, 20)]), "yellow", lw=4.5)
        for k in range(-4, 5):
            line(ctx, [(k * 4, -26), (k * 9, 16)], darker("yellow", 0.3), 2.5)
        paint(ctx, lambda c: rrect(c, -26, -44, 52, 14, 5), "red", lw=4)


def sponge(ctx, w, h):
    icons.sponge(ctx, w / 2, h / 2, (w - 14) / 80.0, "yellow")
    icons.bubbles(ctx, [(w - 18, 14, 8), (w - 32, 8, 5)], 1.0)


def plunger(ctx, w, h, pushed=False):
    """Held by the top-left corner (the handle's knob); the rubber cup is 34-63 pt right of and
    310-339 pt below it, where the probe must meet the clog."""
    cup_y = h - 40 if not pushed else h - 26
    top = 10 if not pushed else 50
    line(ctx, [(12, top), (48, cup_y - 30)], OUTLINE, 16)
    line(ctx, [(12, top), (48, cup_y - 30)], "wood", 10)
    paint(ctx, lambda c: circle(c, 12, top, 10), "red", lw=4)
    if pushed:  # squashed flat
        paint(ctx, lambda c: ellipse(c, 50, cup_y, 52, 20), "red", lw=4.5)
    else:
        paint(ctx, lambda c: smooth(c, [(14, cup_y + 30), (22, cup_y - 18), (50, cup_y - 34),
                                        (78, cup_y - 18), (88, cup_y + 30)], tension=0.6), "red",
              lw=4.5)
        fill(ctx, lambda c: ellipse(c, 51, cup_y + 30, 37, 7), darker("red", 0.3))
    shine(ctx, 34, cup_y - 8, 5, 10, 0.45, -0.4)


def plunger_pushed(ctx, w, h):
    plunger(ctx, w, h, True)


def freshener(ctx, w, h):
    """The air freshener spray can (also drawn faint where it is sprayed)."""
    paint(ctx, lambda c: rrect(c, 10, 34, w - 20, h - 40, 14), "pink", lw=4.5)
    paint(ctx, lambda c: rrect(c, 16, 18, w - 32, 20, 6), "white", lw=4)
    paint(ctx, lambda c: rrect(c, w / 2 - 10, 4, 20, 16, 5), "purple", lw=3.5)
    icons.flower(ctx, w / 2, h * 0.58, 0.85, "yellow", stem=False)
    shine(ctx, 20, 60, 4, 20, 0.5, 0)
