#!/usr/bin/env python3
"""Plays the demo's prologue, then the story script (episode 101: title card, dialogue box, backlog and
auto play at the timed choice, the countdown running out, hint, quit popup, an ad choice, the end),
off-screen from a fresh data folder, and checks the run, its shots and the saved record."""
import pathlib
import sys

import saved_record  # noqa: E402
from saved_record import play_after_prologue, clear_of, read_user

game, demo, story, out = sys.argv[1], sys.argv[2], sys.argv[3], pathlib.Path(sys.argv[4])
run, data, shots, log = play_after_prologue(game, demo, story, out, timeout=900)
failures = []
if run.returncode != 0:
    failures.append(f"game exited with {run.returncode}")
names = ["30_title_card", "31_first_line", "31b_face_chip", "32_timed_choice", "33_backlog", "34_auto_on", "35_auto_off",
         "36_after_time_out", "37_second_choice", "38_hint", "39_quit_popup", "41_ad_choice",
         "42_after_ad", "43_interstitial", "44_back_on_the_map"]
for name in names:
    if not (shots / f"{name}.png").exists():
        failures.append(f"screenshot {name} missing")
for line in log.splitlines():
    if "[ERROR!]" in line and ("UI/Story" in line or "StoryInfo" in line or "UILog" in line or "UISelect" in line):
        failures.append(line)

user = read_user(data)
clear = clear_of(user, 101)
if not clear:
    failures.append("episode 101 not cleared")
elif clear.get("SELECT") != [11, 22]:
    failures.append(f"episode 101 saved choices {clear.get('SELECT')}, expected the timed-out key (11) and the ad choice (22)")
# The player holds no cash, so the cash choice was never bought.
if 21 in [p.get("INDEX") for p in user.get("STORY", {}).get("PURCHASE_SELECT", [])]:
    failures.append("the cash choice is among the bought choices")
saved_record.finish(failures, log, f"story screens reached; shots in {shots}", tail=6000)
