"""Reads the player's saved record from a data folder and checks what the choices of its clears granted.
Shared by the off-screen play-through and the window test."""
import json
import pathlib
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
        return dict(db.execute("select key, value from prefs"))
    except sqlite3.OperationalError:  # the table is not made yet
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
