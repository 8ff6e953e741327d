#!/usr/bin/env python3
"""Every screen of the game, played as a player would, off-screen from fresh data folders.

  check_tour.py part GAME DEMO TOUR OUT PART [--language ko]
      Plays the segments of one part of tour.input ("rooms" or "story"), each as one run of the game on the
      part's data folder, and after every segment checks what it must have changed in the saved "user" record
      and "SettingData", and that nothing else changed. The shots go to OUT/shots/<segment>/, their list to
      OUT/shots.json.
  check_tour.py sheets OUT PART_OUT...
      The contact sheets: every shot of the parts, labelled, in OUT/contact_sheet_en.png and
      OUT/contact_sheet_ko.png."""
import argparse
import json
import os
import pathlib
import re
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
import saved_record  # noqa: E402
from saved_record import changed_facets, check_choice_rewards, facets, read_prefs  # noqa: E402

PINS, HINTS, STRENGTH, LAWFUL, GIFT = "item 200", "item 201", "item 202", "item 205", "item 6500"


def parse_tour(path):
    """{part: [(segment, [lines])]} from the "# segment PART NAME" markers of the tour script."""
    parts = {}
    for line in pathlib.Path(path).read_text().splitlines():
        marker = re.fullmatch(r"# segment (\w+) (\w+)", line.strip())
        if marker:
            parts.setdefault(marker[1], []).append((marker[2], []))
        elif parts:
            next(reversed(parts.values()))[-1][1].append(line)
    return parts


class Segment:
    def __init__(self, name, before, user, setting, prefs, log):
        self.name, self.before, self.user, self.setting, self.prefs, self.log = name, before, user, setting, prefs, log
        self.after = facets(user, setting)
        self.failures = []

    def check(self, ok, what):
        if not ok:
            self.failures.append(f"{self.name}: {what}")

    def delta(self, facet):
        return (self.after.get(facet) or 0) - (self.before.get(facet) or 0)

    def refilled(self):
        return sum(int(n) for n in re.findall(r"Strength refill: \+(\d+)", self.log))

    def strength_spent(self, spent):
        """Strength moves by what the segment spent and the bar's refills on the clock, nothing else."""
        self.check(self.delta(STRENGTH) == self.refilled() - spent,
                   f"strength moved by {self.delta(STRENGTH)}, expected -{spent} and +{self.refilled()} refilled")

    def added(self, facet, values):
        """The list facet kept all it held and gained exactly `values`."""
        old, new = self.before.get(facet) or [], self.after.get(facet) or []
        self.check(all(v in new for v in old), f"{facet} lost {[v for v in old if v not in new]}")
        gained = [v for v in new if v not in old]
        self.check(sorted(gained) == sorted(values), f"{facet} gained {gained}, expected {values}")

    def only_changed(self, allowed):
        """Every facet outside `allowed` (names, or prefixes ending in a space) is as it was."""
        for facet, (old, new) in changed_facets(self.before, self.after).items():
            if facet not in allowed and not any(a.endswith(" ") and facet.startswith(a) for a in allowed):
                self.check(False, f"{facet} changed from {old!r} to {new!r}")


def check_prologue(s):
    s.check(s.user.get("NAME") == "Mina", f"the typed name was not saved: {s.user.get('NAME')!r}")
    s.check(s.setting.get("LOGIN_TYPE") == 4, f"the guest sign-in was not saved: {s.setting.get('LOGIN_TYPE')}")
    s.check(s.setting.get("IS_FIRST_CONNECTION") is False, "the first-connection question was not answered")
    s.check(s.setting.get("AGE") == 18, f"the age from the consent popup was not saved: {s.setting.get('AGE')}")
    s.check(s.user.get("TUTORIAL_CLEAR", {}).get("LOBBY_DT", 0) > 0, "the lobby tutorial was not stored as done")
    s.failures += [f"{s.name}: {f}" for f in check_choice_rewards(s.user, {100: [1]})]


def check_shop(s):
    # 60 pins from the store, 10 spent on 3 hints, 5 for the shop's ad, 30 from the offerwall, 100 in the package.
    s.check(s.delta(PINS) == 60 - 10 + 5 + 30 + 100, f"pins moved by {s.delta(PINS)}, expected 185")
    s.check(s.delta(HINTS) == 3, f"hints moved by {s.delta(HINTS)}, expected 3")
    s.check(s.delta(STRENGTH) == 30 - 5 + s.refilled(),
            f"strength moved by {s.delta(STRENGTH)}, the package gives 30 and the gift costs 5")
    s.check(s.delta(GIFT) == 1, "the gift bought in the shop is not held")
    s.added("receipts", ["demo.pin.60", "demo.package.starter"])
    new = [t for t in s.after["transactions"] if t not in s.before["transactions"]]
    s.check(len(new) == 2 and len(set(new)) == 2, f"two store purchases, granted transactions {new}")
    s.check(not any(t in s.log for t in new), "a store transaction id was written to the log")
    s.check(s.user.get("AD", {}).get("SHOP_AD_COUNT") == 4, f"the watched ad was not counted: {s.user.get('AD')}")
    s.check(not s.after.get("item 203"), "the ad removal was bought although the player stayed")
    s.only_changed({PINS, HINTS, STRENGTH, GIFT, "receipts", "transactions"})


def check_missions(s):
    values = {r["INDEX"]: r["VALUE"] for r in saved_record.content_table("VALUE")}
    # Mission 1 rolls 3 to 5 pins and 0 or 1 hint, doubled; the achievement and the illustration pay on top.
    from_mission = s.delta(PINS) - values[30034] - values[30032]
    s.check(from_mission in (6, 8, 10), f"pins moved by {s.delta(PINS)}: {from_mission} is not a doubled roll")
    s.check(s.delta(HINTS) in (0, 2), f"hints moved by {s.delta(HINTS)}: not a doubled roll")
    s.strength_spent(0)
    s.check(s.after["missions"].get(1) == (True, False, []), f"mission 1 was not reset: {s.after['missions'].get(1)}")
    s.check(s.after["achievements"].get(1) == (True, True), "achievement 1 was not taken")
    s.check(s.after["illustrations"].get(2) == (True, True), "illustration 2 was not taken")
    s.only_changed({PINS, HINTS, STRENGTH, "achievements", "illustrations"})


def check_closet(s):
    s.added("bought episodes", [6500, 6501])
    new_clears = {k: v for k, v in s.after["clears"].items() if k not in s.before["clears"]}
    s.check(list(new_clears) == [6500], f"only the won interrogation is cleared: {new_clears}")
    s.added("actions", [(2, 4)])
    s.check(s.delta("item 4021") == 1, "the bought costume is not held")
    s.check(not s.after.get("item 4032"), "the costume that is not for sale was granted")
    s.check(s.after["costumes worn"].get(2) == 4021, f"the costume worn again is not saved: {s.after['costumes worn']}")
    # Two episodes of 5, the action 5, the costume 10.
    s.strength_spent(25)
    # The costume's and the given gift's favour and lawful points; the lost interrogation's answer gives nothing.
    items = {r["ITEM_CODE"]: r for r in saved_record.content_table("ITEM")}
    costume, gift = items[4021], items[6500]
    s.check(s.delta(GIFT) == -1, f"the given gift is still held: {s.after.get(GIFT)}")
    favour = s.after["favour"].get(2, 0) - s.before["favour"].get(2, 0)
    s.check(favour == costume["FAVOR"] + gift["FAVOR"],
            f"Leon's favour rose by {favour}, the costume and the gift give {costume['FAVOR']} + {gift['FAVOR']}")
    s.check(costume["ST_CODE"] == gift["ST_CODE"] == 1 and s.delta(LAWFUL) == costume["ST_QTY"] + gift["ST_QTY"],
            f"lawful points moved by {s.delta(LAWFUL)}, the costume and the gift give "
            f"{costume['ST_QTY']} + {gift['ST_QTY']}")
    # Lawful points can open a duty mission; none opens before its need is held.
    for row in saved_record.content_table("MISSION"):
        opened = s.after["missions"].get(row["INDEX"], (False,))[0] and not s.before["missions"].get(row["INDEX"], (False,))[0]
        s.check(not opened or (s.after.get(f"item {row['NEED_INDEX']}") or 0) >= row["NEED_AP"],
                f"mission {row['INDEX']} opened without {row['NEED_AP']} of item {row['NEED_INDEX']}")
    s.only_changed({STRENGTH, LAWFUL, GIFT, "item 4021", "bought episodes", "clears", "actions", "costumes worn",
                    "favour", "missions"})


def check_quiet(s):
    s.strength_spent(0)
    s.only_changed({STRENGTH})


def check_episode(s):
    s.failures += [f"{s.name}: {f}" for f in check_choice_rewards(s.user, {100: [1], 101: [11, 21]})]
    s.added("bought episodes", [101])
    s.added("bought choices", [21])
    # The lobby's ad pays 5 pins, the cash choice costs 5, the episode's reward gives 10.
    s.check(s.delta(PINS) == 5 - 5 + 10, f"pins moved by {s.delta(PINS)}, expected +5 - 5 + 10")
    s.check(s.user.get("AD", {}).get("SHOP_AD_COUNT") == 4, f"the lobby's ad was not counted: {s.user.get('AD')}")
    s.strength_spent(5)
    s.check(s.after["round"] == (0, 2), f"the clear did not move on to scene 2: {s.after['round']}")
    s.only_changed({PINS, STRENGTH, LAWFUL, "clears", "bought episodes", "bought choices", "favour", "round",
                    "lobby characters", "illustrations", "achievements"})


def check_calls(s):
    s.added("bought episodes", [6201, 6202])
    s.added("checked calls", [6201, 6202])
    s.check(s.delta(PINS) == -3, f"pins moved by {s.delta(PINS)}, the trusted call costs 3")
    s.check(all(s.after["clears"].get(k) == v for k, v in s.before["clears"].items()), "a clear was lost")
    s.strength_spent(0)
    s.only_changed({PINS, STRENGTH, "bought episodes", "checked calls", "clears"})


def check_ending(s):
    s.check(s.after["round"] == (1, 0), f"the ending did not start the next playthrough: {s.after['round']}")
    s.added("endings", [4])
    s.check(not any(k in s.after["clears"] for k in (101, 102, 139)), f"clears remain: {s.after['clears']}")
    bought = s.after["bought episodes"]
    s.check(6201 in bought and 6202 in bought, f"bought calls did not outlive the playthrough: {bought}")
    # Episode 102 gives 10 pins, Leon's ending costs 5.
    s.check(s.delta(PINS) == 10 - 5, f"pins moved by {s.delta(PINS)}, expected +10 - 5")
    s.strength_spent(5)
    # The finished playthrough takes the name with it; the next one asked for it again (the prompt's shot).
    s.check(s.user.get("NAME") == "Mina", f"the name typed again was not saved: {s.user.get('NAME')!r}")
    s.only_changed({PINS, STRENGTH, "item ", "round", "endings", "clears", "bought episodes",
                    "bought choices", "favour", "lobby characters"})


def check_settings(s):
    s.check(abs((s.setting.get("BGM_VOLUME") or 1) - 0.25) < 0.02, f"the music slider was not stored: {s.setting}")
    s.check(s.setting.get("VIB") is False, "vibration off was not stored")
    s.check(s.setting.get("LOGIN_TYPE") == 1, f"the account link did not sign in: {s.setting.get('LOGIN_TYPE')}")
    s.check(s.setting.get("VOICE_VOLUME") == 1.0, "choosing Korean did not turn the voices up")
    s.check(s.prefs.get("Kestrune_Localization") == "Korean", "the language was not stored")
    s.strength_spent(0)
    s.only_changed({STRENGTH, "setting BGM_VOLUME", "setting VIB", "setting LOGIN_TYPE", "setting NEED_SERVER_DATA",
                    "setting VOICE_VOLUME"})


CHECKS = {"prologue": check_prologue, "shop": check_shop, "missions": check_missions, "closet": check_closet,
          "quit": check_quiet, "episode": check_episode, "calls": check_calls, "ending": check_ending,
          "settings": check_settings}
# Errors of the screens a segment passes; a segment's log must hold none.
ERROR_MARKS = ("UI", "template", "Prefabs", "Shop", "Mission", "Closet", "Interrogate", "Ending", "Phone", "Coupon")


def play_part(game, demo, tour, out, part, language):
    segments = parse_tour(tour)[part]
    shutil.rmtree(out, ignore_errors=True)
    data = out / "data"
    data.mkdir(parents=True)
    env = dict(os.environ)
    if language:
        env["LANGUAGE"] = language  # the device language a fresh game starts in
    failures, shots, before, lang = [], [], facets({}, {}), language or "en"
    for name, lines in segments:
        folder = out / "shots" / name
        folder.mkdir(parents=True)
        text = []
        for line in lines:
            if line.strip() == "DEMO":
                text += saved_record.demo_until(demo)
            else:
                text.append(line)
        script = out / f"{name}.input"
        script.write_text("\n".join(text).replace("SHOTS", str(folder)) + "\nquit\n")
        log_path = data / "game.log"
        start = log_path.stat().st_size if log_path.exists() else 0
        run = subprocess.run([game, "--offscreen", "--data-dir", str(data), "--input", str(script)], env=env,
                             timeout=600, capture_output=True, text=True)
        with open(log_path, "rb") as f:
            f.seek(start)
            log = f.read().decode(errors="replace")
        (out / f"{name}.log").write_text(log)
        prefs = read_prefs(data)
        # The record after each segment, for a look when a later segment fails.
        (out / f"{name}.record.json").write_text(json.dumps({k: prefs.get(k) for k in ("user", "SettingData")}))
        user, setting = json.loads(prefs.get("user", "{}")), json.loads(prefs.get("SettingData", "{}"))
        s = Segment(name, before, user, setting, prefs, log)
        s.check(run.returncode == 0, f"game exited with {run.returncode}: {run.stderr[-2000:]}")
        for line in text:
            if line.startswith("# language "):
                lang = line.split()[2]
            elif line.startswith("shot "):
                png = pathlib.Path(line.split()[1].replace("SHOTS", str(folder)))
                s.check(png.exists(), f"screenshot {png.name} missing")
                shots.append((str(png), f"{part}/{name}/{png.stem}", lang))
        for line in log.splitlines():
            # A second ad during the shortening's cool-down is refused on purpose.
            if "[ERROR!]" in line and any(m in line for m in ERROR_MARKS) and "cools down" not in line:
                s.check(False, line)
        CHECKS[name](s)
        failures += s.failures
        before = s.after
        if s.failures:  # later segments would only repeat the fault
            break
    (out / "shots.json").write_text(json.dumps(shots, indent=1))
    if failures:
        print("\n".join(failures))
        return 1
    print(f"{part}{' in ' + language if language else ''}: {len(segments)} segments played and checked; shots in "
          f"{out / 'shots'}")
    return 0


def sheets(out, parts):
    tiles = {"en": [], "ko": []}
    failures = []
    for part in parts:
        listing = pathlib.Path(part) / "shots.json"
        if not listing.exists():
            failures.append(f"{part} has no shots (did its part run?)")
            continue
        for png, label, lang in json.loads(listing.read_text()):
            if pathlib.Path(png).exists():
                tiles[lang].append((png, label.split("/", 1)[1]))
    for lang, entries in tiles.items():
        if not entries:
            failures.append(f"no shots in {lang}")
            continue
        error = saved_record.contact_sheet(entries, pathlib.Path(out) / f"contact_sheet_{lang}.png")
        if error:
            failures.append(error)
    if failures:
        print("\n".join(failures))
        return 1
    print(f"contact sheets ({len(tiles['en'])} screens in English, {len(tiles['ko'])} in Korean) in {out}")
    return 0


def main():
    parser = argparse.ArgumentParser()
    sub = parser.add_subparsers(dest="mode", required=True)
    p = sub.add_parser("part")
    for arg in ("game", "demo", "tour", "out", "part"):
        p.add_argument(arg)
    p.add_argument("--language")
    s = sub.add_parser("sheets")
    s.add_argument("out")
    s.add_argument("parts", nargs="+")
    args = parser.parse_args()
    if args.mode == "sheets":
        return sheets(args.out, args.parts)
    return play_part(args.game, args.demo, args.tour, pathlib.Path(args.out), args.part, args.language)


if __name__ == "__main__":
    sys.exit(main())
