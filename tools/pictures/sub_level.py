"""Pictures of the bathroom menu (see sub_level.pictures): four little bathroom rooms, framed as
the room icons of the level selection are."""

import icons
from art import OUTLINE, circle, darker, ellipse, fill, lighter, line, paint, rrect, shine, smooth


def tiles(ctx, x0, y0, w, h, colour, grout, step=28, floor=0.7, floor_colour=(0.62, 0.78, 0.88)):
    fill(ctx, lambda c: c.rectangle(x0, y0, w, h), colour)
    for i in range(0, int(w) + 1, step):
        line(ctx, [(x0 + i, y0), (x0 + i, y0 + h * floor)], grout, 2)
    for j in range(0, int(h * floor), step):
        line(ctx, [(x0, y0 + j), (x0 + w, y0 + j)], grout, 2)
    fill(ctx, lambda c: c.rectangle(x0, y0 + h * floor, w, h * (1 - floor)), floor_colour)
    line(ctx, [(x0, y0 + h * floor), (x0 + w, y0 + h * floor)], OUTLINE, 3)


def sub_level_background(ctx, w, h):
    tiles(ctx, 0, 0, w, h, (0.86, 0.93, 0.99), (0.74, 0.85, 0.95), step=64, floor=0.86,
          floor_colour=(0.66, 0.80, 0.90))
    # a towel rail along the top and a round mirror between the top buttons and the icons
    line(ctx, [(300, 40), (980, 40)], "grey_dark", 8)
    for x, c in [(360, "pink"), (520, "yellow"), (680, "green"), (840, "purple")]:
        paint(ctx, lambda cc, x=x: rrect(cc, x - 50, 36, 100, 70, 12), c, lw=4, shade=0.15)
        line(ctx, [(x - 40, 92), (x + 40, 92)], "white", 4, 0.6)
    icons.bubbles(ctx, [(40, 300, 18), (80, 360, 11), (990, 330, 16), (960, 400, 9),
                        (500, 400, 12), (530, 360, 7)], 1.0)
    icons.duck(ctx, 960, 700, 1.4)


def toilet(ctx, cx, cy, s):
    """A toilet seen from the side-front: tank, bowl with its seat, a round foot."""
    paint(ctx, lambda c: rrect(c, cx - 40 * s, cy - 70 * s, 80 * s, 50 * s, 10 * s), "white", lw=4)
    paint(ctx, lambda c: rrect(c, cx + 12 * s, cy - 62 * s, 18 * s, 7 * s, 3 * s), "grey", lw=3)
    paint(ctx, lambda c: rrect(c, cx - 22 * s, cy + 20 * s, 44 * s, 34 * s, 8 * s), "white", lw=4)
    paint(ctx, lambda c: smooth(c, [(cx - 56 * s, cy - 16 * s), (cx + 56 * s, cy - 16 * s),
                                    (cx + 40 * s, cy + 18 * s), (cx, cy + 30 * s),
                                    (cx - 40 * s, cy + 18 * s)], tension=0.45), "white", lw=4.5)
    paint(ctx, lambda c: ellipse(c, cx, cy - 16 * s, 60 * s, 12 * s), "blue_light", lw=4)
    fill(ctx, lambda c: ellipse(c, cx, cy - 16 * s, 40 * s, 6 * s), "blue", 0.7)
    shine(ctx, cx - 24 * s, cy - 52 * s, 10 * s, 5 * s, 0.7, 0)


def washbasin(ctx, cx, cy, s):
    """A washbasin on its pedestal with a tap, a mirror above and a cup with a toothbrush."""
    # the mirror on the wall, in a wooden frame
    paint(ctx, lambda c: rrect(c, cx - 46 * s, cy - 138 * s, 92 * s, 72 * s, 14 * s), "wood_light",
          lw=4)
    paint(ctx, lambda c: rrect(c, cx - 36 * s, cy - 128 * s, 72 * s, 52 * s, 9 * s), "blue_light",
          lw=3)
    line(ctx, [(cx - 22 * s, cy - 90 * s), (cx - 4 * s, cy - 118 * s)], "white", 5 * s, 0.8)
    line(ctx, [(cx - 6 * s, cy - 88 * s), (cx + 8 * s, cy - 108 * s)], "white", 4 * s, 0.6)
    paint(ctx, lambda c: rrect(c, cx - 16 * s, cy + 10 * s, 32 * s, 60 * s, 8 * s), "white", lw=4)
    paint(ctx, lambda c: smooth(c, [(cx - 66 * s, cy - 34 * s), (cx + 66 * s, cy - 34 * s),
                                    (cx + 50 * s, cy + 4 * s), (cx, cy + 16 * s),
                                    (cx - 50 * s, cy + 4 * s)], tension=0.45), "white", lw=4.5)
    paint(ctx, lambda c: ellipse(c, cx, cy - 34 * s, 62 * s, 10 * s), "blue_light", lw=3.5)
    paint(ctx, lambda c: rrect(c, cx - 5 * s, cy - 60 * s, 10 * s, 24 * s, 4 * s), "grey", lw=3)
    paint(ctx, lambda c: rrect(c, cx - 5 * s, cy - 62 * s, 26 * s, 9 * s, 4 * s), "grey", lw=3)
    paint(ctx, lambda c: rrect(c, cx + 74 * s, cy - 58 * s, 20 * s, 26 * s, 5 * s), "pink", lw=3)
    line(ctx, [(cx + 86 * s, cy - 56 * s), (cx + 92 * s, cy - 84 * s)], OUTLINE, 7 * s)
    line(ctx, [(cx + 86 * s, cy - 56 * s), (cx + 92 * s, cy - 84 * s)], "green", 4 * s)


def room_bathroom(ctx, x0, y0, w, h):
    """The whole bathroom in little: tub, basin and toilet side by side."""
    tiles(ctx, x0, y0, w, h, (0.86, 0.92, 0.99), (0.72, 0.84, 0.95), step=24, floor=0.74)
    icons.bathtub(ctx, x0 + w * 0.28, y0 + h * 0.66, 0.95)
    icons.duck(ctx, x0 + w * 0.26, y0 + h * 0.5, 0.7)
    washbasin(ctx, x0 + w * 0.63, y0 + h * 0.62, 0.5)
    toilet(ctx, x0 + w * 0.86, y0 + h * 0.68, 0.5)


def room_basin(ctx, x0, y0, w, h):
    tiles(ctx, x0, y0, w, h, (1.0, 0.93, 0.94), (0.95, 0.82, 0.85), floor=0.82,
          floor_colour=(0.93, 0.78, 0.60))
    washbasin(ctx, x0 + w * 0.45, y0 + h * 0.6, 0.95)
    icons.bubbles(ctx, [(x0 + w * 0.14, y0 + h * 0.5, 12), (x0 + w * 0.2, y0 + h * 0.34, 8)], 1.0)


def room_tub(ctx, x0, y0, w, h):
    tiles(ctx, x0, y0, w, h, (0.84, 0.92, 0.99), (0.70, 0.83, 0.95))
    icons.bathtub(ctx, x0 + w * 0.5, y0 + h * 0.62, 1.6)
    icons.duck(ctx, x0 + w * 0.42, y0 + h * 0.4, 1.1)


def room_toilet(ctx, x0, y0, w, h):
    tiles(ctx, x0, y0, w, h, (0.90, 0.96, 0.88), (0.78, 0.88, 0.76), floor=0.8,
          floor_colour=(0.75, 0.82, 0.70))
    toilet(ctx, x0 + w * 0.46, y0 + h * 0.58, 1.15)
    # a roll of paper on the wall
    paint(ctx, lambda c: circle(c, x0 + w * 0.84, y0 + h * 0.44, 18), "white", lw=4)
    fill(ctx, lambda c: circle(c, x0 + w * 0.84, y0 + h * 0.44, 6), "grey")
    paint(ctx, lambda c: rrect(c, x0 + w * 0.84 - 16, y0 + h * 0.44, 32, 30, 3), "white", lw=3.5)


JOBS = {1: (room_bathroom, "blue"), 2: (room_basin, "pink"), 3: (room_tub, "purple"),
        4: (room_toilet, "green")}


def job_icon(ctx, w, h, n):
    scene, frame = JOBS[n]
    fill(ctx, lambda c: rrect(c, 8, 12, w - 14, h - 16, 30), OUTLINE, 0.3)
    paint(ctx, lambda c: rrect(c, 4, 4, w - 12, h - 14, 30), frame, lw=6, shade=0.22)
    x0, y0, iw, ih = 18, 18, w - 40, h - 42
    ctx.save()
    rrect(ctx, x0, y0, iw, ih, 20)
    ctx.clip()
    scene(ctx, x0, y0, iw, ih)
    ctx.restore()
    ctx.new_path()
    rrect(ctx, x0, y0, iw, ih, 20)
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(4)
    ctx.stroke()
    shine(ctx, 40, 14, 22, 5, 0.45, 0)
