#!/usr/bin/env python3
"""Developer build: plays the demo's prologue, then the developer script (quick-time games in test
mode, the story object popup, the story jump screen), off-screen from a fresh data folder, and
checks the saved record and the shots."""
import pathlib
import sys

import saved_record

game, demo, dev, out = sys.argv[1], sys.argv[2], sys.argv[3], pathlib.Path(sys.argv[4])
run, data, shots, log = saved_record.play_after_prologue(game, demo, dev, out, timeout=900)
failures = []
if run.returncode != 0:
    failures.append(f"game exited with {run.returncode}")
names = ("30_lobby_dev", "31_qte_test", "32_qte_drag_won", "33_qte_drag_lost", "34_qte_hold_won",
         "35_qte_hold_lost", "36_object_locked", "36_object_popup", "37_object_bought", "37a_ending_book",
         "37b_ending_page", "37b_ending_question", "37c_lobby_after_book", "38_jump_screen", "39_jumped_episode")
for name in names:
    if not (shots / f"{name}.png").exists():
        failures.append(f"screenshot {name} missing")
for line in log.splitlines():
    if "[ERROR!]" in line and ("UIQTE" in line or "UICheat" in line or "UIStoryObjectPopup" in line):
        failures.append(line)
for needed in ("UIQTEDrag", "UIQTEHold"):
    if f"{needed}: the template lacks" in log:
        failures.append(f"{needed} could not find its parts")

# The saved record: 1000 developer pins, 20 paid once for one lantern.
record = saved_record.read_user(data)
if not record:
    failures.append("no saved record")
else:
    items = {i["ITEM_CODE"]: i["QTY"] for i in record.get("ITEM", [])}
    if items.get(200) != 980:
        failures.append(f"pins {items.get(200)}, expected 980 (1000 given, 20 paid once)")
    if items.get(210) != 1:
        failures.append(f"lanterns {items.get(210)}, expected 1")
saved_record.finish(failures, log, f"developer screens reached; shots in {shots}")
