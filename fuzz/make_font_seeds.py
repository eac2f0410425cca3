#!/usr/bin/env python3
"""Writes the seed fonts of fuzz_font (corpus/fuzz_font/): tiny TrueType files with the parts
the font loader reads (simple and composite outlines, short and long glyph offsets, character
maps of formats 4, 6 and 12, kern and GPOS pair kerning), a few hundred bytes each where a
shipped font is hundreds of kilobytes."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def simple_glyph(contours):
    """contours: lists of (x, y, on_curve); absolute coordinates, written as words."""
    points = [p for c in contours for p in c]
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    out = struct.pack('>hhhhh', len(contours), min(xs), min(ys), max(xs), max(ys))
    end = -1
    for c in contours:
        end += len(c)
        out += struct.pack('>H', end)
    out += struct.pack('>H', 0)  # no instructions
    out += bytes(1 if p[2] else 0 for p in points)
    x = y = 0
    for p in points:
        out += struct.pack('>h', p[0] - x)
        x = p[0]
    for p in points:
        out += struct.pack('>h', p[1] - y)
        y = p[1]
    return out


def composite_glyph(parts):
    """parts: (glyph, dx, dy); offsets as words, the last without MORE_COMPONENTS."""
    out = struct.pack('>hhhhh', -1, 0, 0, 1200, 1400)
    for i, (glyph, dx, dy) in enumerate(parts):
        flags = 0x0001 | 0x0002 | (0x0020 if i + 1 < len(parts) else 0)
        out += struct.pack('>HHhh', flags, glyph, dx, dy)
    return out


GLYPHS = [
    simple_glyph([[(100, 0, 1), (900, 0, 1), (900, 1400, 1), (100, 1400, 1)],
                  [(200, 100, 1), (200, 1300, 1), (800, 1300, 1), (800, 100, 1)]]),  # .notdef box
    b'',  # space
    simple_glyph([[(0, 0, 1), (600, 1400, 1), (1200, 0, 1), (600, 400, 0)]]),  # A, one off-curve point
    simple_glyph([[(0, 1400, 1), (600, 0, 1), (1200, 1400, 1)]]),  # V
    simple_glyph([[(300, 0, 0), (900, 0, 0), (900, 800, 0), (300, 800, 0)]]),  # o, all off-curve
    composite_glyph([(2, 0, 0), (4, 300, 1500)]),  # A with a ring
]
CHARS = {0x20: 1, 0x41: 2, 0x56: 3, 0x6F: 4, 0xC5: 5}


def cmap_format4():
    segments = sorted(CHARS.items()) + [(0xFFFF, 0)]
    n = len(segments)
    search = 2 * (1 << (n.bit_length() - 1))
    selector = (n.bit_length() - 1)
    body = struct.pack('>HHH', search, selector, 2 * n - search)
    body += b''.join(struct.pack('>H', c) for c, _ in segments) + b'\0\0'
    body += b''.join(struct.pack('>H', c) for c, _ in segments)
    body += b''.join(struct.pack('>h', ((g - c + 0x8000) % 0x10000) - 0x8000 if c != 0xFFFF else 1) for c, g in segments)
    body += b''.join(struct.pack('>H', 0) for _ in segments)
    return struct.pack('>HHHH', 4, 8 + len(body), 0, 2 * n) + body


def cmap_format6():
    first, last = 0x20, 0x6F
    ids = [CHARS.get(c, 0) for c in range(first, last + 1)]
    return struct.pack('>HHHHH', 6, 10 + 2 * len(ids), 0, first, len(ids)) + b''.join(struct.pack('>H', g) for g in ids)


def cmap_format12():
    groups = b''.join(struct.pack('>III', c, c, g) for c, g in sorted(CHARS.items()))
    return struct.pack('>HHIII', 12, 0, 16 + len(groups), 0, len(CHARS)) + groups


def cmap_table(subtable, platform=3, encoding=1):
    return struct.pack('>HHHHI', 0, 1, platform, encoding, 12) + subtable


def kern_table():
    pairs = [(2, 3, -120), (3, 2, -120)]
    sub = struct.pack('>HHHHHHH', 0, 14 + 6 * len(pairs), 1, len(pairs), 12, 1, 0)
    sub += b''.join(struct.pack('>HHh', a, b, v) for a, b, v in pairs)
    return struct.pack('>HH', 0, 1) + sub


def gpos_table(format):
    if format == 1:
        coverage = struct.pack('>HHH', 1, 1, 2)
        pair_set = struct.pack('>HHh', 1, 3, -150)
        sub = struct.pack('>HHHHHH', 1, 12, 4, 0, 1, 12 + len(coverage)) + coverage + pair_set
    else:
        coverage = struct.pack('>HHHHH', 2, 1, 2, 3, 0)
        classes1 = struct.pack('>HHH', 1, 2, 2) + struct.pack('>HH', 1, 1)
        classes2 = struct.pack('>HHHHH', 2, 1, 2, 3, 1)
        records = struct.pack('>hhhh', 0, 0, 0, -90)
        head = 16 + len(records)
        sub = struct.pack('>HHHHHHHH', 2, head, 4, 0, head + len(coverage), head + len(coverage) + len(classes1), 2, 2)
        sub += records + coverage + classes1 + classes2
    lookup = struct.pack('>HHHH', 2, 0, 1, 8) + sub
    lookup_list = struct.pack('>HH', 1, 4) + lookup
    return struct.pack('>HHHHH', 1, 0, 10, 10, 10) + lookup_list


def font(cmap, long_offsets=False, extra=None):
    glyf, offsets = b'', []
    for g in GLYPHS:
        offsets.append(len(glyf))
        glyf += g + b'\0' * (len(g) % 2)
    offsets.append(len(glyf))
    loca = b''.join(struct.pack('>I' if long_offsets else '>H', o if long_offsets else o // 2) for o in offsets)
    n = len(GLYPHS)
    tables = {
        b'cmap': cmap,
        b'glyf': glyf,
        b'head': struct.pack('>IIIIHHQQhhhhHHhhh', 0x10000, 0x10000, 0, 0x5F0F3CF5, 0, 2048, 0, 0,
                             0, 0, 1200, 1400, 0, 8, 2, 1 if long_offsets else 0, 0),
        b'hhea': struct.pack('>IhhhHhhhhhhhhhhhH', 0x10000, 1600, -400, 100, 1300, 0, 0, 1200,
                             1, 0, 0, 0, 0, 0, 0, 0, n - 1),
        b'hmtx': b''.join(struct.pack('>Hh', 1200, 0) for _ in range(n - 1)) + struct.pack('>h', 0),
        b'loca': loca,
        b'maxp': struct.pack('>IH', 0x5000, n),
    }
    tables.update(extra or {})
    out = struct.pack('>IHHHH', 0x10000, len(tables), 0, 0, 0)
    offset = 12 + 16 * len(tables)
    body = b''
    for tag in sorted(tables):
        data = tables[tag]
        out += struct.pack('>4sIII', tag, 0, offset + len(body), len(data))
        body += data + b'\0' * (-len(data) % 4)
    return out + body


SEEDS = {
    'format4_short_kern.ttf': font(cmap_table(cmap_format4()), extra={b'kern': kern_table()}),
    'format12_long_gpos1.ttf': font(cmap_table(cmap_format12(), 3, 10), True, {b'GPOS': gpos_table(1)}),
    'format6_gpos2.ttf': font(cmap_table(cmap_format6(), 0, 3), extra={b'GPOS': gpos_table(2)}),
}

if __name__ == '__main__':
    folder = os.path.join(HERE, 'corpus', 'fuzz_font')
    os.makedirs(folder, exist_ok=True)
    for name, data in SEEDS.items():
        with open(os.path.join(folder, name), 'wb') as f:
            f.write(data)
        print(name, len(data), 'bytes')
