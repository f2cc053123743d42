"""Pictures of bag packing (see bag_pack.pictures): the six things found in the hidden-objects
game (drawn by hidden_objects.py), the open briefcase with their outlines, and the panel."""

import random

import cairo

import hidden_objects
import icons
from art import (OUTLINE, circle, darker, ellipse, fill, lighter, line, paint, poly, rrect, shine,
                 smooth, soft_shadow)

THINGS = hidden_objects.WANTED  # 1 teddy, 2 book, 3 sunglasses, 4 toothbrush, 5 cap, 6 duck

# The briefcase picture's place in design points (centre (424, 343), 560 x 560).
CASE_CENTRE = (424, 343)
CASE_SIZE = (560, 560)
CASE_LEFT = CASE_CENTRE[0] - CASE_SIZE[0] / 2
CASE_TOP = CASE_CENTRE[1] + CASE_SIZE[1] / 2


def case_px(X, Y):
    """A design point to the briefcase picture's pixels."""
    return X - CASE_LEFT, CASE_TOP - Y


def thing(ctx, w, h, k):
    """Thing k, large: the picture that follows the finger and lies in the case."""
    hidden_objects.fit(ctx, THINGS[k - 1], 0, 0, w, h, margin=5)


def panel_thing(ctx, w, h, k):
    """Thing k, small, as it waits on the panel."""
    hidden_objects.fit(ctx, THINGS[k - 1], 0, 0, w, h)


def shadow(ctx, w, h, k):
    """The outline of thing k in the case: its shape, dark and see-through, with a light rim."""
    ctx.push_group()
    hidden_objects.fit(ctx, THINGS[k - 1], 0, 0, w, h, margin=5)
    shape = ctx.pop_group()
    # a light halo a little larger than the shape, then the dark shape itself
    for dx, dy in [(-3, 0), (3, 0), (0, -3), (0, 3), (-2, -2), (2, 2), (-2, 2), (2, -2)]:
        ctx.save()
        ctx.translate(dx, dy)
        ctx.set_source_rgba(1.0, 0.97, 0.85, 0.9)
        ctx.mask(shape)
        ctx.restore()
    ctx.set_source_rgba(0.30, 0.20, 0.28, 0.55)
    ctx.mask(shape)


def briefcase(ctx, w, h):
    """The open briefcase seen from above: the lid standing up behind (top), the base in front with
    its lining, where the six outlines lie (design y 75-380)."""
    brown, lining = (0.62, 0.40, 0.24), (0.98, 0.90, 0.76)
    lid_top, lid_bottom = 10, 200           # pixels (design y 613-423)
    base_top, base_bottom = 214, h - 16     # design y 409-79
    # lid
    paint(ctx, lambda c: rrect(c, 30, lid_top, w - 60, lid_bottom - lid_top, 28), brown, lw=6)
    paint(ctx, lambda c: rrect(c, 52, lid_top + 20, w - 104, lid_bottom - lid_top - 36, 18),
          lighter(lining, 0.1), lw=4, shade=0.05)
    for x in range(80, w - 80, 40):
        line(ctx, [(x, lid_top + 30), (x, lid_bottom - 26)], darker(lining, 0.06), 3)
    # a pocket on the lid with a heart
    paint(ctx, lambda c: rrect(c, 190, 90, 180, 80, 14), darker(lining, 0.08), lw=4)
    paint(ctx, lambda c: smooth(c, [(280, 150), (256, 124), (266, 108), (280, 118), (294, 108),
                                    (304, 124)], tension=0.6), "pink", lw=3)
    # hinges
    for x in (120, w - 120):
        paint(ctx, lambda c, x=x: rrect(c, x - 26, lid_bottom - 6, 52, 24, 6), "yellow", lw=4)
    # base
    soft_shadow(ctx, w / 2, base_bottom + 6, w / 2 - 20, 12, 0.2)
    paint(ctx, lambda c: rrect(c, 10, base_top, w - 20, base_bottom - base_top, 30), brown, lw=6)
    paint(ctx, lambda c: rrect(c, 30, base_top + 18, w - 60, base_bottom - base_top - 36, 20),
          lining, lw=4, shade=0.05)
    # the handle and the locks on the front edge
    paint(ctx, lambda c: rrect(c, w / 2 - 60, base_bottom - 12, 120, 14, 7), darker(brown, 0.2),
          lw=4)
    for x in (90, w - 90):
        paint(ctx, lambda c, x=x: rrect(c, x - 16, base_bottom - 14, 32, 16, 4), "yellow", lw=3.5)


def side_panel(ctx, w, h):
    """The shelf on the right: six cubbies, one for each thing."""
    fill(ctx, lambda c: rrect(c, 8, 10, w - 12, h - 14, 24), OUTLINE, 0.25)
    paint(ctx, lambda c: rrect(c, 4, 4, w - 12, h - 14, 24), "wood", lw=5, shade=0.15)
    # cubbies at the panel things' places (design y 604, 503, 409, 313, 209, 133)
    top = 374 + h / 2
    for Y, ch in [(604, 92), (503, 92), (409, 88), (313, 88), (209, 80), (133, 66)]:
        y = top - Y
        paint(ctx, lambda c, y=y, ch=ch: rrect(c, 14, y - ch / 2, w - 32, ch, 12), "wood_light",
              lw=3.5, shade=0.05)


def room_bg(ctx, w, h):
    """A bedroom: a wall with a window at the top, the floor with a rug where the case lies."""
    floor_y = 150
    fill(ctx, lambda c: c.rectangle(0, 0, w, floor_y), (0.99, 0.88, 0.80))
    for x in range(20, w, 70):
        for y in range(20, floor_y - 10, 44):
            fill(ctx, lambda c, x=x, y=y: circle(c, x + (y // 44 % 2) * 35, y, 5), "white", 0.7)
    g = cairo.LinearGradient(0, floor_y, 0, h)
    g.add_color_stop_rgb(0, 0.86, 0.72, 0.54)
    g.add_color_stop_rgb(1, 0.94, 0.82, 0.64)
    ctx.rectangle(0, floor_y, w, h - floor_y)
    ctx.set_source(g)
    ctx.fill()
    rnd = random.Random(5)
    y = floor_y
    k = 0
    while y < h:
        ph = 50 + k * 8
        line(ctx, [(0, y), (w, y)], (0.76, 0.60, 0.42), 2.5)
        for x in range(rnd.randint(0, 200), w, 260):
            line(ctx, [(x, y), (x, y + ph)], (0.78, 0.62, 0.44), 2.5)
        y += ph
        k += 1
    paint(ctx, lambda c: c.rectangle(-10, floor_y - 12, w + 20, 16), "white", lw=3, shade=0.1)
    # the window
    paint(ctx, lambda c: rrect(c, 300, 10, 240, 120, 10), "white", lw=5)
    fill(ctx, lambda c: rrect(c, 312, 22, 216, 96, 6), "sky")
    fill(ctx, lambda c: circle(c, 490, 56, 16), "yellow")
    line(ctx, [(420, 22), (420, 118)], OUTLINE, 5)
    line(ctx, [(420, 22), (420, 118)], "white", 2)
    # a big soft rug under the case
    paint(ctx, lambda c: rrect(c, 110, 190, 640, 560, 60), (0.62, 0.78, 0.95), lw=5, shade=0.04)
    ctx.new_path()
    rrect(ctx, 134, 214, 592, 512, 46)
    ctx.set_source_rgb(*lighter((0.62, 0.78, 0.95), 0.4))
    ctx.set_line_width(6)
    ctx.set_dash([18, 12])
    ctx.stroke()
    ctx.set_dash([])
