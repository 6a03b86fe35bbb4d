#!/usr/bin/env python3
"""Draws the window's pictures and the program icon and writes them to resources/.

    tools/make_resources.py [--out DIR] [--preview DIR]

resources/pin.bmp      20 x 20, 24-bit: a blue pushpin lying diagonally
resources/up.bmp       12 x 12, 24-bit: the up-arrow glyph, navy on light grey
resources/down.bmp     12 x 12, 24-bit: the same arrow pointing down
resources/pelvoran.ico seven images of a silver and a gold key on a ring:
                       64 x 64 in 16 colours; 48, 32 and 16 in 256 colours;
                       48, 32 and 16 in 32-bit colour with alpha

The shapes are described as signed distance functions (negative inside) and
rendered with supersampling: every shape has a one-pixel dark rim inside its
edge at every size, so small sizes stay crisp. The 32-bit images keep the
antialiased edges as alpha; the palette images are the same drawing with a
hard edge, reduced to their palette. The 16 x 16 images are pixel art drawn
by hand below. --preview writes enlarged PNG views.
Only the standard library is used; the output is byte-for-byte reproducible.
"""

import argparse
import math
import os
import struct
import zlib

# --------------------------------------------------------------------------
# Geometry


def length(x, y):
    return math.sqrt(x * x + y * y)


def sd_circle(px, py, cx, cy, r):
    return length(px - cx, py - cy) - r


def sd_box(px, py, x0, y0, x1, y1):
    """Axis-aligned box from (x0, y0) to (x1, y1)."""
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2, (y1 - y0) / 2
    dx, dy = abs(px - cx) - hx, abs(py - cy) - hy
    return length(max(dx, 0), max(dy, 0)) + min(max(dx, dy), 0)


def sd_segment(px, py, ax, ay, bx, by, r):
    """A capsule: the segment from a to b, thickened by r."""
    vx, vy = bx - ax, by - ay
    wx, wy = px - ax, py - ay
    t = max(0.0, min(1.0, (wx * vx + wy * vy) / (vx * vx + vy * vy)))
    return length(wx - vx * t, wy - vy * t) - r


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def ramp(stops, t):
    """Colour along evenly spaced stops, t from 0 to 1."""
    t = max(0.0, min(1.0, t)) * (len(stops) - 1)
    i = min(int(t), len(stops) - 2)
    return mix(stops[i], stops[i + 1], t - i)


class Layer:
    """One shape: sdf(x, y) in pixels, fill colour function, rim colour."""

    def __init__(self, sdf, fill, rim, rim_width=1.0):
        self.sdf, self.fill, self.rim, self.rim_width = sdf, fill, rim, rim_width


def render(size, layers, background=None, samples=8):
    """Paints the layers in order; returns rows of (r, g, b, a) floats 0..255/0..1.

    Each pixel is the average of samples x samples points. Where no layer
    covers a point it is transparent (or the background colour)."""
    out = []
    for y in range(size):
        row = []
        for x in range(size):
            acc = [0.0, 0.0, 0.0]
            covered = 0
            for sy in range(samples):
                for sx in range(samples):
                    px = x + (sx + 0.5) / samples
                    py = y + (sy + 0.5) / samples
                    colour = background
                    for layer in layers:
                        d = layer.sdf(px, py)
                        if d < 0:
                            colour = layer.rim if d > -layer.rim_width else layer.fill(px, py)
                    if colour is not None:
                        covered += 1
                        for i in range(3):
                            acc[i] += colour[i]
            if covered:
                row.append((acc[0] / covered, acc[1] / covered, acc[2] / covered,
                            covered / (samples * samples)))
            else:
                row.append((0.0, 0.0, 0.0, 0.0))
        out.append(row)
    return out


def to_bytes(rows):
    """Float pixels to integer (r, g, b, a) with a in 0..255."""
    return [[(round(p[0]), round(p[1]), round(p[2]), round(p[3] * 255)) for p in row]
            for row in rows]


# --------------------------------------------------------------------------
# The pin: 20 x 20 on the window-grey background

PIN_BACKGROUND = (214, 215, 217)


def draw_pin():
    # Along the diagonal from the head (upper left) to the point (lower right):
    # u runs along the pin, v across it.
    cx, cy = 5.9, 5.9
    s = math.sqrt(0.5)

    def uv(px, py):
        dx, dy = px - cx, py - cy
        return (dx + dy) * s, (dx - dy) * s

    blue_rim = (12, 32, 110)
    blue = [(210, 230, 255), (100, 155, 248), (40, 92, 220), (22, 58, 165)]
    steel_rim = (88, 90, 98)

    def head(px, py):
        return sd_circle(px, py, cx, cy, 4.3)

    def head_fill(px, py):
        # A ball lit from the upper left: brightest a little off centre.
        return ramp(blue, length(px - (cx - 1.7), py - (cy - 1.7)) / 6.0)

    def neck(px, py):
        u, v = uv(px, py)
        return sd_box(u, v, 2.0, -1.6, 6.6, 1.6)

    def plate(px, py):
        u, v = uv(px, py)
        return sd_box(u, v, 6.2, -3.1, 7.6, 3.1) - 0.5

    def across_fill(half, lo, hi):
        # A cylinder seen from the side: lit along its upper right edge.
        def fill(px, py):
            u, v = uv(px, py)
            return ramp(blue, lo + (hi - lo) * (half - v) / (2 * half))
        return fill

    def needle(px, py):
        u, v = uv(px, py)
        return sd_segment(u, v, 7.5, 0.0, 14.2, 0.0, 0.8 if u < 12.8 else 0.8 * (14.2 - u) / 1.4)

    layers = [
        Layer(needle, lambda px, py: (168, 170, 176), steel_rim, 0.5),
        Layer(neck, across_fill(1.6, 0.4, 1.0), blue_rim, 0.8),
        Layer(plate, across_fill(3.6, 0.0, 0.75), blue_rim, 0.8),
        Layer(head, head_fill, blue_rim),
    ]
    rows = render(20, layers, background=PIN_BACKGROUND, samples=8)
    return [[(round(p[0]), round(p[1]), round(p[2])) for p in row] for row in rows]


# --------------------------------------------------------------------------
# The arrow glyphs: exactly two colours

GLYPH_NAVY = (0, 0, 128)
GLYPH_GREY = (226, 226, 226)


def draw_arrow(up):
    widths = {1: 2, 2: 4, 3: 6, 4: 8, 5: 10, 6: 10, 7: 10, 8: 10, 9: 10}
    rows = []
    for y in range(12):
        w = widths.get(y if up else 11 - y, 0)
        left = (12 - w) // 2
        rows.append([GLYPH_NAVY if left <= x < left + w else GLYPH_GREY for x in range(12)])
    return rows


# --------------------------------------------------------------------------
# The icon: a silver and a gold key on a ring

GOLD = {"rim": (120, 74, 8), "ramp": [(255, 242, 170), (247, 206, 92), (222, 160, 38),
                                     (170, 110, 18)]}
SILVER = {"rim": (78, 84, 98), "ramp": [(255, 255, 255), (222, 226, 232), (178, 184, 194),
                                        (122, 128, 140)]}
RING = {"rim": (72, 76, 88), "ramp": [(240, 242, 246), (186, 191, 200), (130, 136, 148)]}


def key_layers(size, bow_x, bow_y, angle, metal, teeth_side):
    """A key with its bow centred at (bow_x, bow_y) (unit coordinates), its
    blade pointing at angle (radians, y down); teeth on side +1 or -1."""
    ca, sa = math.cos(angle), math.sin(angle)
    k = size  # unit -> pixels
    rim = max(1.0, size / 40)
    # Small icons need proportionally fatter parts to survive the rim.
    fat = max(0.0, (48 - size) / 48)
    bow_r = 0.13 + 0.03 * fat
    hole_r = 0.05 + 0.01 * fat
    shaft_h = 0.045 + 0.025 * fat
    blade_end = 0.57 - 0.02 * fat

    def local(px, py):
        dx, dy = px / k - bow_x, py / k - bow_y
        return dx * ca + dy * sa, (-dx * sa + dy * ca) * teeth_side

    def bow(px, py):
        u, v = local(px, py)
        return max(length(u, v) - bow_r, -(length(u, v) - hole_r)) * k

    def blade(px, py):
        u, v = local(px, py)
        shaft = sd_box(u, v, bow_r * 0.6, -shaft_h, blade_end, shaft_h)
        collar = sd_box(u, v, bow_r + 0.005, -shaft_h - 0.022, bow_r + 0.045, shaft_h + 0.022)
        bit = sd_box(u, v, blade_end - 0.19, 0.0, blade_end, shaft_h + 0.09 + 0.03 * fat)
        notch = sd_box(u, v, blade_end - 0.12, shaft_h + 0.05, blade_end - 0.075, 1.0)
        if size >= 32:
            bit = max(bit, -notch)
        return min(shaft, collar, bit) * k

    def shade_bow(px, py):
        dx, dy = px / k - bow_x, py / k - bow_y
        return ramp(metal["ramp"], 0.38 + (dx + dy) / (2 * bow_r) * 0.7)

    def shade_blade(px, py):
        u, v = local(px, py)
        t = (v * teeth_side + shaft_h) / (2 * shaft_h)
        # The light comes from the upper left: which edge of the blade is lit
        # depends on the direction it points in.
        if sa - ca > 0:
            t = 1 - t
        return ramp(metal["ramp"], 0.15 + t * 0.75)

    return [Layer(blade, shade_blade, metal["rim"], rim),
            Layer(bow, shade_bow, metal["rim"], rim)]


def draw_icon(size, samples):
    k = size
    rim = max(1.0, size / 40)
    fat = max(0.0, (48 - size) / 48)
    rcx, rcy, rr = 0.27, 0.27, 0.185
    wire = 0.032 + 0.02 * fat

    def ring_at(lo, hi):
        """The ring, or the part of it between two angles (radians, y down)."""
        def sdf(px, py):
            x, y = px / k - rcx, py / k - rcy
            d = abs(length(x, y) - rr) - wire
            if lo is not None:
                a = math.atan2(y, x)
                if not lo <= a <= hi:
                    return 1.0
            return d * k
        return sdf

    def ring_fill(px, py):
        x, y = px / k - rcx, py / k - rcy
        # Lit on its upper left outer side, dark towards the lower right.
        r = length(x, y)
        across = (r - rr) / wire  # -1 inside edge .. +1 outside edge
        facing = -(x + y) / (r * math.sqrt(2) + 1e-9)
        return ramp(RING["ramp"], 0.5 - 0.35 * facing * across - 0.2 * facing)

    gold_angle, silver_angle = math.radians(2), math.radians(88)
    gold_bow = (rcx + rr * math.cos(gold_angle), rcy + rr * math.sin(gold_angle))
    silver_bow = (rcx + rr * math.cos(silver_angle), rcy + rr * math.sin(silver_angle))

    layers = [Layer(ring_at(None, None), ring_fill, RING["rim"], rim)]
    layers += key_layers(size, *silver_bow, math.radians(67), SILVER, -1)
    layers += key_layers(size, *gold_bow, math.radians(23), GOLD, 1)
    # The ring passes through both bows: in front of each bow on one side.
    layers.append(Layer(ring_at(gold_angle - 0.55, gold_angle), ring_fill, RING["rim"], rim))
    layers.append(Layer(ring_at(silver_angle - 0.55, silver_angle), ring_fill, RING["rim"],
                        rim))
    return render(size, layers, samples=samples)


# At 16 x 16 shapes this small blur when sampled, so that size is drawn by
# hand: the ring, the gold key lying to the right and the silver key (the
# same key turned) hanging down, each bow threaded on the ring.
KEY16 = [
    ".ooo......",
    "oLLMo.....",
    "oLhMoooooo",
    "oMMDLLLLLo",
    ".ooo.oMDMo",
    ".....oMoMo",
    "......o.o.",
]
RING16 = [
    "..KKKKK..",
    ".RR....K.",
    "KR......K",
    "K.......K",
    "K.......K",
    "K.......K",
    "K.......K",
    ".K.....K.",
    "..KKKKK..",
]
COLOURS16 = {
    "K": (92, 97, 110), "R": (168, 173, 185),
    "gold": {"o": (126, 80, 8), "L": (255, 222, 112), "M": (232, 172, 44), "D": (184, 122, 20)},
    "silver": {"o": (82, 88, 102), "L": (252, 252, 254), "M": (204, 209, 218),
               "D": (150, 156, 170)},
}


def draw_icon16():
    img = [[None] * 16 for _ in range(16)]

    def put(x, y, colour):
        if 0 <= x < 16 and 0 <= y < 16:
            img[y][x] = colour

    for y, row in enumerate(RING16):
        for x, c in enumerate(row):
            if c != ".":
                put(x, y, COLOURS16[c])
    # The silver key turned to hang down (hole at 4, 8), then the gold key
    # (hole at 8, 4); the holes show the ring behind them.
    for metal, turned, ox, oy in (("silver", True, 2, 6), ("gold", False, 6, 2)):
        for ky, row in enumerate(KEY16):
            for kx, c in enumerate(row):
                if c in ".h":
                    continue
                x, y = (ox + ky, oy + kx) if turned else (ox + kx, oy + ky)
                put(x, y, COLOURS16[metal][c])
    # In front of each bow the ring runs into the hole.
    put(8, 3, COLOURS16["K"])
    put(3, 8, COLOURS16["K"])
    return [[(c[0], c[1], c[2], 1.0) if c else (0.0, 0.0, 0.0, 0.0) for c in row] for row in img]


def hard_edge(rows):
    """For the palette images: opaque where at least half covered, else clear."""
    return [[(p[0], p[1], p[2], 1.0 if p[3] >= 0.5 else 0.0) for p in row] for row in rows]


# Sixteen colours for the 64 x 64 image: clear, the three rims, and ramps of
# gold, silver and steel.
PALETTE16 = [
    (0, 0, 0), GOLD["rim"], SILVER["rim"], RING["rim"],
    (255, 240, 165), (245, 202, 86), (220, 158, 38), (168, 108, 18),
    (255, 255, 255), (222, 226, 232), (180, 186, 196), (126, 132, 144),
    (92, 98, 110), (145, 151, 162), (200, 204, 212), (70, 48, 12),
]


def nearest(palette, colour, start=1):
    best, best_d = start, None
    for i in range(start, len(palette)):
        c = palette[i]
        # Weighted distance: the eye is most sensitive to green.
        d = 2 * (c[0] - colour[0]) ** 2 + 4 * (c[1] - colour[1]) ** 2 + 3 * (c[2] - colour[2]) ** 2
        if best_d is None or d < best_d:
            best, best_d = i, d
    return best


def median_cut(colours, count):
    """Up to count representative colours of a list of (r, g, b)."""
    boxes = [sorted(colours)]
    while len(boxes) < count:
        boxes.sort(key=lambda b: -max(max(c[i] for c in b) - min(c[i] for c in b)
                                      for i in range(3)) if len(b) > 1 else 1)
        box = boxes[0]
        if len(box) < 2:
            break
        spans = [max(c[i] for c in box) - min(c[i] for c in box) for i in range(3)]
        axis = spans.index(max(spans))
        if spans[axis] == 0:
            break
        box.sort(key=lambda c: (c[axis], c))
        half = len(box) // 2
        boxes = boxes[1:] + [box[:half], box[half:]]
    return sorted(tuple(round(sum(c[i] for c in b) / len(b)) for i in range(3)) for b in boxes)


def palettise(rows, palette=None, colours=256):
    """Index rows (0 is clear) and the palette for a hard-edged image."""
    pixels = to_bytes(rows)
    if palette is None:
        used = [p[:3] for row in pixels for p in row if p[3]]
        distinct = sorted(set(used))
        chosen = distinct if len(distinct) < colours else median_cut(used, colours - 1)
        palette = [(0, 0, 0)] + chosen
    index_of = {}
    indices = []
    for row in pixels:
        out = []
        for p in row:
            if not p[3]:
                out.append(0)
                continue
            if p[:3] not in index_of:
                index_of[p[:3]] = nearest(palette, p[:3])
            out.append(index_of[p[:3]])
        indices.append(out)
    palette = palette + [(0, 0, 0)] * (colours - len(palette))
    return indices, palette


# --------------------------------------------------------------------------
# File formats


def bmp24(rows):
    """An uncompressed 24-bit BMP, bottom-up, rows padded to four bytes."""
    h, w = len(rows), len(rows[0])
    stride = (w * 3 + 3) // 4 * 4
    data = b""
    for row in reversed(rows):
        line = b"".join(bytes((b, g, r)) for r, g, b in row)
        data += line + b"\0" * (stride - len(line))
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(data), 3780, 3780, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(data), 0, 0, 14 + len(info))
    return header + info + data


def and_mask(clear):
    """The 1-bit mask of an icon image, bottom-up: 1 where the pixel is clear."""
    h, w = len(clear), len(clear[0])
    stride = (w + 31) // 32 * 4
    data = b""
    for row in reversed(clear):
        bits = bytearray(stride)
        for x, c in enumerate(row):
            if c:
                bits[x // 8] |= 0x80 >> (x % 8)
        data += bytes(bits)
    return data


def ico_image_indexed(indices, palette, bits):
    h, w = len(indices), len(indices[0])
    stride = (w * bits + 31) // 32 * 4
    data = b""
    for row in reversed(indices):
        line = bytearray(stride)
        for x, i in enumerate(row):
            if bits == 8:
                line[x] = i
            else:
                line[x // 2] |= i << (4 if x % 2 == 0 else 0)
        data += bytes(line)
    mask = and_mask([[i == 0 for i in row] for row in indices])
    info = struct.pack("<IiiHHIIiiII", 40, w, 2 * h, 1, bits, 0, len(data) + len(mask), 0, 0,
                       len(palette), 0)
    pal = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    return info + pal + data + mask


def ico_image_argb(pixels):
    h, w = len(pixels), len(pixels[0])
    data = b"".join(bytes((b, g, r, a)) for row in reversed(pixels) for r, g, b, a in row)
    mask = and_mask([[p[3] == 0 for p in row] for row in pixels])
    info = struct.pack("<IiiHHIIiiII", 40, w, 2 * h, 1, 32, 0, len(data) + len(mask), 0, 0, 0, 0)
    return info + data + mask


def ico(images):
    """images: (width, height, colour count, bits per pixel, DIB bytes)."""
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    body = b""
    for w, h, colours, bits, dib in images:
        out += struct.pack("<BBBBHHII", w % 256, h % 256, colours % 256, 0, 1, bits, len(dib),
                           offset)
        offset += len(dib)
        body += dib
    return out + body


def png(rows):
    """rows of (r, g, b) or (r, g, b, a) integers."""
    h, w = len(rows), len(rows[0])
    alpha = len(rows[0][0]) == 4
    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in rows)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data)))

    ihdr = struct.pack(">IIBBBBB", w, h, 8, 6 if alpha else 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


# --------------------------------------------------------------------------
# Previews: each picture 1:1 and enlarged, over light and dark backdrops


def over(pixel, backdrop):
    r, g, b, a = pixel
    return tuple(round(c * a / 255 + k * (255 - a) / 255) for c, k in zip((r, g, b), backdrop))


def preview(images, scale, backdrop):
    """images: list of rows of (r, g, b, a). One strip: 1:1 then enlarged."""
    gap = 8
    width = sum(len(im[0]) for im in images) + sum(len(im[0]) * scale for im in images) \
        + gap * (2 * len(images) + 1)
    height = max(len(im) for im in images) * scale + 2 * gap
    canvas = [[backdrop] * width for _ in range(height)]
    x0 = gap
    for s in [1, scale]:
        for im in images:
            for y, row in enumerate(im):
                for x, p in enumerate(row):
                    c = over(p, backdrop)
                    for yy in range(s):
                        for xx in range(s):
                            canvas[gap + y * s + yy][x0 + x * s + xx] = c
            x0 += len(im[0]) * s + gap
    return canvas


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(root, "resources"))
    parser.add_argument("--preview", help="folder for enlarged PNG views")
    args = parser.parse_args()

    pin = draw_pin()
    up, down = draw_arrow(True), draw_arrow(False)

    smooth = {s: draw_icon(s, 8) for s in (32, 48, 64)}
    smooth[16] = draw_icon16()
    argb = {s: to_bytes(smooth[s]) for s in (16, 32, 48)}
    idx4, pal4 = palettise(hard_edge(smooth[64]), PALETTE16, 16)
    idx8 = {s: palettise(hard_edge(smooth[s])) for s in (16, 32, 48)}
    icon = ico([(64, 64, 16, 4, ico_image_indexed(idx4, pal4, 4))] +
               [(s, s, 0, 8, ico_image_indexed(*idx8[s], 8)) for s in (48, 32, 16)] +
               [(s, s, 0, 32, ico_image_argb(argb[s])) for s in (48, 32, 16)])

    files = {"pin.bmp": bmp24(pin), "up.bmp": bmp24(up), "down.bmp": bmp24(down),
             "pelvoran.ico": icon}
    for name, data in files.items():
        with open(os.path.join(args.out, name), "wb") as f:
            f.write(data)

    if args.preview:
        os.makedirs(args.preview, exist_ok=True)

        def opaque(rows):
            return [[p + (255,) for p in row] for row in rows]

        def indexed(indices, palette):
            return [[palette[i] + (0 if i == 0 else 255,) for i in row] for row in indices]

        views = {
            "pictures.png": ([opaque(pin), opaque(up), opaque(down)], 12, (240, 240, 240)),
            "icon32bit.png": ([argb[s] for s in (48, 32, 16)], 8, (255, 255, 255)),
            "icon32bit-dark.png": ([argb[s] for s in (48, 32, 16)], 8, (40, 44, 52)),
            "icon256.png": ([indexed(*idx8[s]) for s in (48, 32, 16)], 8, (0, 128, 128)),
            "icon16colours.png": ([indexed(idx4, pal4)], 8, (0, 128, 128)),
        }
        for name, (images, scale, backdrop) in views.items():
            with open(os.path.join(args.preview, name), "wb") as f:
                f.write(png(preview(images, scale, backdrop)))


if __name__ == "__main__":
    main()
