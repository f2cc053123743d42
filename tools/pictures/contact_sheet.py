"""Contact sheets: every picture of one manifest, with its name and size, on one PNG.

Usage: /usr/bin/python3 tools/pictures/contact_sheet.py ASSET_DIR OUT_DIR [SCREEN ...]
"""

import os
import subprocess
import sys

import cairo

import draw

SHEET_WIDTH = 1600
MAX_SIDE = 360  # larger pictures are shown shrunk (the label keeps the real size)
PAD = 16
LABEL = 34


def checker(ctx, x, y, w, h):
    ctx.save()
    ctx.rectangle(x, y, w, h)
    ctx.clip()
    ctx.set_source_rgb(0.86, 0.86, 0.88)
    ctx.paint()
    ctx.set_source_rgb(0.76, 0.76, 0.79)
    step = 12
    for j in range(int(h // step) + 1):
        for i in range(int(w // step) + 1):
            if (i + j) % 2:
                ctx.rectangle(x + i * step, y + j * step, step, step)
    ctx.fill()
    ctx.restore()


def layout(items):
    """Shelf packing: returns [(picture, image, x, y, w, h)] and the sheet height."""
    placed, x, y, row_h = [], PAD, PAD + 50, 0
    for p, img in items:
        k = min(1.0, MAX_SIDE / max(p.width, p.height))
        w, h = p.width * k, p.height * k
        cell_w = max(w, 150)
        if x + cell_w + PAD > SHEET_WIDTH:
            x, y, row_h = PAD, y + row_h + LABEL + PAD, 0
        placed.append((p, img, x, y, w, h, cell_w))
        x += cell_w + PAD
        row_h = max(row_h, h)
    return placed, y + row_h + LABEL + PAD


def sheet(screen, pictures, asset_dir, out_path):
    items = []
    for p in pictures:
        path = os.path.join(asset_dir, p.file)
        img = cairo.ImageSurface.create_from_png(path) if os.path.exists(path) else None
        items.append((p, img))
    placed, height = layout(items)
    surface = cairo.ImageSurface(cairo.FORMAT_RGB24, SHEET_WIDTH, int(height))
    ctx = cairo.Context(surface)
    ctx.set_source_rgb(1, 1, 1)
    ctx.paint()
    ctx.select_font_face("Liberation Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(26)
    ctx.set_source_rgb(0.2, 0.2, 0.25)
    ctx.move_to(PAD, PAD + 26)
    ctx.show_text(f"{screen}: {len(pictures)} pictures")
    for p, img, x, y, w, h, cell_w in placed:
        ox = x + (cell_w - w) / 2
        checker(ctx, ox, y, w, h)
        if img is not None:
            ctx.save()
            ctx.translate(ox, y)
            ctx.scale(w / img.get_width(), h / img.get_height())
            ctx.set_source_surface(img, 0, 0)
            ctx.get_source().set_filter(cairo.FILTER_GOOD)
            ctx.paint()
            ctx.restore()
        else:
            ctx.set_source_rgb(0.9, 0.1, 0.1)
            ctx.rectangle(ox, y, w, h)
            ctx.fill()
        ctx.set_source_rgb(0.2, 0.2, 0.25)
        ctx.select_font_face("Liberation Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
        ctx.set_font_size(13)
        name = p.file
        while ctx.text_extents(name)[2] > cell_w and len(name) > 4:
            name = name[:-2]
        ctx.move_to(x, y + h + 15)
        ctx.show_text(name)
        ctx.select_font_face("Liberation Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_NORMAL)
        ctx.set_font_size(12)
        ctx.move_to(x, y + h + 29)
        ctx.show_text(f"{p.width} x {p.height}")
    os.makedirs(os.path.dirname(out_path), exist_ok=True)
    surface.write_to_png(out_path)
    subprocess.run(["pngquant", "--quality=60-90", "--force", "--output", out_path, out_path],
                   check=False)


def main():
    asset_dir, out_dir = sys.argv[1], sys.argv[2]
    wanted = set(sys.argv[3:])
    for m in draw.manifests():
        screen = os.path.splitext(os.path.basename(m))[0]
        if wanted and screen not in wanted:
            continue
        out = os.path.join(out_dir, screen + ".png")
        sheet(screen, draw.read_manifest(m), asset_dir, out)
        print(out)


if __name__ == "__main__":
    main()
