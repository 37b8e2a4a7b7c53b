#!/usr/bin/env python3
"""Draws the pictures of the Setting page into this folder: the arrows of the range buttons, the
caption bars of its panels and groups, and the unit lamps of its range readouts.

The pictures are committed; run this again only to change one:
    python3 resources/pages/draw_setting.py
Icons are single-size 32-bit images; the lamps are 24-bit bitmaps lit on black, which the readout
treats as transparent.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'controls'))
import draw as base  # noqa: E402  (the canvas, bitmap and icon writers of the controls' pictures)

HERE = os.path.dirname(os.path.abspath(__file__))
CLEAR = base.CLEAR
ARROW = (24, 64, 150)
LIT = (255, 58, 30)      # the lit segments of the readout's glyphs
CAPTION_WIDTH = 480      # wider than the widest caption static; the static clips the rest
CAPTION_HEIGHT = 18


def save_icon(name, canvas):
    base.write_ico(os.path.join(HERE, name), canvas)


def save_bitmap(name, canvas):
    base.write_bmp(os.path.join(HERE, name), canvas)


def triangle(c, cx, tip, base_y, half, colour):
    """A filled triangle pointing up (tip above base_y) or down."""
    rows = abs(base_y - tip)
    step = 1 if base_y > tip else -1
    for i in range(rows + 1):
        w = half * i // rows
        y = tip + i * step
        c.rect(cx - w, y, cx + w + 1, y + 1, colour)


def range_arrow(count, up):
    """One or two stacked arrow heads on a 24 x 24 icon."""
    c = base.Canvas(24, 24, CLEAR)
    if count == 1:
        if up:
            triangle(c, 12, 5, 18, 9, ARROW)
        else:
            triangle(c, 12, 18, 5, 9, ARROW)
    else:
        for top in (2, 12):
            if up:
                triangle(c, 12, top, top + 9, 9, ARROW)
            else:
                triangle(c, 12, top + 9, top, 9, ARROW)
    return c


def menu_arrow():
    """An arrow head pointing left: the range list opens to the left of its button."""
    c = base.Canvas(16, 24, CLEAR)
    for x in range(3, 13):
        half = (x - 3) * 9 // 10
        c.rect(x, 12 - half, x + 1, 12 + half + 1, ARROW)
    return c


def caption_bar(left, right, bullet):
    """A bar shading from left to right colour, fading out towards its right end; with a round
    bullet where the panels' captions start."""
    c = base.Canvas(CAPTION_WIDTH, CAPTION_HEIGHT, CLEAR)
    fade = CAPTION_WIDTH - 120
    for x in range(CAPTION_WIDTH):
        t = x / (CAPTION_WIDTH - 1)
        colour = tuple(int(a + (b - a) * t) for a, b in zip(left, right))
        if x > fade and (x - fade) % 4 < (x - fade) * 4 // 120:
            continue
        c.rect(x, 1, x + 1, CAPTION_HEIGHT - 1, colour)
    c.rect(0, CAPTION_HEIGHT - 2, CAPTION_WIDTH - 120, CAPTION_HEIGHT - 1, tuple(v * 3 // 4 for v in left))
    if bullet:
        c.disc(10.5, 9, 6.5, lambda x, y, d: (40, 120, 60) if d > 5 else (120, 220, 140))
    return c


# A 3 x 5 pixel font for the unit lamps.
LETTERS = {
    'V': ['101', '101', '101', '101', '010'],
    'A': ['010', '101', '111', '101', '101'],
    'k': ['100', '101', '110', '101', '101'],
    'm': ['000', '110', '111', '101', '101'],
}


def lamp(text, scale=2, height=28):
    """The text lit on black, letters of 3 x 5 cells of scale pixels, on the glyphs' base line."""
    width = len(text) * 3 * scale + (len(text) - 1) * scale + 2
    c = base.Canvas(width, height, (0, 0, 0))
    top = 24 - 5 * scale
    x = 1
    for ch in text:
        for row, bits in enumerate(LETTERS[ch]):
            for col, bit in enumerate(bits):
                if bit == '1':
                    c.rect(x + col * scale, top + row * scale, x + (col + 1) * scale, top + (row + 1) * scale, LIT)
        x += 4 * scale
    return c


if __name__ == '__main__':
    save_icon('range_down.ico', range_arrow(1, False))
    save_icon('range_min.ico', range_arrow(2, False))
    save_icon('range_up.ico', range_arrow(1, True))
    save_icon('range_max.ico', range_arrow(2, True))
    save_icon('range_menu.ico', menu_arrow())
    save_icon('caption_mode.ico', caption_bar((176, 196, 222), (236, 240, 246), False))
    save_icon('caption_group.ico', caption_bar((214, 226, 204), (244, 246, 240), False))
    save_icon('caption_setting.ico', caption_bar((137, 202, 159), (222, 240, 228), True))
    save_icon('caption_detail.ico', caption_bar((200, 225, 159), (238, 246, 224), True))
    save_icon('caption_filter.ico', caption_bar((204, 220, 232), (242, 246, 250), False))
    save_icon('caption_scaling.ico', caption_bar((230, 214, 190), (248, 244, 236), False))
    for name, text in (('unit_a.bmp', 'A'), ('unit_ka.bmp', 'kA'), ('unit_kv.bmp', 'kV'), ('unit_ma.bmp', 'mA'),
                       ('unit_mv.bmp', 'mV'), ('unit_v.bmp', 'V'), ('letter_v.bmp', 'V')):
        save_bitmap(name, lamp(text))
