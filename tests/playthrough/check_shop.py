#!/usr/bin/env python3
"""Plays the demo's prologue, then the shop script (every tab, the lack toast, a store and an in-game
purchase, the ad-removal question, the odds, the shop's ad button, the offerwall, a package from the
store, the lobby's package carousel) off-screen from a fresh data folder, and checks the saved record
and the shots."""
import pathlib
import sys

import saved_record  # noqa: E402
from saved_record import play_after_prologue, read_user

game, demo, shop, out = sys.argv[1], sys.argv[2], sys.argv[3], pathlib.Path(sys.argv[4])
run, data, shots, log = play_after_prologue(game, demo, shop, out, timeout=300)
failures = []
if run.returncode != 0:
    failures.append(f"game exited with {run.returncode}")
names = ["30_shop_strength", "31_lack_toast", "32_shop_packages", "33_shop_items", "34_purchase_sheet",
         "35_store_reward", "36_pin_reward", "37_ad_removal_question", "38_odds", "39_ad", "40_ad_counting",
         "41_offerwall", "42_after_offerwall", "43_package_reward", "44_packages_after", "45_lobby",
         "46_carousel", "47_carousel_next", "48_lobby_again"]
for name in names:
    if not (shots / f"{name}.png").exists():
        failures.append(f"screenshot {name} missing")
# Shots that must differ from the one before: each step changed the screen.
for before, after in [("33_shop_items", "34_purchase_sheet"), ("38_odds", "39_ad"), ("39_ad", "40_ad_counting"),
                      ("40_ad_counting", "41_offerwall"), ("46_carousel", "47_carousel_next")]:
    a, b = shots / f"{before}.png", shots / f"{after}.png"
    if a.exists() and b.exists() and a.read_bytes() == b.read_bytes():
        failures.append(f"{after} shows the same screen as {before}")

user = read_user(data)
held = {i.get("ITEM_CODE"): i.get("QTY") for i in user.get("ITEM", [])}
receipt = user.get("RECEIPT", [])
ad = user.get("AD", {})
# 60 pins bought, 10 spent on 3 hints, 5 for the watched ad, 30 from the offerwall, 100 in the starter package.
expected = {
    "pins": (held.get(200), 60 - 10 + 5 + 30 + 100),
    "hints": (held.get(201), 3),
    "strength": (held.get(202), 30 + 30),
    "ad views left": (ad.get("SHOP_AD_COUNT"), 4),
}
for what, (got, want) in expected.items():
    if got != want:
        failures.append(f"{what}: saved {got}, expected {want}")
if held.get(203):
    failures.append("the ad removal was bought although the player stayed")
for pid in ("demo.pin.60", "demo.package.starter"):
    if pid not in receipt:
        failures.append(f"RECEIPT lacks {pid}: {receipt}")
if len(user.get("GRANTED_TRANSACTION", [])) != 2:
    failures.append(f"expected two granted store transactions, saved {user.get('GRANTED_TRANSACTION')}")
if not ad.get("SHOP_AD_EDDT"):
    failures.append("the watched ad set no cool-down")
for tx in user.get("GRANTED_TRANSACTION", []):
    if tx and tx in log:
        failures.append("a store transaction id was written to the log")
for line in log.splitlines():
    if "[ERROR!]" in line and ("Shop" in line or "Package" in line or "template" in line and "Tutorial" not in line):
        failures.append(line)
saved_record.finish(failures, log, f"shop flows reached; shots in {shots}")
