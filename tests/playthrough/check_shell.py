#!/usr/bin/env python3
"""Plays the demo's prologue, then the shell script (the currency bar in the lobby: tooltip, the shop
on its strength tab, back), off-screen from a fresh data folder, and checks the run and its shots."""
import pathlib
import sys

import saved_record  # noqa: E402
from saved_record import play_after_prologue

game, demo, shell, out = sys.argv[1], sys.argv[2], sys.argv[3], pathlib.Path(sys.argv[4])
run, data, shots, log = play_after_prologue(game, demo, shell, out, timeout=300)
failures = []
if run.returncode != 0:
    failures.append(f"game exited with {run.returncode}")
for name in ("10_after_prologue", "20_lobby_bar", "21_lawful_tooltip", "22_shop_strength_tab", "23_back_in_lobby"):
    if not (shots / f"{name}.png").exists():
        failures.append(f"screenshot {name} missing")
for line in log.splitlines():
    if "[ERROR!]" in line and ("UITopBar" in line or "UIPopUp" in line or "template" in line and "Common/" in line):
        failures.append(line)
saved_record.finish(failures, log, f"shell screens reached; shots in {shots}")
