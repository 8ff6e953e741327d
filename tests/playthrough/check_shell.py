#!/usr/bin/env python3
"""Plays the demo's prologue, then the shell script (the currency bar in the lobby: tooltip, the shop
on its strength tab, back), off-screen from a fresh data folder, and checks the run and its shots."""
import pathlib
import shutil
import subprocess
import sys

game, demo, shell, out = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3]), pathlib.Path(sys.argv[4])
shutil.rmtree(out, ignore_errors=True)
data, shots = out / "data", out / "shots"
data.mkdir(parents=True)
shots.mkdir()
prefix = []
for line in demo.read_text().splitlines():
    prefix.append(line)
    if "10_after_prologue" in line:
        break
script = "\n".join(prefix) + "\n" + shell.read_text() + "quit\n"
(out / "shell.input").write_text(script.replace("SHOTS", str(shots)))
run = subprocess.run([game, "--offscreen", "--data-dir", str(data), "--input", str(out / "shell.input")],
                     timeout=300, capture_output=True, text=True)
log = (data / "game.log").read_text(errors="replace") if (data / "game.log").exists() else ""
failures = []
if run.returncode != 0:
    failures.append(f"game exited with {run.returncode}")
for name in ("10_after_prologue", "20_lobby_bar", "21_lawful_tooltip", "22_shop_strength_tab", "23_back_in_lobby"):
    if not (shots / f"{name}.png").exists():
        failures.append(f"screenshot {name} missing")
for line in log.splitlines():
    if "[ERROR!]" in line and ("UITopBar" in line or "UIPopUp" in line or "template" in line and "Common/" in line):
        failures.append(line)
if failures:
    print("\n".join(failures))
    print("---- game.log ----")
    print(log[-4000:])
    sys.exit(1)
print("shell screens reached; shots in", shots)
