#!/usr/bin/env python3
"""Checks the committed icon files the way Windows and the icon theme will read them.

    check_icons.py ICON_DIR                 the .ico and the PNGs in ICON_DIR
    check_icons.py ICON_DIR --fresh SCRIPT  also that SCRIPT regenerates exactly those bytes

The .ico must hold exactly nine classic (BMP) images, 16, 32 and 48 px at 4, 8 and 32 bits per
pixel, each one well formed and showing a picture; png/quillmark-N.png must be N x N RGBA.
"""

import os
import struct
import subprocess
import sys
import tempfile

ICO_IMAGES = {(size, depth) for size in (16, 32, 48) for depth in (4, 8, 32)}
PNG_SIZES = (16, 32, 48, 64, 128, 256)


class Failure(Exception):
    pass


def Check(condition, message):
    if not condition:
        raise Failure(message)


def DecodeEntry(data, size, depth, where):
    """Returns the image as rows of (r, g, b, visible), visible as Windows draws it."""
    Check(len(data) >= 40, f"{where}: shorter than a BITMAPINFOHEADER")
    if data[:8] == b"\x89PNG\r\n\x1a\n":
        raise Failure(f"{where}: PNG entry; the classic form is a BMP with an AND mask")
    (headerSize, width, height, planes, bitCount, compression, _, _, _, used,
     _) = struct.unpack_from("<IiiHHIIiiII", data)
    Check(headerSize == 40, f"{where}: header size {headerSize}, expected 40")
    Check((width, height) == (size, 2 * size),
          f"{where}: bitmap {width}x{height}, expected {size}x{2 * size} (XOR over AND)")
    Check(planes == 1 and bitCount == depth,
          f"{where}: bitmap says {planes} planes, {bitCount} bpp; directory says 1, {depth}")
    Check(compression == 0, f"{where}: compressed bitmap ({compression})")
    colours = 0 if depth == 32 else (used or 1 << depth)
    Check(colours <= (1 << depth if depth < 32 else 0), f"{where}: {colours} palette entries")
    xorStride = (size * depth + 31) // 32 * 4
    andStride = (size + 31) // 32 * 4
    expected = 40 + 4 * colours + size * (xorStride + andStride)
    Check(len(data) == expected, f"{where}: {len(data)} bytes, expected {expected}")
    palette = [tuple(data[40 + 4 * i:43 + 4 * i]) for i in range(colours)]  # B, G, R
    pixelsAt = 40 + 4 * colours
    maskAt = pixelsAt + size * xorStride
    rows = []
    for y in range(size):  # bottom-up
        line = data[pixelsAt + y * xorStride:pixelsAt + (y + 1) * xorStride]
        mask = data[maskAt + y * andStride:maskAt + (y + 1) * andStride]
        row = []
        for x in range(size):
            transparent = mask[x // 8] & (0x80 >> (x % 8)) != 0
            if depth == 32:
                b, g, r, a = line[4 * x:4 * x + 4]
                # The AND mask is what systems without alpha blending draw, so it must agree.
                Check(not (a == 255 and transparent) and not (a == 0 and not transparent),
                      f"{where}: pixel ({x},{size - 1 - y}) alpha {a} but AND bit {transparent}")
                row.append((r, g, b, a >= 128))
            else:
                index = line[x] if depth == 8 else (line[x // 2] >> (4 if x % 2 == 0 else 0)) & 15
                Check(index < colours, f"{where}: pixel index {index} outside the palette")
                b, g, r = palette[index]
                # Under a set AND bit the XOR colour is drawn inverted over the screen: it has
                # to be black for the pixel to be see-through.
                Check(not transparent or (r, g, b) == (0, 0, 0),
                      f"{where}: see-through pixel ({x},{size - 1 - y}) is not black")
                row.append((r, g, b, not transparent))
        rows.append(row)
    rows.reverse()
    return rows


def CheckPicture(rows, where):
    size = len(rows)
    visible = [p[:3] for row in rows for p in row if p[3]]
    Check(len(visible) >= size * size * 3 // 4, f"{where}: only {len(visible)} pixels visible")
    Check(len(set(visible)) >= 3, f"{where}: {len(set(visible))} colours, not a picture")
    Check(not rows[0][0][3], f"{where}: the corner of the tile should be see-through")


def CheckIco(path):
    with open(path, "rb") as f:
        data = f.read()
    Check(len(data) >= 6, f"{path}: too short")
    reserved, kind, count = struct.unpack_from("<HHH", data)
    Check(reserved == 0 and kind == 1, f"{path}: not an icon file (type {kind})")
    Check(count == 9, f"{path}: {count} images, expected 9")
    seen, spans, pictures = set(), [], {}
    for i in range(count):
        where = f"{path} image {i}"
        Check(len(data) >= 6 + 16 * (i + 1), f"{where}: directory cut short")
        (width, height, colourCount, zero, planes, bitCount, length,
         offset) = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
        size = width or 256
        Check(width == height, f"{where}: {width}x{height} is not square")
        Check((size, bitCount) in ICO_IMAGES, f"{where}: {size} px at {bitCount} bpp not wanted")
        Check((size, bitCount) not in seen, f"{where}: {size} px at {bitCount} bpp twice")
        seen.add((size, bitCount))
        Check(zero == 0 and planes == 1, f"{where}: reserved {zero}, planes {planes}")
        Check(colourCount == (16 if bitCount == 4 else 0),
              f"{where}: colour count {colourCount} for {bitCount} bpp")
        Check(offset >= 6 + 16 * count and offset + length <= len(data),
              f"{where}: data {offset}+{length} outside the file of {len(data)} bytes")
        spans.append((offset, offset + length))
        rows = DecodeEntry(data[offset:offset + length], size, bitCount, where)
        CheckPicture(rows, where)
        pictures[(size, bitCount)] = rows
    spans.sort()
    for (_, end), (start, _) in zip(spans, spans[1:]):
        Check(end <= start, f"{path}: image data overlaps")
    Check(seen == ICO_IMAGES, f"{path}: missing {sorted(ICO_IMAGES - seen)}")
    # The palette images are the true-colour one reduced, not some other picture.
    for size in (16, 32, 48):
        full = pictures[(size, 32)]
        for depth in (4, 8):
            reduced = pictures[(size, depth)]
            far = sum(1 for y in range(size) for x in range(size)
                      if full[y][x][3] != reduced[y][x][3]
                      or sum(abs(a - b) for a, b in zip(full[y][x][:3], reduced[y][x][:3])) > 96)
            Check(far <= size * size // 50,
                  f"{path}: {size} px at {depth} bpp differs from 32 bpp in {far} pixels")


def CheckPng(path, size):
    with open(path, "rb") as f:
        head = f.read(33)
    Check(head[:8] == b"\x89PNG\r\n\x1a\n" and head[12:16] == b"IHDR", f"{path}: not a PNG")
    width, height, depth, colour = struct.unpack(">IIBB", head[16:26])
    Check((width, height) == (size, size), f"{path}: {width}x{height}, expected {size}x{size}")
    Check(depth == 8 and colour == 6, f"{path}: {depth}-bit colour type {colour}, expected RGBA")


def CheckAll(folder):
    CheckIco(os.path.join(folder, "quillmark.ico"))
    for size in PNG_SIZES:
        CheckPng(os.path.join(folder, "png", f"quillmark-{size}.png"), size)


def CheckFresh(folder, script):
    with tempfile.TemporaryDirectory() as scratch:
        subprocess.run([sys.executable, script, scratch], check=True)
        names = ["quillmark.ico"] + [f"png/quillmark-{s}.png" for s in PNG_SIZES]
        for name in names:
            with open(os.path.join(folder, name), "rb") as a, \
                    open(os.path.join(scratch, name), "rb") as b:
                Check(a.read() == b.read(),
                      f"{name} is not what make-icons makes from the drawings: run it and commit")


def main(argv):
    if len(argv) not in (2, 4) or (len(argv) == 4 and argv[2] != "--fresh"):
        print(__doc__, file=sys.stderr)
        return 2
    try:
        CheckAll(argv[1])
        if len(argv) == 4:
            CheckFresh(argv[1], argv[3])
    except (Failure, OSError, subprocess.CalledProcessError) as error:
        print(f"FAIL: {error}", file=sys.stderr)
        return 1
    print(f"{argv[1]}: nine icon images and {len(PNG_SIZES)} PNGs are as they should be")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
