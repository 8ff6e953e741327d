"""The interface sounds the game's code plays, read from its sources.

Music and effects are played by name: the kBGM and kSFX lists of the sound manager's header
(any of them may be played built-in or from a bundle) and the names written out in play calls
and effect settings. Story sounds come from the episode scripts and are not listed here.

    played_sounds(src_folder) -> {(place, kind): {name: (file, where), ...}}

place is "builtin" (the app's resources, "Sounds/<kind>/<name>" with any extension) or
"bundle" (the downloaded BGM/SFX bundle); kind is "BGM" (.ogg) or "SFX" (.wav).
"""
import glob
import os
import re

ENUM = re.compile(r"GAME_ENUM\(\s*(kBGM|kSFX)\s*,(.*?)\)", re.S)
# PlayEffect(kBUNDLE::SFX, std::string("COUNT"), 1), PlaySfx("CONFIRM"), PlayBGM("TITLE") ...
CALL = re.compile(r"(StoryBridge::Get\(\)\.)?\b(PlaySfx|PlayEffectSound|PlayEffect|PlayStoryEffect|PlayBGM|CheckPlayBGM)"
                  r"\(\s*(?:kBUNDLE::(\w+)\s*,\s*)?(?:std::string\(\s*)?\"([^\"]+)\"")
# m_ShowSFX = "TOAST", std::string m_BtnConfirmSFX = "confirm"
SETTING = re.compile(r"\b\w*SFX\w*\s*=\s*\"([^\"]+)\"")
# Bundle names the story bridge plays from (its PlayBGM goes to the BGM bundle).
BRIDGE_BUNDLE = {"PlayBGM": "BGM", "PlayStoryEffect": "SFX"}
KIND = {"PlaySfx": "SFX", "PlayEffectSound": "SFX", "PlayEffect": "SFX", "PlayStoryEffect": "SFX",
        "PlayBGM": "BGM", "CheckPlayBGM": "BGM"}


def enum_names(header_text):
    out = {}
    for m in ENUM.finditer(header_text):
        names = [n.split("=")[0].strip() for n in m.group(2).split(",")]
        out["BGM" if m.group(1) == "kBGM" else "SFX"] = [n for n in names if n]
    return out


def played_sounds(src):
    found = {(p, k): {} for p in ("builtin", "bundle") for k in ("BGM", "SFX")}
    header = os.path.join(src, "frame", "SoundManager.h")
    try:
        with open(header, encoding="utf-8") as f:
            lists = enum_names(f.read())
    except OSError:
        lists = {}
    for kind, names in lists.items():
        for n in names:
            for place in ("builtin", "bundle"):
                found[(place, kind)].setdefault(n, (header, "k%s %s" % (kind, n)))
    files = sorted(glob.glob(os.path.join(src, "**", "*.cpp"), recursive=True) +
                   glob.glob(os.path.join(src, "**", "*.h"), recursive=True))
    for path in files:
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        for m in CALL.finditer(text):
            bridge, func, bundle, name = m.groups()
            if bridge:
                bundle = BRIDGE_BUNDLE.get(func, bundle)
            kind = KIND[func]
            place = "bundle" if bundle else "builtin"
            line = text.count("\n", 0, m.start()) + 1
            found[(place, kind)].setdefault(name, (path, "line %d" % line))
        for m in SETTING.finditer(text):
            line = text.count("\n", 0, m.start()) + 1
            found[("builtin", "SFX")].setdefault(m.group(1), (path, "line %d" % line))
    return found

