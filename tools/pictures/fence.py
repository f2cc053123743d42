"""Pictures of the fence repair (see fence.pictures)."""

import math
import random

import cairo

import icons
import menus
from art import (OUTLINE, Rotated, circle, darker, ellipse, fill, lighter, line, paint, poly,
                 rounded_poly, rrect, shine, smooth, soft_shadow)
from shared import card

FENCE_WOOD = (0.96, 0.88, 0.74)  # the painted fence
NEW_WOOD = (0.90, 0.70, 0.46)  # the loose pieces: fresh, unpainted wood

# where the pieces fit, in design points (the outline is drawn from these)
OUTLINE_CENTRE = (389, 362)
FITS = {1: (308, 365), 2: (469, 365), 3: (387, 432), 4: (386, 252)}
POST = (44, 280)
RAIL = (200, 34)


# --- background ---------------------------------------------------------------------------------


def fence_bg(ctx, w, h):
    menus.sky(ctx, w, h, top=(0.50, 0.78, 0.97), bottom=(0.88, 0.96, 1.0))
    menus.sun(ctx, 900, 96, 46)
    for cx, cy, s in [(250, 90, 1.0), (600, 60, 0.7), (420, 170, 0.5)]:
        menus.cloud(ctx, cx, cy, s)
    menus.hills(ctx, w, h, 330, [(0.66, 0.86, 0.58)])
    # the lawn
    g = cairo.LinearGradient(0, 400, 0, h)
    g.add_color_stop_rgb(0, 0.55, 0.80, 0.45)
    g.add_color_stop_rgb(1, 0.45, 0.72, 0.38)
    ctx.rectangle(0, 420, w, h - 420)
    ctx.set_source(g)
    ctx.fill()
    curve_pts = [(0, 430), (256, 414), (512, 426), (768, 412), (1024, 428)]
    ctx.new_path()
    smooth(ctx, curve_pts + [(1024, 450), (0, 450)], tension=0.5)
    ctx.set_source_rgb(0.55, 0.80, 0.45)
    ctx.fill()
    rnd = random.Random(4)
    for _ in range(70):
        x, y = rnd.uniform(0, w), rnd.uniform(470, h)
        line(ctx, [(x, y), (x - 4, y - 12)], (0.36, 0.62, 0.30), 3, 0.8)
        line(ctx, [(x + 5, y), (x + 8, y - 10)], (0.36, 0.62, 0.30), 3, 0.8)
    # a garden path and flowers along the bottom
    paint(ctx, lambda c: smooth(c, [(560, 768), (600, 640), (660, 560), (700, 520), (760, 520),
                                    (720, 560), (680, 640), (680, 768)], tension=0.6),
          (0.93, 0.85, 0.70), lw=4, shade=0.05)
    for x, c in [(60, "pink"), (130, "purple"), (210, "orange"), (860, "pink"), (930, "purple"),
                 (990, "orange"), (400, "pink"), (470, "purple")]:
        icons.flower(ctx, x, 650 + (x % 3) * 18, 1.0, c)
    # a tree at the left
    paint(ctx, lambda c: rrect(c, 40, 250, 34, 220, 10), "brown", lw=5)
    for cx, cy, r in [(56, 210, 70), (10, 250, 50), (110, 250, 54), (60, 150, 50)]:
        paint(ctx, lambda c, cx=cx, cy=cy, r=r: circle(c, cx, cy, r), "leaf", lw=5, shade=0.12)


# --- fence parts --------------------------------------------------------------------------------


def draw_post(ctx, cx, cy, w, h, color=NEW_WOOD):
    """A fence post centred at (cx, cy): square body with a pointed cap."""
    x0, y0 = cx - w / 2, cy - h / 2
    pts = [(x0, y0 + w * 0.55), (cx, y0 + 2), (x0 + w, y0 + w * 0.55), (x0 + w, y0 + h), (x0, y0 + h)]
    paint(ctx, lambda c: rounded_poly(c, pts, 5), color, lw=4.5, shade=0.1)
    for k in (0.3, 0.62):
        line(ctx, [(x0 + w * k, y0 + w * 0.9), (x0 + w * k + 2, y0 + h - 12)], darker(color, 0.18), 2.5)
    shine(ctx, x0 + w * 0.22, cy - h * 0.15, 2.5, h * 0.18, 0.35, 0)


def draw_rail(ctx, cx, cy, w, h, color=NEW_WOOD):
    x0, y0 = cx - w / 2, cy - h / 2
    paint(ctx, lambda c: rrect(c, x0, y0, w, h, 6), color, lw=4.5, shade=0.14)
    line(ctx, [(x0 + 16, cy + 2), (x0 + w * 0.45, cy - 2), (x0 + w - 20, cy + 1)], darker(color, 0.18),
         2.5)
    for nx in (x0 + 20, x0 + w - 20):  # nails over the posts
        fill(ctx, lambda c, nx=nx: circle(c, nx, cy, 4), "grey_dark")


def draw_picket(ctx, cx, top, bottom, w, color=FENCE_WOOD, tilt=0.0):
    with Rotated(ctx, cx, bottom, tilt):
        h = bottom - top
        pts = [(-w / 2, -h + w * 0.6), (0, -h), (w / 2, -h + w * 0.6), (w / 2, 0), (-w / 2, 0)]
        paint(ctx, lambda c: rounded_poly(c, pts, 4), color, lw=4, shade=0.08)


def post(ctx, w, h, box_w=None):
    draw_post(ctx, w / 2, h / 2, POST[0], h - 2)


def rail(ctx, w, h, box_h=None):
    draw_rail(ctx, w / 2, h / 2, w - 4, RAIL[1] - 2)


def fence(ctx, w, h, repaired):
    """The garden fence: pickets on two rails. Broken: a gap in the middle with fallen pickets and
    a snapped rail; repaired: the gap closed with fresh wood."""
    rail_y = (92, 212)
    gap = (372, 556)  # the broken stretch, in the picture's pixels
    soft_shadow(ctx, w / 2, h - 8, w / 2 - 10, 10, 0.16)
    for y in rail_y:
        if repaired:
            paint(ctx, lambda c, y=y: rrect(c, 6, y, w - 12, 28, 6), FENCE_WOOD, lw=4.5)
        else:
            paint(ctx, lambda c, y=y: rrect(c, 6, y, gap[0] - 6, 28, 6), FENCE_WOOD, lw=4.5)
            paint(ctx, lambda c, y=y: rrect(c, gap[1], y, w - gap[1] - 6, 28, 6), FENCE_WOOD, lw=4.5)
    x = 24
    i = 0
    while x < w - 20:
        in_gap = gap[0] - 10 < x < gap[1] + 10
        if not in_gap or repaired:
            colour = NEW_WOOD if in_gap else FENCE_WOOD
            draw_picket(ctx, x, 14 if i % 2 else 24, h - 14, 38, colour)
        x += 52
        i += 1
    if repaired:
        for y in rail_y:
            paint(ctx, lambda c, y=y: rrect(c, gap[0] - 26, y - 2, gap[1] - gap[0] + 52, 32, 6), NEW_WOOD,
                  lw=4.5)
            for nx in (gap[0] - 12, gap[1] + 12):
                fill(ctx, lambda c, nx=nx, y=y: circle(c, nx, y + 14, 4), "grey_dark")
        for sx, sy, r in [(gap[0] + 20, 40, 12), (gap[1] - 10, 70, 9), (gap[0] + 90, 20, 8)]:
            icons.twinkles(ctx, [(sx, sy, r)])
    else:
        # snapped rail ends hanging down, pickets fallen over
        with Rotated(ctx, gap[0], rail_y[0] + 14, 28):
            paint(ctx, lambda c: poly(c, [(-4, -14), (70, -14), (58, -2), (74, 14), (-4, 14)]),
                  FENCE_WOOD, lw=4.5)
        with Rotated(ctx, gap[1], rail_y[1] + 14, -22):
            paint(ctx, lambda c: poly(c, [(4, -14), (-60, -14), (-48, 0), (-66, 14), (4, 14)]),
                  FENCE_WOOD, lw=4.5)
        draw_picket(ctx, gap[0] + 50, 60, h - 10, 38, FENCE_WOOD, tilt=-24)
        draw_picket(ctx, gap[1] - 30, 90, h - 12, 38, FENCE_WOOD, tilt=30)
        # a broken picket lying in the grass
        with Rotated(ctx, (gap[0] + gap[1]) / 2, h - 26, 82):
            paint(ctx, lambda c: poly(c, [(-16, -60), (0, -74), (16, -60), (16, 40), (6, 30), (-4, 44),
                                          (-16, 36)]), FENCE_WOOD, lw=4.5)


# --- the repair panel ---------------------------------------------------------------------------


def panel(ctx, w, h):
    card(ctx, w, h, frame="green", inner="cream")
    # the tray on the right, where the loose pieces lie (design x 610-896)
    paint(ctx, lambda c: rrect(c, 556, 34, 278, h - 72, 18), (0.86, 0.93, 0.80), lw=4, shade=0.05)
    for y in range(70, int(h) - 60, 64):
        line(ctx, [(574, y), (816, y)], (0.74, 0.84, 0.68), 3)
    # a toolbox with a hammer and nails on the left
    paint(ctx, lambda c: rrect(c, 44, 250, 150, 92, 10), "red", lw=5)
    paint(ctx, lambda c: rrect(c, 44, 250, 150, 26, 8), "red_dark", lw=4)
    paint(ctx, lambda c: rrect(c, 92, 228, 54, 26, 10), None, lw=7)
    paint(ctx, lambda c: rrect(c, 108, 282, 22, 12, 4), "grey", lw=3)
    with Rotated(ctx, 118, 150, -30):
        paint(ctx, lambda c: rrect(c, -7, -20, 14, 110, 6), "wood", lw=4.5)
        paint(ctx, lambda c: rrect(c, -34, -40, 68, 26, 6), "grey", lw=4.5)
        shine(ctx, -18, -32, 8, 3, 0.6, 0)
    for i, (nx, ny) in enumerate([(60, 376), (84, 384), (150, 378), (176, 388)]):
        with Rotated(ctx, nx, ny, [-70, 80, -100, 60][i]):
            line(ctx, [(-14, 0), (12, 0)], OUTLINE, 6)
            line(ctx, [(-14, 0), (12, 0)], "grey", 3)
            line(ctx, [(-15, -5), (-15, 5)], OUTLINE, 5)


def outline(ctx, w, h):
    """The fence section as it will be: three painted pickets, and the shapes of the two posts and
    two rails that the child fits, at their exact places."""
    ox, oy = OUTLINE_CENTRE[0] - w / 2, OUTLINE_CENTRE[1] + h / 2  # design point of the top-left

    def local(p):
        return p[0] - ox, oy - p[1]

    for x in (348, 388, 428):
        lx = x - ox
        draw_picket(ctx, lx, oy - 470, oy - 236, 30)
    shadow = (0.30, 0.24, 0.34)
    for n, (fx, fy) in FITS.items():
        cx, cy = local((fx, fy))
        if n <= 2:
            bw, bh = POST
            shape = lambda c, cx=cx, cy=cy, bw=bw, bh=bh: rounded_poly(
                c, [(cx - bw / 2, cy - bh / 2 + bw * 0.55), (cx, cy - bh / 2 + 2),
                    (cx + bw / 2, cy - bh / 2 + bw * 0.55), (cx + bw / 2, cy + bh / 2),
                    (cx - bw / 2, cy + bh / 2)], 5)
        else:
            bw, bh = RAIL
            shape = lambda c, cx=cx, cy=cy, bw=bw, bh=bh: rrect(c, cx - bw / 2 + 1, cy - bh / 2 + 1,
                                                                bw - 2, bh - 2, 6)
        fill(ctx, shape, shadow, 0.35)
        ctx.new_path()
        shape(ctx)
        ctx.set_source_rgba(1, 1, 1, 0.9)
        ctx.set_line_width(3)
        ctx.set_dash([9, 6])
        ctx.stroke()
        ctx.set_dash([])
