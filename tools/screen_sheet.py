"""One contact sheet of every screen: a shot of each, taken mid-play by the headless runner.

Usage: /usr/bin/python3 tools/screen_sheet.py RUNNER OUT.png

Where the shots come from, so that screens merged later appear without changes here:
1. A line "# sheet NAME" in a playthrough (tests/playthroughs/**/*.script) marks the moment
   for the screen NAME: the script is played with a shot at that line. The first marker of a
   name (scripts in sorted order) wins.
2. Every other screen that some playthrough shows: the script in which it stays up longest is
   played again with a shot at the middle of its stay.
A screen that no playthrough reaches is missing from the sheet (the list printed says so).
"""

import glob
import math
import os
import re
import subprocess
import sys
import tempfile

import cairo

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PLAYTHROUGHS = os.path.join(ROOT, "tests", "playthroughs")

# The order of the sheet: the screens in the order a child meets them, then any other by name.
ORDER = ["ZorvathLoadingLandscape", "HelloWorld", "Level_Screen", "SubLevel_Screen",
         "Living_Room_View", "Fridge_View", "Bathroom_Cleaning_View", "Tub_cleaning",
         "Washbasin_Cleaning", "Toilet_View", "Dish_Wash_view", "Garden_View", "FenceView",
         "Bag_Hidden_Object", "Bag_Pack_View", "Loading_Ad_Screen", "Exit_PopUp_Ad_View"]

MARKER = re.compile(r"^\s*#\s*sheet\s+(\S+)\s*$")
FPS = 60

COLUMNS = 4
THUMB_W, THUMB_H = 384, 288
PAD, LABEL, TITLE = 16, 40, 56


def scripts():
    return sorted(glob.glob(os.path.join(PLAYTHROUGHS, "**", "*.script"), recursive=True))


def relative(path):
    return os.path.relpath(path, PLAYTHROUGHS)


def play(runner, text, name):
    """Runs a script's text; returns the trace lines (a failing script still gives its trace)."""
    with tempfile.NamedTemporaryFile("w", suffix=".script", delete=False) as f:
        f.write(text)
        path = f.name
    try:
        r = subprocess.run([runner, "--headless", "--seed", "1", "--script", path],
                           capture_output=True, text=True, cwd=ROOT, timeout=600)
        if r.returncode not in (0, 1):
            print(f"  {name}: the runner refused it: {r.stderr.strip()}", file=sys.stderr)
        return r.stdout.splitlines()
    finally:
        os.remove(path)


def without_shots(lines):
    return [ln for ln in lines if not ln.strip().startswith("shot ")]


def frames_of(line):
    """Frames a script line runs, as the runner plays it (shell/script.h)."""
    words = line.split("#", 1)[0].split()
    if not words:
        return 0
    cmd = words[0]
    if cmd == "wait":
        return int(math.floor(float(words[1]) * FPS + 0.5))
    if cmd in ("down", "move", "up", "key"):
        return 1
    if cmd == "tap":
        return 2
    if cmd in ("drag", "rub"):
        return int(words[5]) + 2
    return 0


def shot_at_time(lines, seconds, shot):
    """The script's lines with a shot at the first frame boundary at or after the time."""
    target = int(math.ceil(seconds * FPS))
    out, frame, done = [], 0, False
    for ln in lines:
        n = frames_of(ln)
        words = ln.split("#", 1)[0].split()
        if not done and words and words[0] == "wait" and frame < target < frame + n:
            first = target - frame
            out += [f"wait {first / FPS:.6f}", f"shot {shot}", f"wait {(n - first) / FPS:.6f}"]
            frame += n
            done = True
            continue
        if not done and frame >= target and n > 0:
            out.append(f"shot {shot}")
            done = True
        out.append(ln)
        frame += n
    if not done:
        out.append(f"shot {shot}")
    return out


def stays(trace):
    """[(screen, start, end)] from a trace: each scene line starts a stay."""
    result, current, since, last = [], None, 0.0, 0.0
    for ln in trace:
        parts = ln.split(" ", 2)
        if len(parts) < 2:
            continue
        try:
            t = float(parts[0])
        except ValueError:
            continue
        last = t
        if parts[1] == "scene" and len(parts) == 3:
            if current:
                result.append((current, since, t))
            current, since = parts[2], t
        elif parts[1] in ("end", "done") and current:
            result.append((current, since, t))
            current = None
    if current:
        result.append((current, since, last))
    return result


def take_shots(runner, out_dir):
    shots = {}  # screen -> (png, where it comes from)
    texts = {path: open(path, encoding="utf-8").read().splitlines() for path in scripts()}
    longest = {}  # screen -> (length, path, middle)

    for path, lines in texts.items():
        marked = []
        body = []
        for ln in without_shots(lines):
            m = MARKER.match(ln)
            if m and m.group(1) not in shots and m.group(1) not in [n for n, _ in marked]:
                png = os.path.join(out_dir, f"{m.group(1)}.png")
                marked.append((m.group(1), png))
                body.append(f"shot {png}")
            else:
                body.append(ln)
        trace = play(runner, "\n".join(body) + "\n", relative(path))
        for name, png in marked:
            if os.path.exists(png):
                shots[name] = (png, relative(path))
        for screen, start, end in stays(trace):
            if end - start > longest.get(screen, (0,))[0]:
                longest[screen] = (end - start, path, (start + end) / 2)

    for screen, (length, path, middle) in sorted(longest.items()):
        if screen in shots:
            continue
        png = os.path.join(out_dir, f"{screen}.png")
        lines = shot_at_time(without_shots(texts[path]), middle, png)
        play(runner, "\n".join(lines) + "\n", relative(path))
        if os.path.exists(png):
            shots[screen] = (png, f"{relative(path)} at {middle:.1f} s")
    return shots


def ordered(names):
    known = [n for n in ORDER if n in names]
    return known + sorted(n for n in names if n not in ORDER)


def compose(shots, out):
    names = ordered(shots)
    rows = max(1, math.ceil(len(names) / COLUMNS))
    width = PAD + COLUMNS * (THUMB_W + PAD)
    height = TITLE + rows * (THUMB_H + LABEL + PAD) + PAD
    sheet = cairo.ImageSurface(cairo.FORMAT_RGB24, width, height)
    ctx = cairo.Context(sheet)
    ctx.set_source_rgb(1, 1, 1)
    ctx.paint()
    ctx.select_font_face("Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_source_rgb(0.2, 0.2, 0.25)
    ctx.set_font_size(26)
    ctx.move_to(PAD, 38)
    ctx.show_text(f"Quillopa: {len(names)} screens, mid-play")
    for i, name in enumerate(names):
        png, where = shots[name]
        x = PAD + (i % COLUMNS) * (THUMB_W + PAD)
        y = TITLE + (i // COLUMNS) * (THUMB_H + LABEL + PAD)
        img = cairo.ImageSurface.create_from_png(png)
        ctx.save()
        ctx.translate(x, y)
        ctx.scale(THUMB_W / img.get_width(), THUMB_H / img.get_height())
        ctx.set_source_surface(img, 0, 0)
        ctx.get_source().set_filter(cairo.FILTER_GOOD)
        ctx.paint()
        ctx.restore()
        ctx.set_source_rgb(0.6, 0.6, 0.65)
        ctx.set_line_width(1)
        ctx.rectangle(x + 0.5, y + 0.5, THUMB_W - 1, THUMB_H - 1)
        ctx.stroke()
        ctx.set_source_rgb(0.2, 0.2, 0.25)
        ctx.select_font_face("Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
        ctx.set_font_size(15)
        ctx.move_to(x, y + THUMB_H + 18)
        ctx.show_text(name)
        ctx.select_font_face("Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_NORMAL)
        ctx.set_font_size(12)
        ctx.move_to(x, y + THUMB_H + 34)
        ctx.show_text(where)
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    sheet.write_to_png(out)
    subprocess.run(["pngquant", "--quality=70-95", "--speed", "1", "--strip", "--force",
                    "--output", out, out], capture_output=True)


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    runner, out = os.path.abspath(sys.argv[1]), sys.argv[2]
    with tempfile.TemporaryDirectory() as tmp:
        shots = take_shots(runner, tmp)
        if not shots:
            raise SystemExit("no screen could be shot")
        compose(shots, out)
    for name in ordered(shots):
        print(f"  {name}: {shots[name][1]}")
    missing = [n for n in ORDER if n not in shots]
    if missing:
        print("  not on the sheet (no playthrough reaches them yet): " + ", ".join(missing))
    print(f"{out}: {len(shots)} screens")


if __name__ == "__main__":
    main()
