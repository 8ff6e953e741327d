#!/usr/bin/env python3
"""Content check: finds broken or dangling references in the demo content before it ships.

    content_check.py --content DIR [--generated DIR] [--resources DIR] [--all-tables]
                     [--src DIR [--builtin DIR]]

Each problem is printed as "<file>: <where>: <problem>"; the exit code is 1 when there is any.
An asset counts as present when it is in any of the content roots (content, generated) under
its asset path; the packer puts each asset path in its bundle by prefix, so the path decides it.
"""
import argparse
import glob
import json
import os
import sys

from code_texts import code_sprites, code_texts, load_sources
from played_sounds import played_sounds

TABLES = ["CHARACTER", "MISSION", "VALUE", "ITEM", "SHOP", "TUTORIAL_LOBBY", "TUTORIAL_INTERROGATE_2",
          "TUTORIAL_INTERROGATE_1", "TUTORIAL_STORYMODE", "DIRECTION_SEQ", "LEVEL", "COSTUME", "INVENTORY",
          "COLLECTION_CUTSCENE", "COLLECTION_ACHIEVE", "COLLECTION_ENDING", "CHARACTER_LINE",
          "CHARACTER_SETTING", "ORNA_TEMP/TEMP_PROGRESS_REWARD", "SELECT", "ATTENDANCE", "STRING_SERVER", "LOADING"]
LANGUAGES = ("KOREAN", "ENGLISH")
PHONE = 5
INTERROGATE = 4
# The languages the game offers and the country codes its localised shop pictures carry.
COUNTRY_CODES = {"English": "EN", "Korean": "KR"}
# Item kinds whose shop row is bought from a screen other than the shop (the closet, a story object).
CLOTHES, OBJECT = 4, 3
# The key of each table whose rows are looked up by it.
KEYS = [("ITEM", "ITEM_CODE"), ("SELECT", "SELECT_INDEX")] + [(t, "INDEX") for t in (
    "CHARACTER", "MISSION", "VALUE", "SHOP", "DIRECTION_SEQ", "LEVEL", "COSTUME", "INVENTORY", "COLLECTION_CUTSCENE",
    "COLLECTION_ACHIEVE", "COLLECTION_ENDING", "CHARACTER_LINE", "CHARACTER_SETTING", "ORNA_TEMP/TEMP_PROGRESS_REWARD",
    "ATTENDANCE", "RANDOM_ITEM", "LOADING")]
# The in-call screen's picture of each caller.
CALLERS = {2: "selkor", 3: "dovrin", 4: "caspel", 5: "ordane"}
RIG_TEMPLATE = "@spine/spine/Prefab/Interrogate/character_%d_Interrogate.prefab"


class Checker:
    def __init__(self, content, roots, resources, src=None, builtin=()):
        self.content = content
        self.roots = roots
        self.resources = resources
        self.src = src
        self.builtin = [resources] + list(builtin)
        self.problems = []
        self.json_cache = {}
        self.unreadable = set()  # tables already reported: no follow-on problems from them

    def problem(self, path, where, text):
        self.problems.append("%s: %s: %s" % (os.path.relpath(path), where, text))

    # --- files -------------------------------------------------------------------------
    def load(self, path):
        if path in self.json_cache:
            return self.json_cache[path]
        data = None
        try:
            with open(path, encoding="utf-8") as f:
                data = json.load(f)
        except ValueError as e:
            self.problem(path, "line %d" % getattr(e, "lineno", 0), "not valid JSON: %s" % getattr(e, "msg", e))
        except OSError as e:
            self.problem(path, "file", "cannot read: %s" % e.strerror)
        self.json_cache[path] = data
        return data

    def table(self, name, required=True):
        path = os.path.join(self.content, "Scripts", name + ".json")
        if not os.path.exists(path):
            if required:
                self.problem(path, "file", "table missing")
            return []
        rows = self.load(path)
        if rows is None:
            self.unreadable.add(name)
            return []
        if not isinstance(rows, list):
            if name not in self.unreadable:
                self.problem(path, "file", "a table must be a JSON array of rows")
            self.unreadable.add(name)
            return []
        return [r for r in rows if isinstance(r, dict)]

    def asset(self, asset_path):
        return any(os.path.isfile(os.path.join(r, asset_path)) for r in self.roots)

    def need_asset(self, path, where, asset_path, what):
        if not self.asset(asset_path):
            self.problem(path, where, "%s \"%s\" is missing" % (what, asset_path))

    # --- checks ------------------------------------------------------------------------
    def parse_all(self):
        for root in [self.content, os.path.join(self.resources, "Scripts")] + self.roots[1:]:
            for path in sorted(glob.glob(os.path.join(root, "**", "*.json"), recursive=True)):
                self.load(path)
        for root in self.roots:
            for path in sorted(glob.glob(os.path.join(root, "**", "*.asset"), recursive=True)):
                self.load(path)

    def texts(self, path):
        rows = []
        if os.path.exists(path):
            data = self.load(path)
            rows = data if isinstance(data, list) else []
        found = {}
        for n, r in enumerate(rows):
            if not isinstance(r, dict) or "INDEX" not in r:
                continue
            script = r.get("SCRIPT") if isinstance(r.get("SCRIPT"), dict) else {}
            missing = [lang for lang in LANGUAGES if not str(script.get(lang, "")).strip()]
            if missing:
                self.problem(path, "row INDEX %s" % r["INDEX"], "no %s text" % " or ".join(missing))
            found.setdefault(r["INDEX"], True)
        self.unique_keys(path, rows, "INDEX")
        return found

    def unique_keys(self, path, rows, key):
        """The game takes the first row of a key, so a second one is lost without a word."""
        first = {}
        for n, r in enumerate(rows):
            if isinstance(r, dict) and key in r and isinstance(r[key], (int, str)):
                if r[key] in first:
                    self.problem(path, "row %s %s" % (key, r[key]), "listed twice (rows %d and %d): only the first counts"
                                 % (first[r[key]] + 1, n + 1))
                else:
                    first[r[key]] = n

    def run(self, all_tables):
        self.parse_all()
        if all_tables:
            for name in TABLES:
                self.table(name)
        server_path = os.path.join(self.content, "Scripts", "STRING_SERVER.json")
        local_path = os.path.join(self.resources, "Scripts", "STRING_LOCAL.json")
        server = self.texts(server_path)
        local = self.texts(local_path)

        def need_text(path, where, text_id, local_table=False):
            if not isinstance(text_id, int) or isinstance(text_id, bool) or text_id <= 0:
                return
            if text_id not in (local if local_table else server):
                self.problem(path, where, "text %d is not in %s" % (text_id, "STRING_LOCAL" if local_table else "STRING_SERVER"))

        scripts = os.path.join(self.content, "Scripts")
        selects = self.table("SELECT", required=all_tables)
        groups = {}
        for r in selects:
            groups.setdefault(r.get("GROUP_CODE"), []).append(r)
        episodes = self.table("DIRECTION_SEQ", required=all_tables)
        seq_path = os.path.join(scripts, "DIRECTION_SEQ.json")
        for d in episodes:
            where = "row INDEX %s" % d.get("INDEX")
            need_text(seq_path, where, d.get("STRING_INDEX"))
            name = str(d.get("DIRECTION_FILE") or "")
            story = os.path.join(scripts, "Story", name + ".json")
            if not name or not os.path.isfile(story):
                self.problem(seq_path, where, "DIRECTION_FILE \"%s\" has no script under Scripts/Story/" % name)
                continue
            rows = self.load(story)
            if not isinstance(rows, list):
                continue
            if d.get("TYPE") == PHONE:
                self.check_call(story, rows, name, need_text)
            else:
                self.check_episode(story, rows, d.get("INDEX"), groups, need_text)

        for t, cols in (("ITEM", ("ITEM_NAME", "ITEM_DESC")), ("MISSION", ("MISSION_INDEX",)), ("SHOP", ("ITEM_DESC",)),
                        ("CHARACTER_LINE", ("STRING_INDEX", "CHARACTER")),
                        ("COLLECTION_CUTSCENE", ("INFO_INDEX", "VOICE_STORY.STRING_INDEX")),
                        ("COLLECTION_ACHIEVE", ("TITLE_NAME_INDEX", "INFO_INDEX", "EX_INDEX")),
                        ("COLLECTION_ENDING", ("NAME_INDEX",)), ("ATTENDANCE", ("STRING_INDEX", "CHARACTER_CODE")),
                        ("CHARACTER_SETTING", ("CHARACTER",)), ("RANDOM_ITEM", ("DESC_STRING",)),
                        ("CURRENCY_SALE", ("POPUP_SCRIPT.TITLE", "POPUP_SCRIPT.SUB")),
                        ("TUTORIAL_LOBBY", ("STRING_INDEX",)), ("TUTORIAL_INTERROGATE_1", ("STRING_INDEX",)),
                        ("TUTORIAL_INTERROGATE_2", ("STRING_INDEX",)), ("TUTORIAL_STORYMODE", ("STRING_INDEX",))):
            path = os.path.join(scripts, t + ".json")
            for n, r in enumerate(self.table(t, required=False)):
                key = self.row_key(r, n)
                for c in cols:
                    need_text(path, "%s %s" % (key, c), column(r, c))
        # A character's code is also the text id of its name (the closet, calls, the lobby chooser).
        path = os.path.join(scripts, "CHARACTER.json")
        for r in self.table("CHARACTER", required=False):
            if r.get("INDEX") != 1:
                need_text(path, "row INDEX %s INDEX" % r.get("INDEX"), r.get("INDEX"))
        for t, key in KEYS:
            self.unique_keys(os.path.join(scripts, t + ".json"), self.table(t, required=False), key)
        self.check_code_texts(local, server, need_text)
        self.check_shop(scripts, server, need_text)
        self.check_row_assets(scripts)
        # A product's name is the text whose id is its INDEX, and an item's name in the odds list the text whose id
        # is its code: a product numbered like an item shows that item's name unless it sells that very item.
        item_codes = {r.get("ITEM_CODE") for r in self.table("ITEM", required=False)}
        path = os.path.join(scripts, "SHOP.json")
        for r in self.table("SHOP", required=False):
            sold = [x.get("ITEM_CODE") for x in r.get("REWARD") or []]
            if r.get("INDEX") in item_codes and sold[:1] != [r.get("INDEX")]:
                self.problem(path, "row INDEX %s" % r.get("INDEX"),
                             "its name is the text of item %s, but it sells %s" % (r.get("INDEX"), sold))
        path = os.path.join(scripts, "CHARACTER_LINE.json")
        for r in self.table("CHARACTER_LINE", required=False):
            if r.get("SOUND"):
                self.need_asset(path, "row INDEX %s" % r.get("INDEX"), "Sounds/VOICE/%s.wav" % r["SOUND"], "voice")
        path = os.path.join(scripts, "CHARACTER.json")
        for r in self.table("CHARACTER", required=False):
            for rep in r.get("REPLAY") or []:
                if rep.get("IMAGE_NAME"):
                    self.need_asset(path, "row INDEX %s" % r.get("INDEX"), "Textures/ILLUST/%s.png" % rep["IMAGE_NAME"], "illustration")
        self.check_episode_links(scripts, episodes)
        values = {r.get("INDEX"): r.get("VALUE") for r in self.table("VALUE", required=False)}
        # The finish reward's after-ad label and the doubled request must agree.
        if 30030 in values and 30031 in values and values[30031] != 2 * values[30030]:
            self.problem(os.path.join(scripts, "VALUE.json"), "row INDEX 30031",
                         "VALUE %s is not twice VALUE 30030 (%s)" % (values[30031], values[30030]))
        path = os.path.join(scripts, "LOADING.json")
        for r in self.table("LOADING", required=False):
            need_text(path, "row INDEX %s" % r.get("INDEX"), r.get("SCRIPT"), local_table=True)
        # The download screen's tips come from the built-in copy of the table.
        path = os.path.join(self.resources, "Scripts", "LOADING.json")
        rows = self.load(path) if os.path.exists(path) else []
        for r in rows if isinstance(rows, list) else []:
            if isinstance(r, dict):
                need_text(path, "row INDEX %s SCRIPT" % r.get("INDEX"), r.get("SCRIPT"), local_table=True)
        self.check_rigs()
        if self.src:
            self.check_played_sounds()
        return not self.problems

    @staticmethod
    def row_key(row, n):
        for key in ("INDEX", "ITEM_CODE", "SELECT_INDEX"):
            if key in row:
                return "row %s %s" % (key, row[key])
        return "row %d" % (n + 1)

    def check_code_texts(self, local, server, need_text):
        """The ids the code and the screen templates look texts up by, and the VALUE rows the code reads."""
        if self.src:
            loaded = load_sources(self.src)
            values = {r.get("INDEX") for r in self.table("VALUE", required=False)}
            for (kind, text_id), (path, where) in sorted(code_texts(self.src, loaded).items(), key=lambda e: e[1]):
                if kind != "value":
                    need_text(path, where + " %s text" % kind, text_id, local_table=kind == "local")
                elif text_id not in values and "VALUE" not in self.unreadable:
                    # A missing setting reads as 0: a free price, a timer that ends at once.
                    self.problem(path, where + " value", "row %d is not in VALUE" % text_id)
            # The icons the code names are pictures too: the shared icon atlas or the item atlas.
            for (atlas, name), (path, where) in sorted(code_sprites(self.src, loaded).items(), key=lambda e: e[1]):
                self.need_sprite(path, where, atlas, name)
        for path in sorted(glob.glob(os.path.join(self.resources, "Prefabs", "**", "*.json"), recursive=True)):
            root = self.load(path)
            if isinstance(root, dict):
                self.template_texts(path, root, root.get("name", ""), need_text)

    def template_texts(self, path, node, where, need_text):
        for c in node.get("components") or []:
            if isinstance(c, dict) and c.get("type") == "TextInitializer":
                local_table = c.get("m_Type", "Bundle") in ("Local", 0)
                need_text(path, "%s TextInitializer m_TextCode" % where, c.get("m_TextCode"), local_table)
        for child in node.get("children") or []:
            if isinstance(child, dict):
                self.template_texts(path, child, "%s/%s" % (where, child.get("name", "")), need_text)

    def check_shop(self, scripts, server, need_text):
        """Every shop row a screen offers can be paid for: an in-game price in an item that exists,
        or, sold for money, a store product the store lists; and its name (the text of its INDEX)."""
        path = os.path.join(scripts, "SHOP.json")
        items = {r.get("ITEM_CODE"): r for r in self.table("ITEM", required=False)}
        catalogue = self.load(os.path.join(self.resources, "Scripts", "STORE_CATALOGUE.json"))
        products = {p.get("id") for p in catalogue if isinstance(p, dict)} if isinstance(catalogue, list) else set()
        for r in self.table("SHOP", required=False):
            index = r.get("INDEX")
            kind = (items.get(index) or {}).get("ITEM_TYPE")
            on_tab = r.get("ACTIVE") and r.get("TAB") in (1, 2, 3)
            if not on_tab and kind not in (CLOTHES, OBJECT):
                continue
            where = "row INDEX %s" % index
            if on_tab or kind == OBJECT:
                need_text(path, where + " INDEX (its name)", index)
            pay = r.get("PAYMENT") if isinstance(r.get("PAYMENT"), dict) else {}
            code, qty = pay.get("ITEM_CODE", 0), pay.get("QTY", 0)
            if code:
                if code not in items and "ITEM" not in self.unreadable:
                    self.problem(path, where + " PAYMENT ITEM_CODE", "price item %s is not in ITEM" % code)
                if not isinstance(qty, int) or qty <= 0:
                    self.problem(path, where + " PAYMENT QTY", "price %s is not a positive amount" % qty)
            elif kind in (CLOTHES, OBJECT):
                self.problem(path, where + " PAYMENT", "%s row has no in-game price" % ("costume" if kind == CLOTHES else "story object"))
            elif not r.get("AOS_ID"):
                self.problem(path, where + " AOS_ID", "sold for money but names no store product")
            elif r["AOS_ID"] not in products:
                self.problem(path, where + " AOS_ID", "store product \"%s\" is not in STORE_CATALOGUE" % r["AOS_ID"])

    def item_icons(self, path, where, entries, column="ITEM_CODE"):
        for e in entries if isinstance(entries, list) else [entries]:
            code = e.get(column) if isinstance(e, dict) else None
            if type(code) is int and code > 0:
                self.need_sprite(path, "%s %s" % (where, column), "Atlas/ITEM_UI.asset", str(code))

    def check_row_assets(self, scripts):
        """Pictures, rigs and voices that rows name, in the bundle the screens load them from."""
        def rows(table):
            return os.path.join(scripts, table + ".json"), self.table(table, required=False)

        path, items = rows("ITEM")
        for r in items:
            self.item_icons(path, "row ITEM_CODE %s" % r.get("ITEM_CODE"), r)
        for table, lists in (("SHOP", ("PAYMENT", "REWARD")), ("MISSION", ("REWARD",)), ("ATTENDANCE", ("REWARD",)),
                             ("COLLECTION_CUTSCENE", ("REWARD",)), ("COLLECTION_ACHIEVE", ("REWARD",)),
                             ("COLLECTION_ENDING", ("REWARD",)), ("ORNA_TEMP/TEMP_PROGRESS_REWARD", ("REWARD_ITEM",)),
                             ("COSTUME", ("PAY",)), ("RANDOM_ITEM", ("REWARD_LIST",)), ("DIRECTION_SEQ", ("REWARD",)),
                             ("CHARACTER_LINE", ("PAY",))):
            path, table_rows = rows(table)
            for n, r in enumerate(table_rows):
                for c in lists:
                    if r.get(c):
                        self.item_icons(path, "%s %s" % (self.row_key(r, n), c), r[c])
        # An episode's price on its map button, a choice's price on the choice.
        for table, key in (("DIRECTION_SEQ", "INDEX"), ("SELECT", "SELECT_INDEX")):
            path, table_rows = rows(table)
            for r in table_rows:
                if isinstance(r.get("PAY"), dict):
                    self.item_icons(path, "row %s %s PAY" % (key, r.get(key)), r["PAY"], "NEED_INDEX")
        path, table_rows = rows("COLLECTION_CUTSCENE")
        for n, r in enumerate(table_rows):
            where = self.row_key(r, n)
            if r.get("FILE_NAME"):
                self.need_asset(path, where + " FILE_NAME", "Textures/ILLUST/%s.png" % r["FILE_NAME"], "illustration")
                # The notebook's slot shows the illustration's thumbnail, open or locked.
                for state in ("open", "locked"):
                    self.need_sprite(path, where + " FILE_NAME", "Atlas/UICommonIcon.asset", "%s_%s" % (r["FILE_NAME"], state))
            if r.get("VOICE_NAME"):
                self.need_asset(path, where + " VOICE_NAME", "Sounds/VOICE/%s.wav" % r["VOICE_NAME"], "voice")
        path, table_rows = rows("SHOP")
        for r in table_rows:
            if r.get("IS_LOCALIZATION"):
                for cc in sorted(COUNTRY_CODES.values()):
                    atlas = "Atlas/13.PACKAGE_%s_UI/PACKAGE_%s.asset" % (cc, cc)
                    for kind in ("Package", "Popup"):
                        self.need_sprite(path, "row INDEX %s IS_LOCALIZATION" % r.get("INDEX"), atlas,
                                         "Img_Shop_%s_%s_%s" % (kind, r.get("INDEX"), cc))
        path, table_rows = rows("CURRENCY_SALE")
        for n, r in enumerate(table_rows):
            if r.get("IMAGE_NAME"):
                for language in sorted(COUNTRY_CODES):
                    self.need_sprite(path, "%s IMAGE_NAME" % self.row_key(r, n), "Atlas/Shop_%s.asset" % language, r["IMAGE_NAME"])
        path, table_rows = rows("HOUSE_AD")
        for n, r in enumerate(table_rows):
            if r.get("BANNER_NAME"):
                self.need_asset(path, "row %d BANNER_NAME" % (n + 1), "Ads/%s.png" % r["BANNER_NAME"], "banner")
        # The characters the lobby, the closet and the interrogation room draw as rigs.
        characters = []
        for table, c in (("CHARACTER_SETTING", "CHARACTER"), ("ATTENDANCE", "CHARACTER_CODE"), ("COSTUME", "CHAR_CODE"),
                         ("CHARACTER_LINE", "CHARACTER")):
            path, table_rows = rows(table)
            characters += [(path, "%s %s" % (self.row_key(r, n), c), r.get(c)) for n, r in enumerate(table_rows)]
        for d in self.table("DIRECTION_SEQ", required=False):
            parts = str(d.get("DIRECTION_FILE", "")).split("_EPISODE_")
            if d.get("TYPE") == INTERROGATE and len(parts) == 2 and parts[1].isdigit():
                characters.append((os.path.join(scripts, "DIRECTION_SEQ.json"), "row INDEX %s DIRECTION_FILE" % d.get("INDEX"),
                                   int(parts[1]) // 100 + 1))
        for path, where, code in characters:
            if isinstance(code, int) and code > 1:
                self.need_rig(path, where, code)
        path, table_rows = rows("CHARACTER_SETTING")
        for n, r in enumerate(table_rows):
            if isinstance(r.get("CHARACTER"), int) and not isinstance(r["CHARACTER"], bool):
                self.need_sprite(path, "%s CHARACTER" % self.row_key(r, n), "Atlas/FACECHIP_UI.asset", str(r["CHARACTER"]))

    def need_rig(self, path, where, code):
        template = RIG_TEMPLATE % code
        for r in self.roots:
            p = os.path.join(r, template)
            if os.path.isfile(p):
                for c in (self.load(p) or {}).get("components", []):
                    rig = c.get("skeletonData") if isinstance(c, dict) else None
                    if rig:
                        self.need_asset(path, where, rig + ".asset", "character %d rig" % code)
                return
        self.problem(path, where, "character %d has no rig template \"%s\" in the SPINE bundle" % (code, template[len("@spine/"):]))

    def check_episode_links(self, scripts, episodes):
        """Every column that names an episode must name a DIRECTION_SEQ row: a dangling one plays
        nothing, or shows an ending that can never be reached."""
        known = {d.get("INDEX") for d in episodes}

        def need(table, where, index, column):
            if isinstance(index, int) and index > 0 and index not in known:
                self.problem(os.path.join(scripts, table + ".json"), where,
                             "%s %d is not an episode in DIRECTION_SEQ" % (column, index))

        for r in self.table("CHARACTER", required=False):
            for rep in r.get("REPLAY") or []:
                if isinstance(rep, dict):
                    need("CHARACTER", "row INDEX %s" % r.get("INDEX"), rep.get("DIRECTION_INDEX"), "REPLAY DIRECTION_INDEX")
        for table in ("COLLECTION_ENDING", "SELECT"):
            for r in self.table(table, required=False):
                key = r.get("SELECT_INDEX") if table == "SELECT" else r.get("INDEX")
                column = "SELECT_INDEX" if table == "SELECT" else "INDEX"
                need(table, "row %s %s" % (column, key), r.get("DIRECTION_INDEX"), "DIRECTION_INDEX")
        # The episode map lists chapters from 1: a main-story episode outside them can never be
        # played from it (the prologue of a later playthrough included).
        for d in episodes:
            chapter = d.get("CHAPTER")
            if d.get("TYPE") in (0, 1, 2) and not (isinstance(chapter, int) and chapter >= 1):
                self.problem(os.path.join(scripts, "DIRECTION_SEQ.json"), "row INDEX %s" % d.get("INDEX"),
                             "main-story episode in no chapter (CHAPTER %s): the episode map never offers it" % chapter)
        scenes = {(d.get("SCENE_NUMBER") or {}).get("CURRENT") for d in episodes if d.get("TYPE") != 5}
        for d in episodes:
            for cond in d.get("IF") or []:
                if not isinstance(cond, dict):
                    continue
                # A phone call's SceneNumber condition names a scene of the main story (or a
                # chapter above 1000); elsewhere SceneNumber (3) and DirectionIndex (6) name an episode.
                if d.get("TYPE") == 5 and cond.get("NEED_TYPE") == 3:
                    scene = cond.get("NEED_INDEX")
                    if isinstance(scene, int) and scene <= 1000 and scene not in scenes:
                        self.problem(os.path.join(scripts, "DIRECTION_SEQ.json"), "row INDEX %s" % d.get("INDEX"),
                                     "IF NEED_INDEX %d is not a scene of the main story" % scene)
                elif cond.get("NEED_TYPE") in (3, 6):
                    need("DIRECTION_SEQ", "row INDEX %s" % d.get("INDEX"), cond.get("NEED_INDEX"), "IF NEED_INDEX")

    def check_sound(self, path, where, sound):
        sound = sound if isinstance(sound, dict) else {}
        for key, folder, ext in (("BGM", "BGM", ".ogg"), ("SFX", "SFX", ".wav"), ("VOICE", "VOICE", ".wav")):
            clip = sound.get(key, "")
            if clip and not (clip == "1" and key != "VOICE"):
                # The story asks the music bundle for the name in lower case.
                name = clip.lower() if key == "BGM" else clip
                self.need_asset(path, where, "Sounds/%s/%s%s" % (folder, name, ext), key.lower())

    def check_line(self, path, where, script, need_text):
        script = script if isinstance(script, dict) else {}
        missing = [lang for lang in LANGUAGES if not str(script.get(lang, "")).strip()]
        if missing:
            self.problem(path, where, "line has no %s text" % " or ".join(missing))
        code = script.get("NAME_CODE", 0)
        if isinstance(code, int) and code > 1:
            need_text(path, where + " NAME_CODE", code)
        chip = script.get("FACE_CHIP", 0)
        if chip:
            self.need_sprite(path, where, "Atlas/FACECHIP_UI.asset", str(chip))

    def need_sprite(self, path, where, atlas, sprite):
        for r in self.roots:
            p = os.path.join(r, atlas)
            if os.path.isfile(p):
                data = self.load(p) or {}
                if any(s.get("name") == sprite for s in data.get("sprites", [])):
                    return
        self.problem(path, where, "sprite \"%s\" is not in %s" % (sprite, atlas))

    def check_episode(self, path, rows, direction, groups, need_text):
        by_index = {}
        for r in rows:
            by_index.setdefault(r.get("INDEX"), r)
        for r in rows:
            where = "row INDEX %s" % r.get("INDEX")
            self.check_sound(path, where, r.get("SOUND"))
            self.check_line(path, where, r.get("SCRIPT"), need_text)
            bg = (r.get("BG") or {}).get("IMAGE_NAME", "")
            if bg:
                self.need_asset(path, where, "Textures/%s.png" % bg, "background")
            ill = r.get("ILLUST")
            if isinstance(ill, dict) and ill.get("IMAGE_NAME"):
                if ill.get("TYPE") == 2:
                    self.check_video(path, where, "Textures/ILLUST/%s.mp4" % ill["IMAGE_NAME"])
                else:
                    self.need_asset(path, where, "Textures/ILLUST/%s.png" % ill["IMAGE_NAME"], "illustration")
            se = (r.get("SCREEN_EFFECT") or {}).get("IMAGE_NAME", "")
            if se:
                self.need_asset(path, where, "Textures/ScreenEffect/%s.png" % se, "screen effect picture")
            ch = r.get("CHARACTER")
            if isinstance(ch, dict) and ch.get("CODE", 0) > 0:
                self.need_asset(path, where, "SkeletonData/char_%d_SkeletonData.asset" % ch["CODE"], "character rig")
            group = (r.get("SELECT") or {}).get("GROUP_CODE", 0)
            if group:
                choices = groups.get(group, [])
                if not choices:
                    self.problem(path, where, "choice group %d has no rows in Scripts/SELECT" % group)
                for c in choices:
                    cw = "%s choice SELECT_INDEX %s" % (where, c.get("SELECT_INDEX"))
                    if c.get("DIRECTION_INDEX") != direction:
                        self.problem(path, cw, "choice belongs to episode %s" % c.get("DIRECTION_INDEX"))
                    button = by_index.get(c.get("BUTTON_INDEX"))
                    if button is None or c.get("BUTTON_INDEX", 0) + 1 not in by_index:
                        self.problem(path, cw, "BUTTON_INDEX %s has no branch rows" % c.get("BUTTON_INDEX"))
                    jump = c.get("TORF_JUMP") or {}
                    if jump.get("TORF") == 1 and jump.get("INDEX") not in by_index:
                        self.problem(path, cw, "TORF_JUMP to missing row %s" % jump.get("INDEX"))
            reward = r.get("REWARD") or {}
            if reward.get("TYPE") == 1 and reward.get("INDEX", 0) > 0:
                achieved = {a.get("INDEX") for a in self.table("COLLECTION_ACHIEVE", required=False)}
                if reward["INDEX"] not in achieved:
                    self.problem(path, where, "achievement %d is not in COLLECTION_ACHIEVE" % reward["INDEX"])

    def check_call(self, path, rows, name, need_text):
        parts = name.split("_")
        number = int(parts[2]) if len(parts) > 2 and parts[2].isdigit() else 0
        if number:
            caller = number // 100 + 1
            self.need_asset(path, "file", "Textures/Call_Illust_%d.png" % caller, "call picture")
            if caller in CALLERS:
                self.need_asset(path, "file", "Textures/ILLUST/call_%s.png" % CALLERS[caller], "in-call picture")
        for r in rows:
            where = "row INDEX %s" % r.get("INDEX")
            self.check_sound(path, where, r.get("SOUND"))
            self.check_line(path, where, r.get("SCRIPT"), need_text)

    def check_video(self, path, where, asset_path):
        for r in self.roots:
            p = os.path.join(r, asset_path)
            if os.path.isfile(p):
                clip = self.load(p) or {}
                folder = os.path.dirname(asset_path)
                for frame in clip.get("frames", []) + ([clip["still"]] if "still" in clip else []):
                    self.need_asset(path, where, os.path.join(folder, frame), "video frame")
                return
        self.problem(path, where, "video \"%s\" is missing" % asset_path)

    def check_played_sounds(self):
        """Every music and effect name the code plays has a clip where that play looks for it:
        built-in ones under the app's resources (any audio extension), bundle ones in the content
        (music by its name in lower case, effects as written)."""
        for (place, kind), names in sorted(played_sounds(self.src).items()):
            what = "music" if kind == "BGM" else "effect"
            for name, (path, where) in sorted(names.items()):
                if place == "builtin":
                    if not any(os.path.isfile(os.path.join(r, "Sounds", kind, name + ext))
                               for r in self.builtin for ext in (".wav", ".ogg")):
                        self.problem(path, where, "built-in %s \"%s\" has no clip under Sounds/%s/" % (what, name, kind))
                else:
                    asset = "Sounds/%s/%s" % (kind, name.lower() + ".ogg" if kind == "BGM" else name + ".wav")
                    if not self.asset(asset):
                        self.problem(path, where, "%s \"%s\" is not in the %s bundle (%s)" % (what, name, kind, asset))

    def check_rigs(self):
        for root in self.roots:
            for p in sorted(glob.glob(os.path.join(root, "SkeletonData", "*.asset"))):
                rig = self.load(p) or {}
                for name, anim in (rig.get("animations") or {}).items():
                    if not any(e.get("name") == "end" for e in anim.get("events", [])):
                        self.problem(p, "animation %s" % name, "has no \"end\" event")


def column(row, name):
    """A column by name; "A.B" names field B of the object in column A."""
    value = row
    for part in name.split("."):
        value = value.get(part) if isinstance(value, dict) else None
    return value


def main(argv):
    ap = argparse.ArgumentParser()
    ap.add_argument("--content", required=True)
    ap.add_argument("--generated", action="append", default=[])
    ap.add_argument("--resources", required=True)
    ap.add_argument("--all-tables", action="store_true")
    ap.add_argument("--src", help="the game's sources: check that every sound they play has a clip")
    ap.add_argument("--builtin", action="append", default=[], help="generated built-in resources")
    ap.add_argument("--stamp")
    a = ap.parse_args(argv)
    checker = Checker(a.content, [a.content] + a.generated, a.resources, a.src, a.builtin)
    ok = checker.run(a.all_tables)
    for p in checker.problems:
        print("[ERROR!] content check: " + p)
    if ok:
        print("content check: no problems")
        if a.stamp:
            with open(a.stamp, "w") as f:
                f.write("ok\n")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
