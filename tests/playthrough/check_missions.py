#!/usr/bin/env python3
"""Plays the demo's prologue, then the missions script (a duty mission started, shortened by an ad,
run out on the clock and taken doubled; the notebook's pages, the achievement and illustration
claims, the viewer's highlights), off-screen from a fresh data folder, and checks the saved record
and the shots."""
import pathlib
import sys

import saved_record

game, demo, script, out = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3]), pathlib.Path(sys.argv[4])
run, data, shots, log = saved_record.play_after_prologue(game, demo, script, out, timeout=900)
failures = []
if run.returncode != 0:
    failures.append(f"game exited with {run.returncode}")

names = ["30_mission_board", "31_mission_running", "32_mission_after_ad", "33_mission_reward",
         "34_mission_reward_doubled", "35_mission_board_again", "40_notebook_profile", "41_notebook_achievements",
         "42_achievement_popup", "43_achievement_taken", "44_notebook_endings", "45_notebook_illustrations",
         "46_viewer", "47_viewer_highlights", "48_viewer_reward", "49_viewer_taken", "50_notebook_after_claims",
         "51_lobby"]
for name in names:
    if not (shots / f"{name}.png").exists():
        failures.append(f"screenshot {name} missing")

user = saved_record.read_user(data)
mission = next((m for m in user.get("MISSION", []) if m.get("INDEX") == 1), None)
if not mission:
    failures.append("no record row for mission 1")
elif mission.get("EDDT") or mission.get("AD_EDDT") or mission.get("REWARD") or not mission.get("OPEN"):
    failures.append(f"mission 1 was not reset after its claim: {mission}")
items = {i["ITEM_CODE"]: i["QTY"] for i in user.get("ITEM", [])}
# Mission 1 rolls 3 to 5 of item 200 and 0 or 1 of item 201, doubled here; the achievement and
# the illustration each pay their plain VALUE quantity of item 200 on top.
values = {r["INDEX"]: r["VALUE"] for r in saved_record.content_table("VALUE")}
from_mission = items.get(200, 0) - values[30034] - values[30032]
if from_mission not in (6, 8, 10):
    failures.append(f"item 200 is {items.get(200, 0)}: {from_mission} from the mission is not a doubled roll")
if items.get(201, 0) not in (0, 2):
    failures.append(f"item 201 is {items.get(201, 0)}: not a doubled roll")
for section, index in (("MEMORY_ACHIEVE", 1), ("MEMORY_ILLUST", 2)):
    row = next((m for m in user.get(section, []) if m.get("INDEX") == index), None)
    if not row or not row.get("ISCLEAR") or not row.get("GETREWARD"):
        failures.append(f"{section} {index} is not reached and taken: {row}")
if "the ad shortening cools down" not in log:
    failures.append("a second ad during the cool-down was not refused")

# The screen: the reward popup's title band over the panel, the tab marks lit while rewards wait
# and off once both are taken.
RED = (0xe3, 0x59, 0x59)
def near(shot, x, y, colour, tolerance=40):
    pixel = saved_record.pixel(shots / f"{shot}.png", x, y)
    return pixel is not None and all(abs(a - b) <= tolerance for a, b in zip(pixel, colour))
for shot, x, y, colour, on, what in (
        ("33_mission_reward", 360, 400, (0x4b, 0x3b, 0x5e), True, "the mission reward popup's title band"),
        ("41_notebook_achievements", 700, 1200, RED, True, "the achievements tab's waiting mark"),
        ("41_notebook_achievements", 340, 1200, RED, True, "the illustrations tab's waiting mark"),
        ("50_notebook_after_claims", 700, 1200, RED, False, "the achievements tab's waiting mark"),
        ("50_notebook_after_claims", 340, 1200, RED, False, "the illustrations tab's waiting mark")):
    if (shots / f"{shot}.png").exists() and near(shot, x, y, colour) != on:
        failures.append(f"{shot}: {what} is {'missing' if on else 'still shown'} "
                        f"(pixel {saved_record.pixel(shots / f'{shot}.png', x, y)})")

for line in log.splitlines():
    if "[ERROR!]" in line and ("UIDutyMission" in line or "UIMission" in line and "cools down" not in line
                               or "UINoteBook" in line or "Mission/" in line or "NoteBook/" in line):
        failures.append(line)
saved_record.finish(failures, log, f"missions and notebook reached; shots in {shots}")
