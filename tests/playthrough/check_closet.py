#!/usr/bin/env python3
"""Plays the demo's prologue, then the closet script (the interrogation room: an episode bought and won,
one bought and lost, an action bought and used; the closet: a costume bought, taken off and worn again,
one not for sale, the gift board), off-screen from a fresh data folder, and checks the saved record
and the shots."""
import pathlib
import re
import sys

import saved_record

game, demo, closet, out = sys.argv[1], sys.argv[2], sys.argv[3], pathlib.Path(sys.argv[4])
run, data, shots, log = saved_record.play_after_prologue(game, demo, closet, out, timeout=400)
failures = []
if run.returncode != 0:
    failures.append(f"game exited with {run.returncode}")
names = ["30_chooser", "31_room", "32_choice", "33_banner_success", "34_room_after_success", "35_banner_failure",
         "36_action_popup", "37_action_bought", "38_action_talk", "40_closet", "41_costume_bought", "42_costume_worn",
         "43_taken_off", "44_not_for_sale", "45_gift_board", "46_lobby"]
images = {}
for name in names:
    path = shots / f"{name}.png"
    if path.exists():
        images[name] = path.read_bytes()
    else:
        failures.append(f"screenshot {name} missing")


def differ(a, b):
    """True when two shots are different pictures (a missing one is reported above)."""
    if a not in images or b not in images:
        return True
    return images[a] != images[b]


# The two banners are different pictures; taking off redraws the character; every step changed the screen.
for a, b in [("33_banner_success", "35_banner_failure"), ("41_costume_bought", "43_taken_off"), ("40_closet", "45_gift_board"),
             ("31_room", "34_room_after_success"), ("36_action_popup", "37_action_bought")]:
    if not differ(a, b):
        failures.append(f"shots {a} and {b} look the same")

user = saved_record.read_user(data)
story = user.get("STORY", {})
items = {e.get("ITEM_CODE"): e.get("QTY") for e in user.get("ITEM", [])}
bought = {e.get("INDEX") for e in story.get("PURCHASE_STORY", [])}
cleared = {e.get("INDEX") for e in story.get("CLEAR", [])}
if not {6500, 6501} <= bought:
    failures.append(f"the two interrogation episodes were not bought: {sorted(bought)}")
if 6500 not in cleared:
    failures.append("the won interrogation was not saved as cleared")
if 6501 in cleared:
    failures.append("the lost interrogation was saved as cleared")
if {"CHAR_IDX": 2, "PART_IDX": 4} not in [{k: b.get(k) for k in ("CHAR_IDX", "PART_IDX")} for b in user.get("BULLYING_ITEM", [])]:
    failures.append(f"the bought action is not in the record: {user.get('BULLYING_ITEM')}")
if items.get(4021) != 1:
    failures.append(f"the costume is not held: {items}")
# 30 strength: two episodes of 5, the action 5, the costume 10; the currency bar's timer refills some
# on the clock meanwhile, and logs each refill.
refilled = sum(int(n) for n in re.findall(r"Strength refill: \+(\d+)", log))
if items.get(202) != 5 + refilled:
    failures.append(f"strength left is {items.get(202)}, not 5 + {refilled} refilled")
if 4032 in items:
    failures.append("the costume that is not for sale was granted")
worn = {e.get("INDEX"): e.get("CLOTHNUMBER") for e in user.get("EQUIP", [])}
if worn.get(2) != 4021:
    failures.append(f"the costume worn again is not saved: {user.get('EQUIP')}")
favor = {e.get("INDEX"): e.get("QTY") for e in story.get("FAVOR", [])}
if favor.get(2, 0) < 15:
    failures.append(f"the costume's favour was not added: {favor}")
for line in log.splitlines():
    if "[ERROR!]" in line and ("Interrogate" in line or "Closet" in line or "Bullying" in line or "template" in line and
                               ("Interrogate/" in line or "Closet/" in line)):
        failures.append(line)
saved_record.finish(failures, log, f"closet and interrogation room reached; shots in {shots}")
