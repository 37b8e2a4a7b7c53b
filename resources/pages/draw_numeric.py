#!/usr/bin/env python3
"""Draws the numeric view's pictures into this folder: the setup menu button's picture (a small
table with a drop-down arrow) and the saving mark its frame shows while a CSV row is written.

The pictures are committed; run this again only to change one:
    python3 resources/pages/draw_numeric.py
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'controls'))
import draw as base  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
CLEAR = base.CLEAR
INK = (40, 48, 64)
PAPER = (250, 250, 250)
BLUE = (32, 80, 200)
GREEN = (30, 150, 60)


def menu_button():
    c = base.Canvas(16, 16, CLEAR)
    c.rect(1, 2, 12, 13, PAPER)
    c.frame(1, 2, 12, 13, INK)
    for y in (5, 8, 11):
        c.line(2, y - 0.5, 10, y - 0.5, BLUE)
    c.line(5, 3, 5, 12, INK)
    for i in range(3):
        c.line(12 + i, 12 + i, 16 - i - 1, 12 + i, INK)
    base.write_ico(os.path.join(HERE, 'numeric_menu.ico'), c)


def saving(size):
    c = base.Canvas(size, size, CLEAR)
    s = size / 32
    c.rect(int(3 * s), int(3 * s), int(29 * s), int(29 * s), BLUE)
    c.rect(int(8 * s), int(3 * s), int(24 * s), int(12 * s), PAPER)
    c.rect(int(19 * s), int(5 * s), int(22 * s), int(10 * s), INK)
    c.rect(int(7 * s), int(17 * s), int(25 * s), int(27 * s), PAPER)
    c.line(9 * s, 20 * s, 23 * s, 20 * s, GREEN)
    c.line(9 * s, 23 * s, 23 * s, 23 * s, GREEN)
    return c


def main():
    menu_button()
    base.write_ico(os.path.join(HERE, 'numeric_saving.ico'), saving(32))


if __name__ == '__main__':
    main()
