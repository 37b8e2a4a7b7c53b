#!/usr/bin/env python3
"""Draws the bitmaps and icons of the custom controls into this folder.

The pictures are committed; run this again only to change one:
    python3 resources/controls/draw.py
Bitmaps are 24-bit with magenta (255, 0, 255) where the background shows through; icons are
single-size 32-bit images with an alpha channel and a matching AND mask.
"""
import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
MAGENTA = (255, 0, 255)
CLEAR = None


class Canvas:
    def __init__(self, width, height, fill):
        self.width = width
        self.height = height
        self.pixels = [[fill] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def rect(self, left, top, right, bottom, colour):
        for y in range(top, bottom):
            for x in range(left, right):
                self.put(x, y, colour)

    def frame(self, left, top, right, bottom, colour):
        for x in range(left, right):
            self.put(x, top, colour)
            self.put(x, bottom - 1, colour)
        for y in range(top, bottom):
            self.put(left, y, colour)
            self.put(right - 1, y, colour)

    def line(self, x0, y0, x1, y1, colour, width=1):
        steps = int(max(abs(x1 - x0), abs(y1 - y0)) * 4) + 1
        for i in range(steps + 1):
            t = i / steps
            x = x0 + (x1 - x0) * t
            y = y0 + (y1 - y0) * t
            for dy in range(width):
                for dx in range(width):
                    self.put(int(round(x - (width - 1) / 2 + dx)), int(round(y - (width - 1) / 2 + dy)), colour)

    def disc(self, cx, cy, radius, colour_at):
        for y in range(self.height):
            for x in range(self.width):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                if d <= radius:
                    self.put(x, y, colour_at(x, y, d))


def write_bmp(name, canvas):
    row = ((canvas.width * 3 + 3) // 4) * 4
    data = bytearray()
    for y in reversed(range(canvas.height)):
        line = bytearray()
        for colour in canvas.pixels[y]:
            r, g, b = colour
            line += bytes((b, g, r))
        line += bytes(row - len(line))
        data += line
    header = struct.pack('<IiiHHIIiiII', 40, canvas.width, canvas.height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    file_header = struct.pack('<2sIHHI', b'BM', 14 + len(header) + len(data), 0, 0, 14 + len(header))
    with open(os.path.join(HERE, name), 'wb') as f:
        f.write(file_header + header + data)


def write_ico(name, canvas):
    """Transparent pixels are CLEAR; others (r, g, b) opaque."""
    w, h = canvas.width, canvas.height
    xor = bytearray()
    mask_row = ((w + 31) // 32) * 4
    mask = bytearray()
    for y in reversed(range(h)):
        bits = bytearray(mask_row)
        for x, colour in enumerate(canvas.pixels[y]):
            if colour is CLEAR:
                xor += bytes((0, 0, 0, 0))
                bits[x // 8] |= 0x80 >> (x % 8)
            else:
                r, g, b = colour
                xor += bytes((b, g, r, 255))
        mask += bits
    header = struct.pack('<IiiHHIIiiII', 40, w, h * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    image = header + xor + mask
    directory = struct.pack('<HHH', 0, 1, 1)
    entry = struct.pack('<BBBBHHII', w % 256, h % 256, 0, 0, 1, 32, len(image), 6 + 16)
    with open(os.path.join(HERE, name), 'wb') as f:
        f.write(directory + entry + image)


def check_box(canvas, left, top, size, ticked):
    """A sunken white box with a dark frame; a black tick when ticked."""
    canvas.rect(left, top, left + size, top + size, (255, 255, 255))
    canvas.frame(left, top, left + size, top + size, (64, 64, 64))
    if ticked:
        s = size
        canvas.line(left + s * 0.25, top + s * 0.5, left + s * 0.42, top + s * 0.7, (0, 0, 0), 2)
        canvas.line(left + s * 0.42, top + s * 0.7, left + s * 0.75, top + s * 0.28, (0, 0, 0), 2)


def tick_bitmaps():
    for name, ticked in (('check_off.bmp', False), ('check_on.bmp', True)):
        c = Canvas(16, 16, MAGENTA)
        check_box(c, 1, 1, 14, ticked)
        write_bmp(name, c)


def header_check_bitmap():
    c = Canvas(30, 15, MAGENTA)
    check_box(c, 1, 1, 13, False)
    check_box(c, 16, 1, 13, True)
    write_bmp('header_check.bmp', c)


def arrow_icon():
    c = Canvas(32, 32, CLEAR)
    blue = (30, 90, 190)
    c.rect(3, 12, 19, 20, blue)
    for x in range(18, 30):
        half = (30 - x) * 11 // 12
        for y in range(16 - half, 16 + half):
            c.put(x, y, blue)
    write_ico('arrow_right.ico', c)


def bullet_icon(name, rim, centre):
    c = Canvas(20, 20, CLEAR)

    def shade(x, y, d):
        if d > 7.5:
            return rim
        t = min(1.0, math.hypot(x + 0.5 - 8.0, y + 0.5 - 8.0) / 8.0)
        return tuple(int(255 * (1 - t) + v * t) for v in centre)

    c.disc(10, 10, 8.5, shade)
    write_ico(name, c)


def meter_icon():
    c = Canvas(48, 48, CLEAR)
    body = (200, 204, 210)
    c.rect(2, 6, 46, 42, body)
    c.frame(2, 6, 46, 42, (70, 74, 80))
    c.rect(6, 10, 42, 30, (20, 40, 30))
    for i in range(36):
        x = 6 + i
        y = 20 - 7 * math.sin(i / 35 * 2 * math.pi)
        c.rect(x, int(y), x + 1, int(y) + 2, (80, 230, 120))
    for i, colour in enumerate(((200, 40, 40), (40, 120, 200), (60, 160, 60))):
        c.disc(12 + i * 12, 36, 3, lambda x, y, d, colour=colour: colour)
    write_ico('demo_default.ico', c)


if __name__ == '__main__':
    tick_bitmaps()
    header_check_bitmap()
    arrow_icon()
    bullet_icon('caption_connect.ico', (30, 110, 60), (60, 190, 100))
    bullet_icon('caption_file.ico', (30, 70, 150), (70, 130, 220))
    meter_icon()
