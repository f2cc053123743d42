"""Pictures of the washbasin (see washbasin.pictures)."""

import math
import random

import cairo

import icons
from art import (OUTLINE, Rotated, blob_points, circle, darker, ellipse, fill, lighter, line,
                 paint, poly, rrect, shine, smooth, soft_shadow)
from tub import foam as tub_foam
from tub import tiles

W, H = 1024, 768
WALL = (0.85, 0.94, 0.86)
WALL_LINE = (0.70, 0.84, 0.72)
CERAMIC = (0.98, 0.98, 1.0)
PIPE = (0.84, 0.86, 0.90)
PIPE_X = 463  # the drain pipe under the basin
BANDS = {1: "red", 2: "blue", 3: "yellow", 4: "green"}

# Each piece's centre line (design points), its box (centre, size) and where it fits.
PIPE_W = 56
PIECES = {
    1: {"line": [(394, 438), (394, 340)], "centre": (394, 389), "size": (56, 98)},
    2: {"line": [(545, 352), (545, 488)], "centre": (545, 420), "size": (56, 136)},
    3: {"line": [(394, 340), (394, 268), (516, 268)], "centre": (441, 290), "size": (150, 100)},
    4: {"line": [(493, 268), (545, 268), (545, 352)], "centre": (543, 296), "size": (100, 112)},
}
OUTLINE_CENTRE, OUTLINE_SIZE = (463, 337), (300, 340)


def y(Y):
    return H - Y


def to_local(points, centre, size):
    """Design points to the pixels of a picture of `size` centred at design `centre`."""
    x0, top = centre[0] - size[0] / 2, centre[1] + size[1] / 2
    return [(X - x0, top - Y) for X, Y in points]


# --- pipes --------------------------------------------------------------------------------------


def pipe_path(ctx, pts, radius):
    """A centre line with rounded corners."""
    ctx.new_path()
    ctx.move_to(*pts[0])
    for i in range(1, len(pts) - 1):
        p0, p1, p2 = pts[i - 1], pts[i], pts[i + 1]
        d1 = (p1[0] - p0[0], p1[1] - p0[1])
        d2 = (p2[0] - p1[0], p2[1] - p1[1])
        l1, l2 = math.hypot(*d1), math.hypot(*d2)
        r = min(radius, l1 / 2, l2 / 2)
        a = (p1[0] - d1[0] / l1 * r, p1[1] - d1[1] / l1 * r)
        b = (p1[0] + d2[0] / l2 * r, p1[1] + d2[1] / l2 * r)
        ctx.line_to(*a)
        ctx.curve_to(p1[0], p1[1], p1[0], p1[1], *b)
    ctx.line_to(*pts[-1])


def draw_pipe(ctx, pts, width, body=PIPE, band=None):
    """A grey pipe along the points (butt ends), with a coloured collar at each end."""
    for w, colour in [(width, OUTLINE), (width - 9, body)]:
        pipe_path(ctx, pts, width * 0.6)
        ctx.set_source_rgb(*colour)
        ctx.set_line_width(w)
        ctx.set_line_cap(cairo.LINE_CAP_BUTT)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.stroke()
    # a highlight along the pipe
    off = [(x - width * 0.18, yy - width * 0.18) for x, yy in pts]
    pipe_path(ctx, off, width * 0.6)
    ctx.set_source_rgba(1, 1, 1, 0.6)
    ctx.set_line_width(width * 0.14)
    ctx.stroke()
    if band:
        for end, nxt in [(pts[0], pts[1]), (pts[-1], pts[-2])]:
            dx, dy = nxt[0] - end[0], nxt[1] - end[1]
            length = math.hypot(dx, dy)
            ux, uy = dx / length, dy / length
            cx, cy = end[0] + ux * 9, end[1] + uy * 9
            angle = math.degrees(math.atan2(uy, ux))
            with Rotated(ctx, cx, cy, angle):
                paint(ctx, lambda c: rrect(c, -8, -width / 2 - 3, 16, width + 6, 5), band,
                      lw=4, shade=0.2)


def pipe_use(ctx, w, h, n):
    p = PIECES[n]
    draw_pipe(ctx, to_local(p["line"], p["centre"], p["size"]), PIPE_W, band=BANDS[n])


# The pieces lying on the repair popup's tray: their places (kPipePanelPlaces) and the tray of the
# fence's "Popup.png" shown at (465, 346) (design left, bottom, right, top, inside its edge).
TRAY_PLACES = {1: (713, 518), 2: (713, 414), 3: (711, 316), 4: (710, 179)}
TRAY = (598, 164, 872, 532)
TRAY_SCALE = 0.5  # every piece at the same scale, so that the short pipe looks shorter than the long


def pipe_panel(ctx, w, h, n):
    """Piece n lying on the tray: drawn as it fits, at TRAY_SCALE, inside the part of its box that
    lies on the tray (the top piece's box reaches over the tray's top edge, the bottom piece's
    under its bottom edge)."""
    p = PIECES[n]
    pts = to_local(p["line"], p["centre"], p["size"])
    rec = cairo.RecordingSurface(cairo.CONTENT_COLOR_ALPHA, None)
    draw_pipe(cairo.Context(rec), pts, PIPE_W, band=BANDS[n])
    ex, ey, ew, eh = rec.ink_extents()
    k = TRAY_SCALE
    # the part of the box on the tray, in the picture's pixels (y down)
    X, Y = TRAY_PLACES[n]
    top = max(0.0, (Y + h / 2) - TRAY[3] + 4)
    bottom = min(float(h), (Y + h / 2) - TRAY[1] - 4)
    cx, cy = w / 2, (top + bottom) / 2
    ctx.save()
    ctx.translate(cx - (ex + ew / 2) * k, cy - (ey + eh / 2) * k)
    ctx.scale(k, k)
    draw_pipe(ctx, pts, PIPE_W, band=BANDS[n])
    ctx.restore()


def outline(ctx, w, h):
    """Where the pieces go: the basin's drain at the top left, the wall's pipe at the top right,
    and each piece's place in its colour, dashed."""
    def local(pts):
        return to_local(pts, OUTLINE_CENTRE, OUTLINE_SIZE)

    # the drain under the basin, above piece 1
    (dx, dy), = local([(394, 452)])
    paint(ctx, lambda c: smooth(c, [(dx - 56, dy - 20), (dx + 56, dy - 20), (dx + 36, dy + 6),
                                    (dx - 36, dy + 6)], tension=0.4), CERAMIC, lw=4)
    paint(ctx, lambda c: rrect(c, dx - 22, dy + 2, 44, 14, 4), "grey", lw=3.5)
    # the pipe into the wall, above piece 2
    (wx, wy), = local([(545, 496)])
    paint(ctx, lambda c: rrect(c, wx - 40, wy - 10, 80, 20, 6), "grey", lw=4)
    for n, p in PIECES.items():
        pts = local(p["line"])
        colour = lighter(BANDS[n], 0.35)
        pipe_path(ctx, pts, PIPE_W * 0.6)
        ctx.set_source_rgba(*OUTLINE, 0.35)
        ctx.set_line_width(PIPE_W)
        ctx.set_line_cap(cairo.LINE_CAP_BUTT)
        ctx.stroke()
        pipe_path(ctx, pts, PIPE_W * 0.6)
        ctx.set_source_rgba(*colour, 0.75)
        ctx.set_line_width(PIPE_W - 12)
        ctx.stroke()
        pipe_path(ctx, pts, PIPE_W * 0.6)
        ctx.set_source_rgba(1, 1, 1, 0.95)
        ctx.set_line_width(3)
        ctx.set_dash([9, 6])
        ctx.stroke()
        ctx.set_dash([])


def pipe_crack(ctx, w, h):
    """The drain pipe's segment, cracked, dripping onto a small puddle."""
    cx = w / 2
    fill(ctx, lambda c: ellipse(c, cx + 8, h - 12, 52, 9), "blue", 0.55)
    draw_pipe(ctx, [(cx, 0), (cx, h - 26)], 44)
    # the crack: a dark zigzag with a gap
    pts = [(cx - 20, 48), (cx - 8, 56), (cx - 12, 64), (cx + 2, 70), (cx - 2, 78), (cx + 18, 84)]
    line(ctx, pts, OUTLINE, 6)
    line(ctx, pts, (0.35, 0.30, 0.35), 3)
    # water squirting out and dripping
    for sx, sy, r in [(cx + 30, 66, 6), (cx + 42, 80, 5), (cx + 34, 98, 4), (cx - 30, 74, 5)]:
        paint(ctx, lambda c, sx=sx, sy=sy, r=r: smooth(c, [(sx, sy - r * 1.8), (sx + r, sy),
                                                           (sx, sy + r), (sx - r, sy)],
                                                       tension=0.8), "blue", lw=2.5)
    line(ctx, [(cx + 22, 70), (cx + 40, 62)], "blue", 4, 0.9)


# --- the background -----------------------------------------------------------------------------


def basin_bg(ctx, w, h):
    tiles(ctx, 0, 0, w, h, 64, WALL, WALL_LINE)
    tiles(ctx, 0, y(60), w, h, 80, (0.93, 0.86, 0.76), (0.82, 0.73, 0.62))
    # a mirror above the basin
    paint(ctx, lambda c: rrect(c, 392, y(742), 232, 190, 40), "wood", lw=5)
    g = cairo.LinearGradient(0, y(730), 0, y(564))
    g.add_color_stop_rgb(0, 0.78, 0.90, 0.98)
    g.add_color_stop_rgb(1, 0.90, 0.96, 1.0)
    ctx.new_path()
    rrect(ctx, 406, y(728), 204, 162, 30)
    ctx.set_source(g)
    ctx.fill()
    line(ctx, [(430, y(690)), (470, y(720))], "white", 8, 0.7)
    line(ctx, [(440, y(660)), (500, y(716))], "white", 5, 0.5)
    # a towel on a ring at the left, a cup with a toothbrush at the right
    paint(ctx, lambda c: circle(c, 140, y(520), 22), None, lw=7)
    paint(ctx, lambda c: rrect(c, 100, y(512), 80, 150, 16), "pink", lw=5)
    line(ctx, [(104, y(400)), (176, y(400))], "white", 6, 0.7)
    # the drain pipe from under the bowl down into the floor
    draw_pipe(ctx, [(PIPE_X, y(210)), (PIPE_X, y(40))], 44)
    soft_shadow(ctx, 503, y(56), 60, 8, 0.15)


def basin_view(ctx, w, h):
    def L(X, Y):
        return X - 173, 528 - Y

    # the bowl under the rim
    paint(ctx, lambda c: smooth(c, [L(205, 470), L(801, 470), L(760, 300), L(660, 170),
                                    L(503, 148), L(346, 170), L(246, 300)], tension=0.55),
          CERAMIC, lw=5, shade=0.15)
    # the rim
    paint(ctx, lambda c: rrect(c, *L(183, 528), 640, 76, 30), CERAMIC, lw=5, shade=0.08)
    # the hollow
    x0, y0 = L(235, 450)
    g = cairo.LinearGradient(0, y0, 0, y0 + 170)
    g.add_color_stop_rgb(0, 0.78, 0.84, 0.90)
    g.add_color_stop_rgb(1, 0.95, 0.97, 1.0)
    ctx.new_path()
    ellipse(ctx, x0 + 268, y0 + 85, 268, 85)
    ctx.set_source(g)
    ctx.fill_preserve()
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(4)
    ctx.stroke()
    dx, dy = L(478, 300)
    paint(ctx, lambda c: ellipse(c, dx, dy, 18, 8), "grey", lw=3.5)
    # the tap on the rim
    chrome = (0.80, 0.84, 0.90)
    bx, by = L(503, 520)
    paint(ctx, lambda c: rrect(c, bx - 26, by - 2, 52, 22, 8), chrome, lw=4, shade=0.25)
    ctx.new_path()
    ctx.move_to(bx, by + 4)
    ctx.curve_to(bx, by - 30, bx + 10, by - 36, bx + 10, by + 30)
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(20)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.stroke_preserve()
    ctx.set_source_rgb(*chrome)
    ctx.set_line_width(12)
    ctx.stroke()
    for hx, c in [(bx - 54, "red"), (bx + 54, "blue")]:
        paint(ctx, lambda cc, hx=hx: circle(cc, hx, by + 8, 14), chrome, lw=4, shade=0.2)
        paint(ctx, lambda cc, hx=hx, c=c: circle(cc, hx, by + 8, 6), c, lw=2.5)
    shine(ctx, *L(230, 500), 60, 6, 0.6, 0)


def basin_dust(ctx, w, h):
    """Grime on the rim (the band at the top) and in the hollow (the oval below it), nowhere
    else: the picture at (525, 405) spans x 245-805, y 275-535."""
    rnd = random.Random(11)
    brown = (0.56, 0.46, 0.32)
    hollow = (258, 170, 240, 72)  # centre and radii of the hollow, in this picture's pixels

    def somewhere():
        if rnd.random() < 0.35:  # on the rim
            return rnd.uniform(20, 540), rnd.uniform(18, 66)
        a, r = rnd.uniform(0, 2 * math.pi), math.sqrt(rnd.uniform(0, 1)) * 0.85
        return hollow[0] + math.cos(a) * r * hollow[2], hollow[1] + math.sin(a) * r * hollow[3]

    for i in range(24):
        cx, cy = somewhere()
        rx, ry = rnd.uniform(18, 40), rnd.uniform(10, 22)
        fill(ctx, lambda c, cx=cx, cy=cy, rx=rx, ry=ry, i=i: smooth(
            c, blob_points(cx, cy, rx, ry, i + 40), tension=0.9), darker(brown, rnd.uniform(0, 0.2)),
            rnd.uniform(0.55, 0.8))
    # toothpaste splashes
    for _ in range(6):
        cx, cy = somewhere()
        paint(ctx, lambda c, cx=cx, cy=cy: smooth(c, blob_points(cx, cy, 14, 8, int(cx)),
                                                  tension=0.9), (0.62, 0.86, 0.95), lw=2.5,
              outline=(0.40, 0.62, 0.78), shade=0)
    for _ in range(50):
        cx, cy = somewhere()
        fill(ctx, lambda c, cx=cx, cy=cy: circle(c, cx, cy, rnd.uniform(2, 4.5)),
             darker(brown, 0.35), 0.8)
    for _ in range(4):
        x0, y0 = somewhere()
        ctx.new_path()
        ctx.move_to(x0, y0)
        ctx.curve_to(x0 + 14, y0 - 16, x0 + 26, y0 + 16, x0 + 40, y0 + 2)
        ctx.set_source_rgba(0.25, 0.18, 0.12, 0.8)
        ctx.set_line_width(2)
        ctx.stroke()


def cleaner_area(ctx, w, h, seed):
    green = (0.52, 0.86, 0.78)
    ctx.new_path()
    ellipse(ctx, w / 2, h / 2, w / 2 - 4, h / 2 - 4)
    ctx.set_source_rgba(*green, 0.6)
    ctx.fill_preserve()
    ctx.set_source_rgba(*darker(green, 0.3), 0.7)
    ctx.set_line_width(3)
    ctx.stroke()
    rnd = random.Random(seed)
    for _ in range(int(w * h / 2500)):
        a, r = rnd.uniform(0, 2 * math.pi), rnd.uniform(0, 0.8)
        cx, cy = w / 2 + math.cos(a) * r * (w / 2 - 14), h / 2 + math.sin(a) * r * (h / 2 - 10)
        rr = rnd.uniform(4, 10)
        paint(ctx, lambda c, cx=cx, cy=cy, rr=rr: circle(c, cx, cy, rr), lighter(green, 0.6), lw=2,
              outline=darker(green, 0.3), shade=0, alpha=0.8)


def liquid_top(ctx, w, h):
    cleaner_area(ctx, w, h, 5)


def liquid_bottom(ctx, w, h):
    cleaner_area(ctx, w, h, 6)


def foam(ctx, w, h):
    ctx.save()
    ctx.scale(w / 100, h / 84)
    tub_foam(ctx, 100, 84)
    ctx.restore()


# --- tools --------------------------------------------------------------------------------------


def sponge_icon(ctx, w, h):
    icons.sponge(ctx, w / 2, h / 2 + 6, 1.35)
    icons.bubbles(ctx, [(w - 26, 22, 10), (w - 46, 12, 6)], 1.0)


def sponge_use(ctx, w, h):
    icons.sponge(ctx, w / 2, h / 2 + 4, 1.3)
    icons.bubbles(ctx, [(16, 14, 8), (w - 16, 16, 7)], 1.0)


def hand_shower(ctx, grip, head, hose_end, s=1.0):
    """A hand shower: the hose from hose_end to the grip, the handle from the grip to the head,
    the round head facing us."""
    gx, gy = grip
    hx, hy = head
    ex, ey = hose_end
    # the hose
    ctx.new_path()
    ctx.move_to(gx, gy + 30 * s)
    ctx.curve_to(gx - 10 * s, gy + 160 * s, ex + 60 * s, ey - 200 * s, ex, ey)
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(16 * s)
    ctx.stroke_preserve()
    ctx.set_source_rgb(0.70, 0.74, 0.80)
    ctx.set_line_width(9 * s)
    ctx.stroke()
    # the handle
    angle = math.degrees(math.atan2(hy - gy, hx - gx))
    length = math.hypot(hx - gx, hy - gy)
    with Rotated(ctx, gx, gy, angle):
        paint(ctx, lambda c: rrect(c, -36 * s, -13 * s, length + 30 * s, 26 * s, 13 * s),
              (0.80, 0.84, 0.90), lw=4.5, shade=0.25)
    # the head, with its holes
    paint(ctx, lambda c: circle(c, hx, hy, 38 * s), (0.80, 0.84, 0.90), lw=5, shade=0.25)
    paint(ctx, lambda c: circle(c, hx, hy, 28 * s), "blue_light", lw=3, shade=0)
    for ring, count in [(0, 1), (11, 6), (21, 10)]:
        for i in range(count):
            a = 2 * math.pi * i / count
            fill(ctx, lambda c, a=a, ring=ring: circle(c, hx + math.cos(a) * ring * s,
                                                       hy + math.sin(a) * ring * s, 2.6 * s),
                 "blue")
    shine(ctx, hx - 16 * s, hy - 18 * s, 8 * s, 4 * s, 0.7)


def shower_icon(ctx, w, h):
    hand_shower(ctx, (44, 88), (84, 42), (10, h - 4), 0.8)


def shower_use(ctx, w, h):
    grip = (w * 0.4, h * 0.2)  # the anchor (0.4, 0.8), from the top left
    head = (grip[0] + 20, grip[1] - 123)
    hand_shower(ctx, grip, head, (grip[0] + 30, h))
    # water falling round the head
    for dx, dy in [(-44, 30), (-20, 50), (8, 56), (36, 46), (52, 20)]:
        line(ctx, [(head[0] + dx * 0.8, head[1] + dy * 0.6), (head[0] + dx, head[1] + dy)],
             "blue", 4, 0.8)
