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
    # Two rows under one key, as a merge can leave them: the game keeps the first, the second is lost.
    ("duplicate_key", "content/Scripts/ITEM.json",
     "[{\"ITEM_TYPE\": 1, \"ITEM_CODE\": 200, \"ITEM_NAME\": 201}, {\"ITEM_TYPE\": 1, \"ITEM_CODE\": 202, \"ITEM_NAME\": 202},"
     " {\"ITEM_TYPE\": 4, \"ITEM_CODE\": 4021, \"CHAR_CODE\": 2}, {\"ITEM_TYPE\": 3, \"ITEM_CODE\": 202, \"ITEM_NAME\": 202}]",
     ["STRING_SERVER.json: row INDEX 3100: listed twice (rows 7 and 11): only the first counts",
      "ITEM.json: row ITEM_CODE 202: listed twice (rows 2 and 4): only the first counts"]),
    ("missing_picture", None, None,
     ["MAIN_EPISODE_100.json: row INDEX 1: background \"Textures/BG_Missing.png\" is missing"]),
    # Text 2 is a speaker's name in a line and the lobby character's name.
    ("missing_text", None, None, ["MAIN_EPISODE_100.json: row INDEX 1 NAME_CODE: text 2 is not in STRING_SERVER",
                                  "CHARACTER_SETTING.json: row INDEX 1 CHARACTER: text 2 is not in STRING_SERVER"]),
    # The code's lookups: through a named constant, either side of a conditional, and the table a
    # flag parameter picks (3100 is a downloaded text, asked of the local table).
    ("code_text_missing", None, None,
     ["Shop.cpp: line 15 bundle text: text 7008 is not in STRING_SERVER",
      "Shop.cpp: line 16 bundle text: text 1017 is not in STRING_SERVER",
      "Shop.cpp: line 17 local text: text 3100 is not in STRING_LOCAL"]),
    # Icons the code names: a constant, and a list a function returns (the closet's own setter
    # in the same file names a sprite of another atlas and is not reported).
    ("code_sprite_missing", None, None,
     ["Missions.cpp: line 16: sprite \"Btn_Reddy\" is not in Atlas/UICommonIcon.asset",
      "Missions.cpp: line 18: sprite \"Icon_Bux\" is not in Atlas/UICommonIcon.asset"]),
    ("value_row_missing", "content/Scripts/VALUE.json", "[{\"INDEX\": 30031, \"VALUE\": 10}]",
     ["Shop.cpp: line 18 value: row 30030 is not in VALUE"]),
    ("template_text_missing", None, None,
     ["UIShop.json: UIShop/Close/Label TextInitializer m_TextCode: text 998 is not in STRING_LOCAL"]),
    ("table_text_missing", "content/Scripts/COLLECTION_CUTSCENE.json",
     "[{\"INDEX\": 1, \"TYPE\": 2, \"FILE_NAME\": \"Illust_Letter\", \"INFO_INDEX\": 7701,"
     " \"VOICE_STORY\": {\"INDEX\": 1, \"STRING_INDEX\": 7703}, \"VOICE_NAME\": \"V_Letter\", \"REWARD\": []}]",
     ["COLLECTION_CUTSCENE.json: row INDEX 1 VOICE_STORY.STRING_INDEX: text 7703 is not in STRING_SERVER"]),
    # A call has the caller's picture on the call list, but not the one of the call itself.
    ("call_without_picture", None, None,
     ["CALL_EPISODE_101.json: file: in-call picture \"Textures/ILLUST/call_selkor.png\" is missing"]),
    ("builtin_loading_text_missing", "resources/Scripts/LOADING.json", "[{\"INDEX\": 1, \"SCRIPT\": 11001}]",
     ["resources/Scripts/LOADING.json: row INDEX 1 SCRIPT: text 11001 is not in STRING_LOCAL"]),
    # Offered rows only: the inactive row 250 has no price and is not reported.
    ("shop_without_payment", None, None,
     ["SHOP.json: row INDEX 201 AOS_ID: sold for money but names no store product",
      "SHOP.json: row INDEX 202 PAYMENT QTY: price 0 is not a positive amount",
      "SHOP.json: row INDEX 203 AOS_ID: store product \"demo.pin.999\" is not in STORE_CATALOGUE",
      "SHOP.json: row INDEX 4021 PAYMENT: costume row has no in-game price"]),
    ("missing_row_asset", None, None,
     ["COLLECTION_CUTSCENE.json: row INDEX 1 FILE_NAME: illustration \"Textures/ILLUST/Illust_Lost.png\" is missing",
      "COLLECTION_CUTSCENE.json: row INDEX 1 FILE_NAME: sprite \"Illust_Lost_open\" is not in Atlas/UICommonIcon.asset",
      "COLLECTION_CUTSCENE.json: row INDEX 1 FILE_NAME: sprite \"Illust_Lost_locked\" is not in Atlas/UICommonIcon.asset",
      "COLLECTION_CUTSCENE.json: row INDEX 1 VOICE_NAME: voice \"Sounds/VOICE/V_Lost.wav\" is missing",
      "ITEM.json: row ITEM_CODE 202 ITEM_CODE: sprite \"202\" is not in Atlas/ITEM_UI.asset",
      "SHOP.json: row INDEX 202 REWARD ITEM_CODE: sprite \"202\" is not in Atlas/ITEM_UI.asset",
      "SELECT.json: row SELECT_INDEX 1 PAY NEED_INDEX: sprite \"202\" is not in Atlas/ITEM_UI.asset"]),
    ("rig_missing", None, None,
     ["CHARACTER_SETTING.json: row INDEX 1 CHARACTER: character 2 rig "
      "\"SkeletonData/char_2_Talk_SkeletonData.asset\" is missing"]),
    ("rig_template_missing", "content/Scripts/ATTENDANCE.json",
     "[{\"INDEX\": 1, \"CHARACTER_CODE\": 3, \"STRING_INDEX\": 7701, \"REWARD\": []}]",
     ["ATTENDANCE.json: row INDEX 1 CHARACTER_CODE: text 3 is not in STRING_SERVER",
      "ATTENDANCE.json: row INDEX 1 CHARACTER_CODE: character 3 has no rig template "
      "\"spine/Prefab/Interrogate/character_3_Interrogate.prefab\" in the SPINE bundle"]),
    ("group_without_rows", None, None,
     ["MAIN_EPISODE_100.json: row INDEX 1: choice group 7 has no rows in Scripts/SELECT"]),
    ("dangling_episode", None, None,
     ["CHARACTER.json: row INDEX 2: REPLAY DIRECTION_INDEX 139 is not an episode in DIRECTION_SEQ",
      "COLLECTION_ENDING.json: row INDEX 2: DIRECTION_INDEX 140 is not an episode in DIRECTION_SEQ"]),
    ("dangling_condition", "content/Scripts/DIRECTION_SEQ.json",
     "[{\"INDEX\": 100, \"STRING_INDEX\": 3100, \"DIRECTION_FILE\": \"MAIN_EPISODE_100\", \"TYPE\": 0,"
     " \"CHAPTER\": 1, \"IF\": [{\"NEED_TYPE\": 3, \"NEED_INDEX\": 99, \"NEED_QTY\": 0}]}]",
     ["DIRECTION_SEQ.json: row INDEX 100: IF NEED_INDEX 99 is not an episode in DIRECTION_SEQ"]),
    # The prologue outside every chapter: the next playthrough could not start it from the map.
    ("episode_in_no_chapter", "content/Scripts/DIRECTION_SEQ.json",
     "[{\"INDEX\": 100, \"STRING_INDEX\": 3100, \"DIRECTION_FILE\": \"MAIN_EPISODE_100\", \"TYPE\": 0,"
     " \"CHAPTER\": 0}]",
     ["DIRECTION_SEQ.json: row INDEX 100: main-story episode in no chapter (CHAPTER 0): the episode map never offers it"]),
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
     ["SHOP.json: row INDEX 202: its name is the text of item 202, but it sells [200]"]),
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
