"""Pictures of the fridge (see fridge.pictures).

Full-screen pictures use design coordinates turned into pixel rows with py(); the fridge's body is
drawn at the same place in the kitchen (closed) and in the open fridge, so that opening it only
swaps the door for the inside.
"""

import math
import random

import cairo

import icons
from art import (OUTLINE, Rotated, blob_points, circle, col, curve, darker, ellipse, fill, lighter,
                 line, paint, poly, rounded_poly, rrect, shine, smooth, soft_shadow, sparkle)

# The fridge in design points (x right, y up).
BODY = (420, 58, 946, 728)  # left, bottom, right, top
FREEZER = (432, 598, 934, 718)
OPENING = (446, 112, 922, 584)  # the inside, seen when the door is open
DOOR = (432, 110, 938, 546)  # the closed main door
SHELVES = [118, 288, 440]  # the front edge of the floor and the two shelves
WHITE = (0.96, 0.98, 1.0)
FRIDGE = (0.82, 0.92, 0.98)  # the fridge's pale blue enamel
INSIDE = (0.90, 0.96, 1.0)


def py(y):
    """Design y (up from the bottom) to a pixel row of a full-screen picture."""
    return 768 - y


def box(ctx, rect, ox=0, oy=0):
    """A design rectangle (left, bottom, right, top) as a cairo rectangle path in a picture whose
    top-left corner is the design point (ox, oy + height): ox, oy shift it into the picture."""
    l, b, r, t = rect
    return l - ox, py(t) - oy, r - l, t - b


# --- the kitchen --------------------------------------------------------------------------------


def fridge_body(ctx, ox=0, oy=0):
    """The fridge's body with its freezer door, as seen in the kitchen and around the inside."""
    x, y, w, h = box(ctx, BODY, ox, oy)
    soft_shadow(ctx, x + w / 2, y + h + 2, w * 0.55, 12, 0.22)
    paint(ctx, lambda c: rrect(c, x, y, w, h, 26), FRIDGE, lw=6, shade=0.08)
    # feet and the grille at the bottom
    for fx in (x + 30, x + w - 60):
        paint(ctx, lambda c, fx=fx: rrect(c, fx, y + h - 6, 30, 12, 4), "grey_dark", lw=3)
    for k in range(6):
        line(ctx, [(x + 120 + k * 50, y + h - 34), (x + 150 + k * 50, y + h - 34)],
             darker(FRIDGE, 0.3), 5)
    # the freezer door with its handle
    fx, fy, fw, fh = box(ctx, FREEZER, ox, oy)
    paint(ctx, lambda c: rrect(c, fx, fy, fw, fh, 18), WHITE, lw=5, shade=0.08)
    paint(ctx, lambda c: rrect(c, fx + fw - 150, fy + fh - 30, 120, 16, 8), "grey", lw=4)
    shine(ctx, fx + 60, fy + 30, 40, 8, 0.6, 0)
    # a snowflake on the freezer
    cx, cy = fx + 90, fy + fh / 2 + 6
    for a in range(3):
        r = math.radians(a * 60)
        line(ctx, [(cx - math.cos(r) * 22, cy - math.sin(r) * 22),
                   (cx + math.cos(r) * 22, cy + math.sin(r) * 22)], "blue", 5)
    fill(ctx, lambda c: circle(c, cx, cy, 5), "blue")


def fridge_bg(ctx, w, h):
    floor_y = py(80)
    # tiled wall: soft mint with white grout
    fill(ctx, lambda c: c.rectangle(0, 0, w, floor_y), (0.86, 0.95, 0.90))
    for y in range(0, floor_y, 48):
        line(ctx, [(0, y), (w, y)], "white", 3, 0.9)
        for x in range((y // 48) % 2 * 24, w, 48):
            line(ctx, [(x, y), (x, y + 48)], "white", 3, 0.9)
    # floor: warm checker seen a little from above
    fill(ctx, lambda c: c.rectangle(0, floor_y, w, h - floor_y), (0.98, 0.88, 0.70))
    for i in range(0, 24):
        for j in range(0, 3):
            if (i + j) % 2 == 0:
                y0 = floor_y + j * (h - floor_y) / 3
                fill(ctx, lambda c, i=i, y0=y0: c.rectangle(i * 48 - j * 8, y0, 48, (h - floor_y) / 3),
                     (0.93, 0.76, 0.56), 0.8)
    line(ctx, [(0, floor_y), (w, floor_y)], darker((0.86, 0.95, 0.90), 0.3), 4)

    # a window with curtains on the left wall
    paint(ctx, lambda c: rrect(c, 56, py(610), 300, 200, 12), "white", lw=5)
    g = cairo.LinearGradient(0, py(600), 0, py(420))
    g.add_color_stop_rgb(0, 0.58, 0.82, 0.98)
    g.add_color_stop_rgb(1, 0.86, 0.96, 1.0)
    rrect(ctx, 70, py(596), 272, 172, 6)
    ctx.set_source(g)
    ctx.fill()
    fill(ctx, lambda c: circle(c, 290, py(550), 24), "yellow")
    fill(ctx, lambda c: ellipse(c, 150, py(440), 110, 28), "green", 0.8)
    line(ctx, [(206, py(596)), (206, py(424))], OUTLINE, 5)
    line(ctx, [(206, py(596)), (206, py(424))], "white", 2)
    for x0, side in [(56, 1), (356, -1)]:
        pts = [(x0, py(626)), (x0 + side * 46, py(626)), (x0 + side * 30, py(520)),
               (x0 + side * 50, py(400)), (x0 - side * 12, py(400)), (x0 - side * 6, py(520)),
               (x0 - side * 14, py(626))]
        paint(ctx, lambda c, pts=pts: smooth(c, pts, tension=0.5), "orange", lw=4)
    paint(ctx, lambda c: rrect(c, 30, py(636), 352, 14, 7), "wood_dark", lw=4)

    # the counter on the left with drawers, a kettle and a plant on it
    top = py(300)
    paint(ctx, lambda c: rrect(c, -10, top + 18, 412, floor_y - top - 12, 8), "wood", lw=5)
    paint(ctx, lambda c: rrect(c, -14, top, 424, 26, 8), "wood_light", lw=5)
    for x0 in (10, 206):
        paint(ctx, lambda c, x0=x0: rrect(c, x0, top + 42, 180, 80, 8), lighter("wood", 0.12), lw=4)
        paint(ctx, lambda c, x0=x0: rrect(c, x0 + 70, top + 70, 40, 12, 6), "yellow", lw=3)
        paint(ctx, lambda c, x0=x0: rrect(c, x0, top + 134, 180, 80, 8), lighter("wood", 0.12), lw=4)
        paint(ctx, lambda c, x0=x0: rrect(c, x0 + 70, top + 162, 40, 12, 6), "yellow", lw=3)
    paint(ctx, lambda c: smooth(c, [(64, top), (60, top - 50), (90, top - 70), (130, top - 70),
                                    (150, top - 40), (146, top)], tension=0.5), "red", lw=4.5)
    paint(ctx, lambda c: rrect(c, 92, top - 84, 36, 16, 8), "red_dark", lw=3.5)
    shine(ctx, 82, top - 40, 6, 16, 0.5, 0)
    paint(ctx, lambda c: poly(c, [(300, top - 46), (350, top - 46), (342, top), (308, top)]),
          "orange", lw=4)
    for a in (-60, -90, -120):
        r = math.radians(a)
        tip = (325 + math.cos(r) * 60, top - 46 + math.sin(r) * 60)
        paint(ctx, lambda c, tip=tip: smooth(c, [(325, top - 46), ((325 + tip[0]) / 2 - 9, (top - 46 + tip[1]) / 2),
                                                 tip, ((325 + tip[0]) / 2 + 9, (top - 46 + tip[1]) / 2)],
                                             tension=0.8), "leaf", lw=3.5)
    # a clock on the right wall
    paint(ctx, lambda c: circle(c, 986, py(560), 30), "white", lw=5)
    line(ctx, [(986, py(560)), (986, py(580))], OUTLINE, 4)
    line(ctx, [(986, py(560)), (1000, py(556))], OUTLINE, 4)

    fridge_body(ctx)
    # the inside, behind the closed door: its window shows it
    fridge_opening(ctx, lambda x, y: (x, py(y)), light=False)
    # where the main door is closed, the body's front shows a little temperature panel
    paint(ctx, lambda c: rrect(c, 640, py(590), 90, 34, 10), "white", lw=4)
    for i, colr in enumerate(["blue", "green", "yellow"]):
        fill(ctx, lambda c, i=i, colr=colr: circle(c, 660 + i * 25, py(573), 7), colr)


# The closed door's window (design left, bottom, right, top): the shelves and the fresh things put
# on them (x 576-873, y 122-544) show through it when the door closes at the end.
WINDOW = (462, 136, 878, 528)


def fridge_door(ctx, w, h):
    """The closed main door with a big window: the picture's box starts at design (430, 110); its
    right part past the door and the window's glass are see-through, so the shelves of the
    kitchen picture behind it, and the things standing on them, show."""
    ox, oy = 430, 768 - 546  # design x of the left edge, pixel row of the top edge
    x, y, dw, dh = box(ctx, DOOR, ox, oy)
    paint(ctx, lambda c: rrect(c, x, y, dw, dh, 22), WHITE, lw=6, shade=0.1)
    # the long handle on the side away from the hinges
    paint(ctx, lambda c: rrect(c, x + dw - 44, y + 60, 22, 200, 11), "grey", lw=4.5)
    shine(ctx, x + dw - 36, y + 100, 3, 30, 0.7, 0)
    # the window: cut out, then a frame, a faint cool glass and two glints
    wx, wy, ww, wh = box(ctx, WINDOW, ox, oy)
    ctx.save()
    ctx.set_operator(cairo.OPERATOR_CLEAR)
    rrect(ctx, wx, wy, ww, wh, 18)
    ctx.fill()
    ctx.restore()
    fill(ctx, lambda c: rrect(c, wx, wy, ww, wh, 18), (0.84, 0.94, 1.0), 0.22)
    for gx, gw in [(wx + 40, 46), (wx + 104, 18)]:
        fill(ctx, lambda c, gx=gx, gw=gw: poly(c, [(gx, wy + wh - 20), (gx + gw, wy + wh - 20),
                                                  (gx + gw + 150, wy + 20), (gx + 150, wy + 20)]),
             "white", 0.22)
    ctx.new_path()
    rrect(ctx, wx, wy, ww, wh, 18)
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(6)
    ctx.stroke()
    ctx.new_path()
    rrect(ctx, wx - 7, wy - 7, ww + 14, wh + 14, 24)
    ctx.set_source_rgb(*darker(WHITE, 0.12))
    ctx.set_line_width(4)
    ctx.stroke()
    shine(ctx, x + 60, y + 18, 40, 6, 0.6, 0)
    # a star magnet on the frame
    icons.star_shape(ctx, x + dw - 33, y + dh - 40, 16, "yellow", lw=3.5)


def swing(ctx, w, h):
    """A door hinge on the fridge's side."""
    paint(ctx, lambda c: rrect(c, 3, 3, w - 6, h - 6, 8), "grey", lw=4, shade=0.25)
    line(ctx, [(w / 2, 8), (w / 2, h - 8)], darker("grey", 0.3), 3)
    shine(ctx, w * 0.32, h * 0.3, 2.5, 8, 0.7, 0)


# --- the open fridge ----------------------------------------------------------------------------

INSIDE_ORIGIN = (494 - 450, 361 - 369)  # design point of the picture's bottom-left corner


def FRIDGE_inside(ctx, w, h):
    ox = INSIDE_ORIGIN[0]
    oy = 768 - (INSIDE_ORIGIN[1] + h)  # so that box() rows land in this picture

    def P(x, y):  # design point to pixel in this picture
        return x - ox, (INSIDE_ORIGIN[1] + h) - y

    # the door, swung open towards the child: its inside with shelves, hinged at x 425
    door = [P(428, 80), P(428, 722), P(118, 690), P(118, 104)]
    paint(ctx, lambda c: rounded_poly(c, door, 18), FRIDGE, lw=6, shade=0.06)
    inner = [P(410, 100), P(410, 700), P(136, 672), P(136, 122)]
    paint(ctx, lambda c: rounded_poly(c, inner, 14), INSIDE, lw=4, shade=0.05)
    for base in (170, 360, 540):
        bin_ = [P(404, base - 6), P(404, base + 46), P(142, base + 40 - 12), P(142, base - 4 - 12)]
        paint(ctx, lambda c, bin_=bin_: rounded_poly(c, bin_, 8), (0.70, 0.86, 0.96), lw=4,
              shade=0.1, alpha=0.9)
    # little bottles and an egg row in the door shelves
    for i, colr in enumerate(["red", "yellow", "green"]):
        bx, by = P(180 + i * 70, 404)
        paint(ctx, lambda c, bx=bx, by=by: rrect(c, bx - 12, by - 56, 24, 56, 8), colr, lw=3.5)
        paint(ctx, lambda c, bx=bx, by=by: rrect(c, bx - 6, by - 70, 12, 16, 4), "white", lw=3)
    for i in range(4):
        ex, ey = P(190 + i * 52, 574)
        paint(ctx, lambda c, ex=ex, ey=ey: ellipse(c, ex, ey - 16, 15, 19), "cream", lw=3.5)

    # the body around the inside, and the freezer on top
    fridge_body(ctx, ox, oy)
    fridge_opening(ctx, P)


def fridge_opening(ctx, P, light=True):
    """The clean inside of the fridge: back wall, lamp, glass shelves and floor. P turns a design
    point into the picture's pixels. The open fridge shows it lit; the kitchen has it behind the
    closed door with the light off, dim through the door's window, so that what stands on the
    shelves shows brightly in it."""
    l, b, r, t = OPENING
    x0, y0 = P(l, t)
    x1, y1 = P(r, b)
    fill(ctx, lambda c: rrect(c, x0, y0, x1 - x0, y1 - y0, 14), INSIDE)
    # the back wall, a little darker, and the side walls in perspective
    back = [P(l + 40, t - 30), P(r - 40, t - 30), P(r - 40, b + 30), P(l + 40, b + 30)]
    fill(ctx, lambda c: poly(c, back), (0.80, 0.91, 0.99))
    for a, bb in [((l, t), (l + 40, t - 30)), ((r, t), (r - 40, t - 30)), ((l, b), (l + 40, b + 30)),
                  ((r, b), (r - 40, b + 30))]:
        line(ctx, [P(*a), P(*bb)], (0.62, 0.78, 0.90), 3)
    # a little lamp at the top
    lx, ly = P(684, t - 12)
    fill(ctx, lambda c: ellipse(c, lx, ly, 40, 8), "yellow", 0.9)
    # glass shelves: a front edge, and a lighter top going back
    for s in SHELVES[1:]:
        top = [P(l + 2, s), P(r - 2, s), P(r - 40, s + 22), P(l + 40, s + 22)]
        fill(ctx, lambda c, top=top: poly(c, top), (0.75, 0.90, 1.0), 0.85)
        fx, fy = P(l - 2, s)
        paint(ctx, lambda c, fx=fx, fy=fy: rrect(c, fx, fy - 2, r - l + 4, 12, 5), "white", lw=4,
              shade=0.15)
        shine(ctx, fx + 60, fy + 3, 30, 2, 0.8, 0)
    # the floor of the inside
    fl = [P(l + 2, SHELVES[0]), P(r - 2, SHELVES[0]), P(r - 40, SHELVES[0] + 22),
          P(l + 40, SHELVES[0] + 22)]
    fill(ctx, lambda c: poly(c, fl), (0.72, 0.86, 0.96))
    if not light:
        fill(ctx, lambda c: rrect(c, x0, y0, x1 - x0, y1 - y0, 14), (0.16, 0.24, 0.38), 0.42)
    ctx.new_path()
    rrect(ctx, x0, y0, x1 - x0, y1 - y0, 14)
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(5)
    ctx.stroke()


# --- the trash can ------------------------------------------------------------------------------

CAN = (0.42, 0.70, 0.52)


def can_front(ctx, w, h):
    def body(c):
        poly(c, [(10, 8), (w - 10, 8), (w - 22, h - 4), (22, h - 4)])

    paint(ctx, body, CAN, lw=5, shade=0.2)
    for x in (0.32, 0.5, 0.68):
        line(ctx, [(w * x, 24), (w * x + (x - 0.5) * -14, h - 18)], darker(CAN, 0.22), 5)
    paint(ctx, lambda c: rrect(c, 4, 2, w - 8, 18, 7), lighter(CAN, 0.2), lw=4)
    shine(ctx, 32, h * 0.45, 6, 34, 0.35, 0.1)
    # a friendly recycling mark
    cx, cy = w / 2, h * 0.55
    for a in range(3):
        with Rotated(ctx, cx, cy, a * 120):
            line(ctx, [(-14, 10), (0, -14), (14, 10)], "white", 6)


def can_lid(ctx, w, h):
    paint(ctx, lambda c: rrect(c, 4, h * 0.5, w - 8, h * 0.4, h * 0.18), lighter(CAN, 0.1), lw=5)
    paint(ctx, lambda c: smooth(c, [(14, h * 0.54), (w / 2, h * 0.16), (w - 14, h * 0.54)],
                                tension=0.7), CAN, lw=4.5)
    paint(ctx, lambda c: rrect(c, w / 2 - 18, h * 0.06, 36, 14, 7), "yellow", lw=3.5)


# --- dirt and foam ------------------------------------------------------------------------------

DIRT = {
    # number: (seed, main colour) - spills of juice, jam, milk and mud
    1: (31, (0.62, 0.42, 0.22)), 2: (32, (0.80, 0.30, 0.36)), 3: (33, (0.56, 0.62, 0.24)),
    4: (34, (0.62, 0.42, 0.22)), 5: (35, (0.86, 0.56, 0.20)), 6: (36, (0.56, 0.62, 0.24)),
    7: (37, (0.80, 0.30, 0.36)), 8: (38, (0.62, 0.42, 0.22)),
}


def dirt_spot(ctx, w, h, n):
    seed, c0 = DIRT[n]
    rnd = random.Random(seed)
    cx, cy = w / 2, h / 2
    outer = blob_points(cx, cy, (w / 2 - 6) / 1.2, (h / 2 - 6) / 1.2, seed, n=12, wobble=0.2)
    paint(ctx, lambda c: smooth(c, outer), c0, lw=3.5, outline=darker(c0, 0.45), shade=0.0,
          alpha=0.8)
    inner = blob_points(cx + 3, cy + 2, w / 2 - 20, h / 2 - 16, seed + 7, n=9, wobble=0.3)
    fill(ctx, lambda c: smooth(c, inner), darker(c0, 0.25), 0.6)
    for _ in range(6):
        x = cx + rnd.uniform(-w * 0.34, w * 0.34)
        y = cy + rnd.uniform(-h * 0.28, h * 0.28)
        r = rnd.uniform(2.5, 5)
        fill(ctx, lambda c, x=x, y=y, r=r: circle(c, x, y, r), darker(c0, 0.5), 0.8)
    # a drip
    paint(ctx, lambda c: smooth(c, [(cx + w * 0.12, cy + h * 0.2), (cx + w * 0.2, cy + h * 0.2),
                                    (cx + w * 0.17, h - 4)], tension=0.8), c0, lw=2.5,
          outline=darker(c0, 0.45), shade=0, alpha=0.8)


def fog(ctx, w, h):
    """Cleaning foam: a soft white cloud of bubbles."""
    rnd = random.Random(5)
    for _ in range(16):
        x = rnd.uniform(w * 0.18, w * 0.82)
        y = rnd.uniform(h * 0.25, h * 0.75)
        r = rnd.uniform(11, 17)
        paint(ctx, lambda c, x=x, y=y, r=r: circle(c, x, y, r), "white", lw=2.5,
              outline=(0.62, 0.80, 0.95), shade=0.12)
    for _ in range(7):
        x = rnd.uniform(w * 0.15, w * 0.85)
        y = rnd.uniform(h * 0.2, h * 0.8)
        shine(ctx, x, y, 4, 3, 0.9)
        fill(ctx, lambda c, x=x, y=y: circle(c, x + 6, y + 5, 2), (0.62, 0.80, 0.95), 0.8)


# --- spoiled food -------------------------------------------------------------------------------


def stink(ctx, cx, top, s=1.0):
    """Wavy green stink lines and a fly over spoiled food."""
    for dx in (-14, 0, 14):
        curve(ctx, [(cx + dx * s, top), (cx + (dx - 5) * s, top - 8 * s), (cx + (dx + 5) * s, top - 16 * s),
                    (cx + dx * s, top - 24 * s)], (0.40, 0.62, 0.22), 3.5, 0.9)


def fly(ctx, cx, cy):
    for side in (-1, 1):
        paint(ctx, lambda c, side=side: ellipse(c, cx + side * 6, cy - 5, 6, 4), (0.9, 0.96, 1.0),
              lw=2, alpha=0.9)
    paint(ctx, lambda c: ellipse(c, cx, cy, 5, 4), OUTLINE, lw=1.5)


def mould(ctx, spots, colr=(0.52, 0.70, 0.30)):
    for x, y, r in spots:
        paint(ctx, lambda c, x=x, y=y, r=r: smooth(c, blob_points(x, y, r, r * 0.8, int(x * 7 + y), n=8,
                                                                  wobble=0.3)),
              colr, lw=2, outline=darker(colr, 0.35), shade=0)


def cheese(ctx, cx, bottom, w, h, colr="yellow"):
    pts = [(cx - w / 2, bottom), (cx + w / 2, bottom), (cx + w / 2, bottom - h * 0.6),
           (cx - w / 2, bottom - h)]
    paint(ctx, lambda c: rounded_poly(c, pts, 6), colr, lw=4.5)
    paint(ctx, lambda c: poly(c, [(cx - w / 2, bottom - h), (cx + w / 2, bottom - h * 0.6),
                                 (cx + w / 2 - 4, bottom - h * 0.66), (cx - w / 2 + 8, bottom - h - 4)]),
          lighter(colr, 0.25), lw=3.5)
    for x, y, r in [(-0.25, 0.3, 6), (0.12, 0.22, 8), (0.3, 0.42, 5), (-0.05, 0.5, 5)]:
        paint(ctx, lambda c, x=x, y=y, r=r: circle(c, cx + x * w, bottom - y * h, r), darker(colr, 0.15),
              lw=2.5, shade=0)


def spoiled_item(ctx, w, h, n):
    cx = w / 2
    bottom = h - 4
    if n == 1:  # a mouldy cheese with a fly
        cheese(ctx, cx, bottom, w - 22, h * 0.62, (0.86, 0.80, 0.42))
        mould(ctx, [(cx - 16, bottom - 28, 9), (cx + 18, bottom - 18, 8), (cx + 2, bottom - 46, 7)])
        stink(ctx, cx, bottom - h * 0.66, 0.8)
        fly(ctx, cx + w * 0.34, h * 0.14)
    elif n == 2:  # an old juice bottle gone green, with a fly
        bw = w * 0.56
        paint(ctx, lambda c: rrect(c, cx - bw / 2, h * 0.30, bw, h * 0.68, 16), (0.58, 0.72, 0.30),
              lw=4.5)
        paint(ctx, lambda c: rrect(c, cx - 12, h * 0.16, 24, h * 0.16, 6), (0.58, 0.72, 0.30), lw=4)
        paint(ctx, lambda c: rrect(c, cx - 15, h * 0.10, 30, 12, 5), "grey_dark", lw=3.5)
        paint(ctx, lambda c: rrect(c, cx - bw / 2 + 3, h * 0.55, bw - 6, h * 0.2, 4), "paper", lw=3)
        curve(ctx, [(cx - 14, h * 0.66), (cx - 4, h * 0.62), (cx + 6, h * 0.68), (cx + 14, h * 0.63)],
              "brown", 3)
        mould(ctx, [(cx - 8, h * 0.86, 8), (cx + 12, h * 0.40, 6)])
        fly(ctx, cx + 26, h * 0.06 + 6)
    elif n == 3:  # a mouldy loaf of bread
        loaf = [(cx - w * 0.42, bottom), (cx + w * 0.42, bottom), (cx + w * 0.44, bottom - h * 0.45),
                (cx + w * 0.3, bottom - h * 0.62), (cx, bottom - h * 0.66),
                (cx - w * 0.3, bottom - h * 0.62), (cx - w * 0.44, bottom - h * 0.45)]
        paint(ctx, lambda c: smooth(c, loaf, tension=0.5), (0.78, 0.58, 0.36), lw=4.5)
        mould(ctx, [(cx - 20, bottom - h * 0.42, 12), (cx + 18, bottom - h * 0.3, 10),
                    (cx + 6, bottom - h * 0.55, 8), (cx - 26, bottom - h * 0.16, 7)])
        stink(ctx, cx, bottom - h * 0.7, 0.8)
    elif n == 4:  # a rotten brown apple with a worm and a wilted leaf
        ay = bottom - h * 0.32
        r = w * 0.36
        paint(ctx, lambda c: smooth(c, [(cx, ay - r * 0.7), (cx + r, ay - r * 0.95), (cx + r * 1.08, ay + r * 0.3),
                                        (cx + r * 0.45, ay + r * 1.05), (cx - r * 0.45, ay + r * 1.05),
                                        (cx - r * 1.08, ay + r * 0.3), (cx - r, ay - r * 0.95)], tension=0.7),
              (0.64, 0.46, 0.26), lw=4.5)
        mould(ctx, [(cx - 14, ay + 2, 11), (cx + 16, ay + 16, 8), (cx + 4, ay - 18, 6)], (0.42, 0.30, 0.16))
        line(ctx, [(cx, ay - r * 0.7), (cx + 4, ay - r * 1.35)], "brown", 5)
        paint(ctx, lambda c: smooth(c, [(cx + 4, ay - r * 1.2), (cx + 24, ay - r * 1.1), (cx + 30, ay - r * 0.7),
                                        (cx + 12, ay - r * 0.9)], tension=0.8), (0.62, 0.60, 0.30), lw=3)
        # the worm peeking out of its hole
        fill(ctx, lambda c: circle(c, cx + r * 0.55, ay - r * 0.2, 7), OUTLINE, 0.9)
        paint(ctx, lambda c: smooth(c, [(cx + r * 0.5, ay - r * 0.2), (cx + r * 0.7, ay - r * 0.75),
                                        (cx + r * 1.0, ay - r * 0.8), (cx + r * 0.75, ay - r * 0.15)], tension=0.8),
              "pink", lw=3.5)
        fill(ctx, lambda c: circle(c, cx + r * 0.86, ay - r * 0.7, 2.2), OUTLINE)
        stink(ctx, cx - 14, ay - r * 1.2, 0.8)
    elif n == 5:  # a sour milk carton with flies
        top = h * 0.26
        bw = w * 0.6
        paint(ctx, lambda c: rrect(c, cx - bw / 2, top + 16, bw, bottom - top - 16, 6), "white", lw=4.5)
        paint(ctx, lambda c: poly(c, [(cx - bw / 2, top + 18), (cx, top - 4), (cx + bw / 2, top + 18)]),
              "paper", lw=4)
        paint(ctx, lambda c: rrect(c, cx - 10, top - 12, 20, 12, 3), "blue", lw=3)
        fill(ctx, lambda c: rrect(c, cx - bw / 2 + 4, top + 50, bw - 8, 26, 3), (0.62, 0.78, 0.42))
        paint(ctx, lambda c: ellipse(c, cx - 4, top + 96, 14, 10), (0.62, 0.78, 0.42), lw=3, shade=0)
        stink(ctx, cx - 4, top - 16, 0.7)
        fly(ctx, cx + 26, 12)
        fly(ctx, cx - 30, 22)
    elif n == 6:  # a brown, spotty banana
        pts = [(cx - w * 0.44, bottom - h * 0.56), (cx - w * 0.2, bottom - h * 0.18), (cx + w * 0.2, bottom - h * 0.14),
               (cx + w * 0.44, bottom - h * 0.42), (cx + w * 0.36, bottom - h * 0.3),
               (cx + w * 0.12, bottom - h * 0.34), (cx - w * 0.18, bottom - h * 0.4),
               (cx - w * 0.36, bottom - h * 0.64)]
        paint(ctx, lambda c: smooth(c, pts, tension=0.6), (0.72, 0.56, 0.26), lw=4.5)
        for x, y in [(-0.2, 0.34), (0.02, 0.26), (0.22, 0.26), (-0.32, 0.5)]:
            fill(ctx, lambda c, x=x, y=y: circle(c, cx + x * w, bottom - y * h, 5), (0.36, 0.24, 0.12))
        stink(ctx, cx, bottom - h * 0.62, 0.8)


# --- fresh food ---------------------------------------------------------------------------------


def fresh_food(ctx, w, h, n, shadow=False):
    """The six fresh things; as a shadow, the same shape in one soft dark colour."""
    if shadow:
        ctx.push_group()
    cx = w / 2
    bottom = h - 4
    if n == 1:  # a wedge of cheese
        cheese(ctx, cx, bottom, w - 16, h - 14, "yellow")
        shine(ctx, cx - w * 0.2, bottom - h * 0.72, 12, 3, 0.6, -0.3)
    elif n == 2:  # a bottle of milk
        bw = w * 0.6
        paint(ctx, lambda c: smooth(c, [(cx - bw / 2, bottom), (cx + bw / 2, bottom), (cx + bw / 2, h * 0.42),
                                        (cx + 12, h * 0.24), (cx + 12, h * 0.1), (cx - 12, h * 0.1),
                                        (cx - 12, h * 0.24), (cx - bw / 2, h * 0.42)], tension=0.25),
              "white", lw=4.5)
        paint(ctx, lambda c: rrect(c, cx - 15, 4, 30, h * 0.1, 5), "blue", lw=3.5)
        paint(ctx, lambda c: rrect(c, cx - bw / 2 + 3, h * 0.55, bw - 6, h * 0.22, 4), "blue_light", lw=3)
        paint(ctx, lambda c: ellipse(c, cx, h * 0.66, 9, 6), "white", lw=2.5)
        shine(ctx, cx - bw * 0.3, h * 0.5, 4, 14, 0.7, 0)
    elif n == 3:  # a fresh loaf of bread
        loaf = [(cx - w * 0.44, bottom), (cx + w * 0.44, bottom), (cx + w * 0.46, bottom - h * 0.5),
                (cx + w * 0.3, bottom - h * 0.78), (cx, bottom - h * 0.84),
                (cx - w * 0.3, bottom - h * 0.78), (cx - w * 0.46, bottom - h * 0.5)]
        paint(ctx, lambda c: smooth(c, loaf, tension=0.5), (0.93, 0.70, 0.40), lw=4.5)
        for k in (-0.2, 0.0, 0.2):
            curve(ctx, [(cx + k * w - 8, bottom - h * 0.5), (cx + k * w + 8, bottom - h * 0.66)],
                  (0.78, 0.52, 0.26), 4)
        shine(ctx, cx - w * 0.24, bottom - h * 0.6, 6, 10, 0.5, 0.4)
    elif n == 4:  # a bunch of bananas
        for k, dy in [(-1, 6), (0, 0), (1, 6)]:
            with Rotated(ctx, cx, bottom - h * 0.3, k * 14):
                pts = [(-w * 0.42, -h * 0.3 + dy), (-w * 0.16, h * 0.14 + dy), (w * 0.2, h * 0.16 + dy),
                       (w * 0.42, -h * 0.1 + dy), (w * 0.34, -h * 0.02 + dy), (w * 0.12, -h * 0.02 + dy),
                       (-w * 0.16, -h * 0.08 + dy), (-w * 0.34, -h * 0.36 + dy)]
                paint(ctx, lambda c, pts=pts: smooth(c, pts, tension=0.6), "yellow", lw=4)
        paint(ctx, lambda c: rrect(c, cx - w * 0.46, bottom - h * 0.78, 16, 22, 5), "green_dark", lw=3.5)
    elif n == 5:  # two shiny apples
        for ax, colr in [(cx - w * 0.2, "red"), (cx + w * 0.2, "green")]:
            ay = bottom - h * 0.3
            r = w * 0.22
            paint(ctx, lambda c, ax=ax, ay=ay, r=r: smooth(c, [(ax, ay - r * 0.8), (ax + r, ay - r),
                                                               (ax + r * 1.05, ay + r * 0.3), (ax + r * 0.4, ay + r * 1.05),
                                                               (ax - r * 0.4, ay + r * 1.05), (ax - r * 1.05, ay + r * 0.3),
                                                               (ax - r, ay - r)], tension=0.7), colr, lw=4.5)
            line(ctx, [(ax, ay - r * 0.8), (ax + 3, ay - r * 1.4)], "brown", 5)
            paint(ctx, lambda c, ax=ax, ay=ay, r=r: ellipse(c, ax + 12, ay - r * 1.3, 10, 5), "leaf", lw=3)
            shine(ctx, ax - r * 0.45, ay - r * 0.3, 5, 10, 0.6, 0.3)
    elif n == 6:  # a carton of orange juice
        bw, top = w - 16, h * 0.3
        paint(ctx, lambda c: rrect(c, cx - bw / 2, top, bw, bottom - top, 6), "orange", lw=4.5)
        paint(ctx, lambda c: poly(c, [(cx - bw / 2, top + 2), (cx - bw / 2 + 10, 10), (cx + bw / 2 - 10, 10),
                                     (cx + bw / 2, top + 2)]), lighter("orange", 0.3), lw=4)
        paint(ctx, lambda c: rrect(c, cx + 4, 2, 14, 12, 3), "green", lw=3)
        paint(ctx, lambda c: circle(c, cx, top + (bottom - top) * 0.52, bw * 0.28), "yellow", lw=3.5)
        paint(ctx, lambda c: ellipse(c, cx + 7, top + (bottom - top) * 0.52 - bw * 0.3, 7, 4), "leaf", lw=2.5)
        shine(ctx, cx - bw * 0.34, top + 20, 4, 12, 0.5, 0)
    if shadow:
        pattern = ctx.pop_group()
        ctx.set_source_rgba(*OUTLINE, 0.8)
        ctx.mask(pattern)


def fresh_item(ctx, w, h, n):
    fresh_food(ctx, w, h, n)


def fresh_shadow(ctx, w, h, n):
    fresh_food(ctx, w, h, n, shadow=True)


# --- the tools ----------------------------------------------------------------------------------


def spray_bottle(ctx, w, h, nozzle):
    """A spray bottle held at the picture's centre, its nozzle at the pixel `nozzle`, pointing
    right."""
    nx, ny = nozzle
    liquid = (0.40, 0.74, 0.96)
    body_top = h * 0.42
    bx0, bx1 = w * 0.16, w * 0.72
    # the bottle
    paint(ctx, lambda c: smooth(c, [(bx0, h - 6), (bx1, h - 6), (bx1 + 4, body_top + 30), (w * 0.56, body_top),
                                    (w * 0.32, body_top), (bx0 - 4, body_top + 30)], tension=0.3),
          lighter(liquid, 0.45), lw=5)
    fill(ctx, lambda c: rrect(c, bx0 + 6, h * 0.62, bx1 - bx0 - 12, h * 0.35 - 12, 14), liquid, 0.9)
    paint(ctx, lambda c: rrect(c, bx0 + 14, h * 0.66, bx1 - bx0 - 28, 34, 8), "white", lw=3)
    icons.bubbles(ctx, [(w * 0.44, h * 0.72, 8)], 1.0)
    shine(ctx, bx0 + 12, body_top + 50, 5, 24, 0.6, 0)
    # neck and the trigger head, the nozzle reaching the spraying point
    paint(ctx, lambda c: rrect(c, w * 0.34, body_top - 34, w * 0.2, 38, 6), "grey", lw=4)
    head = [(w * 0.26, body_top - 30), (w * 0.26, ny - 16), (nx - 22, ny - 16), (nx, ny - 8),
            (nx, ny + 10), (w * 0.6, ny + 22), (w * 0.62, body_top - 30)]
    paint(ctx, lambda c: rounded_poly(c, head, 10), "red", lw=4.5)
    paint(ctx, lambda c: smooth(c, [(w * 0.6, ny + 18), (w * 0.74, ny + 30), (w * 0.72, ny + 60),
                                    (w * 0.62, ny + 50)], tension=0.6), "red_dark", lw=4)
    fill(ctx, lambda c: circle(c, nx - 3, ny + 1, 4), OUTLINE)
    shine(ctx, w * 0.34, ny - 6, 12, 3, 0.6, 0)


def shaper(ctx, w, h):
    # the nozzle lies 73 right of and 115 above the centre, where the finger holds the bottle
    spray_bottle(ctx, w, h, (w / 2 + 73, h / 2 - 115))


def sponge_tool(ctx, w, h):
    icons.sponge(ctx, w / 2, h / 2 + 4, (w - 14) / 80.0, "yellow")
    icons.bubbles(ctx, [(w * 0.8, 14, 9), (w * 0.92, 30, 6), (w * 0.16, 16, 7)], 1.0)
