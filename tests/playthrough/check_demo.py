#!/usr/bin/env python3
"""Runs the game with the demo input script in a fresh data folder and checks the saved record: the prologue
cleared, then episode 101 bought on the episode map and played to its end, with the choices taken saved in the
clears and their favour and tendency granted."""
import json
import pathlib
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
import saved_record  # noqa: E402
from saved_record import check_choice_rewards, read_prefs

game, script, out = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
shutil.rmtree(out, ignore_errors=True)
data, shots = out / "data", out / "shots"
data.mkdir(parents=True)
shots.mkdir()
(out / "demo.input").write_text(script.read_text().replace("SHOTS", str(shots)))
run = subprocess.run([game, "--offscreen", "--data-dir", str(data), "--input", str(out / "demo.input")],
                     timeout=540, capture_output=True, text=True)
log = (data / "game.log").read_text(errors="replace") if (data / "game.log").exists() else ""
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)


check(run.returncode == 0, f"game exited with {run.returncode}")
check("[ERROR!] Bundle index not received" not in log, "the bundle index was not downloaded")
prefs = read_prefs(data)
check("user" in prefs, "no saved record under the 'user' key")
setting = json.loads(prefs.get("SettingData", "{}"))
check(setting.get("LOGIN_TYPE") == 4, f"guest login kind not saved: {setting.get('LOGIN_TYPE')}")
check(setting.get("IS_FIRST_CONNECTION") is False, "the first-connection question was not answered")
user = json.loads(prefs.get("user", "{}"))
story = user.get("STORY", {})
check(user.get("NAME") == "Mina", f"the typed name was not saved: {user.get('NAME')!r}")
check(any(c.get("INDEX") == 100 for c in story.get("CLEAR", [])), f"the prologue is not cleared: {story.get('CLEAR')}")
check(any(c.get("INDEX") == 101 for c in story.get("CLEAR", [])), f"episode 101 is not cleared: {story.get('CLEAR')}")
# The options the demo script picks: the first in the prologue, two in episode 101.
failures += check_choice_rewards(user, {100: [1], 101: [12, 23]})
check(story.get("SCENE_NUMBER") == 2, f"the clears did not move on to scene 2: {story.get('SCENE_NUMBER')}")
check("[AdmobManager] interstitial closed" in log, "the interstitial after episode 101 was not shown and closed")
check("[AdmobManager] rewarded closed" in log, "the rewarded ad of the finish reward was not watched")
check("Request User Get All calling: Guest" in log, "the local server's sign-in did not run")
check(any(p.get("INDEX") == 101 for p in story.get("PURCHASE_STORY", [])),
      f"episode 101 was not bought on the map: {story.get('PURCHASE_STORY')}")
check(any(c.get("INDEX") == 101 for c in story.get("CHECKED_LIST", [])),
      f"episode 101 is cleared but not reached: {story.get('CHECKED_LIST')}")
for name in ("01_download", "02_title", "03_touch_to_start", "04_name_prompt", "05_name_confirm",
             "06_first_line", "07_dialogue", "08_choice", "09_after_choice", "10_after_prologue", "11_map",
             "12_episode_101_line", "13_episode_101_choice", "14_episode_101_second_choice", "15a_interstitial",
             "15_back_on_the_map", "16_rewarded_ad", "17_after_the_rewarded_ad", "18_map_after_reward", "19_lobby",
             "20_lobby_line", "21_chooser", "22_lobby_elise"):
    check((shots / f"{name}.png").exists(), f"screenshot {name} missing")
lobby = {c.get("CHARACTER"): c.get("IS_NOWON") for c in user.get("LOBBYCHARACTER", [])}
check(lobby == {2: False, 3: True}, f"the chooser did not make Elise the lobby character: {user.get('LOBBYCHARACTER')}")
saved_record.finish(failures, log, f"demo cleared the prologue and episode 101 and chose a lobby character; shots in {shots}", stderr=run.stderr)
