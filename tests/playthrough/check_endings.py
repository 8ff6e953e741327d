#!/usr/bin/env python3
"""Plays the whole demo, then the endings script (phone calls: a free call in one tap, a purchase
popup, a hang-up, a lack of cash; episode 102 to the last scene; the ending selection, an ending
played to its illustration, the title of the next playthrough and its prologue, started from the
map and skipped to its end), off-screen from a fresh data folder, and checks the saved record and
the shots."""
import pathlib
import shutil
import subprocess
import sys

import saved_record  # noqa: E402
from saved_record import pixel, read_user

game, demo, endings, out = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3]), pathlib.Path(sys.argv[4])
shutil.rmtree(out, ignore_errors=True)
data, shots = out / "data", out / "shots"
data.mkdir(parents=True)
shots.mkdir()
prefix = [line for line in demo.read_text().splitlines() if line.strip() != "quit"]
script = "\n".join(prefix) + "\n" + endings.read_text() + "quit\n"
(out / "endings.input").write_text(script.replace("SHOTS", str(shots)))
run = subprocess.run([game, "--offscreen", "--data-dir", str(data), "--input", str(out / "endings.input")],
                     timeout=900, capture_output=True, text=True)
log = (data / "game.log").read_text(errors="replace") if (data / "game.log").exists() else ""
failures = []
if run.returncode != 0:
    failures.append(f"game exited with {run.returncode}")
for name in ("30_call_lobby", "31_leon_calls", "32_in_call", "33_leon_calls_after", "34_call_purchase_popup",
             "36_elise_calls", "37_elise_in_call", "38_after_hang_up", "39_call_lacking_cash", "44_ending_selection",
             "45_ending_lacking_cash", "46_ending_purchase_popup", "47_ending_title_card", "48_ending_line",
             "49_ending_illustration", "50_title_after_ending", "52_map_next_playthrough", "53_prologue_again",
             "55_map_after_the_prologue"):
    if not (shots / f"{name}.png").exists():
        failures.append(f"screenshot {name} missing")
for line in log.splitlines():
    if "[ERROR!]" in line and any(k in line for k in ("UIEnding", "UIPhoneCall", "Phone/", "Ending/", "ENDGIND")):
        failures.append(line)

# A bought call's button differs from one still to buy: the free call bought in one tap changes its
# panel, the trusted call beside it keeps its own.
first, second = (60, 420), (400, 420)
before, after = shots / "31_leon_calls.png", shots / "33_leon_calls_after.png"
if pixel(before, *first) != pixel(before, *second):
    failures.append(f"two calls to buy look different: {pixel(before, *first)} and {pixel(before, *second)}")
if pixel(after, *first) == pixel(before, *first):
    failures.append(f"the bought call looks as it did before it was bought: {pixel(after, *first)}")
if pixel(after, *second) != pixel(before, *second):
    failures.append(f"the call not bought changed its look: {pixel(after, *second)}")

user = read_user(data)
story = user.get("STORY", {})
indexes = lambda key: {e.get("INDEX") for e in story.get(key, [])}
# The ending ended the playthrough: the next one started again from the prologue, played from the map.
if story.get("ROUND") != 1:
    failures.append(f"ROUND is {story.get('ROUND')!r} after the ending, not 1")
if story.get("SCENE_NUMBER") != 1:
    failures.append(f"SCENE_NUMBER is {story.get('SCENE_NUMBER')!r} after the next prologue, not 1")
if 100 not in indexes("CLEAR"):
    failures.append(f"the next playthrough's prologue is not cleared: {story.get('CLEAR')}")
if any(c.get("INDEX") in (101, 102, 136) for c in story.get("CLEAR", [])):
    failures.append(f"clears of the last playthrough remain: {story.get('CLEAR')}")
if 4 not in {m.get("INDEX") for m in user.get("MEMORY_ENDING", [])}:
    failures.append(f"Leon's ending is not collected: MEMORY_ENDING {user.get('MEMORY_ENDING')!r}")
# Calls: bought ones outlive the playthrough; cancelled and unaffordable ones were never bought.
bought = indexes("PURCHASE_STORY")
for call in (6201, 201):
    if call not in bought:
        failures.append(f"call {call} was bought but PURCHASE_STORY is {sorted(bought)}")
for call in (6202, 6203, 136, 139):
    if call in bought:
        failures.append(f"{call} is in PURCHASE_STORY though it was not bought")
checked = indexes("CHECKED_CALL")
for call in (6201, 6202, 201, 6203):
    if call not in checked:
        failures.append(f"call {call} was tapped but CHECKED_CALL is {sorted(checked)}")
saved_record.finish(failures, log, f"endings and calls reached; shots in {shots}")
