#!/usr/bin/env python3
"""Plays the demo's prologue (its lobby tutorial), then the settings script (the episode-map tutorial, sliders,
vibration, the account questions, personalised ads, the language popup and a switch to Korean with its
restart), then a second run with the notice list set (the notice board), off-screen from a fresh data
folder; checks the saved settings, record, language, notice cache and the shots."""
import json
import pathlib
import re
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import saved_record  # noqa: E402
from saved_record import pixel, play_after_prologue, read_prefs  # noqa: E402

game, demo, settings, notice, out = (sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3]),
                                     pathlib.Path(sys.argv[4]), pathlib.Path(sys.argv[5]))
data, shots = out / "data", out / "shots"
failures = []


def check(ok, message):
    if not ok:
        failures.append(message)


def play(name, text, extra=()):
    script = out / f"{name}.input"
    script.write_text(text.replace("SHOTS", str(shots)) + "quit\n")
    run = subprocess.run([game, "--offscreen", "--data-dir", str(data), "--input", str(script), *extra],
                         timeout=300, capture_output=True, text=True)
    check(run.returncode == 0, f"{name}: game exited with {run.returncode}")


run = play_after_prologue(game, demo, settings, out, timeout=300)[0]
check(run.returncode == 0, f"settings: game exited with {run.returncode}")

prefs = read_prefs(data)
setting = json.loads(prefs.get("SettingData", "{}"))
user = json.loads(prefs.get("user", "{}"))
check(abs(setting.get("BGM_VOLUME", 1) - 0.25) < 0.02, f"the music slider was not stored: {setting}")
check(setting.get("VIB") is False, f"vibration off was not stored: {setting}")
check(setting.get("IS_PERSONAL_AD") is True, f"personalised ads were not turned on: {setting}")
check(setting.get("VOICE_VOLUME") == 1.0, f"choosing Korean did not set the voice volume to full: {setting}")
check(setting.get("LOGIN_TYPE") == 4, f"the guest sign-in did not survive the restart: {setting}")
check(prefs.get("Kestrune_Localization") == "Korean", f"the language was not stored: {prefs.get('Kestrune_Localization')}")
clear = user.get("TUTORIAL_CLEAR", {})
check(clear.get("LOBBY_DT", 0) > 0 and clear.get("STORYMODE_DT", 0) > 0,
      f"the lobby and map tutorials were not stored as done: {clear}")
check(user.get("NAME") == "Mina", f"the record lost its name: {user.get('NAME')}")

# The notice list lies next to the bundles of the local asset server the build packs.
asset_server = pathlib.Path(game).resolve().parents[2] / "asset-server"
override = out / "notice_settings.json"
override.write_text(json.dumps({"NOTICE_URL": f"file://{asset_server}/Notice/NOTICE.json"}))
play("notice", notice.read_text(), ["--settings", str(override)])

cache = sorted(p.name for p in (data / "Notice").glob("*")) if (data / "Notice").exists() else []
records = [n for n in cache if re.fullmatch(r"[0-9a-f]{64}", n)]
check(len(records) == 2 and all(r + "_IMAGE" in cache for r in records),
      f"the two shown banners were not cached under hashed names: {cache}")

for name in ("10_after_prologue", "30_settings_default", "31_settings_changed", "32_reset_question",
             "33_sign_out_question", "34_drop_question", "35_personal_ad_question", "36_privacy_tab",
             "37_language_popup", "38_title_korean", "39_lobby_korean", "40_settings_korean",
             "50_notice_board", "51_lobby_after_notice"):
    check((shots / f"{name}.png").exists(), f"screenshot {name} missing")
if not failures:
    # The first banner (order 1, a purple gradient) is at the top of the board; the second (teal) below it.
    top = pixel(shots / "50_notice_board.png", 400, 222)
    second = pixel(shots / "50_notice_board.png", 400, 442)
    check(top[2] > top[1], f"the first banner is not at the top of the board: {top}")
    check(second[1] > second[0], f"the second banner is not under the first: {second}")
    check(pixel(shots / "51_lobby_after_notice.png", 400, 222) != top, "the back key left the notice board open")

log = (data / "game.log").read_text(errors="replace") if (data / "game.log").exists() else ""
for line in log.splitlines():
    if "[ERROR!]" in line and ("UISetting" in line or "UILanguage" in line or "notice" in line or "Tutorial" in line
                               or "판넬" in line or "클라스" in line):
        failures.append(line)
saved_record.finish(failures, log, f"settings, language, tutorials and notice board reached; shots in {shots}")
