#!/usr/bin/env python3
"""Demo art and sound generator.

    art.py <content-folder> <output-folder> [--stamp FILE]

Reads the picture and sound recipes in <content>/.recipes/art.json and the voice clips the
episode scripts and lobby lines name, and writes every asset under <output>/<asset path>.
Nothing is downloaded; every picture is drawn from shapes and every sound is synthesised
(voices are spoken by espeak-ng when it is installed, otherwise tones of the line's length).
"""
import glob
import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pictures as P  # noqa: E402
import sounds as S  # noqa: E402

BG_W, BG_H = 720, 1560


def log(message):
    print(message, file=sys.stderr)


def C(text, alpha=255):
    return P.hex_color(text, alpha)


# ---- pictures ------------------------------------------------------------------------------
def draw_street(r):
    c = P.Canvas(BG_W, BG_H)
    c.gradient(C(r["colors"][0]), C(r["colors"][1]), 0, 900)
    rnd = random.Random(r.get("seed", 1))
    x = 0
    while x < BG_W:  # building silhouettes with lit windows
        w = rnd.randrange(110, 200)
        top = rnd.randrange(250, 600)
        c.rect(x, top, w - 6, 1000 - top, C("141824"))
        for wy in range(top + 30, 960, 70):
            for wx in range(x + 18, x + w - 40, 46):
                if rnd.random() < 0.45:
                    c.rect(wx, wy, 24, 34, C("e8c66a"))
        x += w
    c.gradient(C("262a36"), C("0d0f16"), 1000, BG_H)
    for lx in (120, 600):  # street lamps with halos
        c.rect(lx - 6, 760, 12, 500, C("2c2f38"))
        c.radial_alpha(lx, 760, 120, C("ffd98a", 120), 0.1)
        c.circle(lx, 760, 18, C("fff1c4"))
    if r.get("rain"):
        for i in range(260):
            x0 = rnd.randrange(-100, BG_W)
            y0 = rnd.randrange(0, BG_H)
            c.line(x0, y0, x0 + 18, y0 + 60, 2, C("9fb4d8", 110))
    return c


def draw_room(r):
    """Interior: wall, floor, a window and furniture blocks; the recipe picks the colours."""
    col = r["colors"]
    c = P.Canvas(BG_W, BG_H)
    c.gradient(C(col[0]), C(col[1]), 0, 1080)
    c.gradient(C(col[2]), C(col[3]), 1080, BG_H)
    rnd = random.Random(r.get("seed", 2))
    motif = r.get("motif")
    if motif == "office":
        c.rect(90, 220, 300, 420, C("0f1626"))  # window at night
        c.ring(240, 330, 60, 8, C("dfe6f0", 200))
        c.rect(230, 220, 20, 420, C(col[1]))
        c.rect(90, 420, 300, 20, C(col[1]))
        c.rect(60, 1010, 600, 60, C("5a3b26"))  # desk
        c.rect(90, 1070, 40, 260, C("4a3020"))
        c.rect(590, 1070, 40, 260, C("4a3020"))
        c.rect(430, 240, 200, 300, C("c9b48a"))  # case board with notes
        for i in range(6):
            c.rect(445 + (i % 3) * 62, 260 + (i // 3) * 130, 50, 60, C("f4f0e0"))
        c.line(470, 290, 600, 420, 3, C("b02a2a"))
        c.radial_alpha(360, 940, 160, C("ffdca0", 90), 0.2)  # desk lamp
    elif motif == "hall":
        for x in (80, 640):
            c.rect(x - 30, 150, 60, 930, C("d8c7a0"))
        c.polygon([(170, 1080), (550, 1080), (700, BG_H), (20, BG_H)], C("6e1f2a"))  # carpet
        c.rect(300, 200, 120, 300, C("3b2a18"))  # grandfather clock
        c.circle(360, 280, 44, C("efe6cc"))
        c.line(360, 280, 360, 248, 4, C("1a1a1a"))
        c.line(360, 280, 384, 290, 4, C("1a1a1a"))
        c.ellipse(360, 120, 160, 40, C("f6e7b0", 160))  # chandelier glow
        c.radial_alpha(360, 120, 260, C("ffe9b0", 70), 0.2)
    elif motif == "library":
        for sx in (30, 380):
            c.rect(sx, 160, 310, 900, C("3d2616"))
            for sy in range(190, 1040, 120):
                bx = sx + 12
                while bx < sx + 290:
                    bw = rnd.randrange(14, 30)
                    c.rect(bx, sy + rnd.randrange(0, 20), bw - 3, 100, C(rnd.choice(["7a2230", "2f6b45", "2b3a67", "8c6a2a", "5b3a78"])))
                    bx += bw
        c.rect(250, 1150, 220, 40, C("4a3020"))
        c.circle(360, 1130, 26, C("e8c66a"))
    elif motif == "workshop":
        c.rect(40, 300, 640, 30, C("3b2a18"))
        for i in range(7):  # stopped clocks on the wall
            cx, cy = 100 + i * 88, 220 + (i % 2) * 40
            c.circle(cx, cy, 34, C("efe6cc"))
            c.ring(cx, cy, 36, 5, C("6a4a22"))
            c.line(cx, cy, cx + 18, cy - 10, 3, C("222222"))
            c.line(cx, cy, cx, cy - 24, 3, C("222222"))
        c.rect(80, 980, 560, 90, C("5a3b26"))
        for i in range(14):
            c.circle(140 + i * 34, 960, rnd.randrange(6, 14), C("c9a54a"))
    c.noise(r.get("seed", 2), 900, C("000000", 30), 3)
    return c


def draw_garden(r):
    col = r["colors"]
    c = P.Canvas(BG_W, BG_H)
    c.gradient(C(col[0]), C(col[1]), 0, 900)
    c.radial_alpha(520, 700, 220, C("ffe3a0", 160), 0.15)
    c.circle(520, 700, 70, C("fff2cc"))
    c.gradient(C(col[2]), C(col[3]), 900, BG_H)
    rnd = random.Random(r.get("seed", 3))
    for i in range(40):
        x = rnd.randrange(0, BG_W)
        c.ellipse(x, 900 + rnd.randrange(-20, 40), rnd.randrange(40, 90), rnd.randrange(30, 70), C("2f4a2c"))
    for i in range(60):
        c.circle(rnd.randrange(BG_W), rnd.randrange(1000, BG_H), rnd.randrange(4, 9), C(rnd.choice(["e86a8a", "f4d35e", "f2f2f2"])))
    return c


def draw_plain(r):
    c = P.Canvas(r.get("width", BG_W), r.get("height", BG_H))
    c.gradient(C(r["colors"][0]), C(r["colors"][-1]))
    return c


def draw_call(r):
    """Caller background: a soft portrait silhouette in the caller's colours behind a phone frame."""
    c = P.Canvas(BG_W, BG_H)
    c.gradient(C(r["colors"][0]), C("0b0c12"))
    hair, outfit, skin = C(r["colors"][1]), C(r["colors"][2]), C("f3d6c0")
    c.ellipse(360, 1320, 300, 260, outfit)
    c.rect(320, 930, 80, 140, skin)
    c.circle(360, 760, 210, hair)
    c.ellipse(360, 800, 160, 190, skin)
    c.ellipse(300, 780, 22, 16, C("1a1a1a"))
    c.ellipse(420, 780, 22, 16, C("1a1a1a"))
    c.ellipse(360, 890, 36, 10, C("b0505a"))
    c.rect(0, 0, BG_W, 120, C("000000", 140))
    c.ring(360, 1440, 60, 10, C("6ad18a"))
    return c


def draw_particle(r):
    size = r.get("size", 64)
    c = P.Canvas(size, size)
    kind = r["motif"]
    if kind == "rain":
        c.line(size / 2, 4, size / 2, size - 4, 4, C("cfe0ff", 220))
    elif kind == "spark":
        c.radial_alpha(size / 2, size / 2, size / 2, C("fff2b0", 255), 0.15)
    else:  # dust / snow
        c.radial_alpha(size / 2, size / 2, size / 2, C("ffffff", 200), 0.4)
    return c


def figure(c, cx, cy, scale, hair, outfit, skin=C("f3d6c0")):
    c.ellipse(cx, cy + 330 * scale, 170 * scale, 200 * scale, outfit)
    c.circle(cx, cy, 120 * scale, hair)
    c.ellipse(cx, cy + 20 * scale, 90 * scale, 105 * scale, skin)
    c.ellipse(cx - 34 * scale, cy + 10 * scale, 12 * scale, 9 * scale, C("1a1a1a"))
    c.ellipse(cx + 34 * scale, cy + 10 * scale, 12 * scale, 9 * scale, C("1a1a1a"))
    c.ellipse(cx, cy + 70 * scale, 22 * scale, 6 * scale, C("b0505a"))


def draw_illust(r):
    w, h = r.get("width", 640), r.get("height", 900)
    c = P.Canvas(w, h)
    col = r["colors"]
    c.gradient(C(col[0]), C(col[1]))
    c.rect(0, 0, w, 12, C("f4e9d0"))
    c.rect(0, h - 12, w, 12, C("f4e9d0"))
    c.rect(0, 0, 12, h, C("f4e9d0"))
    c.rect(w - 12, 0, 12, h, C("f4e9d0"))
    motif = r.get("motif")
    if motif == "letter":
        c.polygon([(90, 200), (w - 90, 160), (w - 60, h - 200), (70, h - 160)], C("f1e6c8"))
        for i in range(9):
            c.line(130, 260 + i * 52, w - 150, 250 + i * 50, 4, C("3a3a5a", 200))
        c.circle(w - 170, h - 260, 50, C("9a1f2a"))
    elif motif == "clock":
        c.circle(w / 2, h / 2, 250, C("efe6cc"))
        c.ring(w / 2, h / 2, 260, 22, C("6a4a22"))
        for k in range(12):
            a = k * math.pi / 6
            c.circle(w / 2 + 210 * math.sin(a), h / 2 - 210 * math.cos(a), 12, C("2a2a2a"))
        a_min, a_hour = 47 / 60 * 2 * math.pi, (11 + 47 / 60) / 12 * 2 * math.pi  # 11:47
        c.line(w / 2, h / 2, w / 2 + 190 * math.sin(a_min), h / 2 - 190 * math.cos(a_min), 8, C("1a1a1a"))
        c.line(w / 2, h / 2, w / 2 + 120 * math.sin(a_hour), h / 2 - 120 * math.cos(a_hour), 12, C("1a1a1a"))
        c.circle(w / 2, h / 2, 16, C("9a1f2a"))
    elif motif == "key":
        c.ring(w / 2, 300, 110, 30, C("c9a54a"))
        c.rect(w / 2 - 18, 400, 36, 380, C("c9a54a"))
        c.rect(w / 2, 640, 90, 36, C("c9a54a"))
        c.rect(w / 2, 720, 60, 36, C("c9a54a"))
    elif motif in ("portrait", "ending"):
        figs = r.get("figures", [])
        n = max(1, len(figs))
        for i, f in enumerate(figs):
            cx = w * (i + 1) / (n + 1)
            figure(c, cx, h * 0.38, 1.0 if n == 1 else 0.8, C(f[0]), C(f[1]))
        if motif == "ending":
            c.radial_alpha(w / 2, h * 0.15, w * 0.6, C("ffe9b0", 110), 0.2)
    c.noise(r.get("seed", 4), 400, C("000000", 25), 2)
    return c


def draw_effect(r):
    c = P.Canvas(BG_W, BG_H)
    motif = r["motif"]
    if motif == "flash":
        c.rect(0, 0, BG_W, BG_H, C("ffffff"))
    elif motif == "black":
        c.rect(0, 0, BG_W, BG_H, C("000000"))
    elif motif == "vignette":  # dark red edges, clear centre
        for y in range(BG_H):
            dy = abs(y - BG_H / 2) / (BG_H / 2)
            for band in range(0, BG_W // 2, 12):
                dx = 1 - band / (BG_W / 2)
                d = max(dx, dy)
                a = int(max(0.0, (d - 0.55) / 0.45) * 210)
                if a:
                    c.span(y, band, band + 12, C("5a0008", a))
                    c.span(y, BG_W - band - 12, BG_W - band, C("5a0008", a))
    elif motif == "crack":
        rnd = random.Random(5)
        for _ in range(9):
            x, y = 360.0, 700.0
            ang = rnd.uniform(0, 2 * math.pi)
            for _ in range(12):
                nx, ny = x + 70 * math.cos(ang), y + 70 * math.sin(ang)
                c.line(x, y, nx, ny, 4, C("f4f8ff", 230))
                x, y = nx, ny
                ang += rnd.uniform(-0.6, 0.6)
    return c


def draw_video_frames(r):
    """Frames of the lightning clip: a dark window lit by a bolt that flares and fades."""
    frames = []
    n = r.get("frames", 12)
    for k in range(n):
        c = P.Canvas(360, 640)
        flare = max(0.0, 1 - abs(k - n * 0.3) / (n * 0.25))
        c.gradient(P.mix(C("0d1020"), C("8fa8e0"), flare), C("05060c"))
        if flare > 0.2:
            pts = [(180, 0), (150, 150), (200, 170), (140, 330), (190, 350), (120, 520)]
            for a, b in zip(pts, pts[1:]):
                c.line(a[0], a[1], b[0], b[1], 6, C("fdfdff"))
        c.rect(0, 420, 360, 220, C("10121a"))
        c.rect(170, 420, 20, 220, C("3a2a18"))
        frames.append(c)
    return frames


def draw_banner(r):
    """A house-ad banner: the advertised app's emblem on the left over a gradient, with light
    stripes where a real banner would carry its slogan."""
    w, h = r.get("width", 600), r.get("height", 190)
    c = P.Canvas(w, h)
    col = r["colors"]
    c.gradient(C(col[0]), C(col[1]))
    c.radial_alpha(w * 0.2, h * 0.5, h * 0.9, C("ffffff", 60), 0.1)
    cx, cy = h * 0.6, h / 2
    if r.get("motif") == "notebook":
        c.polygon([(cx - 70, cy - 50), (cx, cy - 36), (cx, cy + 60), (cx - 70, cy + 46)], C("f1e6c8"))
        c.polygon([(cx + 70, cy - 50), (cx, cy - 36), (cx, cy + 60), (cx + 70, cy + 46)], C("e6d8b4"))
        for i in range(4):
            c.line(cx - 58, cy - 24 + i * 18, cx - 10, cy - 14 + i * 18, 3, C("6a5a7a"))
            c.line(cx + 10, cy - 14 + i * 18, cx + 58, cy - 24 + i * 18, 3, C("6a5a7a"))
        c.rect(cx - 3, cy - 36, 6, 96, C("8a6a3a"))
    elif r.get("motif") == "phone":
        c.rect(cx - 38, cy - 70, 76, 140, C("1a1f2a"))
        c.rect(cx - 30, cy - 56, 60, 104, C("9fe0ff"))
        c.circle(cx, cy + 60, 5, C("cfd8e0"))
        for k, rr in enumerate((26, 40, 54)):
            c.ring(cx + 54, cy - 50, rr, 5, C("ffffff", 170 - k * 40))
    for i, (x0, length, alpha) in enumerate(((0.42, 0.46, 230), (0.42, 0.34, 170), (0.42, 0.40, 120))):
        c.rect(w * x0, h * (0.3 + i * 0.17), w * length, h * 0.08, C("ffffff", alpha))
    c.rect(0, h - 6, w, 6, C("000000", 60))
    return c


PICTURE_DRAWERS = {
    "street": draw_street, "room": draw_room, "garden": draw_garden, "plain": draw_plain,
    "call": draw_call, "particle": draw_particle, "illust": draw_illust, "effect": draw_effect,
    "banner": draw_banner,
}


# ---- atlases -------------------------------------------------------------------------------
def icon(cell, kind, color, accent):
    c = P.Canvas(cell, cell)
    m = cell / 2
    if kind == "gem":
        c.polygon([(m, 8), (cell - 10, m), (m, cell - 8), (10, m)], color)
        c.polygon([(m, 8), (cell - 10, m), (m, m)], accent)
    elif kind == "bolt":
        c.polygon([(m + 8, 6), (18, m + 6), (m, m + 6), (m - 8, cell - 6), (cell - 18, m - 6), (m, m - 6)], color)
    elif kind == "bulb":
        c.circle(m, m - 8, cell / 3, color)
        c.rect(m - 10, m + cell / 4, 20, 14, accent)
    elif kind == "box":
        c.rect(12, 20, cell - 24, cell - 32, color)
        c.rect(m - 5, 20, 10, cell - 32, accent)
        c.rect(12, 32, cell - 24, 8, accent)
    elif kind == "dress":
        c.polygon([(m - 14, 10), (m + 14, 10), (cell - 12, cell - 8), (12, cell - 8)], color)
        c.rect(m - 14, 10, 28, 20, accent)
    elif kind == "scale":  # lawful
        c.rect(m - 3, 12, 6, cell - 24, color)
        c.rect(14, 18, cell - 28, 5, color)
        c.ellipse(20, m + 6, 12, 5, accent)
        c.ellipse(cell - 20, m + 6, 12, 5, accent)
    elif kind == "flame":  # chaotic
        c.ellipse(m, m + 8, cell / 3, cell / 2.6, color)
        c.ellipse(m, m + 14, cell / 6, cell / 5, accent)
    elif kind == "face":
        c.circle(m, m - 4, cell / 2.3, accent)
        c.ellipse(m, m + 4, cell / 3.2, cell / 2.8, C("f3d6c0"))
        c.circle(m - 12, m, 4, C("1a1a1a"))
        c.circle(m + 12, m, 4, C("1a1a1a"))
        c.ellipse(m, m + 20, 8, 3, C("b0505a"))
    elif kind == "emotion":
        c.circle(m, m, cell / 2.5, color)
        c.circle(m - 6, m - 6, cell / 8, accent)
    else:
        c.circle(m, m, cell / 2.5, color)
    return c


def thumbnail(w, h, s, pictures):
    """A picture recipe made small; "shade" lays a dark veil over it (a locked slot)."""
    source = pictures.get(s.get("source", ""))
    if not source:
        raise KeyError("no picture recipe %s" % s.get("source"))
    c = PICTURE_DRAWERS[source["kind"]](source).cover(w, h)
    if s.get("shade"):
        c.rect(0, 0, w, h, C("000000", int(s["shade"])))
    return c


def write_atlas(out, r, written, pictures):
    cw, ch = r.get("cell_w", r.get("cell", 96)), r.get("cell_h", r.get("cell", 96))
    sprites = r["sprites"]
    # Rows of up to eight cells; a sprite may give a size of its own ("w", "h").
    width = max(1, min(8, len(sprites))) * cw
    places, x, y, row_h = [], 0, 0, 0
    for s in sprites:
        w, h = s.get("w", cw), s.get("h", ch)
        if x + w > width and x > 0:
            x, y, row_h = 0, y + row_h, 0
        places.append((x, y, w, h))
        x, row_h = x + w, max(row_h, h)
    sheet = P.Canvas(width, y + row_h)
    index = []
    for s, (x, y, w, h) in zip(sprites, places):
        if s.get("kind") == "picture":
            sheet.paste(thumbnail(w, h, s, pictures), x, y)
        elif s.get("kind") == "plain":
            sheet.rect(x, y, w, h, C(s.get("color", "ffffff")))
        else:
            sheet.blit(icon(min(w, h), s.get("kind", "dot"), C(s.get("color", "c0c0c0")), C(s.get("accent", "606060"))), x, y)
        index.append({"name": str(s["name"]), "x": x, "y": y, "w": w, "h": h})
    base = r["path"]
    png_name = os.path.basename(base) + ".png"
    save(out, base + ".png", sheet.png(), written)
    save(out, base + ".asset", json.dumps({"texture": png_name, "sprites": index}, indent=1).encode(), written)


# ---- output --------------------------------------------------------------------------------
def save(out, asset_path, data, written):
    path = os.path.join(out, asset_path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)
    written.append(asset_path)


def voice_lines(content):
    """(clip, text, speaker) for every voice the scripts and lobby lines name, first text wins."""
    lines = {}
    for path in sorted(glob.glob(os.path.join(content, "Scripts", "Story", "*.json"))):
        with open(path, encoding="utf-8") as f:
            rows = json.load(f)
        for row in rows:
            clip = ((row.get("SOUND") or {}).get("VOICE") or "").strip()
            if clip and clip not in lines:
                script = row.get("SCRIPT") or {}
                text = script.get("ENGLISH", "")
                lines[clip] = (clip, text, script.get("NAME_CODE", 0))
    strings = {}
    server = os.path.join(content, "Scripts", "STRING_SERVER.json")
    if os.path.exists(server):
        with open(server, encoding="utf-8") as f:
            for row in json.load(f):
                strings.setdefault(row.get("INDEX"), (row.get("SCRIPT") or {}).get("ENGLISH", ""))
    line_table = os.path.join(content, "Scripts", "CHARACTER_LINE.json")
    if os.path.exists(line_table):
        with open(line_table, encoding="utf-8") as f:
            for row in json.load(f):
                clip = (row.get("SOUND") or "").strip()
                if clip and clip not in lines:
                    lines[clip] = (clip, strings.get(row.get("STRING_INDEX"), ""), row.get("CHARACTER", 0))
    return list(lines.values())


def clean_text(text):
    out, depth = [], 0
    i = 0
    while i < len(text):  # drop "[...]" markup, keep the words
        if text[i] == "[":
            j = text.find("]", i)
            if j > 0:
                i = j + 1
                continue
        out.append(text[i])
        i += 1
    return "".join(out).replace("{0}", "detective").strip()


VOICES = {2: "en-gb", 3: "en-us+f3", 4: "en-gb+f4", 5: "en-us+f2"}


def main(argv):
    if len(argv) < 3:
        log("usage: art.py <content-folder> <output-folder> [--stamp FILE]")
        return 2
    content, out = argv[1], argv[2]
    stamp = argv[argv.index("--stamp") + 1] if "--stamp" in argv else None
    recipe_path = os.path.join(content, ".recipes", "art.json")
    try:
        with open(recipe_path, encoding="utf-8") as f:
            recipes = json.load(f)
    except (OSError, ValueError) as e:
        log("[ERROR!] art: cannot read %s: %s" % (recipe_path, e))
        return 1
    written = []
    for r in recipes.get("pictures", []):
        drawer = PICTURE_DRAWERS.get(r["kind"])
        if not drawer:
            log("[ERROR!] art: %s: unknown picture kind %s" % (r["path"], r["kind"]))
            return 1
        save(out, r["path"] + ".png", drawer(r).png(with_alpha=r["kind"] not in ("street", "room", "garden", "call")), written)
    for r in recipes.get("videos", []):
        frames = draw_video_frames(r)
        base = os.path.basename(r["path"])
        names = []
        for k, fr in enumerate(frames):
            name = "%s_%03d.png" % (base, k)
            save(out, os.path.join(os.path.dirname(r["path"]), name), fr.png(), written)
            names.append(name)
        clip = {"fps": r.get("fps", 8), "frames": names}
        save(out, r["path"] + ".mp4", json.dumps(clip).encode(), written)
    pictures = {r["path"]: r for r in recipes.get("pictures", [])}
    for r in recipes.get("atlases", []):
        try:
            write_atlas(out, r, written, pictures)
        except KeyError as e:
            log("[ERROR!] art: %s: %s" % (r["path"], e))
            return 1
    for r in recipes.get("music", []):
        samples = S.music(r["melody"], r["tempo"], r["bars"], r["chords"])
        # Story music is asked for by its name in lower case (the music bundle's rule).
        folder, name = os.path.split(r["path"])
        save(out, os.path.join(folder, name.lower()) + ".ogg", S.ogg_bytes(samples, log), written)
    for r in recipes.get("effects", []):
        samples = S.effect(r["kind"], r["seconds"], r.get("seed", 1), r.get("pitch", 440.0))
        save(out, r["path"] + ".wav", S.wav_bytes(samples), written)
    spoken = 0
    for i, (clip, text, speaker) in enumerate(voice_lines(content)):
        words = clean_text(text)
        data = S.spoken(words, VOICES.get(speaker, "en"), log) if words else None
        if data:
            spoken += 1
        else:
            data = S.wav_bytes(S.speech_tones(words or clip, speaker * 7 + i))
        save(out, "Sounds/VOICE/%s.wav" % clip, data, written)
    if stamp:
        with open(stamp, "w") as f:
            f.write("\n".join(written) + "\n")
    print("art: %d files under %s (%d spoken voices)" % (len(written), out, spoken))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
