"""The web page's icons (see web_app.pictures): a broom sweeping up sparkles under the first
loading screen's evening sky, drawn at 512 points and scaled to the size asked for."""

import cairo

import icons
from art import OUTLINE, circle, fill, paint, sparkle


def app_icon(ctx, w, h):
    ctx.scale(w / 512.0, h / 512.0)
    g = cairo.LinearGradient(0, 0, 0, 512)
    g.add_color_stop_rgb(0, 0.20, 0.22, 0.48)
    g.add_color_stop_rgb(0.6, 0.42, 0.36, 0.66)
    g.add_color_stop_rgb(1, 0.72, 0.52, 0.70)
    ctx.set_source(g)
    ctx.paint()
    # a low hill for the broom to stand on
    fill(ctx, lambda c: circle(c, 256, 930, 520), (0.36, 0.56, 0.50))
    # the moon of the loading screen
    paint(ctx, lambda c: circle(c, 378, 132, 40), (1.0, 0.95, 0.72), lw=5, shade=0.1)
    fill(ctx, lambda c: circle(c, 392, 122, 36), (0.33, 0.30, 0.58), 0.55)
    icons.broom_upright(ctx, 236, 350, 1.9, angle=-18.0)
    for x, y, r in [(128, 150, 26), (360, 300, 22), (396, 388, 16), (150, 300, 14), (300, 96, 12)]:
        sparkle(ctx, x, y, r + 4, OUTLINE, 0.6)
        sparkle(ctx, x, y, r, "yellow" if r > 15 else "white")
