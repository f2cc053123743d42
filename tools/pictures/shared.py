"""The shared pictures of the mini-games (see shared.pictures)."""

import importlib
import math

import cairo

import icons
from art import (OUTLINE, circle, darker, ellipse, fill, lighter, line, paint, pointing_hand,
                 rounded_poly, rrect, shine, sparkle, star_points, smooth)


def round_button(ctx, w, h, color):
    r = min(w, h) / 2 - 5
    cx, cy = w / 2, h / 2
    fill(ctx, lambda c: circle(c, cx, cy + 3, r), OUTLINE, 0.35)
    paint(ctx, lambda c: circle(c, cx, cy, r), color, lw=5, shade=0.22)
    ctx.new_path()
    circle(ctx, cx, cy, r - 8)
    ctx.set_source_rgba(1, 1, 1, 0.35)
    ctx.set_line_width(3)
    ctx.stroke()
    shine(ctx, cx - r * 0.45, cy - r * 0.5, r * 0.22, r * 0.12, 0.6, -0.7)
    return cx, cy, r


def level_button(ctx, w, h):
    cx, cy, r = round_button(ctx, w, h, "orange")
    icons.house(ctx, cx, cy + 4, 0.62, wall="cream", roof="red")


def more_button(ctx, w, h):
    cx, cy, r = round_button(ctx, w, h, "purple")
    icons.app_grid(ctx, cx, cy, 0.95)


def next_button(ctx, w, h):
    cy = h / 2
    pts = [(6, cy - 20), (w * 0.52, cy - 20), (w * 0.52, 6), (w - 6, cy), (w * 0.52, h - 6),
           (w * 0.52, cy + 20), (6, cy + 20)]
    fill(ctx, lambda c: rounded_poly(c, [(x, y + 3) for x, y in pts], 9), OUTLINE, 0.35)
    paint(ctx, lambda c: rounded_poly(c, pts, 9), "green", lw=5, shade=0.25)
    line(ctx, [(16, cy - 10), (w * 0.52 + 4, cy - 10)], "white", 4, 0.45)
    shine(ctx, w * 0.6, cy - 22, 8, 4, 0.5, 0.6)


def close_button(ctx, w, h):
    cx, cy, r = round_button(ctx, w, h, "red")
    icons.cross(ctx, cx, cy, 0.75)


# --- the instruction popups ---------------------------------------------------------------------


def card(ctx, w, h, frame="wood", inner="cream"):
    fill(ctx, lambda c: rrect(c, 8, 12, w - 14, h - 16, 34), OUTLINE, 0.3)
    paint(ctx, lambda c: rrect(c, 4, 4, w - 12, h - 14, 34), frame, lw=6, shade=0.2)
    paint(ctx, lambda c: rrect(c, 22, 22, w - 48, h - 50, 22), inner, lw=4, shade=0.05)
    for x, y in [(16, 16), (w - 22, 16), (16, h - 24), (w - 22, h - 24)]:
        paint(ctx, lambda c, x=x, y=y: circle(c, x, y, 5), "grey", lw=2.5)


def step_arrow(ctx, cx, cy):
    icons.arrow_right(ctx, cx, cy, 0.6, "orange")


def fit(ctx, draw, cx, cy, bw, bh, region=None):
    """Draws draw(ctx), one of the game's own pictures or a group of them in its own
    coordinates, as large as it fits in the box bw x bh centred at (cx, cy): measured by what it
    draws (or only its part `region`, x, y, w, h, clipped), so that the popup shows the things as
    the screen shows them."""
    if region is None:
        rec = cairo.RecordingSurface(cairo.CONTENT_COLOR_ALPHA, None)
        draw(cairo.Context(rec))
        region = rec.ink_extents()
    ex, ey, ew, eh = region
    k = min(bw / ew, bh / eh)
    ctx.save()
    ctx.translate(cx - (ex + ew / 2) * k, cy - (ey + eh / 2) * k)
    ctx.scale(k, k)
    ctx.rectangle(ex, ey, ew, eh)
    ctx.clip()
    draw(ctx)
    ctx.restore()


def picture(module, drawing, w, h, *args, at=(0, 0), angle=0.0):
    """A drawing of the game's picture module.drawing (its manifest size w x h) placed with its
    centre at `at`, turned by angle: a part for fit()."""
    fn = getattr(importlib.import_module(module), drawing)

    def draw(ctx):
        ctx.save()
        ctx.translate(*at)
        ctx.rotate(math.radians(angle))
        ctx.translate(-w / 2, -h / 2)
        fn(ctx, w, h, *args)
        ctx.restore()
    return draw


def group(*parts):
    def draw(ctx):
        for part in parts:
            part(ctx)
    return draw


def falling(ctx, cx, top, bottom):
    """Three short lines above a thing on its way down."""
    for dx in (-14, 0, 14):
        line(ctx, [(cx + dx, top), (cx + dx, bottom)], OUTLINE, 4, 0.55)


def popup(ctx, w, h, n):
    """The instruction popup of screen n: its first job in three pictures, left to right (what
    lies about, where it goes or the tool that does it, and what comes of it), with the game's
    own pictures. The card's top-right corner, under the close button, stays empty."""
    card(ctx, w, h)
    cy = h / 2 - 4
    left, mid, right = w * 0.19, w * 0.5, w * 0.8
    step_arrow(ctx, (left + mid) / 2, cy)
    step_arrow(ctx, (mid + right) / 2, cy)
    if n == 1:  # living room: trash into the bag, then sweep
        icons.soda_can(ctx, left - 44, cy - 36, 0.75)
        icons.chips_bag(ctx, left + 36, cy - 40, 0.62)
        icons.paper_ball(ctx, left - 40, cy + 50, 0.66)
        icons.banana_peel(ctx, left + 40, cy + 52, 0.72)
        icons.trash_bag_closed(ctx, mid, cy, 130, 164)
        icons.broom_upright(ctx, right - 10, cy + 56, 0.85, angle=20)
        icons.twinkles(ctx, [(right + 56, cy + 56, 13), (right + 74, cy + 12, 9),
                             (right - 64, cy + 76, 10)])
    elif n == 2:  # fridge: the spoiled food out of the fridge into the trash can; fresh food in
        fit(ctx, group(lambda c: icons.fridge(c, 0, 0, 1.5, dirty=True),
                       picture("fridge", "spoiled_item", 110, 114, 4, at=(-66, 52)),
                       picture("fridge", "spoiled_item", 110, 76, 1, at=(62, 60))),
            left, cy + 6, 200, 200)
        fit(ctx, group(picture("fridge", "can_front", 150, 200, at=(0, 40)),
                       picture("fridge", "can_lid", 170, 56, at=(-40, -92), angle=-28),
                       lambda c: falling(c, 56, -150, -118),
                       picture("fridge", "spoiled_item", 90, 100, 5, at=(56, -190))),
            mid, cy + 4, 150, 230)
        fit(ctx, group(lambda c: icons.fridge(c, 0, 0, 1.5),
                       picture("fridge", "fresh_item", 120, 100, 5, at=(-64, 58)),
                       picture("fridge", "fresh_item", 110, 94, 3, at=(60, 62))),
            right, cy + 6, 200, 200)
        icons.twinkles(ctx, [(right + 74, cy - 70, 12), (right - 72, cy - 64, 9)])
    elif n == 3:  # bathroom: the litter into the dustbin, then the mop
        for (px, py), k in zip([(-50, -52), (42, -56), (-56, 20), (44, 14), (-4, 76)], range(5)):
            fit(ctx, picture("bathroom", "trash", 80, 72, k + 1), left + px, cy + py, 66, 62)
        fit(ctx, group(picture("bathroom", "bin_back", 110, 136),
                       picture("bathroom", "bin_front", 110, 136),
                       picture("bathroom", "bin_cover", 110, 22, at=(44, -110), angle=-90),
                       lambda c: falling(c, -8, -130, -100),
                       picture("bathroom", "trash", 80, 70, 2, at=(-8, -166), angle=-20)),
            mid, cy + 4, 150, 236)
        fit(ctx, group(picture("bathroom", "water", 130, 60, 1, at=(0, 226)),
                       picture("bathroom", "mop_use", 170, 480)), right - 6, cy + 4, 150, 236)
        icons.twinkles(ctx, [(right + 50, cy + 86, 13), (right - 60, cy + 80, 10),
                             (right + 60, cy + 30, 9)])
    elif n == 4:  # garden: the vacuum sucks up the loose leaves; flowers grow in the clean bed
        for k, (px, py, a) in enumerate([(-52, 40, 20), (0, 64, -30), (46, 26, 60), (-34, -24, 110),
                                         (40, -46, 0), (-60, -70, 40)]):
            fit(ctx, picture("garden", "leaf", 60, 44, k + 1, angle=a), left + px, cy + py, 58, 58)
        fit(ctx, group(picture("garden", "vacuum", 220, 180),
                       picture("garden", "leaf", 60, 44, 2, at=(-132, 46), angle=-30),
                       picture("garden", "leaf", 60, 44, 5, at=(-170, 70), angle=50)),
            mid - 6, cy + 4, 176, 190)
        fit(ctx, picture("garden", "flower", 160, 400, 4), right + 10, cy + 2, 110, 236)
        for px, c in [(-62, "pink"), (60, "purple")]:
            icons.flower(ctx, right + px, cy + 62, 0.9, c)
        icons.twinkles(ctx, [(right + 70, cy - 40, 12), (right - 66, cy - 50, 9)])
    elif n == 5:  # dishes: the plug into the sink's drain, then water and bubbles, clean dishes
        import dish_wash
        drain = (dish_wash.DRAIN[0], dish_wash.px(dish_wash.DRAIN[1]))
        fit(ctx, group(lambda c: dish_wash.sink(c, tap=False),
                       lambda c: falling(c, drain[0], drain[1] - 96, drain[1] - 62),
                       picture("dish_wash", "basin_cover", 100, 72, at=(drain[0], drain[1] - 136))),
            left - 6, cy + 4, 172, 220)
        fit(ctx, group(lambda c: dish_wash.sink(c),
                       picture("dish_wash", "tap_handle", 120, 120, at=(542, dish_wash.px(284)),
                               angle=-45),
                       picture("dish_wash", "dish", 130, 104, 2, at=(drain[0] - 64, drain[1] - 4)),
                       picture("dish_wash", "basin_water", 272, 150, at=(497, dish_wash.px(122))),
                       lambda c: icons.bubbles(c, [(drain[0] - 10, drain[1] - 40, 16),
                                                   (drain[0] + 40, drain[1] - 56, 12),
                                                   (drain[0] + 70, drain[1] - 26, 9),
                                                   (drain[0] - 100, drain[1] - 46, 10)], 1.0)),
            mid, cy + 4, 176, 220)
        fit(ctx, group(*[picture("dish_wash", "dish", 130, 104, k, at=(0, -26 * i))
                         for i, k in enumerate((1, 3, 5))]), right, cy + 10, 150, 170)
        icons.twinkles(ctx, [(right + 70, cy - 40, 12), (right - 64, cy - 46, 9)])
    elif n == 6:  # hidden objects: the six things to find (as the game draws them), the
        # magnifier, the bag they go into next
        import hidden_objects
        for k, draw in enumerate(hidden_objects.WANTED):
            col, row = k % 3, k // 3
            hidden_objects.fit(ctx, draw, left - 96 + col * 64, cy - 66 + row * 68, 62, 62)
        icons.magnifier(ctx, mid, cy, 1.5)
        icons.twinkles(ctx, [(mid - 46, cy - 50, 12), (mid + 44, cy + 40, 9)])
        icons.backpack(ctx, right, cy + 6, 1.4)


# --- hint hands ---------------------------------------------------------------------------------


def hint_hand(ctx, w, h):
    """The one hint hand of every screen ("pointer_hand.png" and "Hand.png" are the same
    picture): a white cartoon glove with a blue cuff, pointing up and to the left; its fingertip
    is its opaque pixel nearest the top-left corner."""
    pointing_hand(ctx, w * 0.56, h * 0.52, 0.82, "white", "blue")


def probe(ctx, w, h):
    """Never shown: a plain square so that its size is all that matters."""
    fill(ctx, lambda c: c.rectangle(0, 0, w, h), (1.0, 0.0, 1.0), 0.5)


# --- particle textures --------------------------------------------------------------------------


def star_particle(ctx, w, h):
    """A bright white star, a shade deeper at its rim: tinted by the particle colours it shows
    as a warm star with a crisp edge, not a grey one."""
    cx, cy = w / 2, h / 2
    ctx.new_path()
    rounded_poly(ctx, star_points(cx, cy + w * 0.03, w * 0.46, w * 0.22), w * 0.05)
    g = cairo.RadialGradient(cx, cy, 0, cx, cy, w * 0.46)
    g.add_color_stop_rgb(0, 1, 1, 1)
    g.add_color_stop_rgb(0.55, 1, 1, 1)
    g.add_color_stop_rgb(1, 0.86, 0.86, 0.86)
    ctx.set_source(g)
    ctx.fill_preserve()
    ctx.set_source_rgb(0.78, 0.78, 0.78)
    ctx.set_line_width(w * 0.035)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()


def spark_particle(ctx, w, h):
    cx, cy = w / 2, h / 2
    g = cairo.RadialGradient(cx, cy, 0, cx, cy, w / 2)
    g.add_color_stop_rgba(0, 1, 1, 1, 1)
    g.add_color_stop_rgba(0.35, 1, 1, 1, 0.8)
    g.add_color_stop_rgba(1, 1, 1, 1, 0)
    ctx.set_source(g)
    ctx.paint()
