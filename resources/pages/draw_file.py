#!/usr/bin/env python3
"""Draws the pictures of the File page into this folder: the application window and the front
panels of the two instrument families, each also greyed for a file method that leaves it out.

The pictures are committed; run this again only to change one:
    python3 resources/pages/draw_file.py
They are single-size 32-bit icons of the size the picture box of the page holds.
"""
import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))
# The diagram's drawing script, under its own name: it imports the controls' script as "draw".
_spec = importlib.util.spec_from_file_location('page_draw', os.path.join(HERE, 'draw.py'))
pages = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(pages)

base = pages.base
CLEAR = base.CLEAR
WIDTH = 120
HEIGHT = 88


def shrink(canvas, width, height):
    """Box-filters a picture down to width x height; a pixel is clear when most of its box is."""
    out = base.Canvas(width, height, CLEAR)
    for y in range(height):
        for x in range(width):
            x0, x1 = x * canvas.width // width, max((x + 1) * canvas.width // width, x * canvas.width // width + 1)
            y0, y1 = y * canvas.height // height, max((y + 1) * canvas.height // height, y * canvas.height // height + 1)
            box = [canvas.pixels[yy][xx] for yy in range(y0, y1) for xx in range(x0, x1)]
            solid = [c for c in box if c is not CLEAR]
            if len(solid) * 2 < len(box):
                continue
            out.put(x, y, tuple(sum(c[i] for c in solid) // len(solid) for i in range(3)))
    return out


def greyed(canvas):
    """The picture washed out to light grey, as a disabled control shows it."""
    out = base.Canvas(canvas.width, canvas.height, CLEAR)
    for y in range(canvas.height):
        for x in range(canvas.width):
            c = canvas.pixels[y][x]
            if c is not CLEAR:
                v = (c[0] * 30 + c[1] * 59 + c[2] * 11) // 100
                out.put(x, y, (160 + v * 80 // 255,) * 3)
    return out


def application():
    """The program's window: a title bar, a trend graph and a column of readings."""
    c = base.Canvas(WIDTH, HEIGHT, CLEAR)
    c.rect(0, 4, WIDTH, HEIGHT - 4, (240, 240, 240))
    c.frame(0, 4, WIDTH, HEIGHT - 4, pages.DARK)
    c.rect(1, 5, WIDTH - 1, 17, (31, 79, 191))
    for i in range(3):
        c.rect(WIDTH - 12 - i * 10, 8, WIDTH - 5 - i * 10, 14, (228, 230, 234))
    c.rect(6, 22, 74, 78, (16, 24, 16))
    points = [(8, 60), (18, 44), (28, 52), (38, 34), (48, 46), (58, 30), (72, 40)]
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        c.line(x0, y0, x1, y1, (92, 255, 122), 2)
    for row in range(5):
        c.rect(80, 24 + row * 11, 114, 31 + row * 11, (90, 110, 140))
    return c


def panel(elements):
    return shrink(pages.panel(elements), WIDTH, HEIGHT * 136 // 150)


if __name__ == '__main__':
    for name, picture in (('file_app', application()), ('file_panel_single', panel(1)),
                          ('file_panel_multi', panel(3))):
        base.write_ico(os.path.join(HERE, name + '.ico'), picture)
        base.write_ico(os.path.join(HERE, name + '_off.ico'), greyed(picture))
