"""Draws every picture listed in the picture manifests (tools/pictures/*.pictures) into assets/.

Usage: /usr/bin/python3 tools/pictures/draw.py ASSET_DIR [NAME ...]
With names, only those pictures are drawn (handy while working on one).

A manifest is a plain table, one picture a line, columns separated by '|':
    file name | width x height | drawing | why this size
'drawing' names a function of the Python module with the manifest's name (living_room.pictures ->
living_room.py), optionally with arguments: dirt_spot(1, 150, 95). The function is called as
f(ctx, width, height, *arguments) on a transparent canvas of the given size.
Lines starting with '#' and blank lines are ignored.
"""

import ast
import importlib
import multiprocessing
import os
import subprocess
import sys

import cairo

HERE = os.path.dirname(os.path.abspath(__file__))


class Picture:
    def __init__(self, manifest, file, width, height, drawing, args, why):
        self.manifest, self.file, self.width, self.height = manifest, file, width, height
        self.drawing, self.args, self.why = drawing, args, why


def parse_drawing(text):
    text = text.strip()
    if "(" not in text:
        return text, ()
    name, rest = text.split("(", 1)
    args = ast.literal_eval("(" + rest.rstrip()[:-1] + ",)") if rest.strip() != ")" else ()
    return name.strip(), tuple(args)


def read_manifest(path):
    pictures = []
    stem = os.path.splitext(os.path.basename(path))[0]
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.strip()
            if not line or line.startswith("#"):
                continue
            cols = [c.strip() for c in line.split("|")]
            if len(cols) != 4:
                raise SystemExit(f"{path}:{number}: expected 4 columns, got {len(cols)}")
            w, h = (int(v) for v in cols[1].lower().split("x"))
            name, args = parse_drawing(cols[2])
            pictures.append(Picture(stem, cols[0], w, h, name, args, cols[3]))
    return pictures


def manifests():
    return sorted(os.path.join(HERE, f) for f in os.listdir(HERE) if f.endswith(".pictures"))


def all_pictures():
    out = []
    for m in manifests():
        out.extend(read_manifest(m))
    return out


def keep_if_smaller(packed, path):
    """Puts the file 'packed' in the place of 'path' when it was made and is smaller."""
    if os.path.exists(packed) and os.path.getsize(packed) < os.path.getsize(path):
        os.replace(packed, path)
    elif os.path.exists(packed):
        os.remove(packed)


def quantise(path):
    """Palette-quantises a PNG in place with pngquant (keeps the original if it would suffer)."""
    tmp = path + ".q.png"
    r = subprocess.run(["pngquant", "--quality=70-98", "--speed", "1", "--strip", "--force",
                        "--output", tmp, path], capture_output=True)
    if r.returncode != 0 and os.path.exists(tmp):
        os.remove(tmp)
    keep_if_smaller(tmp, path)


def recompress(path):
    """Packs a PNG's compressed data tighter in place with zopflipng: the same pixels, decoded, in
    fewer bytes (the page downloads every picture on its first visit)."""
    tmp = path + ".z.png"
    subprocess.run(["zopflipng", "-y", "--iterations=5", "--filters=0me", path, tmp],
                   check=True, capture_output=True)
    keep_if_smaller(tmp, path)


def draw(picture, asset_dir):
    sys.path.insert(0, HERE)
    module = importlib.import_module(picture.manifest)
    fn = getattr(module, picture.drawing)
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, picture.width, picture.height)
    ctx = cairo.Context(surface)
    fn(ctx, picture.width, picture.height, *picture.args)
    surface.flush()
    out = os.path.join(asset_dir, picture.file)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    surface.write_to_png(out)
    quantise(out)
    recompress(out)


def main():
    if len(sys.argv) < 2:
        raise SystemExit(__doc__)
    asset_dir = sys.argv[1]
    only = set(sys.argv[2:])
    pictures = all_pictures()
    seen = set()
    for p in pictures:
        if p.file in seen:
            raise SystemExit(f"{p.file} is listed twice")
        seen.add(p.file)
    todo = [p for p in pictures if not only or p.file in only]
    with multiprocessing.Pool() as pool:
        pool.starmap(draw, [(p, asset_dir) for p in todo])
    print(f"pictures: {len(todo)} drawn")


if __name__ == "__main__":
    main()
