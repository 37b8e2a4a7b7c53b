#!/usr/bin/env python3
"""Draws the pictures of the instrument pages into this folder: the connection diagram (the PC,
the switches and wires in red and blue, the instrument panels) and the arrows of the Connect page.

The pictures are committed; run this again only to change one:
    python3 resources/pages/draw.py
They are single-size 32-bit icons drawn at the sizes the diagram's layout assumes.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'controls'))
import draw as base  # noqa: E402  (the canvas and icon writer of the controls' pictures)

HERE = os.path.dirname(os.path.abspath(__file__))
CLEAR = base.CLEAR
RED = (208, 32, 32)
BLUE = (32, 64, 216)
DARK = (60, 64, 72)
GREY = (190, 194, 200)
LIGHT = (228, 230, 234)
SCREEN = (24, 48, 96)
WIRE = 4  # thickness of a wire


def save(name, canvas):
    base.write_ico(os.path.join(HERE, name), canvas)


def pc():
    """Monitor, tower, keyboard and mouse; the cables leave its bottom edge at the places where
    the vertical wires of the instruments 2 to 4 start."""
    c = base.Canvas(230, 178, CLEAR)
    # Monitor with a stand.
    c.rect(8, 4, 150, 100, DARK)
    c.rect(14, 10, 144, 94, SCREEN)
    for i in range(6):
        c.rect(22, 20 + i * 11, 22 + 40 + (i * 37) % 70, 24 + i * 11, (90, 160, 230))
    c.rect(68, 100, 90, 112, DARK)
    c.rect(48, 112, 110, 118, DARK)
    # Tower.
    c.rect(162, 8, 212, 118, GREY)
    c.frame(162, 8, 212, 118, DARK)
    c.rect(170, 20, 204, 26, DARK)
    c.rect(170, 32, 204, 38, DARK)
    c.disc(187, 100, 5, lambda x, y, d: (40, 180, 80))
    # Keyboard and mouse.
    c.rect(14, 128, 150, 150, GREY)
    c.frame(14, 128, 150, 150, DARK)
    for row in range(3):
        for key in range(12):
            c.rect(19 + key * 11, 132 + row * 6, 27 + key * 11, 136 + row * 6, LIGHT)
    c.disc(176, 140, 9, lambda x, y, d: GREY if d < 8 else DARK)
    # Cable stubs down to the bottom edge for the wires (x = 230 - 60 i + 5 - 10 in the diagram).
    for x in (165, 105, 45):
        c.rect(x - 2, 150, x + 2, 178, DARK)
    c.rect(190, 118, 194, 178, DARK)
    return c


def switch(colour, closed):
    """A knife switch on a wire at height 36: open with its blade up, closed with it down."""
    c = base.Canvas(173, 55, CLEAR)
    y = 36
    c.rect(0, y - WIRE // 2, 60, y + WIRE // 2, colour)
    c.rect(112, y - WIRE // 2, 173, y + WIRE // 2, colour)
    c.disc(62, y, 6, lambda x, yy, d: colour)
    c.disc(110, y, 6, lambda x, yy, d: colour)
    if closed:
        c.line(62, y, 110, y, colour, 5)
    else:
        c.line(62, y, 100, y - 30, colour, 5)
    return c


def horizontal(colour, width):
    c = base.Canvas(width, 16, CLEAR)
    c.rect(0, 8 - WIRE // 2, width, 8 + WIRE // 2, colour)
    return c


def vertical(colour, height):
    c = base.Canvas(11, height, CLEAR)
    c.rect(5 - WIRE // 2, 0, 5 + WIRE // 2 + 1, height, colour)
    return c


def panel(elements):
    """Front panel of a power meter: display with readouts, keys and input terminals."""
    c = base.Canvas(189, 136, CLEAR)
    c.rect(0, 0, 189, 136, GREY)
    c.frame(0, 0, 189, 136, DARK)
    c.rect(10, 10, 120, 80, (16, 24, 16))
    for row in range(4):
        c.rect(16, 16 + row * 16, 96, 26 + row * 16, (90, 230, 110))
    for row in range(4):
        for col in range(3):
            c.rect(130 + col * 18, 12 + row * 18, 144 + col * 18, 24 + row * 18, LIGHT)
            c.frame(130 + col * 18, 12 + row * 18, 144 + col * 18, 24 + row * 18, DARK)
    c.disc(22, 112, 8, lambda x, y, d: (30, 30, 30) if d < 6 else DARK)
    for e in range(elements):
        cx = 60 + e * 42
        c.disc(cx, 112, 7, lambda x, y, d: (200, 40, 40))
        c.disc(cx + 18, 112, 7, lambda x, y, d: (30, 30, 30))
    return c


def generic():
    """An instrument whose model has no picture of its own: a plain box with a display."""
    c = base.Canvas(200, 106, CLEAR)
    c.rect(0, 0, 200, 106, LIGHT)
    c.frame(0, 0, 200, 106, DARK)
    c.rect(12, 12, 120, 70, (16, 24, 16))
    c.rect(20, 30, 100, 42, (90, 230, 110))
    for i in range(3):
        c.disc(150, 24 + i * 26, 8, lambda x, y, d: (90, 90, 90))
    return c


def arrow(up):
    """The up and down arrows of the equipment list."""
    c = base.Canvas(16, 16, CLEAR)
    colour = (30, 90, 190)
    for row in range(7):
        y = 2 + row if up else 13 - row
        c.rect(7 - row, y, 9 + row, y + 1, colour)
    if up:
        c.rect(5, 9, 11, 15, colour)
    else:
        c.rect(5, 1, 11, 7, colour)
    return c


if __name__ == '__main__':
    save('pc.ico', pc())
    save('switch_open.ico', switch(RED, False))
    save('switch_closed.ico', switch(BLUE, True))
    for colour, name in ((RED, 'red'), (BLUE, 'blue')):
        for n, width in enumerate((85, 143, 201), 1):
            save('wire_%s_h%d.ico' % (name, n), horizontal(colour, width))
        for n, height in enumerate((87, 294, 501), 1):
            save('wire_%s_v%d.ico' % (name, n), vertical(colour, height))
    save('panel_single.ico', panel(1))
    save('panel_multi.ico', panel(3))
    save('instrument.ico', generic())
    save('arrow_up.ico', arrow(True))
    save('arrow_down.ico', arrow(False))
