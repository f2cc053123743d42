"""The shared pictures of the mini-games (see shared.pictures)."""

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


def popup(ctx, w, h, n):
    card(ctx, w, h)
    cy = h / 2 - 4
    # three steps: the mess, the tool at work, the happy result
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
    elif n == 2:  # fridge: dirty fridge, sponge, clean fridge
        icons.fridge(ctx, left, cy, 1.35, dirty=True)
        icons.sponge(ctx, mid, cy + 20, 1.0)
        icons.bubbles(ctx, [(mid - 30, cy - 26, 14), (mid + 10, cy - 42, 10), (mid + 34, cy - 18, 8)],
                      1.0)
        icons.fridge(ctx, right, cy, 1.35)
        icons.twinkles(ctx, [(right + 62, cy - 60, 12), (right - 60, cy + 40, 9)])
    elif n == 3:  # bathroom: dirty tub, sponge, clean tub with a duck
        icons.bathtub(ctx, left, cy + 20, 1.3, dirty=True)
        icons.sponge(ctx, mid, cy + 20, 1.0, color="pink")
        icons.bubbles(ctx, [(mid - 30, cy - 26, 14), (mid + 10, cy - 42, 10), (mid + 34, cy - 18, 8)],
                      1.0)
        icons.bathtub(ctx, right, cy + 20, 1.3)
        icons.duck(ctx, right + 8, cy - 8, 1.0)
        icons.twinkles(ctx, [(right + 70, cy - 50, 12), (right - 70, cy - 40, 9)])
    elif n == 4:  # garden: leaves, shovel, flowers
        for i, (px, py, a) in enumerate([(-50, 30, 20), (0, 50, -30), (40, 20, 60), (-20, -20, 110),
                                         (50, -40, 0)]):
            icons.leaf(ctx, left + px, cy + py, 1.3, a)
        icons.shovel(ctx, mid, cy, 1.2)
        for px, c in [(-56, "pink"), (0, "purple"), (56, "yellow")]:
            icons.flower(ctx, right + px, cy - 30, 1.2, c if c != "yellow" else "orange")
    elif n == 5:  # dishes: dirty plates, sponge, shiny plates
        for dy in (30, 10, -10):
            icons.plate(ctx, left, cy + dy, 1.4, dirty=True)
        icons.sponge(ctx, mid, cy + 20, 1.0)
        icons.bubbles(ctx, [(mid - 30, cy - 26, 14), (mid + 10, cy - 42, 10), (mid + 34, cy - 18, 8)],
                      1.0)
        for dy in (30, 10, -10):
            icons.plate(ctx, right, cy + dy, 1.4)
        icons.twinkles(ctx, [(right + 70, cy - 40, 12), (right - 60, cy - 40, 9)])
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


def pointer_hand(ctx, w, h):
    """A white cartoon glove pointing up and to the left."""
    pointing_hand(ctx, w * 0.56, h * 0.52, 0.82, "white", "blue")


def hand(ctx, w, h):
    """A bare hand pointing up and to the left."""
    pointing_hand(ctx, w * 0.56, h * 0.52, 0.82, "skin", "red")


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
