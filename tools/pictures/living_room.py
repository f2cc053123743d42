"""Pictures of the living room (see living_room.pictures)."""

import math
import random

import cairo

import icons
from art import (OUTLINE, Rotated, blob_points, circle, col, curve, darker, ellipse, fill, lighter,
                 line, paint, poly, rounded_poly, rrect, shine, smooth, soft_shadow, sparkle)

FLOOR_Y = 368  # pixel row where the wall meets the floor (design y 400)


def px(design_y):
    """Design y (up from the bottom) to a pixel row of a full-screen picture."""
    return 768 - design_y


def tool_point(w, h, anchor, scale, offset):
    """Where, in the picture's pixels (y down), a point lies that is `offset` design points from
    the anchor when the picture is shown at `scale`."""
    ax, ay = anchor[0] * w, (1.0 - anchor[1]) * h
    return ax + offset[0] / scale, ay - offset[1] / scale


# --- background ---------------------------------------------------------------------------------


def living_bg(ctx, w, h):
    # wallpaper: soft yellow with stripes and little dots
    fill(ctx, lambda c: c.rectangle(0, 0, w, FLOOR_Y), (1.0, 0.93, 0.74))
    for x in range(0, w, 64):
        fill(ctx, lambda c, x=x: c.rectangle(x, 0, 28, FLOOR_Y), (0.99, 0.89, 0.66), 0.8)
    for x in range(46, w, 64):
        for y in range(40, FLOOR_Y - 20, 60):
            fill(ctx, lambda c, x=x, y=y: circle(c, x, y + (x // 64 % 2) * 30, 4), "white", 0.6)
    # floor: pale honey planks
    g = cairo.LinearGradient(0, FLOOR_Y, 0, h)
    g.add_color_stop_rgb(0, 0.90, 0.76, 0.56)
    g.add_color_stop_rgb(1, 0.96, 0.85, 0.66)
    ctx.rectangle(0, FLOOR_Y, w, h - FLOOR_Y)
    ctx.set_source(g)
    ctx.fill()
    rnd = random.Random(7)
    y = FLOOR_Y
    k = 0
    while y < h:
        ph = 44 + k * 6
        line(ctx, [(0, y), (w, y)], (0.78, 0.61, 0.42), 2.5)
        off = rnd.randint(0, 200)
        for x in range(off, w, 260):
            line(ctx, [(x, y), (x, y + ph)], (0.80, 0.64, 0.45), 2.5)
        y += ph
        k += 1
    # skirting board
    paint(ctx, lambda c: c.rectangle(-10, FLOOR_Y - 14, w + 20, 18), "white", lw=3, shade=0.1)

    # a window with curtains in the middle of the wall, above where the table goes
    paint(ctx, lambda c: rrect(c, 452, 46, 196, 160, 10), "white", lw=5)
    g = cairo.LinearGradient(0, 60, 0, 196)
    g.add_color_stop_rgb(0, 0.58, 0.82, 0.98)
    g.add_color_stop_rgb(1, 0.85, 0.95, 1.0)
    rrect(ctx, 464, 58, 172, 136, 6)
    ctx.set_source(g)
    ctx.fill()
    fill(ctx, lambda c: ellipse(c, 520, 170, 60, 20), "green", 0.8)
    fill(ctx, lambda c: ellipse(c, 600, 176, 50, 16), "green_dark", 0.7)
    for cx, cy, r in [(510, 92, 16), (530, 86, 20), (552, 94, 14)]:
        fill(ctx, lambda c, cx=cx, cy=cy, r=r: circle(c, cx, cy, r), "white", 0.95)
    line(ctx, [(550, 58), (550, 194)], OUTLINE, 5)
    line(ctx, [(464, 126), (636, 126)], OUTLINE, 5)
    line(ctx, [(550, 58), (550, 194)], "white", 2)
    line(ctx, [(464, 126), (636, 126)], "white", 2)
    for side in (-1, 1):
        x0 = 452 if side < 0 else 648
        pts = [(x0 - side * 0, 30), (x0 + side * 40, 30), (x0 + side * 30, 120), (x0 + side * 48, 224),
               (x0 - side * 16, 224), (x0 - side * 4, 120), (x0 - side * 18, 30)]
        paint(ctx, lambda c, pts=pts: smooth(c, pts, tension=0.5), "pink", lw=4)
    paint(ctx, lambda c: rrect(c, 420, 22, 260, 14, 7), "wood_dark", lw=4)

    # a framed picture (a sun over hills) above the sofa
    paint(ctx, lambda c: rrect(c, 236, 58, 132, 96, 6), "wood", lw=4.5)
    fill(ctx, lambda c: c.rectangle(248, 70, 108, 72), "sky")
    fill(ctx, lambda c: ellipse(c, 300, 146, 70, 30), "green")
    fill(ctx, lambda c: circle(c, 330, 92, 12), "yellow")
    ctx.new_path()
    ctx.rectangle(248, 70, 108, 72)
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(3)
    ctx.stroke()

    # the sofa on the left: its seat carries item 1 at (281, 512)
    icons.sofa(ctx, 46, 172, 392, 206, color=(0.55, 0.66, 0.90))
    # a round rug where the table goes, a lamp, and the low cabinet on the right
    paint(ctx, lambda c: ellipse(c, 548, 392, 156, 26), (0.94, 0.60, 0.62), lw=4, shade=0.05)
    fill(ctx, lambda c: ellipse(c, 548, 392, 120, 17), (0.98, 0.78, 0.72), 0.9)
    # cabinet: its top surface is at design y 452-468, where items 3 and 5 stand
    paint(ctx, lambda c: rrect(c, 694, 312, 306, 62, 6), "wood", lw=5)
    paint(ctx, lambda c: rrect(c, 686, 298, 322, 18, 6), "wood_light", lw=4.5)
    for x in (700, 850):
        paint(ctx, lambda c, x=x: rrect(c, x + 6, 322, 136, 42, 6), lighter("wood", 0.1), lw=3.5)
        paint(ctx, lambda c, x=x: rrect(c, x + 62, 338, 24, 8, 4), "yellow", lw=2.5)
    for x in (704, 984):
        paint(ctx, lambda c, x=x: rrect(c, x, 372, 12, 12, 3), "wood_dark", lw=3)
    # two books on the cabinet, where the juice box lies (its box 793-903, bottom at y 501)
    for bx, by, bw, colr in [(800, 284, 100, "blue"), (808, 268, 86, "green")]:
        paint(ctx, lambda c, bx=bx, by=by, bw=bw: rrect(c, bx, by, bw, 16, 3), colr, lw=3.5)
        fill(ctx, lambda c, bx=bx, by=by, bw=bw: c.rectangle(bx + 6, by + 5, bw - 12, 6), "paper",
             0.9)
    # a potted plant at the cabinet's right end
    paint(ctx, lambda c: poly(c, [(952, 246), (1000, 246), (992, 298), (960, 298)]), "orange", lw=4)
    for a, l in [(-60, 70), (-90, 86), (-120, 70), (-75, 60), (-105, 62)]:
        r = math.radians(a)
        tip = (976 + math.cos(r) * l, 246 + math.sin(r) * l)
        paint(ctx, lambda c, tip=tip: smooth(c, [(976, 246), ((976 + tip[0]) / 2 - 10, (246 + tip[1]) / 2),
                                                 tip, ((976 + tip[0]) / 2 + 10, (246 + tip[1]) / 2)],
                                             tension=0.8), "leaf", lw=3.5)
    # a floor lamp in the far left corner
    line(ctx, [(26, 150), (26, 360)], OUTLINE, 8)
    line(ctx, [(26, 150), (26, 360)], "grey", 4)
    paint(ctx, lambda c: ellipse(c, 26, 364, 20, 7), "grey", lw=3.5)
    paint(ctx, lambda c: poly(c, [(0, 150), (8, 96), (44, 96), (56, 150)]), "yellow", lw=4.5)


# --- trash bag and can --------------------------------------------------------------------------


# The open bag stands at (168, 371); a drop counts where the item's box meets the square
# (167..187, 440..460): the mouth is drawn around that square and the body ends at y 418, so
# that wherever the bag looks open, an item laid there meets the square: the items are 80-140 pt
# wide and 95-120 tall, the juice box lying on its side 110 x 46 (its centre within 23 pt of the
# square's edges, y 417-483).
BAG_AT, BAG_TARGET = (168, 371), (177, 450)
BAG_MOUTH_W, BAG_BODY_BOTTOM = 108, 418


def bag_open(ctx, w, h):
    left, top = BAG_AT[0] - w / 2, BAG_AT[1] + h / 2  # design point of the picture's top-left
    mouth_x, mouth_y = BAG_TARGET[0] - left, top - BAG_TARGET[1]
    icons.trash_bag_wide_open(ctx, mouth_x, mouth_y, BAG_MOUTH_W, BAG_TARGET[1] - BAG_BODY_BOTTOM)


def bag_closed(ctx, w, h):
    # drawn a little inside its box, nearer the open bag's size; the box, which is what a finger
    # and the can's target meet, keeps its size
    icons.trash_bag_closed(ctx, w / 2, h / 2 + 4, w - 26, h - 30)


CAN = (0.56, 0.62, 0.70)


def can_front(ctx, w, h):
    def body(c):
        poly(c, [(8, 4), (w - 8, 4), (w - 20, h - 4), (20, h - 4)])

    paint(ctx, body, CAN, lw=5, shade=0.2)
    for x in (0.3, 0.5, 0.7):
        line(ctx, [(w * x, 18), (w * x + (x - 0.5) * -14, h - 16)], darker(CAN, 0.2), 5)
    shine(ctx, 30, h * 0.4, 6, 30, 0.35, 0.1)
    # a recycling-green band at the top
    paint(ctx, lambda c: rrect(c, 4, 2, w - 8, 16, 6), "green", lw=4)


def can_lid(ctx, w, h):
    paint(ctx, lambda c: rrect(c, 4, h * 0.42, w - 8, h * 0.5, h * 0.22), lighter(CAN, 0.1), lw=5)
    paint(ctx, lambda c: smooth(c, [(14, h * 0.46), (w / 2, 4), (w - 14, h * 0.46)], tension=0.7),
          CAN, lw=4.5)
    paint(ctx, lambda c: rrect(c, w / 2 - 16, 2, 32, 10, 5), "green", lw=3.5)


# --- dirt and water -----------------------------------------------------------------------------

DIRT_SEEDS = {1: 11, 2: 23, 3: 5, 4: 42}


def dirt_spot(ctx, w, h, n):
    """A muddy smudge with crumbs: semi-transparent so the floor shows through."""
    rnd = random.Random(DIRT_SEEDS[n])
    cx, cy = w / 2, h / 2
    outer = blob_points(cx, cy, (w / 2 - 7) / 1.18, (h / 2 - 7) / 1.18, DIRT_SEEDS[n], n=13,
                        wobble=0.18)
    paint(ctx, lambda c: smooth(c, outer), (0.47, 0.33, 0.20), lw=3,
          outline=(0.32, 0.22, 0.14), shade=0.0, alpha=0.62)
    inner = blob_points(cx - 4, cy + 2, w / 2 - 26, h / 2 - 22, DIRT_SEEDS[n] + 1, n=9, wobble=0.3)
    fill(ctx, lambda c: smooth(c, inner), (0.36, 0.24, 0.14), 0.55)
    for _ in range(9):
        x = cx + rnd.uniform(-w * 0.36, w * 0.36)
        y = cy + rnd.uniform(-h * 0.3, h * 0.3)
        r = rnd.uniform(2.5, 6)
        fill(ctx, lambda c, x=x, y=y, r=r: ellipse(c, x, y, r, r * 0.75), (0.25, 0.16, 0.09), 0.8)
    # a shoe print's stripes, faint
    for i in range(3):
        x = cx - w * 0.2 + i * 12
        line(ctx, [(x, cy - h * 0.18), (x + 8, cy + h * 0.12)], (0.30, 0.2, 0.12), 3, 0.45)


def wet_spot(ctx, w, h, n):
    """A puddle a child finds on the honey floor: clear blue with a darker blue edge and white
    gleams."""
    cx, cy = w / 2, h / 2
    pts = blob_points(cx, cy, (w / 2 - 8) / 1.16, (h / 2 - 8) / 1.16, 100 + n, n=12, wobble=0.16)
    paint(ctx, lambda c: smooth(c, pts), (0.30, 0.58, 0.94), lw=5.5, outline=(0.12, 0.32, 0.68),
          shade=0.0, alpha=0.88)
    inner = blob_points(cx + 6, cy + 2, w / 2 - 24, h / 2 - 20, 200 + n, n=9, wobble=0.2)
    fill(ctx, lambda c: smooth(c, inner), (0.24, 0.52, 0.88), 0.5)
    curve(ctx, [(cx - w * 0.28, cy - h * 0.05), (cx - w * 0.2, cy - h * 0.2), (cx - w * 0.05, cy - h * 0.26)],
          "white", 4, 0.85)
    curve(ctx, [(cx + w * 0.12, cy + h * 0.18), (cx + w * 0.24, cy + h * 0.12)], "white", 3.5, 0.75)
    fill(ctx, lambda c: circle(c, cx + w * 0.3, cy - h * 0.22, 4), "white", 0.9)


# --- the table ----------------------------------------------------------------------------------


def table(ctx, x0, y0, w, h):
    """A little wooden table drawn in the box (x0, y0, w, h), seen slightly from above, with a
    checked cloth runner laid over its middle: the loose table and the placed one are the same
    table, dressed the same."""
    top_h = h * 0.34
    for lx in (0.12, 0.82):
        paint(ctx, lambda c, lx=lx: rrect(c, x0 + w * lx, y0 + top_h * 0.6, w * 0.07, h - top_h * 0.6 - 2,
                                          5), "wood_dark", lw=4.5)
    for lx in (0.22, 0.7):
        paint(ctx, lambda c, lx=lx: rrect(c, x0 + w * lx, y0 + top_h * 0.6, w * 0.06, h * 0.62, 5),
              darker("wood_dark", 0.15), lw=4)
    paint(ctx, lambda c: rrect(c, x0 + 4, y0 + top_h * 0.45, w - 8, top_h * 0.5, 10), "wood", lw=5)
    paint(ctx, lambda c: rrect(c, x0, y0, w, top_h * 0.6, 14), "wood_light", lw=5)
    shine(ctx, x0 + w * 0.22, y0 + top_h * 0.28, w * 0.12, 4, 0.5, 0)
    # the runner: over the top and down its front, a zigzag hem below the edge
    cx, rw = x0 + w * 0.5, 64
    top, hem = y0 + 3, y0 + top_h * 1.2
    zig = [(cx - rw / 2 + i * rw / 6, hem + (6 if i % 2 else 0)) for i in range(7)]

    def runner(c):
        poly(c, [(cx - rw / 2, top), (cx + rw / 2, top)] + zig[::-1])

    paint(ctx, runner, "red", lw=4, shade=0.06)
    ctx.save()
    ctx.new_path()
    runner(ctx)
    ctx.clip()
    for k in range(4):
        fill(ctx, lambda c, k=k: c.rectangle(cx - rw / 2 + 8 + k * 16, top, 7, hem - top + 8),
             "white", 0.55)
    for y in (top + 10, top + 26, top + 42):
        fill(ctx, lambda c, y=y: c.rectangle(cx - rw / 2, y, rw, 7), "white", 0.45)
    ctx.restore()
    ctx.new_path()
    runner(ctx)
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(4)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()


def table_loose(ctx, w, h):
    table(ctx, 6, 8, w - 12, h - 12)


def table_placed(ctx, w, h):
    # the same table as the loose one, 40 pt lower in its box (its legs stand on the rug)
    table(ctx, 6, 48, w - 12, h - 52)


# --- the seven pieces of trash ------------------------------------------------------------------


def item(ctx, w, h, n):
    cx, cy = w / 2, h / 2
    if n == 1:
        icons.paper_ball(ctx, cx, cy, 0.95)
    elif n == 2:
        icons.pizza_box(ctx, cx, cy + 12, 1.05)
    elif n == 3:
        icons.soda_can(ctx, cx, cy + 4, 1.05, "red")
    elif n == 4:
        icons.banana_peel(ctx, cx, cy + 2, 0.9)
    elif n == 5:  # lying on its side, on the books on the cabinet, its straw to the left
        with Rotated(ctx, cx, cy + 1, -90):
            icons.juice_box(ctx, 1, 8, 0.7)
    elif n == 6:
        icons.apple_core(ctx, cx, cy + 4, 0.9)
    elif n == 7:
        with Rotated(ctx, cx, cy, 12):
            icons.chips_bag(ctx, 0, 0, 1.0)


# --- the tools ----------------------------------------------------------------------------------

BROOM_ANCHOR, BROOM_SCALE, BROOM_PROBE = (0.6, 0.6), 0.7, (-90.0, -234.0)
MOP_ANCHOR, MOP_SCALE, MOP_PROBE = (0.8, 0.6), 1.0, (-57.0, -244.0)


def broom(ctx, w, h):
    bx, by = tool_point(w, h, BROOM_ANCHOR, BROOM_SCALE, BROOM_PROBE)
    ax, ay = BROOM_ANCHOR[0] * w, (1 - BROOM_ANCHOR[1]) * h
    lean = math.degrees(math.atan2(ax - bx, by - ay))
    top = (by - 20) / math.cos(math.radians(lean))
    with Rotated(ctx, bx, by, lean):
        # handle, with a grip where the finger holds it
        paint(ctx, lambda c: rrect(c, -8, -top, 16, top - 40, 8), "wood", lw=4.5)
        grip = -math.hypot(ax - bx, ay - by)
        paint(ctx, lambda c: rrect(c, -11, grip - 40, 22, 80, 10), "red", lw=4)
        for k in (-20, 0, 20):
            line(ctx, [(-9, grip + k), (9, grip + k)], darker("red", 0.2), 3)
        paint(ctx, lambda c: circle(c, 0, -top + 4, 10), "red", lw=4)
        # bristles fanning out to the floor, their middle at the sweeping point
        fan = [(-34, -52), (34, -52), (84, 36), (-84, 36)]
        paint(ctx, lambda c: rounded_poly(c, fan, 10), "yellow", lw=5)
        for k in range(-6, 7):
            line(ctx, [(k * 4.5, -44), (k * 12, 30)], darker("yellow", 0.3), 3)
        paint(ctx, lambda c: rrect(c, -40, -66, 80, 22, 8), "green", lw=4.5)
        line(ctx, [(-36, -55), (36, -55)], darker("green", 0.3), 3)


def mop(ctx, w, h):
    bx, by = tool_point(w, h, MOP_ANCHOR, MOP_SCALE, MOP_PROBE)
    ax, ay = MOP_ANCHOR[0] * w, (1 - MOP_ANCHOR[1]) * h
    lean = math.atan2(ax - bx, by - ay)
    ux, uy = math.sin(lean), -math.cos(lean)  # up along the handle
    clamp = (bx + ux * 78, by + uy * 78)
    top_len = (by - 56) / math.cos(lean)
    top = (bx + ux * top_len, by + uy * top_len)
    # handle
    line(ctx, [clamp, top], OUTLINE, 18)
    line(ctx, [clamp, top], "blue", 10)
    grip_len = math.hypot(ax - bx, ay - by)
    g0 = (bx + ux * (grip_len - 36), by + uy * (grip_len - 36))
    g1 = (bx + ux * (grip_len + 36), by + uy * (grip_len + 36))
    line(ctx, [g0, g1], OUTLINE, 24)
    line(ctx, [g0, g1], "yellow", 16)
    # strands hanging from the clamp and spreading on the floor at the mopping point
    rnd = random.Random(3)
    for i in range(13):
        t = i / 12.0
        fx = bx - 66 + t * 132
        mid = (clamp[0] + (fx - clamp[0]) * 0.5 + rnd.uniform(-5, 5), (clamp[1] + by) / 2)
        pts = [(clamp[0] + (t - 0.5) * 30, clamp[1] + 6), mid, (fx, by - 4)]
        curve(ctx, pts, OUTLINE, 13)
    for i in range(13):
        t = i / 12.0
        fx = bx - 66 + t * 132
        mid = (clamp[0] + (fx - clamp[0]) * 0.5, (clamp[1] + by) / 2)
        pts = [(clamp[0] + (t - 0.5) * 30, clamp[1] + 6), mid, (fx, by - 4)]
        curve(ctx, pts, (0.96, 0.96, 0.92) if i % 2 else (0.88, 0.90, 0.95), 7)
    paint(ctx, lambda c: rrect(c, clamp[0] - 26, clamp[1] - 10, 52, 22, 8), "blue", lw=4.5)
