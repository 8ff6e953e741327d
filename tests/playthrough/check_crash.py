#!/usr/bin/env python3
"""Plays the demo's prologue, then two more starts of the game on the same data folder with a local
HTTPS coupon peer: in the first the coupon's confirmation reaches the service but its answer is
lost, so nothing is given and the record keeps the coupon as sent; in the second the service no
longer lists it, so the game gives it then, once. Checks the saved record, what the peer received,
the log and the shots."""
import json
import pathlib
import shutil
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import coupon_peer  # noqa: E402
from coupon_peer import API  # noqa: E402
import saved_record  # noqa: E402
from saved_record import read_user  # noqa: E402

COUPON, ITEM, QTY = 12, 200, 77

game, demo, crash, out = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3]), pathlib.Path(sys.argv[4])
shutil.rmtree(out, ignore_errors=True)
data, shots, peer = out / "data", out / "shots", out / "peer"
for d in (data, shots, peer):
    d.mkdir(parents=True)
failures = []


def check(ok, message):
    if not ok:
        failures.append(message)


def held(user):
    return {i["ITEM_CODE"]: i["QTY"] for i in user.get("ITEM", [])}.get(ITEM, 0)


# The demo's start fetches an empty list, the next one the coupon, the last one a list without it.
answers = {
    API + "/coupon/get_reward_list": [{"result": 100, "rewards": {}},
                                      {"result": 100, "rewards": {str(COUPON): {str(ITEM): QTY}}},
                                      {"result": 100, "rewards": {}}],
    API + "/coupon/confirm_reward": [{"status": 503}],
}
prefix = []
for line in demo.read_text().splitlines():
    prefix.append(line)
    if "10_after_prologue" in line:
        break
starts = ["\n".join(prefix) + "\n"] + crash.read_text().split("# ---- next start ----\n")
server, key_file, settings_file = coupon_peer.start(out, peer, answers)
users = []
try:
    for n, text in enumerate(starts):
        script = out / f"start{n}.input"
        script.write_text(text.replace("SHOTS", str(shots)) + "quit\n")
        run = subprocess.run([game, "--offscreen", "--data-dir", str(data), "--settings", str(settings_file),
                              "--input", str(script)], timeout=540, capture_output=True, text=True)
        check(run.returncode == 0, f"start {n}: game exited with {run.returncode}")
        users.append(read_user(data))
finally:
    server.kill()
    server.wait()

log = (data / "game.log").read_text(errors="replace") if (data / "game.log").exists() else ""
after_demo, lost, given = users[0], users[1], users[2]
check(held(lost) == held(after_demo), f"item {ITEM} changed from {held(after_demo)} to {held(lost)} with no confirmation")
check([p.get("COUPON") for p in lost.get("PENDING_COUPON", [])] == [COUPON],
      f"the record does not keep coupon {COUPON} as sent: {lost.get('PENDING_COUPON')}")
check(held(given) == held(after_demo) + QTY, f"item {ITEM} is {held(given)} after the next start, not "
      f"{held(after_demo)} + {QTY}")
check(not given.get("PENDING_COUPON"), f"the coupon is still kept as sent: {given.get('PENDING_COUPON')}")
check(given.get("STORY", {}).get("CLEAR"), "the prologue's clear is gone from the record")
paths = [r["path"][len(API):] for r in coupon_peer.received(peer)]
check(paths.count("/coupon/confirm_reward") == 1, f"the peer saw {paths}: one confirmation expected")
check(paths.count("/coupon/get_reward_list") == 3, f"the peer saw {paths}: one reward list a start expected")
check("confirmed before the game stopped are given now" in log, "the log does not say the coupon was given late")
for name in ("10_after_prologue", "40_confirmation_lost", "41_coupon_given"):
    check((shots / f"{name}.png").exists(), f"screenshot {name} missing")
# The currency bar's pin count is the only change on the lobby's screen.
if (shots / "40_confirmation_lost.png").exists() and (shots / "41_coupon_given.png").exists():
    check((shots / "40_confirmation_lost.png").read_bytes() != (shots / "41_coupon_given.png").read_bytes(),
          "the lobby looks the same after the coupon was given")
check(key_file.read_text().strip() not in log, "the coupon key reached the log")
saved_record.finish(failures, log, f"a coupon whose confirmation answer was lost is given once at the next start; shots in {shots}", tail=6000)
