"""Reads the player's saved record from a data folder and checks what the choices of its clears granted.
Shared by the off-screen play-through and the window test."""
import json
import pathlib
import sys
import sqlite3

FAVOR, TENDENCY = 1, 2  # reward kinds of a choice row
CONTENT = pathlib.Path(__file__).resolve().parents[2] / "content"


def read_prefs(data):
    """The preference store's keys and values; empty when there is no store yet. Safe while the game runs."""
    path = pathlib.Path(data) / "prefs.sqlite"
    if not path.exists():
        return {}
    db = sqlite3.connect(f"file:{path}?mode=ro", uri=True, timeout=5)
    try:
        # The view names every key once, the record's two generations included.
        return dict(db.execute("select key, value from all_prefs"))
    except sqlite3.OperationalError:  # the tables are not made yet
        return {}
    finally:
        db.close()


def read_user(data):
    return json.loads(read_prefs(data).get("user", "{}"))


def clear_of(user, index):
    return next((c for c in user.get("STORY", {}).get("CLEAR", []) if c.get("INDEX") == index), None)


def check_choice_rewards(user, expected_selects):
    """Failures (texts) unless every clear in expected_selects {episode: [choice, ...]} saved exactly those choices
    and the record holds the favour and tendency the demo's choice table gives for all of them together."""
    failures = []
    rows = {r["SELECT_INDEX"]: r for r in json.loads((CONTENT / "Scripts" / "SELECT.json").read_text())}
    favor, tendency = {}, {}
    for episode, selects in expected_selects.items():
        clear = clear_of(user, episode)
        saved = clear.get("SELECT") if clear else None
        if saved != selects:
            failures.append(f"episode {episode}: the clear saved SELECT {saved!r}, the choices taken were {selects}")
        for s in selects:
            for reward in rows[s]["REWARD"]:
                into = favor if reward["TYPE"] == FAVOR else tendency if reward["TYPE"] == TENDENCY else None
                if into is not None:
                    into[reward["ITEM_CODE"]] = into.get(reward["ITEM_CODE"], 0) + reward["QTY"]
    held_favor = {f["INDEX"]: f["QTY"] for f in user.get("STORY", {}).get("FAVOR", [])}
    for character, qty in favor.items():
        if held_favor.get(character, 0) != qty:
            held = held_favor.get(character, 0)
            failures.append(f"favour of character {character} is {held}, the choices give {qty}")
    held_items = {i["ITEM_CODE"]: i["QTY"] for i in user.get("ITEM", [])}
    for item, qty in tendency.items():
        if held_items.get(item, 0) != qty:
            failures.append(f"tendency item {item} is {held_items.get(item, 0)}, the choices give {qty}")
    return failures


def content_table(name):
    return json.loads((CONTENT / "Scripts" / f"{name}.json").read_text())


def demo_until(demo, shot="10_after_prologue"):
    """The lines of the demo script up to and with its `shot` line."""
    prefix = []
    for line in pathlib.Path(demo).read_text().splitlines():
        prefix.append(line)
        if shot in line:
            break
    return prefix


# Settings that move on by themselves from run to run (the loading picture's turn).
RESTLESS_SETTINGS = {"LOADING_INDEX"}


def facets(user, setting):
    """What a player would miss if it were lost, one entry per thing: every item amount, the clears with their
    choices, the purchases with their transaction ids, missions, costumes, favour and every setting."""
    story = user.get("STORY", {})
    by_index = lambda rows: sorted(r.get("INDEX") for r in rows)
    out = {
        "name": user.get("NAME"),
        "clears": {c.get("INDEX"): c.get("SELECT") for c in story.get("CLEAR", [])},
        "round": (story.get("ROUND"), story.get("SCENE_NUMBER")),
        "bought episodes": by_index(story.get("PURCHASE_STORY", [])),
        "bought choices": by_index(story.get("PURCHASE_SELECT", [])),
        "checked calls": by_index(story.get("CHECKED_CALL", [])),
        "favour": {f.get("INDEX"): f.get("QTY") for f in story.get("FAVOR", [])},
        "receipts": list(user.get("RECEIPT", [])),
        "transactions": list(user.get("GRANTED_TRANSACTION", [])),
        "missions": {m.get("INDEX"): (m.get("OPEN"), bool(m.get("EDDT")), m.get("REWARD")) for m in user.get("MISSION", [])},
        "costumes worn": {e.get("INDEX"): e.get("CLOTHNUMBER") for e in user.get("EQUIP", [])},
        "actions": sorted((b.get("CHAR_IDX"), b.get("PART_IDX")) for b in user.get("BULLYING_ITEM", [])),
        "achievements": {m.get("INDEX"): (m.get("ISCLEAR"), m.get("GETREWARD")) for m in user.get("MEMORY_ACHIEVE", [])},
        "illustrations": {m.get("INDEX"): (m.get("ISCLEAR"), m.get("GETREWARD")) for m in user.get("MEMORY_ILLUST", [])},
        "endings": by_index(user.get("MEMORY_ENDING", [])),
        "lobby characters": {c.get("CHARACTER"): c.get("IS_NOWON") for c in user.get("LOBBYCHARACTER", [])},
    }
    for item in user.get("ITEM", []):
        out[f"item {item.get('ITEM_CODE')}"] = item.get("QTY")
    for key, value in setting.items():
        if key not in RESTLESS_SETTINGS:
            out[f"setting {key}"] = value
    return out


def changed_facets(before, after):
    """{facet: (before, after)} of every facet that differs; an item that is gone reads as 0."""
    keys = before.keys() | after.keys()
    default = lambda k: 0 if k.startswith("item ") else None
    return {k: (before.get(k, default(k)), after.get(k, default(k))) for k in sorted(keys)
            if before.get(k, default(k)) != after.get(k, default(k))}


def contact_sheet(tiles, path, columns=8):
    """One picture of [(png, label), ...], each tile labelled under it (ImageMagick's montage). Gives an error
    text, or None when the sheet was written."""
    import subprocess
    args = ["montage"]
    for png, label in tiles:
        args += ["-label", label, str(png)]
    args += ["-tile", f"{columns}x", "-geometry", "240x427+6+6", "-pointsize", "15", "-background", "#d8d8d8", str(path)]
    try:
        run = subprocess.run(args, capture_output=True, text=True, timeout=300)
    except FileNotFoundError:
        return "montage is missing: scripts/test installs imagemagick"
    return None if run.returncode == 0 and pathlib.Path(path).exists() else f"montage failed: {run.stderr[-400:]}"


def play_after_prologue(game, demo, script, out, timeout=400, extra=(), fresh=True):
    """Runs the demo script up to its "10_after_prologue" shot, then `script`, off-screen from a fresh
    data folder under `out`. Gives the run, the data folder, the shots folder and the game log.
    `extra`: more options for the game; fresh=False keeps what the caller put into `out` before."""
    import shutil
    import subprocess
    if fresh:
        shutil.rmtree(out, ignore_errors=True)
    data, shots = pathlib.Path(out) / "data", pathlib.Path(out) / "shots"
    data.mkdir(parents=True, exist_ok=True)
    shots.mkdir(exist_ok=True)
    text = "\n".join(demo_until(demo)) + "\n" + pathlib.Path(script).read_text() + "quit\n"
    played = pathlib.Path(out) / pathlib.Path(script).name
    played.write_text(text.replace("SHOTS", str(shots)))
    run = subprocess.run([game, "--offscreen", "--data-dir", str(data), *extra, "--input", str(played)],
                         timeout=timeout, capture_output=True, text=True)
    log = (data / "game.log").read_text(errors="replace") if (data / "game.log").exists() else ""
    return run, data, shots, log


def pixel(png, x, y):
    """The (r, g, b) of one pixel of an 8-bit RGB or RGBA PNG, or None when it cannot be read."""
    import struct
    import zlib
    try:
        raw = pathlib.Path(png).read_bytes()
    except OSError:
        return None
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(raw):
        length, kind = struct.unpack(">I4s", raw[pos:pos + 8])
        body = raw[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6) or body[12] != 0:
                return None
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    if not (0 <= x < width and 0 <= y < height):
        return None
    data, stride, prev = zlib.decompress(idat), width * channels, bytearray(width * channels)
    for row in range(y + 1):
        start = row * (stride + 1)
        kind, line = data[start], bytearray(data[start + 1:start + 1 + stride])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b, c = prev[i], prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        prev = line
    return tuple(prev[x * channels:x * channels + 3])


def finish(failures, log, reached, tail=4000, stderr=None):
    """Ends a checker: with failures, prints them, the end of the game's log (and of its standard error,
    where sanitizer reports and crashes go) and exits 1; otherwise prints what was reached."""
    if failures:
        print("\n".join(failures))
        print("---- game.log ----")
        print(log[-tail:])
        if stderr is not None:
            print("---- standard error ----")
            print(stderr[-12000:])
        sys.exit(1)
    print(reached)
