#!/usr/bin/env python3
"""Plays the demo's prologue and the story script up to episode 101's second choice, then the story
shop script (the cash choice without pins: the lack toast opens the shop over the story; pins bought
from the store; the shop closed; the cash choice taken), off-screen from a fresh data folder, and
checks the saved record and the shots."""
import pathlib
import shutil
import sys

import saved_record

game, demo, script, story, out = sys.argv[1], sys.argv[2], pathlib.Path(sys.argv[3]), pathlib.Path(sys.argv[4]), \
    pathlib.Path(sys.argv[5])
# The story script up to the second choice leads in.
lead = []
for line in story.read_text().splitlines():
    lead.append(line)
    if "37_second_choice" in line:
        break
shutil.rmtree(out, ignore_errors=True)
out.mkdir(parents=True)
played = out / "story_shop.input"
played.write_text("\n".join(lead) + "\n" + script.read_text())
run, data, shots, log = saved_record.play_after_prologue(game, demo, played, out, timeout=900, fresh=False)
failures = []
if run.returncode != 0:
    failures.append(f"game exited with {run.returncode}")
names = ["37_second_choice", "50_lack_toast_shop", "51_purchase_sheet", "52_store_reward", "53_back_to_choice",
         "54_after_cash_choice", "56_back_on_the_map"]
for name in names:
    if not (shots / f"{name}.png").exists():
        failures.append(f"screenshot {name} missing")


def near(shot, x, y, colour, tolerance=24):
    got = saved_record.pixel(shots / f"{shot}.png", x, y)
    return got is not None and all(abs(a - b) <= tolerance for a, b in zip(got, colour))


# Over the story the shop's own background fills the choice's place; its close button is on top.
SHOP_BG, SHOP_CLOSE = (0x20, 0x24, 0x2e), (0x6a, 0x6d, 0x80)
for x, y, colour, what in ((100, 600, SHOP_BG, "the shop's background where the choices are"),
                           (700, 200, SHOP_CLOSE, "the shop's close button")):
    if not near("50_lack_toast_shop", x, y, colour):
        failures.append(f"50_lack_toast_shop: {what} is not on top: {saved_record.pixel(shots / '50_lack_toast_shop.png', x, y)}")
if near("53_back_to_choice", 100, 600, SHOP_BG):
    failures.append("53_back_to_choice: the shop is still shown")

user = saved_record.read_user(data)
held = {i.get("ITEM_CODE"): i.get("QTY") for i in user.get("ITEM", [])}
story_record = user.get("STORY", {})
if "demo.pin.60" not in user.get("RECEIPT", []):
    failures.append(f"the store purchase is not in RECEIPT: {user.get('RECEIPT')}")
if held.get(200) != 60 - 5:
    failures.append(f"pins: saved {held.get(200)}, expected 55 (60 bought, 5 for the choice)")
if 21 not in [p.get("INDEX") for p in story_record.get("PURCHASE_SELECT", [])]:
    failures.append(f"the cash choice is not among the bought choices: {story_record.get('PURCHASE_SELECT')}")
clear = saved_record.clear_of(user, 101)
if not clear or clear.get("SELECT") != [11, 21]:
    failures.append(f"episode 101 saved {clear}, expected the timed-out key (11) and the cash choice (21)")
for line in log.splitlines():
    if "[ERROR!]" in line and ("Shop" in line or "UISelect" in line or "UITopBar" in line):
        failures.append(line)
saved_record.finish(failures, log, f"the story's shop reached and the cash choice taken; shots in {shots}", tail=6000)
