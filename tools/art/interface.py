#!/usr/bin/env python3
"""Interface music and effects: one clip for every name the game's code plays.

    interface.py <src-folder> <builtin-out> <bundle-out> [--stamp FILE]

The names come from the code (tools/content_check/played_sounds.py): built-in clips go to
<builtin-out>/Sounds/{BGM,SFX}/<name>.{ogg,wav} (the app's generated resources), bundle clips to
<bundle-out>/Sounds/... (packed into the BGM and SFX bundles; music there in lower case). Each clip is drawn from its name,
so the same name always sounds the same; a clip whose recipe has not changed is not made again.
"""
import concurrent.futures
import json
import os
import random
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "content_check"))
import sounds as S  # noqa: E402
from played_sounds import played_sounds  # noqa: E402

# Names screens play from the bundles that no code names yet.
EXTRA = {("bundle", "SFX"): ["success", "qte"], ("bundle", "BGM"): ["memory", "ending_page_1"]}

EFFECT_KINDS = [  # first keyword found in the upper-case name wins
    (("CANCEL", "BACK", "HANGUP"), "down"),
    (("REWARD", "GET", "COIN", "BUY", "PURCHASE", "SHOP", "SUCCESS", "INCREASE", "ABILITY"), "arpeggio"),
    (("BOXINGBELL",), "bell"),
    (("PHONE",), "ring"),
    (("TOAST", "POPUP", "MESSAGE", "BELL", "HEART", "HINT"), "chime"),
    (("DOOR", "KNOCK", "LOCK", "KEY", "SHUTTER", "WALK", "RUN", "SIT", "STEP", "FLUMP", "TUMBLE", "FALL"), "knock"),
    (("GUN", "EXPLODE", "BULLET", "RELOAD", "HIT", "BRAKING", "ENGINE", "CAR", "ROAR", "BITE", "GRAB"), "noise"),
    (("WIND", "SWEEP", "SWING", "CLOTH", "PAPER", "DIARY", "BAG", "BOOK", "STORY", "EPISODE", "ENTRANCE", "AREA",
      "ZAWAZAWA", "QTE", "ARMOR", "DRINK", "GULP", "MEDICINE", "HUNGRY", "EFFECT", "VOICE", "CHARACTER"), "sweep"),
    (("COUNT",), "tick"),
]

MOODS = {  # chords per bar and a tempo, by mood
    "calm": ([["C3", "E3", "G3"], ["A2", "C3", "E3"], ["F2", "A2", "C3"], ["G2", "B2", "D3"]], 84),
    "warm": ([["F2", "A2", "C3"], ["G2", "Bb2", "D3"], ["D3", "F3", "A3"], ["C3", "E3", "G3"]], 76),
    "dark": ([["A2", "C3", "E3"], ["F2", "A2", "C3"], ["D2", "F2", "A2"], ["E2", "G#2", "B2"]], 96),
    "tense": ([["C3", "Eb3", "Gb3"], ["B2", "D3", "F3"], ["C3", "Eb3", "G3"], ["Ab2", "C3", "Eb3"]], 126),
    "sad": ([["D3", "F3", "A3"], ["Bb2", "D3", "F3"], ["G2", "Bb2", "D3"], ["A2", "C#3", "E3"]], 66),
}
MUSIC_MOOD = [
    (("CRISIS", "CLIMAX", "TENSION"), "tense"),
    (("SAD", "MEMORY"), "sad"),
    (("ROMANCE", "PEACE", "LOBBY", "DIARY", "CLOSET", "EDEN"), "warm"),
    (("TITLE", "STANBY", "PHONE", "MISSION", "INTRO", "GENERAL", "ENDING"), "calm"),
]


def seed_of(name):
    return zlib.crc32(name.upper().encode())


def kind_of(name, table, default):
    upper = name.upper()
    for words, kind in table:
        if any(w in upper for w in words):
            return kind
    return default


def effect_recipe(name):
    seed = seed_of(name)
    kind = kind_of(name, EFFECT_KINDS, "up")
    # Pitches on a pentatonic ladder, so neighbouring names differ but none sounds harsh.
    ladder = [392.0, 440.0, 523.3, 587.3, 659.3, 784.0, 880.0]
    return {"kind": kind, "pitch": ladder[seed % len(ladder)], "seed": seed}


def effect_samples(recipe):
    kind, pitch, seed = recipe["kind"], recipe["pitch"], recipe["seed"]
    notes = {"up": [1.0, 1.5], "down": [1.5, 1.0], "arpeggio": [1.0, 1.25, 1.5, 2.0]}
    if kind in notes:
        out = []
        for k in notes[kind]:
            out.extend(S.effect("blip", 0.07 if kind != "arpeggio" else 0.08, seed, pitch * k))
        return out
    if kind == "chime":
        return S.effect("chime", 0.6, seed, pitch * 2)
    if kind == "bell":
        return S.effect("chime", 1.4, seed, 1046.5)
    if kind == "ring":
        return S.effect("ring", 1.2, seed, pitch)
    if kind == "knock":
        return S.effect("knock", 0.6, seed)
    if kind == "noise":
        return S.effect("noise", 0.5, seed)
    if kind == "sweep":
        return S.effect("sweep", 0.35, seed, pitch / 2)
    return S.effect("blip", 0.05, seed, pitch * 2)  # tick


def music_recipe(name):
    seed = seed_of(name)
    mood = kind_of(name, MUSIC_MOOD, sorted(MOODS)[seed % len(MOODS)])
    chords, tempo = MOODS[mood]
    rnd = random.Random(seed)
    shift = rnd.choice([0, 2, 4])  # rotate the progression so equal moods still differ
    chords = chords[shift % 4:] + chords[:shift % 4]
    tones = sorted({n[:-1] + str(int(n[-1]) + 2) for c in chords for n in c})
    melody = [rnd.choice(tones) if rnd.random() < 0.75 else "-" for _ in range(8)]
    return {"melody": melody, "tempo": tempo + rnd.randrange(-6, 7), "bars": 4, "chords": chords}


def make(job):
    """Synthesises one recipe and writes it to every path that uses it."""
    paths, kind, recipe = job
    if kind == "BGM":
        r = recipe
        data = S.ogg_bytes(S.music(r["melody"], r["tempo"], r["bars"], r["chords"]), lambda m: print(m, file=sys.stderr))
    else:
        data = S.wav_bytes(effect_samples(recipe))
    for path in paths:
        os.makedirs(os.path.dirname(path), exist_ok=True)
        tmp = path + ".tmp"
        with open(tmp, "wb") as f:
            f.write(data)
        os.replace(tmp, path)
    return paths


def jobs_for(src, builtin_out, bundle_out):
    found = played_sounds(src)
    for key, names in EXTRA.items():
        for n in names:
            found[key].setdefault(n, (__file__, "EXTRA"))
    jobs = {}
    for (place, kind), names in found.items():
        root = builtin_out if place == "builtin" else bundle_out
        ext = ".ogg" if kind == "BGM" else ".wav"
        for name in sorted(names):
            recipe = music_recipe(name) if kind == "BGM" else effect_recipe(name)
            # The music bundle is asked for names in lower case.
            file = name.lower() if place == "bundle" and kind == "BGM" else name
            jobs[os.path.join(root, "Sounds", kind, file + ext)] = (kind, recipe)
    return jobs


def main(argv):
    if len(argv) < 4:
        print("usage: interface.py <src-folder> <builtin-out> <bundle-out> [--stamp FILE]", file=sys.stderr)
        return 2
    src, builtin_out, bundle_out = argv[1:4]
    stamp = argv[argv.index("--stamp") + 1] if "--stamp" in argv else None
    jobs = jobs_for(src, builtin_out, bundle_out)
    if not jobs:
        print("[ERROR!] interface sounds: no names found under %s" % src, file=sys.stderr)
        return 1
    made_path = os.path.join(builtin_out, ".interface-sounds.json")
    try:
        with open(made_path, encoding="utf-8") as f:
            made = json.load(f)
    except (OSError, ValueError):
        made = {}
    groups = {}
    for p, (k, r) in sorted(jobs.items()):
        if made.get(p) != r or not os.path.isfile(p):
            groups.setdefault(json.dumps([k, r], sort_keys=True), []).append(p)
    todo = [(paths, *jobs[paths[0]]) for paths in groups.values()]
    with concurrent.futures.ProcessPoolExecutor(max_workers=min(4, os.cpu_count() or 1)) as pool:
        for paths in pool.map(make, todo):
            for path in paths:
                made[path] = jobs[path][1]
    os.makedirs(builtin_out, exist_ok=True)
    with open(made_path + ".tmp", "w", encoding="utf-8") as f:
        json.dump({p: made[p] for p in jobs if p in made}, f)
    os.replace(made_path + ".tmp", made_path)
    if stamp:
        with open(stamp, "w", encoding="utf-8") as f:
            f.write("\n".join(sorted(jobs)) + "\n")
    print("interface sounds: %d clips (%d made)" % (len(jobs), sum(len(p) for p, _, _ in todo)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
