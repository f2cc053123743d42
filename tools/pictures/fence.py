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


# The broken section is a picture of its own, 420 pt wide at (506, 419): it ends at x 716, left of
# the tray places (x >= 718) that answer touches even before the panel opens. The background
# carries the rest of the fence on the left, drawn on the same grid.
SECTION_LEFT, SECTION_TOP = 296, 768 - 569  # the section picture's top-left, in background pixels
PICKET_STEP, RAIL_Y = 52, (92, 212)  # within the section picture
# How each loose piece and its place in the outline belong together: a colour band and the shape
# of its top (posts) or of its ends (rails).
LOOKS = {1: ("red", "round"), 2: ("blue", "pointed"), 3: ("purple", "round"), 4: ("green", "pointed")}


# --- background ---------------------------------------------------------------------------------


def fence_bg(ctx, w, h):
    menus.sky(ctx, w, h, top=(0.50, 0.78, 0.97), bottom=(0.88, 0.96, 1.0))
    # the sun stays clear of the next button at (940, 660)
    menus.sun(ctx, 740, 92, 46)
    for cx, cy, s in [(250, 90, 1.0), (560, 56, 0.7), (420, 170, 0.5), (950, 250, 0.6)]:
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
    # the rest of the fence, on the left of the broken section
    ctx.save()
    ctx.translate(SECTION_LEFT, SECTION_TOP)
    soft_shadow(ctx, -130, 292, 140, 10, 0.16)
    for y in RAIL_Y:
        paint(ctx, lambda c, y=y: rrect(c, -250, y, 262, 28, 6), FENCE_WOOD, lw=4.5)
    for i in range(1, 5):
        draw_picket(ctx, 24 - i * PICKET_STEP, 14 if i % 2 else 24, 286, 38, FENCE_WOOD)
    ctx.restore()
    # a bush where the fence ends on the right, behind the tray
    for cx, cy, r in [(790, 470, 46), (850, 450, 56), (915, 472, 44)]:
        paint(ctx, lambda c, cx=cx, cy=cy, r=r: circle(c, cx, cy, r), "leaf", lw=5, shade=0.12)
    # a garden path and flowers along the bottom
    paint(ctx, lambda c: smooth(c, [(560, 768), (600, 640), (660, 560), (700, 520), (760, 520),
                                    (720, 560), (680, 640), (680, 768)], tension=0.6),
          (0.93, 0.85, 0.70), lw=4, shade=0.05)
    for x, c in [(60, "pink"), (130, "purple"), (210, "orange"), (860, "pink"), (930, "purple"),
                 (990, "orange"), (400, "pink"), (470, "purple")]:
        icons.flower(ctx, x, 650 + (x % 3) * 18, 1.0, c)
    # a tree at the left, in front of the fence
    paint(ctx, lambda c: rrect(c, 40, 250, 34, 220, 10), "brown", lw=5)
    for cx, cy, r in [(56, 210, 70), (10, 250, 50), (110, 250, 54), (60, 150, 50)]:
        paint(ctx, lambda c, cx=cx, cy=cy, r=r: circle(c, cx, cy, r), "leaf", lw=5, shade=0.12)


# --- fence parts --------------------------------------------------------------------------------


def post_shape(ctx, cx, cy, w, h, top="pointed"):
    """The outline of a post centred at (cx, cy): a round or a pointed top."""
    x0, y0 = cx - w / 2, cy - h / 2
    if top == "round":
        ctx.move_to(x0, y0 + h)
        ctx.line_to(x0, y0 + w / 2)
        ctx.arc(cx, y0 + w / 2, w / 2, math.pi, 2 * math.pi)
        ctx.line_to(x0 + w, y0 + h)
        ctx.close_path()
    else:
        rounded_poly(ctx, [(x0, y0 + w * 0.7), (cx, y0 + 1), (x0 + w, y0 + w * 0.7), (x0 + w, y0 + h),
                           (x0, y0 + h)], 4)


def rail_shape(ctx, cx, cy, w, h, ends="round"):
    """The outline of a rail centred at (cx, cy): round ends or pointed ends."""
    x0, y0 = cx - w / 2, cy - h / 2
    if ends == "round":
        rrect(ctx, x0, y0, w, h, h / 2)
    else:
        tip = h * 0.6
        rounded_poly(ctx, [(x0, cy), (x0 + tip, y0), (x0 + w - tip, y0), (x0 + w, cy),
                           (x0 + w - tip, y0 + h), (x0 + tip, y0 + h)], 4)


def colour_band(ctx, shape, band_rect, colour):
    """Paints a band of the piece's own colour across it, clipped to its shape."""
    ctx.save()
    ctx.new_path()
    shape(ctx)
    ctx.clip()
    fill(ctx, lambda c: c.rectangle(*band_rect), colour)
    fill(ctx, lambda c: c.rectangle(band_rect[0], band_rect[1], band_rect[2], band_rect[3] * 0.3),
         "white", 0.3)
    ctx.restore()
    ctx.new_path()
    shape(ctx)
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(4.5)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()


def draw_post(ctx, cx, cy, w, h, color=NEW_WOOD, n=None):
    """A fence post centred at (cx, cy); post n (1 or 2) wears its own top and colour band."""
    band, top = LOOKS.get(n, (None, "pointed"))
    x0, y0 = cx - w / 2, cy - h / 2
    shape = lambda c: post_shape(c, cx, cy, w, h, top)
    paint(ctx, shape, color, lw=4.5, shade=0.1)
    for k in (0.3, 0.62):
        line(ctx, [(x0 + w * k, y0 + w * 1.1), (x0 + w * k + 2, y0 + h - 12)], darker(color, 0.18), 2.5)
    if band:
        # in the middle of the post, where neither rail crosses it in the fence
        bh = min(34, h * 0.2)
        colour_band(ctx, shape, (x0 - 4, cy - bh / 2, w + 8, bh), band)
    shine(ctx, x0 + w * 0.22, cy + h * 0.12, 2.5, h * 0.14, 0.35, 0)


def draw_rail(ctx, cx, cy, w, h, color=NEW_WOOD, n=None):
    """A rail centred at (cx, cy); rail n (3 or 4) wears its own ends and colour bands."""
    band, ends = LOOKS.get(n, (None, "round"))
    x0, y0 = cx - w / 2, cy - h / 2
    shape = lambda c: rail_shape(c, cx, cy, w, h, ends)
    paint(ctx, shape, color, lw=4.5, shade=0.14)
    line(ctx, [(x0 + 30, cy + 2), (x0 + w * 0.45, cy - 2), (x0 + w - 32, cy + 1)], darker(color, 0.18),
         2.5)
    if band:
        for bx in (x0 + 18, x0 + w - 46):
            colour_band(ctx, shape, (bx, y0 - 4, 28, h + 8), band)
    for nx in (x0 + 32, x0 + w - 32):  # nails over the posts
        fill(ctx, lambda c, nx=nx: circle(c, nx, cy, 4), "grey_dark")


def draw_picket(ctx, cx, top, bottom, w, color=FENCE_WOOD, tilt=0.0):
    with Rotated(ctx, cx, bottom, tilt):
        h = bottom - top
        pts = [(-w / 2, -h + w * 0.6), (0, -h), (w / 2, -h + w * 0.6), (w / 2, 0), (-w / 2, 0)]
        paint(ctx, lambda c: rounded_poly(c, pts, 4), color, lw=4, shade=0.08)


def post(ctx, w, h, n=None):
    """Post n as it is dragged and fitted: 44 x 280."""
    draw_post(ctx, w / 2, h / 2, POST[0], h - 2, n=n)


def rail(ctx, w, h, n=None):
    """Rail n as it is dragged and fitted: 200 x 34."""
    draw_rail(ctx, w / 2, h / 2, w - 4, RAIL[1] - 2, n=n)


def tray_post(ctx, w, h, n):
    """Post n standing in the tray: a short, stout post, with the same top and band, in a box a
    finger finds (its margins are transparent)."""
    draw_post(ctx, w / 2, h / 2, w - 14, h - 6, n=n)


def tray_rail(ctx, w, h, n):
    """Rail n lying in the tray, with the same ends and bands, in a box taller than the rail."""
    draw_rail(ctx, w / 2, h / 2, w - 8, RAIL[1] + 6, n=n)


def fence(ctx, w, h, repaired):
    """The broken stretch of the garden fence, between two sound pickets: a gap in the middle with
    fallen pickets and snapped rails; repaired: the gap closed with the fresh pieces (their
    colour bands show) and new pickets."""
    gap = (112, 318)  # the broken stretch, in the picture's pixels
    soft_shadow(ctx, w / 2, h - 8, w / 2 - 10, 10, 0.16)
    for y in RAIL_Y:
        if repaired:
            paint(ctx, lambda c, y=y: rrect(c, -2, y, w - 10, 28, 6), FENCE_WOOD, lw=4.5)
        else:
            paint(ctx, lambda c, y=y: rrect(c, -2, y, gap[0] + 2, 28, 6), FENCE_WOOD, lw=4.5)
            paint(ctx, lambda c, y=y: rrect(c, gap[1], y, w - gap[1] - 8, 28, 6), FENCE_WOOD, lw=4.5)
    x = 24
    i = 0
    while x < w - 50:
        in_gap = gap[0] - 10 < x < gap[1] + 10
        if not in_gap or repaired:
            colour = NEW_WOOD if in_gap else FENCE_WOOD
            draw_picket(ctx, x, 14 if i % 2 else 24, h - 14, 38, colour)
        x += PICKET_STEP
        i += 1
    # a stout end post where this fence ends on the right
    draw_post(ctx, w - 22, h / 2 + 6, 36, h - 30, FENCE_WOOD)
    if repaired:
        # the two fresh posts and the two fresh rails, as they were fitted
        for n, px in ((1, gap[0] + 6), (2, gap[1] - 6)):
            draw_post(ctx, px, h / 2 + 4, 30, h - 36, n=n)
        for n, y in ((3, RAIL_Y[0]), (4, RAIL_Y[1])):
            draw_rail(ctx, (gap[0] + gap[1]) / 2, y + 14, gap[1] - gap[0] + 60, 32, n=n)
        for sx, sy, r in [(gap[0] + 40, 40, 12), (gap[1] - 30, 70, 9), (gap[0] + 110, 20, 8)]:
            icons.twinkles(ctx, [(sx, sy, r)])
    else:
        # snapped rail ends hanging down, pickets fallen over
        with Rotated(ctx, gap[0], RAIL_Y[0] + 14, 28):
            paint(ctx, lambda c: poly(c, [(-4, -14), (60, -14), (48, -2), (64, 14), (-4, 14)]),
                  FENCE_WOOD, lw=4.5)
        with Rotated(ctx, gap[1], RAIL_Y[1] + 14, -22):
            paint(ctx, lambda c: poly(c, [(4, -14), (-56, -14), (-44, 0), (-60, 14), (4, 14)]),
                  FENCE_WOOD, lw=4.5)
        draw_picket(ctx, gap[0] + 46, 60, h - 10, 38, FENCE_WOOD, tilt=-24)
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
    """The fence section as it will be: three painted pickets, and the places of the two posts and
    two rails, each at the exact size and place of its piece, with the piece's own top or ends
    and its colour band, so that each loose piece finds its place by its looks."""
    ox, oy = OUTLINE_CENTRE[0] - w / 2, OUTLINE_CENTRE[1] + h / 2  # design point of the top-left

    def local(p):
        return p[0] - ox, oy - p[1]

    for x in (348, 388, 428):
        lx = x - ox
        draw_picket(ctx, lx, oy - 470, oy - 236, 30)
    shadow = (0.30, 0.24, 0.34)
    for n, (fx, fy) in FITS.items():
        cx, cy = local((fx, fy))
        band, look = LOOKS[n]
        if n <= 2:
            bw, bh = POST
            shape = lambda c, cx=cx, cy=cy, bw=bw, bh=bh, look=look: post_shape(c, cx, cy, bw, bh - 2,
                                                                                look)
            bands = [(cx - bw / 2 - 4, cy - 17, bw + 8, 34)]
        else:
            bw, bh = RAIL
            shape = lambda c, cx=cx, cy=cy, bw=bw, bh=bh, look=look: rail_shape(c, cx, cy, bw - 4,
                                                                                bh - 2, look)
            x0 = cx - (bw - 4) / 2
            bands = [(bx, cy - bh / 2 - 4, 28, bh + 8) for bx in (x0 + 18, x0 + bw - 4 - 46)]
        fill(ctx, shape, shadow, 0.3)
        for rect in bands:
            ctx.save()
            ctx.new_path()
            shape(ctx)
            ctx.clip()
            fill(ctx, lambda c, rect=rect: c.rectangle(*rect), band, 0.75)
            ctx.restore()
        ctx.new_path()
        shape(ctx)
        ctx.set_source_rgba(1, 1, 1, 0.95)
        ctx.set_line_width(3)
        ctx.set_dash([9, 6])
        ctx.stroke()
        ctx.set_dash([])
