"""Drawing helpers for the game's flat cartoon pictures (pycairo).

Every picture is drawn on a cairo context whose units are pixels, origin at the top left, y down
(cairo's own convention). One pixel is one design point in the game, so a picture of 100 x 100
pixels is a sprite of 100 x 100 points at scale 1.

The style: soft colours, a dark plum outline with round joins, a gentle top-to-bottom shading on
every filled shape, and white highlights here and there.
"""

import math
import random

import cairo

OUTLINE = (0.24, 0.17, 0.24)

PALETTE = {
    "outline": OUTLINE,
    "white": (1.0, 1.0, 1.0),
    "cream": (1.0, 0.96, 0.86),
    "paper": (0.97, 0.97, 0.95),
    "wood_light": (0.93, 0.78, 0.56),
    "wood": (0.80, 0.57, 0.35),
    "wood_dark": (0.60, 0.39, 0.22),
    "green": (0.49, 0.78, 0.46),
    "green_dark": (0.30, 0.60, 0.29),
    "leaf": (0.42, 0.72, 0.36),
    "red": (0.94, 0.40, 0.40),
    "red_dark": (0.78, 0.24, 0.27),
    "blue": (0.48, 0.72, 0.92),
    "blue_light": (0.74, 0.88, 0.98),
    "sky": (0.66, 0.85, 0.97),
    "yellow": (1.0, 0.84, 0.37),
    "orange": (0.97, 0.64, 0.36),
    "purple": (0.67, 0.55, 0.88),
    "pink": (0.97, 0.65, 0.75),
    "grey": (0.70, 0.72, 0.76),
    "grey_dark": (0.45, 0.47, 0.52),
    "skin": (1.0, 0.82, 0.66),
    "brown": (0.55, 0.38, 0.24),
}


def col(name_or_rgb):
    """A colour given by palette name or as an (r, g, b) tuple."""
    if isinstance(name_or_rgb, str):
        return PALETTE[name_or_rgb]
    return name_or_rgb


def lighter(c, k=0.18):
    c = col(c)
    return tuple(v + (1.0 - v) * k for v in c)


def darker(c, k=0.18):
    c = col(c)
    return tuple(v * (1.0 - k) for v in c)


# --- paths -----------------------------------------------------------------------------------


def rrect(ctx, x, y, w, h, r):
    r = max(0.0, min(r, w / 2.0, h / 2.0))
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    ctx.close_path()


def ellipse(ctx, cx, cy, rx, ry):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(max(rx, 0.01), max(ry, 0.01))
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    ctx.close_path()


def circle(ctx, cx, cy, r):
    ctx.new_sub_path()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.close_path()


def poly(ctx, pts, closed=True):
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    if closed:
        ctx.close_path()


def smooth(ctx, pts, closed=True, tension=1.0):
    """A smooth curve through the points (Catmull-Rom turned into Bezier segments)."""
    n = len(pts)
    ctx.move_to(*pts[0])
    last = n if closed else n - 1
    for i in range(last):
        p0 = pts[(i - 1) % n] if (closed or i > 0) else pts[i]
        p1 = pts[i % n]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if (closed or i + 2 < n) else p2
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 6.0, p1[1] + (p2[1] - p0[1]) * tension / 6.0)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 6.0, p2[1] - (p3[1] - p1[1]) * tension / 6.0)
        ctx.curve_to(c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])
    if closed:
        ctx.close_path()


def blob_points(cx, cy, rx, ry, seed, n=11, wobble=0.22):
    """Points of a soft irregular blob (puddles, smudges, clouds of dust)."""
    rnd = random.Random(seed)
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n + rnd.uniform(-0.12, 0.12)
        k = 1.0 - wobble + rnd.uniform(0, 2 * wobble)
        pts.append((cx + math.cos(a) * rx * k, cy + math.sin(a) * ry * k))
    return pts


def star_points(cx, cy, r_out, r_in, n=5, rot=-90.0):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + 180.0 * i / n)
        pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    return pts


def rounded_poly(ctx, pts, r):
    """A polygon whose corners are rounded by radius r."""
    n = len(pts)
    for i in range(n):
        p0, p1, p2 = pts[i - 1], pts[i], pts[(i + 1) % n]
        v1 = (p0[0] - p1[0], p0[1] - p1[1])
        v2 = (p2[0] - p1[0], p2[1] - p1[1])
        l1, l2 = math.hypot(*v1), math.hypot(*v2)
        rr = min(r, l1 / 2.0, l2 / 2.0)
        a = (p1[0] + v1[0] / l1 * rr, p1[1] + v1[1] / l1 * rr)
        b = (p1[0] + v2[0] / l2 * rr, p1[1] + v2[1] / l2 * rr)
        if i == 0:
            ctx.move_to(*a)
        else:
            ctx.line_to(*a)
        ctx.curve_to(p1[0], p1[1], p1[0], p1[1], *b)
    ctx.close_path()


# --- painting --------------------------------------------------------------------------------


def paint(ctx, path, fill, lw=5.0, outline=OUTLINE, shade=0.14, alpha=1.0):
    """Fills the path made by path(ctx) with a gently shaded colour and strokes its outline.

    shade: how much lighter the top and darker the bottom of the shape are (0 = flat)."""
    ctx.new_path()
    path(ctx)
    x0, y0, x1, y1 = ctx.fill_extents()
    if fill is not None:
        c = col(fill)
        if shade > 0 and y1 > y0:
            g = cairo.LinearGradient(0, y0, 0, y1)
            top, bot = lighter(c, shade), darker(c, shade)
            g.add_color_stop_rgba(0, *top, alpha)
            g.add_color_stop_rgba(0.55, *c, alpha)
            g.add_color_stop_rgba(1, *bot, alpha)
            ctx.set_source(g)
        else:
            ctx.set_source_rgba(*c, alpha)
        ctx.fill_preserve()
    if lw and outline is not None:
        ctx.set_source_rgba(*col(outline), alpha if fill is not None else 1.0)
        ctx.set_line_width(lw)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.stroke()
    ctx.new_path()


def fill(ctx, path, color, alpha=1.0):
    """A flat fill without outline (inner details, shadows)."""
    ctx.new_path()
    path(ctx)
    ctx.set_source_rgba(*col(color), alpha)
    ctx.fill()


def line(ctx, pts, color=OUTLINE, lw=4.0, alpha=1.0, dash=None):
    ctx.new_path()
    poly(ctx, pts, closed=False)
    ctx.set_source_rgba(*col(color), alpha)
    ctx.set_line_width(lw)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    if dash:
        ctx.set_dash(dash)
    ctx.stroke()
    ctx.set_dash([])


def curve(ctx, pts, color=OUTLINE, lw=4.0, alpha=1.0):
    ctx.new_path()
    smooth(ctx, pts, closed=False)
    ctx.set_source_rgba(*col(color), alpha)
    ctx.set_line_width(lw)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.stroke()


def shine(ctx, cx, cy, rx, ry, alpha=0.55, angle=-0.5):
    """A soft white highlight."""
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(angle)
    fill(ctx, lambda c: ellipse(c, 0, 0, rx, ry), "white", alpha)
    ctx.restore()


def soft_shadow(ctx, cx, cy, rx, ry, alpha=0.18):
    """A flat shadow on the ground under an object."""
    fill(ctx, lambda c: ellipse(c, cx, cy, rx, ry), OUTLINE, alpha)


def text(ctx, s, cx, cy, size, color="white", outline=OUTLINE, lw=6.0, bold=True,
         face="Comic Neue"):
    """Centred text with a dark outline, for the few words that sit beside a picture."""
    ctx.select_font_face(face, cairo.FONT_SLANT_NORMAL,
                         cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)
    xb, yb, w, h, _, _ = ctx.text_extents(s)
    ctx.new_path()
    ctx.move_to(cx - w / 2 - xb, cy - h / 2 - yb)
    ctx.text_path(s)
    if outline is not None:
        ctx.set_source_rgb(*col(outline))
        ctx.set_line_width(lw)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.stroke_preserve()
    ctx.set_source_rgb(*col(color))
    ctx.fill()
    ctx.new_path()


def sparkle(ctx, cx, cy, r, color="white", alpha=1.0):
    """A four-pointed twinkle."""
    pts = []
    for i in range(8):
        rr = r if i % 2 == 0 else r * 0.28
        a = math.radians(-90 + 45 * i)
        pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
    fill(ctx, lambda c: smooth(c, pts, tension=0.35), color, alpha)


class Rotated:
    """with Rotated(ctx, cx, cy, degrees): draws about (cx, cy), turned clockwise on screen."""

    def __init__(self, ctx, cx, cy, degrees):
        self.ctx, self.cx, self.cy, self.deg = ctx, cx, cy, degrees

    def __enter__(self):
        self.ctx.save()
        self.ctx.translate(self.cx, self.cy)
        self.ctx.rotate(math.radians(self.deg))
        return self.ctx

    def __exit__(self, *exc):
        self.ctx.restore()
        return False


# --- shared motifs ---------------------------------------------------------------------------


def pointing_hand(ctx, cx, cy, scale, skin, cuff, angle=-38.0):
    """A hand with its index finger pointing up, turned by angle (negative: towards the left).

    (cx, cy) is the middle of the back of the hand; the finger tip is about 48 * scale above it
    before turning."""
    with Rotated(ctx, cx, cy, angle):
        s = scale
        # cuff
        paint(ctx, lambda c: rrect(c, -24 * s, 30 * s, 48 * s, 22 * s, 6 * s), cuff, lw=4)
        # curled fingers and palm
        def palm(c):
            rrect(c, -26 * s, -12 * s, 50 * s, 46 * s, 16 * s)

        paint(ctx, palm, skin, lw=4)
        # index finger
        def finger(c):
            rrect(c, -24 * s, -56 * s, 18 * s, 54 * s, 9 * s)

        paint(ctx, finger, skin, lw=4)
        # folded fingers (knuckle lines)
        for i in range(3):
            x = -4 * s + i * 9.5 * s
            paint(ctx, lambda c, x=x: rrect(c, x, -10 * s, 12 * s, 24 * s, 6 * s), skin, lw=3.5)
        # thumb
        def thumb(c):
            smooth(c, [(-25 * s, 4 * s), (-40 * s, -6 * s), (-44 * s, 4 * s), (-30 * s, 20 * s),
                       (-20 * s, 22 * s)], tension=0.9)

        paint(ctx, thumb, skin, lw=4)
        shine(ctx, -17 * s, -44 * s, 3 * s, 7 * s, 0.6, 0)
