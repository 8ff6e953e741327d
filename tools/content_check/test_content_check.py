#!/usr/bin/env python3
"""Runs the content check on the fixture trees: the base passes, each broken case fails and
names its file, row and problem.

    test_content_check.py <fixtures-folder>
"""
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
BAD_JSON = "[{\"INDEX\": 1,,}]"

# (case folder laid over the base tree or None, extra file to write, expected lines)
CASES = [
    ("base", None, None, []),
    ("missing_picture", None, None,
     ["MAIN_EPISODE_100.json: row INDEX 1: background \"Textures/BG_Missing.png\" is missing"]),
    ("missing_text", None, None, ["MAIN_EPISODE_100.json: row INDEX 1 NAME_CODE: text 2 is not in STRING_SERVER"]),
    ("group_without_rows", None, None,
     ["MAIN_EPISODE_100.json: row INDEX 1: choice group 7 has no rows in Scripts/SELECT"]),
    ("dangling_episode", None, None,
     ["CHARACTER.json: row INDEX 2: REPLAY DIRECTION_INDEX 139 is not an episode in DIRECTION_SEQ",
      "COLLECTION_ENDING.json: row INDEX 2: DIRECTION_INDEX 140 is not an episode in DIRECTION_SEQ"]),
    ("dangling_condition", "content/Scripts/DIRECTION_SEQ.json",
     "[{\"INDEX\": 100, \"STRING_INDEX\": 3100, \"DIRECTION_FILE\": \"MAIN_EPISODE_100\", \"TYPE\": 0,"
     " \"IF\": [{\"NEED_TYPE\": 3, \"NEED_INDEX\": 99, \"NEED_QTY\": 0}]}]",
     ["DIRECTION_SEQ.json: row INDEX 100: IF NEED_INDEX 99 is not an episode in DIRECTION_SEQ"]),
    # Interface sounds: built-in ones by their name, bundle music by its name in lower case.
    ("sound_without_clip", None, None,
     ["Title.cpp: line 3: built-in music \"TITLE\" has no clip under Sounds/BGM/",
      "Title.cpp: line 4: effect \"COUNT\" is not in the SFX bundle",
      "SoundManager.h: kBGM LOBBY: music \"LOBBY\" is not in the BGM bundle (Sounds/BGM/lobby.ogg)"]),
    ("broken_json", "content/Scripts/ITEM.json", BAD_JSON, ["ITEM.json: line 1: not valid JSON"]),
    # Products named by their INDEX: one numbered like an item it does not sell, one selling its own item.
    # Products are named by their INDEX: one numbered like an item it does not sell; one selling its own item
    # and one numbered apart pass.
    ("product_named_like_an_item", None, None,
     ["SHOP.json: row INDEX 201: its name is the text of item 201, but it sells [200]"]),
    ("missing_script", "content/Scripts/DIRECTION_SEQ.json",
     "[{\"INDEX\": 100, \"STRING_INDEX\": 3100, \"DIRECTION_FILE\": \"MAIN_EPISODE_999\"}]",
     ["DIRECTION_SEQ.json: row INDEX 100: DIRECTION_FILE \"MAIN_EPISODE_999\" has no script"]),
    ("rig_without_end", "generated/SkeletonData/char_2_SkeletonData.asset",
     "{\"animations\": {\"idle\": {\"events\": [{\"time\": 1, \"name\": \"face\"}]}}}",
     ["char_2_SkeletonData.asset: animation idle: has no \"end\" event"]),
]


def run_case(fixtures, name, extra_path, extra_text):
    with tempfile.TemporaryDirectory() as tmp:
        tree = os.path.join(tmp, "tree")
        shutil.copytree(os.path.join(fixtures, "base"), tree)
        overlay = os.path.join(fixtures, name)
        if name != "base" and os.path.isdir(overlay):
            shutil.copytree(overlay, tree, dirs_exist_ok=True)
        if extra_path:
            path = os.path.join(tree, extra_path)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(extra_text)
        os.makedirs(os.path.join(tree, "generated"), exist_ok=True)
        args = [sys.executable, os.path.join(HERE, "content_check.py"), "--content", os.path.join(tree, "content"),
                "--generated", os.path.join(tree, "generated"), "--resources", os.path.join(tree, "resources")]
        if os.path.isdir(os.path.join(tree, "src")):
            args += ["--src", os.path.join(tree, "src")]
        result = subprocess.run(args, capture_output=True, text=True, cwd=tree)
        return result.returncode, result.stdout


def main(argv):
    fixtures = argv[1]
    failures = 0
    for name, extra_path, extra_text, expected in CASES:
        code, out = run_case(fixtures, name, extra_path, extra_text)
        errors = [line for line in out.splitlines() if line.startswith("[ERROR!]")]
        ok = (code == 0 and not errors) if not expected else (code == 1 and all(any(e in line for line in errors) for e in expected))
        if expected and ok and len(errors) != len(expected):
            ok = False  # a broken case must report only its own problem
        print("%s %s" % ("ok  " if ok else "FAIL", name))
        if not ok:
            failures += 1
            print("  exit %d, expected %s\n  got:\n    %s" % (code, expected, "\n    ".join(errors) or "(nothing)"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
