#!/usr/bin/env python3
"""Plays the demo's prologue, then the services script, off-screen from a fresh data folder, with a
local HTTPS coupon peer that decrypts what it gets: the account link from the settings screen (no
cloud save yet: the device's record is uploaded and the game restarts signed in with the games
service), the coupon screen on the title (a code refused before any request, then one redeemed),
the coupon reward confirmed in the lobby. Checks the saved record, the cloud slot, what the peer
received, and the shots."""
import json
import pathlib
import shutil
import sys

import coupon_peer
from coupon_peer import API
import saved_record  # noqa: E402
from saved_record import play_after_prologue, read_prefs

REWARD_ITEM, REWARD_QTY = 200, 77

game, demo, services, out = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3]), pathlib.Path(sys.argv[4])
shutil.rmtree(out, ignore_errors=True)
data, shots, peer = out / "data", out / "shots", out / "peer"
for d in (data, shots, peer):
    d.mkdir(parents=True)


# Answers by path, in the order the run asks: the demo's registration and empty reward list, then
# after the account link's restart a registration, the coupon, the reward list it granted and its
# confirmation.
answers = {
    API + "/user/regist": [{"result": 100}, {"result": 100}],
    API + "/coupon/get_reward_list": [{"result": 100, "rewards": {}},
                                      {"result": 100, "rewards": {"12": {str(REWARD_ITEM): REWARD_QTY}}}],
    API + "/coupon/use": [{"result": 100}],
    API + "/coupon/confirm_reward": [{"result": 100}],
}
server, key_file, settings_file = coupon_peer.start(out, peer, answers)
try:
    # The certificates and the peer's folder are in `out` already.
    run, data, shots, log = play_after_prologue(game, demo, services, out, timeout=540, fresh=False,
                                                extra=["--settings", str(settings_file)])
finally:
    server.kill()
    server.wait()

failures = []
if run.returncode != 0:
    failures.append(f"game exited with {run.returncode}")
for name in ("30_settings", "31_account_link", "32_title_signed_in", "33_coupon", "34_coupon_refused",
             "35_coupon_redeemed", "36_coupon_reward", "37_lobby"):
    if not (shots / f"{name}.png").exists():
        failures.append(f"screenshot {name} missing")

prefs = read_prefs(data)
user = json.loads(prefs.get("user", "{}"))
setting = json.loads(prefs.get("SettingData", "{}"))
if setting.get("LOGIN_TYPE") != 1:
    failures.append(f"login kind after the link is {setting.get('LOGIN_TYPE')}, not Google (1)")
if setting.get("NEED_SERVER_DATA") is not False:
    failures.append("the link left NEED_SERVER_DATA set")
held = {i["ITEM_CODE"]: i["QTY"] for i in user.get("ITEM", [])}
if not user.get("STORY", {}).get("CLEAR"):
    failures.append("the prologue's clear is gone from the record after the link")
# The cloud slot: a header line, the metadata line, the record.
slot_user = {}
slots = sorted((data / "saved_games").glob("save_data*")) if (data / "saved_games").exists() else []
if not slots:
    failures.append("no cloud slot was written")
else:
    parts = slots[0].read_bytes().split(b"\n", 2)
    slot_user = json.loads(parts[2]) if len(parts) == 3 and parts[2] else {}
    if not slot_user.get("STORY", {}).get("CLEAR"):
        failures.append("the cloud slot does not hold the device's record with its prologue clear")

received = coupon_peer.received(peer)
paths = [r["path"][len(API):] for r in received]
expected = ["/user/regist", "/coupon/get_reward_list", "/user/regist", "/coupon/use", "/coupon/get_reward_list",
            "/coupon/confirm_reward"]
if paths != expected:
    failures.append(f"the coupon peer saw {paths}, expected {expected}")
if any("error" in r for r in received):
    failures.append("a request the peer could not decrypt: " + next(r["error"] for r in received if "error" in r))
if len({r.get("iv") for r in received}) != len(received):
    failures.append("two requests shared an IV")
uses = [json.loads(r["body_text"]) for r in received if r["path"].endswith("/coupon/use") and "body_text" in r]
if [u.get("coupon") for u in uses] != ["HELLO2026"]:
    failures.append(f"coupon uses sent {[u.get('coupon') for u in uses]}: the refused code must never be sent")
for line in log.splitlines():
    if "[ERROR!]" in line and ("Coupon" in line or "coupon" in line or "Account" in line or "UIGoogleLink" in line):
        failures.append(line)
if "coupon.key" in log or key_file.read_text().strip() in log:
    failures.append("the coupon key or its file reached the log")
# The prologue grants none of the reward item; signed in with the games service, every save also
# goes to the cloud slot.
slot_held = {i["ITEM_CODE"]: i["QTY"] for i in slot_user.get("ITEM", [])}
if held.get(REWARD_ITEM, 0) != REWARD_QTY:
    failures.append(f"item {REWARD_ITEM} is {held.get(REWARD_ITEM, 0)} after a coupon of {REWARD_QTY}")
if slot_user and slot_held.get(REWARD_ITEM, 0) != held.get(REWARD_ITEM, 0):
    failures.append(f"the cloud slot holds {slot_held.get(REWARD_ITEM, 0)} of item {REWARD_ITEM}, the device "
                    f"{held.get(REWARD_ITEM, 0)}")
saved_record.finish(failures, log, f"account link, coupon screen and coupon reward reached; shots in {shots}", tail=6000)
