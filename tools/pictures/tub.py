"""Pictures of the bathtub (see tub.pictures); the tool panel and the spray cleaner serve the
washbasin too."""

import math
import random

import cairo

import icons
from art import (OUTLINE, Rotated, blob_points, circle, darker, ellipse, fill, lighter, line,
                 paint, poly, rrect, shine, smooth, soft_shadow, sparkle)

W, H = 1024, 768
BASIN = (105, 180, 870, 520)  # design x0, y0, x1, y1 of the tub's inside
DRAIN = (725, 235)
TILE = (0.80, 0.91, 0.96)
TILE_LINE = (0.66, 0.80, 0.88)
ENAMEL = (0.98, 0.98, 1.0)


def y(Y):
    """Design y (up) to the background's pixel row (down)."""
    return H - Y


def tiles(ctx, x0, y0, x1, y1, size, color, grout):
    ctx.rectangle(x0, y0, x1 - x0, y1 - y0)
    ctx.set_source_rgb(*color)
    ctx.fill()
    for gx in range(int(x0), int(x1) + 1, size):
        line(ctx, [(gx, y0), (gx, y1)], grout, 3)
    for gy in range(int(y0), int(y1) + 1, size):
        line(ctx, [(x0, gy), (x1, gy)], grout, 3)


def basin_path(c, inset=0.0):
    x0, y0, x1, y1 = BASIN
    rrect(c, x0 + inset, y(y1) + inset, x1 - x0 - 2 * inset, y1 - y0 - 2 * inset, 110 - inset)


# --- background ---------------------------------------------------------------------------------


def tub_bg(ctx, w, h):
    tiles(ctx, 0, 0, w, h, 64, TILE, TILE_LINE)
    # a row of darker tiles along the wall, a plain floor
    ctx.rectangle(0, y(600), w, 24)
    ctx.set_source_rgb(0.55, 0.78, 0.90)
    ctx.fill()
    tiles(ctx, 0, y(70), w, h, 80, (0.93, 0.86, 0.76), (0.82, 0.73, 0.62))
    # a shelf with a duck and two bottles, between the top buttons and the next button
    paint(ctx, lambda c: rrect(c, 430, y(628), 250, 18, 6), "wood", lw=4)
    icons.duck(ctx, 470, y(650), 1.6)
    paint(ctx, lambda c: rrect(c, 540, y(700), 34, 72, 10), "pink", lw=4)
    paint(ctx, lambda c: rrect(c, 548, y(712), 18, 14, 4), "white", lw=3)
    paint(ctx, lambda c: rrect(c, 600, y(690), 40, 62, 12), "green", lw=4)
    paint(ctx, lambda c: rrect(c, 610, y(704), 20, 16, 4), "yellow", lw=3)
    # the tub: its front under the rim, the rim, the basin
    soft_shadow(ctx, 488, y(66), 430, 12, 0.2)
    paint(ctx, lambda c: rrect(c, 80, y(160), 816, 100, 30), ENAMEL, lw=5, shade=0.12)
    for fx in (150, 826):
        paint(ctx, lambda c, fx=fx: rrect(c, fx - 22, y(72), 44, 16, 6), "grey", lw=4)
    paint(ctx, lambda c: rrect(c, 66, y(552), 844, 408, 140), ENAMEL, lw=5, shade=0.1)
    g = cairo.LinearGradient(0, y(520), 0, y(180))
    g.add_color_stop_rgb(0, 0.80, 0.86, 0.92)
    g.add_color_stop_rgb(0.35, 0.93, 0.96, 0.99)
    g.add_color_stop_rgb(1, 0.99, 0.99, 1.0)
    ctx.new_path()
    basin_path(ctx)
    ctx.set_source(g)
    ctx.fill_preserve()
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(4)
    ctx.stroke()
    shine(ctx, 170, y(300), 10, 60, 0.6, 0.15)
    shine(ctx, 840, y(300), 6, 40, 0.5, -0.1)
    # the drain
    paint(ctx, lambda c: ellipse(c, DRAIN[0], y(DRAIN[1]), 24, 14), "grey", lw=4, shade=0.2)
    for dx in (-10, 0, 10):
        line(ctx, [(DRAIN[0] + dx, y(DRAIN[1]) - 6), (DRAIN[0] + dx, y(DRAIN[1]) + 6)],
             "grey_dark", 3)
    # the tap's foot on the back rim
    soft_shadow(ctx, 300, y(536), 44, 8, 0.15)


# --- what lies in the tub -----------------------------------------------------------------------


def dust(ctx, w, h):
    rnd = random.Random(7)
    brown = (0.55, 0.44, 0.30)
    # a grey ring of grime round the basin's side
    ctx.new_path()
    rrect(ctx, 8, 8, w - 16, h - 16, 100)
    ctx.set_source_rgba(*brown, 0.55)
    ctx.set_line_width(14)
    ctx.stroke()
    for i in range(26):
        cx, cy = rnd.uniform(40, w - 40), rnd.uniform(36, h - 36)
        rx, ry = rnd.uniform(26, 60), rnd.uniform(16, 36)
        shade = darker(brown, rnd.uniform(0.0, 0.25))
        fill(ctx, lambda c, cx=cx, cy=cy, rx=rx, ry=ry, i=i: smooth(
            c, blob_points(cx, cy, rx, ry, i), tension=0.9), shade, rnd.uniform(0.55, 0.8))
    for _ in range(70):
        fill(ctx, lambda c: circle(c, rnd.uniform(20, w - 20), rnd.uniform(20, h - 20),
                                   rnd.uniform(2, 5)), darker(brown, 0.35), 0.8)
    # a few hairs
    for _ in range(6):
        x0, y0 = rnd.uniform(60, w - 60), rnd.uniform(40, h - 40)
        ctx.new_path()
        ctx.move_to(x0, y0)
        ctx.curve_to(x0 + 20, y0 - 20, x0 + 30, y0 + 20, x0 + 50, y0 + 4)
        ctx.set_source_rgba(0.25, 0.18, 0.12, 0.8)
        ctx.set_line_width(2)
        ctx.stroke()


def liquid(ctx, w, h):
    green = (0.52, 0.86, 0.78)
    ctx.new_path()
    rrect(ctx, 4, 4, w - 8, h - 8, 104)
    ctx.set_source_rgba(*green, 0.55)
    ctx.fill_preserve()
    ctx.set_source_rgba(*darker(green, 0.3), 0.7)
    ctx.set_line_width(4)
    ctx.stroke()
    rnd = random.Random(3)
    for _ in range(40):
        cx, cy, r = rnd.uniform(40, w - 40), rnd.uniform(30, h - 30), rnd.uniform(5, 14)
        paint(ctx, lambda c, cx=cx, cy=cy, r=r: circle(c, cx, cy, r), lighter(green, 0.6), lw=2,
              outline=darker(green, 0.3), shade=0, alpha=0.8)
        shine(ctx, cx - r * 0.35, cy - r * 0.35, r * 0.3, r * 0.18, 0.9)
    for k in range(4):
        yy = 50 + k * 70
        line(ctx, [(60, yy), (w * 0.4, yy - 8), (w - 80, yy + 4)], "white", 5, 0.35)


def foam(ctx, w, h):
    blobs = [(50, 52, 24), (30, 48, 18), (72, 50, 19), (40, 32, 17), (62, 30, 18), (50, 22, 12),
             (84, 62, 12), (18, 62, 11)]
    for cx, cy, r in blobs:
        fill(ctx, lambda c, cx=cx, cy=cy, r=r: circle(c, cx, cy + 3, r), (0.55, 0.70, 0.80), 0.35)
    for cx, cy, r in blobs:
        paint(ctx, lambda c, cx=cx, cy=cy, r=r: circle(c, cx, cy, r), "white", lw=2.5,
              outline=(0.62, 0.74, 0.84), shade=0.1)
    for cx, cy, r in blobs[:5]:
        shine(ctx, cx - r * 0.35, cy - r * 0.4, r * 0.28, r * 0.16, 0.9)
    for cx, cy, r in [(88, 30, 7), (12, 30, 6), (90, 14, 4)]:
        icons.bubbles(ctx, [(cx, cy, r)], 1.0)


def water(ctx, w, h):
    blue = (0.45, 0.72, 0.95)
    ctx.new_path()
    rrect(ctx, 3, 3, w - 6, h - 6, 110)
    g = cairo.LinearGradient(0, 0, 0, h)
    g.add_color_stop_rgba(0, *lighter(blue, 0.3), 0.7)
    g.add_color_stop_rgba(1, *darker(blue, 0.1), 0.75)
    ctx.set_source(g)
    ctx.fill_preserve()
    ctx.set_source_rgba(*darker(blue, 0.35), 0.8)
    ctx.set_line_width(4)
    ctx.stroke()
    for k in range(5):
        yy = 40 + k * 58
        x0 = 60 + (k % 2) * 40
        pts = [(x0 + i * 40, yy + (6 if i % 2 else -6)) for i in range(int((w - 2 * x0) / 40))]
        ctx.new_path()
        smooth(ctx, pts, closed=False)
        ctx.set_source_rgba(1, 1, 1, 0.5)
        ctx.set_line_width(5)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.stroke()
    shine(ctx, 110, 70, 40, 10, 0.5, -0.1)
    icons.bubbles(ctx, [(200, 60, 10), (226, 48, 6), (560, 250, 9), (600, 240, 6)], 1.0)


def tap(ctx, w, h):
    chrome = (0.80, 0.84, 0.90)
    # the foot on the rim (design y 534, this picture's row 34) and the spout curving over the
    # basin
    paint(ctx, lambda c: rrect(c, 30, 34, 58, 22, 8), chrome, lw=4, shade=0.25)
    ctx.new_path()
    ctx.move_to(50, 38)
    ctx.curve_to(50, 8, 114, 8, 112, 62)
    ctx.line_to(112, 88)
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(24)
    ctx.set_line_cap(cairo.LINE_CAP_BUTT)
    ctx.stroke_preserve()
    ctx.set_source_rgb(*chrome)
    ctx.set_line_width(15)
    ctx.stroke()
    shine(ctx, 72, 18, 12, 4, 0.8, 0.2)
    paint(ctx, lambda c: rrect(c, 99, 84, 26, 14, 5), chrome, lw=4, shade=0.2)
    # a drop ready to fall
    paint(ctx, lambda c: smooth(c, [(112, 102), (118, 110), (112, 116), (106, 110)], tension=0.8),
          "blue", lw=2.5)
    # the round handle with a red cap
    paint(ctx, lambda c: rrect(c, 12, 46, 40, 12, 5), chrome, lw=3.5)
    paint(ctx, lambda c: circle(c, 26, 34, 22), chrome, lw=4, shade=0.25)
    for a in range(0, 360, 60):
        x = 26 + math.cos(math.radians(a)) * 16
        yy = 34 + math.sin(math.radians(a)) * 16
        line(ctx, [(26, 34), (x, yy)], darker(chrome, 0.3), 3)
    paint(ctx, lambda c: circle(c, 26, 34, 9), "red", lw=3)
    shine(ctx, 20, 26, 5, 3, 0.8)


# --- the tool panel and the tools ---------------------------------------------------------------


def panel(ctx, w, h):
    fill(ctx, lambda c: rrect(c, 8, 10, w - 12, h - 14, 26), OUTLINE, 0.3)
    paint(ctx, lambda c: rrect(c, 4, 4, w - 12, h - 12, 26), "blue", lw=5, shade=0.2)
    paint(ctx, lambda c: rrect(c, 16, 16, w - 36, h - 36, 18), "blue_light", lw=3.5, shade=0.05)
    for x, yy in [(14, 14), (w - 22, 14), (14, h - 22), (w - 22, h - 22)]:
        paint(ctx, lambda c, x=x, yy=yy: circle(c, x, yy, 4), "grey", lw=2)


def spray_bottle(ctx, cx, cy, s):
    """A trigger spray bottle; (cx, cy) is the picture's centre, the nozzle 27 left and 67 above
    it (times s)."""
    def p(x, yy):
        return cx + x * s, cy + yy * s

    body = (0.45, 0.74, 0.96)
    # bottle
    paint(ctx, lambda c: rrect(c, *p(-36, -22), 82 * s, 102 * s, 18 * s), body, lw=4.5, shade=0.2)
    paint(ctx, lambda c: rrect(c, *p(-22, 2), 54 * s, 50 * s, 10 * s), "white", lw=3.5, shade=0)
    icons.bubbles(ctx, [(*p(-6, 22), 10), (*p(12, 30), 7), (*p(8, 12), 5)], s)
    shine(ctx, *p(-26, 10), 4 * s, 20 * s, 0.6, 0)
    # neck and trigger head
    paint(ctx, lambda c: rrect(c, *p(-10, -40), 30 * s, 20 * s, 5 * s), "grey", lw=4)
    paint(ctx, lambda c: poly(c, [p(-30, -76), p(30, -76), p(34, -58), p(20, -40), p(-14, -40),
                                  p(-20, -58)]), "orange", lw=4.5)
    paint(ctx, lambda c: rrect(c, *p(-44, -73), 20 * s, 12 * s, 4 * s), "orange", lw=4)
    # the trigger
    paint(ctx, lambda c: smooth(c, [p(-14, -46), p(-24, -30), p(-22, -14), p(-12, -26),
                                    p(-6, -44)], tension=0.7), "orange", lw=4)
    shine(ctx, *p(0, -68), 10 * s, 3 * s, 0.6, 0)


def spray_cleaner(ctx, w, h):
    spray_bottle(ctx, w / 2 + 2, h / 2, 1.0)


def brush(ctx, hx, hy, gx, gy, s):
    """A scrubbing brush: the bristles round (hx, hy), the handle reaching to (gx, gy)."""
    angle = math.degrees(math.atan2(gy - hy, gx - hx))
    length = math.hypot(gx - hx, gy - hy)
    with Rotated(ctx, hx, hy, angle):
        paint(ctx, lambda c: rrect(c, 20 * s, -11 * s, length - 20 * s, 22 * s, 11 * s), "wood",
              lw=4.5, shade=0.2)
        fill(ctx, lambda c: circle(c, length - 12 * s, 0, 5 * s), "wood_dark")
        # bristles all round the wooden back
        for k in range(18):
            a = math.radians(k * 20)
            x, yy = math.cos(a) * 40 * s, math.sin(a) * 30 * s
            paint(ctx, lambda c, x=x, yy=yy: circle(c, x, yy, 10 * s), "yellow", lw=3, shade=0)
        paint(ctx, lambda c: ellipse(c, 0, 0, 40 * s, 30 * s), "yellow", lw=0, shade=0)
        paint(ctx, lambda c: ellipse(c, 0, 0, 32 * s, 22 * s), "wood", lw=4, shade=0.2)
        shine(ctx, -10 * s, -8 * s, 12 * s, 4 * s, 0.6, 0)


def brush_icon(ctx, w, h):
    brush(ctx, 54, 54, 122, 122, 1.0)


def brush_use(ctx, w, h):
    # the finger at the centre holds the handle; the bristles are 58 left and 63 up
    brush(ctx, w / 2 - 58, h / 2 - 63, w - 14, h - 14, 1.0)
