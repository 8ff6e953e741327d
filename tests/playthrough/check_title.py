#!/usr/bin/env python3
"""Plays the title from a fresh data folder (sign-in buttons, guest, age and consent, notifications, touch to
start), the demo from there to the lobby after episode 101, then the strength timer (a refill on the clock,
time away), off-screen, and checks the saved settings, the saved record and the shots."""
import json
import pathlib
import re
import shutil
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # keep the source tree clean
import saved_record  # noqa: E402
from saved_record import read_prefs

game, demo, title, out = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3]), pathlib.Path(sys.argv[4])
shutil.rmtree(out, ignore_errors=True)
data, shots = out / "data", out / "shots"
data.mkdir(parents=True)
shots.mkdir()
lines = demo.read_text().splitlines()
start = lines.index("shot SHOTS/03_touch_to_start.png") + 1
end = lines.index("shot SHOTS/19_lobby.png") + 1
script = title.read_text().replace("DEMO\n", "\n".join(lines[start:end]) + "\n")
(out / "title.input").write_text(script.replace("SHOTS", str(shots)))
TICKS_PER_SECOND, EPOCH_TICKS = 10_000_000, 621_355_968_000_000_000
began = EPOCH_TICKS + int(time.time() * TICKS_PER_SECOND)
run = subprocess.run([game, "--offscreen", "--data-dir", str(data), "--input", str(out / "title.input")],
                     timeout=560, capture_output=True, text=True)
ended = EPOCH_TICKS + int(time.time() * TICKS_PER_SECOND)
log = (data / "game.log").read_text(errors="replace") if (data / "game.log").exists() else ""
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)


check(run.returncode == 0, f"game exited with {run.returncode}")
for name in ("30_sign_in_buttons", "31_guest_question", "32_consent", "33_consent_needs_age", "34_age_picker",
             "35_consent_ticked", "36_notification_question", "37_touch_to_start", "40_lobby_countdown",
             "41_refilled_on_the_clock", "42_after_time_away"):
    check((shots / f"{name}.png").exists(), f"screenshot {name} missing")
prefs = read_prefs(data)
setting = json.loads(prefs.get("SettingData", "{}"))
check(setting.get("LOGIN_TYPE") == 4, f"guest login kind not saved: {setting.get('LOGIN_TYPE')}")
check(setting.get("IS_FIRST_CONNECTION") is False, "the first-connection question was not answered")
check(setting.get("AGE") == 18, f"the age chosen was not saved: {setting.get('AGE')}")
check(setting.get("IS_PERSONAL_AD") is True and setting.get("IS_DO_NOT_SELL") is True,
      f"the consent was not saved: {setting.get('IS_PERSONAL_AD')}, {setting.get('IS_DO_NOT_SELL')}")
check(setting.get("USE_KOREAN_VOICE") is False and setting.get("VOICE_VOLUME") == 0,
      "an English first run keeps the voices on")
user = json.loads(prefs.get("user", "{}"))
check(user.get("NAME") == "Mina", f"the typed name was not saved: {user.get('NAME')!r}")

# Every refill the timer asked for, in order: (amount, how, strength held after it).
refills = [(int(n), how, int(held)) for n, how, held in
           re.findall(r"Strength refill: \+(\d+) (on the clock|caught up after -?\d+ s), held (\d+)", log)]
clock = [r for r in refills if r[1] == "on the clock"]
caught = [r for r in refills if r[1].startswith("caught up")]
check(bool(clock), "no refill on the clock in the lobby")
away = [r for r in caught if int(re.search(r"-?\d+", r[1]).group()) >= 150]
check(bool(away) and away[-1][0] >= 2, f"150 s away did not refill at least 2: {caught}")
strength = next((i.get("QTY") for i in user.get("ITEM", []) if i.get("ITEM_CODE") == 202), None)
check(bool(refills) and strength == refills[-1][2], f"saved strength {strength}, the last refill held {refills[-1:]}")
# The quit saved the timer's state on the UTC clock, moved on by the time away.
last_tick = int(user.get("LAST_TICK", 0))
check(began < last_tick <= ended + 150 * TICKS_PER_SECOND + TICKS_PER_SECOND,
      f"LAST_TICK {last_tick} is not UTC ticks of this run (between {began} and {ended} + 150 s)")
check(0 <= int(user.get("REMAIN_SEC", -1)) <= 60, f"REMAIN_SEC {user.get('REMAIN_SEC')} is not within a period")
check("Saving state. LastTick: " in log, "the timer never saved its state")
for line in log.splitlines():
    if "[ERROR!]" in line and ("UIPrivacyPopup" in line or "UIAgePopup" in line or "UITopTimer" in line):
        failures.append(line)
saved_record.finish(failures, log, f"title, consent and strength timer reached; shots in {shots}")
