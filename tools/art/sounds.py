"""Tone synthesis: music loops, effects and stand-in voices as 16-bit mono PCM."""
import math
import os
import random
import shutil
import struct
import subprocess
import tempfile
import wave

RATE = 22050

NOTE = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def freq(name):
    """'A4' -> 440, 'C#5', 'Eb3' ..."""
    letter, rest = name[0], name[1:]
    shift = 0
    if rest and rest[0] in "#b":
        shift = 1 if rest[0] == "#" else -1
        rest = rest[1:]
    octave = int(rest)
    semis = NOTE[letter] + shift + (octave - 4) * 12
    return 440.0 * 2 ** (semis / 12)


def envelope(i, n, attack, release):
    a = int(attack * RATE)
    r = int(release * RATE)
    if i < a:
        return i / max(1, a)
    if i > n - r:
        return max(0.0, (n - i) / max(1, r))
    return 1.0


def music(notes, tempo, bars, chord_notes, seconds=None):
    """A loop: a pad on each bar's chord plus a plucked melody line, `bars` bars of four beats."""
    beat = 60.0 / tempo
    total = int((seconds or bars * 4 * beat) * RATE)
    out = [0.0] * total
    bar_len = int(4 * beat * RATE)
    for b in range(bars):
        chord = chord_notes[b % len(chord_notes)]
        start = b * bar_len
        for name in chord:
            f = freq(name)
            for i in range(bar_len):
                if start + i >= total:
                    break
                env = envelope(i, bar_len, 0.3, 0.4)
                out[start + i] += 0.09 * env * math.sin(2 * math.pi * f * i / RATE)
    step = int(beat * RATE / 2)
    for k, name in enumerate(notes * (bars * 8 // max(1, len(notes)) + 1)):
        start = k * step
        if start >= total:
            break
        if name == "-":
            continue
        f = freq(name)
        n = min(step * 2, total - start)
        for i in range(n):
            env = math.exp(-3.5 * i / RATE / beat)
            out[start + i] += 0.22 * env * (math.sin(2 * math.pi * f * i / RATE) + 0.3 * math.sin(4 * math.pi * f * i / RATE))
    # Fade the seam so the loop joins without a click.
    seam = int(0.02 * RATE)
    for i in range(seam):
        out[i] *= i / seam
        out[-1 - i] *= i / seam
    return out


def effect(kind, seconds, seed=1, pitch=440.0):
    n = int(seconds * RATE)
    rnd = random.Random(seed)
    out = []
    if kind == "noise":  # thunder, rain, crash: filtered noise with a decay
        last = 0.0
        for i in range(n):
            last = last * 0.93 + rnd.uniform(-1, 1) * 0.07
            out.append(6.0 * last * math.exp(-2.5 * i / n))
    elif kind == "knock":  # a few dull thumps
        for i in range(n):
            t = (i % int(0.28 * RATE)) / RATE
            out.append(0.8 * math.exp(-40 * t) * math.sin(2 * math.pi * 90 * t) if i < int(0.84 * RATE) else 0.0)
    elif kind == "ring":  # phone: two tones alternating in bursts
        for i in range(n):
            t = i / RATE
            on = (t % 1.0) < 0.6
            f = pitch if int(t * 20) % 2 else pitch * 1.25
            out.append(0.35 * math.sin(2 * math.pi * f * t) if on else 0.0)
    elif kind == "chime":
        for i in range(n):
            t = i / RATE
            out.append(0.4 * math.exp(-3 * t) * (math.sin(2 * math.pi * pitch * t) + 0.5 * math.sin(2 * math.pi * pitch * 2.01 * t)))
    elif kind == "sweep":
        for i in range(n):
            t = i / RATE
            f = pitch * (1 + 2 * t / seconds)
            out.append(0.3 * envelope(i, n, 0.01, 0.1) * math.sin(2 * math.pi * f * t))
    else:  # "blip"
        for i in range(n):
            t = i / RATE
            out.append(0.35 * envelope(i, n, 0.005, 0.05) * math.sin(2 * math.pi * pitch * t))
    return out


def speech_tones(text, seed):
    """Stand-in voice: syllable-like blips, about as long as the line would take to say."""
    rnd = random.Random(seed)
    syllables = max(2, len(text) // 3)
    out = []
    base = 180 + (seed % 4) * 45
    for _ in range(syllables):
        n = int(rnd.uniform(0.09, 0.16) * RATE)
        f = base * rnd.uniform(0.85, 1.2)
        for i in range(n):
            out.append(0.3 * envelope(i, n, 0.01, 0.04) * math.sin(2 * math.pi * f * i / RATE))
        out.extend([0.0] * int(0.03 * RATE))
    return out


def wav_bytes(samples, rate=RATE):
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(s * 32767)))) for s in samples)
    path = tempfile.mktemp(suffix=".wav")
    try:
        with wave.open(path, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(rate)
            w.writeframes(frames)
        with open(path, "rb") as f:
            return f.read()
    finally:
        if os.path.exists(path):
            os.remove(path)


def ogg_bytes(samples, log):
    """Vorbis through oggenc; without it the loop is stored as WAV data (the mixer reads the
    content, not the extension), and the build says so."""
    data = wav_bytes(samples)
    encoder = shutil.which("oggenc")
    if not encoder:
        log("[WARNING!] art: oggenc not found, music stored as WAV data")
        return data
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "in.wav")
        dst = os.path.join(tmp, "out.ogg")
        with open(src, "wb") as f:
            f.write(data)
        subprocess.run([encoder, "-Q", "-q", "3", "-o", dst, src], check=True)
        with open(dst, "rb") as f:
            return f.read()


def spoken(text, voice, log):
    """A spoken line from espeak-ng when it is installed, else None."""
    speaker = shutil.which("espeak-ng")
    if not speaker:
        return None
    with tempfile.TemporaryDirectory() as tmp:
        dst = os.path.join(tmp, "v.wav")
        try:
            subprocess.run([speaker, "-v", voice, "-s", "165", "-w", dst, text], check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            with open(dst, "rb") as f:
                return f.read()
        except (OSError, subprocess.CalledProcessError) as e:
            log("[WARNING!] art: espeak-ng failed (%s), using tones" % e)
            return None
