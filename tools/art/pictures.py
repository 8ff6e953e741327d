"""Small raster canvas and PNG writer (standard library and zlib only).

Shapes are filled row span by row span so a 720 x 1560 background stays quick to draw in pure
Python; alpha blending is done per pixel only inside the span being drawn.
"""
import math
import random
import struct
import zlib


def hex_color(text, alpha=255):
    text = text.lstrip("#")
    return (int(text[0:2], 16), int(text[2:4], 16), int(text[4:6], 16), alpha)


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(4))


class Canvas:
    def __init__(self, width, height, fill=(0, 0, 0, 0)):
        self.w = width
        self.h = height
        self.px = bytearray(bytes(fill) * (width * height))

    # --- spans -------------------------------------------------------------------------
    def span(self, y, x0, x1, color):
        if y < 0 or y >= self.h:
            return
        x0 = max(0, int(x0))
        x1 = min(self.w, int(x1))
        if x1 <= x0:
            return
        a = color[3]
        start = (y * self.w + x0) * 4
        end = (y * self.w + x1) * 4
        if a >= 255:
            self.px[start:end] = bytes(color) * (x1 - x0)
            return
        if a <= 0:
            return
        seg = self.px[start:end]
        inv = 255 - a
        r, g, b = color[0] * a, color[1] * a, color[2] * a
        for i in range(0, len(seg), 4):
            seg[i] = (seg[i] * inv + r) // 255
            seg[i + 1] = (seg[i + 1] * inv + g) // 255
            seg[i + 2] = (seg[i + 2] * inv + b) // 255
            seg[i + 3] = min(255, seg[i + 3] + (255 - seg[i + 3]) * a // 255)
        self.px[start:end] = seg

    # --- shapes ------------------------------------------------------------------------
    def gradient(self, top, bottom, y0=0, y1=None):
        y1 = self.h if y1 is None else y1
        for y in range(y0, y1):
            t = (y - y0) / max(1, y1 - y0 - 1)
            self.span(y, 0, self.w, mix(top, bottom, t))

    def rect(self, x, y, w, h, color):
        for yy in range(int(y), int(y + h)):
            self.span(yy, x, x + w, color)

    def ellipse(self, cx, cy, rx, ry, color):
        for yy in range(int(cy - ry), int(cy + ry) + 1):
            d = (yy - cy) / ry if ry else 0
            if abs(d) > 1:
                continue
            half = rx * math.sqrt(1 - d * d)
            self.span(yy, cx - half, cx + half, color)

    def circle(self, cx, cy, r, color):
        self.ellipse(cx, cy, r, r, color)

    def ring(self, cx, cy, r, width, color):
        for yy in range(int(cy - r), int(cy + r) + 1):
            dy = yy - cy
            outer = math.sqrt(max(0.0, r * r - dy * dy))
            inner_r = r - width
            if abs(dy) < inner_r:
                inner = math.sqrt(inner_r * inner_r - dy * dy)
                self.span(yy, cx - outer, cx - inner, color)
                self.span(yy, cx + inner, cx + outer, color)
            else:
                self.span(yy, cx - outer, cx + outer, color)

    def line(self, x0, y0, x1, y1, width, color):
        steps = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
        for i in range(steps):
            t = i / max(1, steps - 1)
            x = x0 + (x1 - x0) * t
            y = int(y0 + (y1 - y0) * t)
            self.span(y, x - width / 2, x + width / 2, color)

    def polygon(self, points, color):
        ys = [p[1] for p in points]
        for yy in range(int(min(ys)), int(max(ys)) + 1):
            xs = []
            n = len(points)
            for i in range(n):
                (xa, ya), (xb, yb) = points[i], points[(i + 1) % n]
                if (ya <= yy < yb) or (yb <= yy < ya):
                    xs.append(xa + (yy - ya) * (xb - xa) / (yb - ya))
            xs.sort()
            for i in range(0, len(xs) - 1, 2):
                self.span(yy, xs[i], xs[i + 1], color)

    def radial_alpha(self, cx, cy, r, color, inner=0.0):
        """A soft disc whose alpha falls from color's alpha at `inner` x r to 0 at r."""
        for yy in range(int(cy - r), int(cy + r) + 1):
            if yy < 0 or yy >= self.h:
                continue
            for xx in range(max(0, int(cx - r)), min(self.w, int(cx + r) + 1)):
                d = math.hypot(xx - cx, yy - cy) / r
                if d >= 1:
                    continue
                k = 1.0 if d <= inner else 1 - (d - inner) / (1 - inner)
                a = int(color[3] * k)
                if a:
                    self.span(yy, xx, xx + 1, (color[0], color[1], color[2], a))

    def noise(self, seed, count, color, size=2):
        rnd = random.Random(seed)
        for _ in range(count):
            x = rnd.randrange(self.w)
            y = rnd.randrange(self.h)
            self.rect(x, y, size, size, color)

    # --- output ------------------------------------------------------------------------
    def png(self, with_alpha=True):
        rows = []
        stride = self.w * 4
        for y in range(self.h):
            row = self.px[y * stride:(y + 1) * stride]
            if not with_alpha:
                row = bytes(b for i, b in enumerate(row) if i % 4 != 3)
            rows.append(b"\x00" + bytes(row))
        raw = b"".join(rows)

        def chunk(tag, data):
            body = tag + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.w, self.h, 8, 6 if with_alpha else 2, 0, 0, 0)
        return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b"")

    def cover(self, w, h):
        """A w x h copy that fills the frame: the centre cut to its shape, nearest pixel."""
        scale = max(w / self.w, h / self.h)
        x0, y0 = (self.w - w / scale) / 2, (self.h - h / scale) / 2
        out = Canvas(w, h)
        cols = [min(self.w - 1, int(x0 + (x + 0.5) / scale)) * 4 for x in range(w)]
        for y in range(h):
            row = min(self.h - 1, int(y0 + (y + 0.5) / scale)) * self.w * 4
            line = bytearray(w * 4)
            for x, c in enumerate(cols):
                line[x * 4:x * 4 + 4] = self.px[row + c:row + c + 4]
            out.px[y * w * 4:(y + 1) * w * 4] = line
        return out

    def paste(self, other, ox, oy):
        """Copies `other` in as it is, row by row (no blending): for opaque pictures."""
        for y in range(max(0, -oy), min(other.h, self.h - oy)):
            x0, x1 = max(0, ox), min(self.w, ox + other.w)
            if x1 > x0:
                src = (y * other.w + (x0 - ox)) * 4
                dst = ((oy + y) * self.w + x0) * 4
                self.px[dst:dst + (x1 - x0) * 4] = other.px[src:src + (x1 - x0) * 4]

    def blit(self, other, ox, oy):
        for y in range(other.h):
            ty = oy + y
            if ty < 0 or ty >= self.h:
                continue
            for x in range(other.w):
                i = (y * other.w + x) * 4
                self.span(ty, ox + x, ox + x + 1, tuple(other.px[i:i + 4]))
