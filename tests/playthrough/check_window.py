#!/usr/bin/env python3
"""Plays the game in a real window under a virtual X display, driven only from outside as a player would.

  check_window.py test GAME OUT [--screen WxH]
      From a fresh data folder: wait for the title, Guest, Start, OK, touch to start, type a name, reach the
      first line, take the first option of the choice and read on until the prologue's clear is saved; then
      check the saved record and that the grabbed frames changed over time.
  check_window.py bench GAME OUT
      The window's frame rate: 10 s on the title and 10 s on typing lines, from the game's frame log
      (--frame-log); the figures also go to OUT/figures.json.

Screens are told apart by a few probe colours in design coordinates (720 x 1280, origin top left), mapped to
window pixels the way the game letterboxes its picture into the window. Grabs of each screen are kept in
OUT/shots as PNG files."""
import argparse
import json
import os
import pathlib
import shutil
import struct
import subprocess
import sys
import time
import zlib

sys.dont_write_bytecode = True  # keep the source tree clean
from saved_record import check_choice_rewards, clear_of, read_prefs, read_user

DESIGN_W, DESIGN_H = 720, 1280
DISPLAY_SIZE = "800x1440x24"  # room for a 720 x 1280 window at full size

# A probe: (design x, design y, (r, g, b)); a screen shows when every probe is within TOLERANCE per channel.
TOLERANCE = 24
TITLE = [(200, 940, (240, 240, 240)), (200, 1080, (90, 95, 128)), (150, 600, (42, 53, 100))]
POPUP = [(420, 710, (79, 123, 224)), (160, 710, (106, 109, 128)), (100, 520, (43, 45, 58))]
GUEST_POPUP = POPUP + [(200, 960, (74, 74, 74))]  # the title's Sign in button, dimmed, below it
NOTIFY_POPUP = POPUP + [(200, 960, (8, 10, 19))]
# The age and consent popup a fresh player meets first: its box, gold band, age button and empty tick box.
CONSENT = [(100, 330, (35, 38, 58)), (360, 286, (217, 160, 58)), (230, 451, (58, 63, 92))]
AGE_PICKER = [(190, 340, (43, 45, 58)), (230, 771, (58, 63, 92)), (100, 330, (12, 13, 20))]
CONSENT_AGED = CONSENT + [(230, 912, (200, 58, 58))]  # continue turns red once an age is chosen
CONSENT_TICKED = CONSENT_AGED + [(120, 636, (200, 58, 58))]
TOUCH_TO_START = [(150, 600, (42, 53, 100)), (200, 960, (27, 33, 64)), (420, 710, (42, 53, 100))]
NAME_PROMPT = [(130, 600, (241, 230, 200)), (400, 730, (79, 123, 224)), (140, 730, (106, 109, 128)),
               (10, 10, (5, 5, 7))]
NAME_CONFIRM = [(400, 680, (79, 123, 224)), (140, 680, (106, 109, 128)), (100, 520, (43, 45, 58))]
TALK_BOX = [(100, 979, (216, 201, 160)), (600, 979, (216, 201, 160)), (600, 1200, (25, 22, 30))]
# Two option bars (cream frames, dark inside) over the talk box.
CHOICE = [(21, 460, (230, 221, 192)), (121, 540, (230, 221, 192)), (499, 460, (230, 221, 192)),
          (40, 460, (49, 53, 65))] + TALK_BOX
RAINY_STREET = [(120, 620, (255, 245, 215)), (600, 620, (255, 245, 215))]  # the prologue's street lamps

# Button centres in design coordinates.
GUEST, POPUP_OK, TOUCH, NAME_FIELD, NAME_OK, CONFIRM_OK = (360, 1060), (490, 731), (360, 940), (360, 620), \
    (490, 750), (490, 699)
NEXT_LINE, FIRST_OPTION = (360, 1100), (260, 460)
AGE_BUTTON, AGE_18, CONSENT_TICK, CONSENT_CONTINUE = (360, 451), (360, 771), (120, 636), (360, 912)


class Failure(Exception):
    pass


class Frame:
    """One grab of the window: RGB bytes, and the mapping of design points to its pixels."""

    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb
        self.scale = min(width / DESIGN_W, height / DESIGN_H)
        self.ox, self.oy = (width - DESIGN_W * self.scale) / 2, (height - DESIGN_H * self.scale) / 2

    def to_window(self, x, y):
        return int(self.ox + x * self.scale), int(self.oy + y * self.scale)

    def pixel(self, x, y):
        wx, wy = self.to_window(x, y)
        i = (wy * self.width + wx) * 3
        return tuple(self.rgb[i:i + 3])

    def shows(self, probes):
        return all(max(abs(a - b) for a, b in zip(self.pixel(x, y), want)) <= TOLERANCE for x, y, want in probes)

    def bright_pixels(self, x0, y0, x1, y1, floor=215):
        """Near-white pixels in a design rectangle (text), sampled every other window pixel."""
        (a, b), (c, d) = self.to_window(x0, y0), self.to_window(x1, y1)
        n = 0
        for wy in range(b, d, 2):
            row = wy * self.width * 3
            for wx in range(a, c, 2):
                i = row + wx * 3
                n += min(self.rgb[i], self.rgb[i + 1], self.rgb[i + 2]) > floor
        return n

    def dark_pixels(self, x0, y0, x1, y1, ceiling=80):
        """Near-black pixels in a design rectangle (dark text on a light field), sampled every other window pixel."""
        (a, b), (c, d) = self.to_window(x0, y0), self.to_window(x1, y1)
        n = 0
        for wy in range(b, d, 2):
            row = wy * self.width * 3
            for wx in range(a, c, 2):
                i = row + wx * 3
                n += max(self.rgb[i], self.rgb[i + 1], self.rgb[i + 2]) < ceiling
        return n

    def save_png(self, path):
        raw = b"".join(b"\0" + self.rgb[y * self.width * 3:(y + 1) * self.width * 3] for y in range(self.height))

        def chunk(kind, body):
            return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

        pathlib.Path(path).write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.width,
                                       self.height, 8, 2, 0, 0, 0)) + chunk(b"IDAT", zlib.compress(raw, 6)) +
                                       chunk(b"IEND", b""))


def read_ppm(data):
    # P6 <w> <h> <max>\n<bytes>
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    width, height = int(fields[1]), int(fields[2])
    return Frame(width, height, data[pos + 1:pos + 1 + width * height * 3])


class VirtualDisplay:
    """Xvfb on a display number it picks itself, so parallel runs never collide."""

    def __init__(self):
        for tool in ("Xvfb", "xdotool", "import"):
            if not shutil.which(tool):
                raise Failure(f"{tool} is missing: scripts/test installs xvfb, xdotool and imagemagick")
        read, write = os.pipe()
        self.proc = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", DISPLAY_SIZE, "-nolisten",
                                      "tcp", "-noreset"], pass_fds=(write,), stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        with os.fdopen(read, "rb") as f:
            while not number.endswith(b"\n"):
                byte = f.read(1)
                if not byte:
                    raise Failure("Xvfb did not start")
                number += byte
        self.name = ":" + number.decode().strip()

    def close(self):
        self.proc.terminate()
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.proc.kill()


class Window:
    """The game in a window on the display; input goes in through the X server only."""

    def __init__(self, display, game, out, extra_args=()):
        self.display, self.out = display, pathlib.Path(out)
        self.data, self.shots = self.out / "data", self.out / "shots"
        shutil.rmtree(self.out, ignore_errors=True)
        self.data.mkdir(parents=True)
        self.shots.mkdir()
        self.env = {k: v for k, v in os.environ.items() if k != "SDL_VIDEODRIVER"}
        self.env["DISPLAY"] = display.name
        self.env.setdefault("SDL_AUDIODRIVER", "dummy")
        self.log = open(self.out / "game.out", "w")
        self.proc = subprocess.Popen([game, "--data-dir", str(self.data), *extra_args], env=self.env,
                                     stdout=self.log, stderr=subprocess.STDOUT)
        self.id = self._find_window()
        self.last = None

    def _find_window(self, timeout=30):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            self._check_running()
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.proc.pid)],
                                   env=self.env, capture_output=True, text=True).stdout.split()
            if found:
                return found[0]
            time.sleep(0.1)
        raise Failure("the game opened no window")

    def _check_running(self):
        if self.proc.poll() is not None:
            raise Failure(f"the game exited with {self.proc.returncode}")

    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=self.env, check=True, capture_output=True)

    def grab(self):
        self._check_running()
        shot = subprocess.run(["import", "-window", self.id, "-depth", "8", "ppm:-"], env=self.env,
                              capture_output=True, timeout=20)
        if shot.returncode != 0 or not shot.stdout.startswith(b"P6"):
            raise Failure("cannot grab the window: " + shot.stderr.decode(errors="replace"))
        self.last = read_ppm(shot.stdout)
        return self.last

    def wait_for(self, what, shows, timeout=60, shot=None, between=None, interval=0.05):
        """Grabs until `shows(frame)` holds, doing `between()` after each grab that does not show it; keeps the
        frame as OUT/shots/<shot>.png."""
        end = time.monotonic() + timeout
        while True:
            frame = self.grab()
            if shows(frame):
                if shot:
                    frame.save_png(self.shots / f"{shot}.png")
                return frame
            if time.monotonic() > end:
                frame.save_png(self.shots / f"timeout_{what.replace(' ', '_')}.png")
                raise Failure(f"no {what} within {timeout} s")
            if between:
                between()
            time.sleep(interval)

    def wait_screen(self, what, probes, **kw):
        return self.wait_for(what, lambda f: f.shows(probes), **kw)

    def click(self, point):
        frame = self.last or self.grab()
        x, y = frame.to_window(*point)
        self.xdotool("mousemove", "--window", self.id, str(x), str(y), "click", "1")
        # Then off the window, so the pointer is not in the next grab.
        self.xdotool("mousemove", "0", "0")

    def type(self, text):
        self.xdotool("windowfocus", "--sync", self.id)
        self.xdotool("type", "--delay", "60", text)

    def game_log(self):
        path = self.data / "game.log"
        return path.read_text(errors="replace")[-4000:] if path.exists() else "(no game.log)"

    def close(self):
        if self.proc.poll() is None:
            self.proc.terminate()  # SDL turns it into a quit
            try:
                self.proc.wait(timeout=15)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self.log.close()


def sign_in_to_first_line(w):
    """From the download to the prologue's first line, every step through a click or typed keys."""
    w.wait_screen("title", TITLE, timeout=90, shot="01_title")
    w.click(GUEST)
    w.wait_screen("guest question", GUEST_POPUP, shot="02_guest_question")
    w.click(POPUP_OK)
    w.wait_screen("consent", CONSENT, shot="03a_consent")
    w.click(AGE_BUTTON)
    w.wait_screen("age picker", AGE_PICKER, shot="03b_age_picker")
    w.click(AGE_18)
    w.wait_screen("consent with an age", CONSENT_AGED)
    w.click(CONSENT_TICK)
    w.wait_screen("consent ticked", CONSENT_TICKED, shot="03c_consent_ticked")
    w.click(CONSENT_CONTINUE)
    w.wait_screen("notification question", NOTIFY_POPUP, shot="03_notification_question")
    w.click(POPUP_OK)
    w.wait_screen("touch to start", TOUCH_TO_START, shot="04_touch_to_start")
    w.click(TOUCH)
    w.wait_screen("name prompt", NAME_PROMPT, shot="05_name_prompt")
    w.click(NAME_FIELD)
    w.type("Mina")
    # The name is typed in dark letters on the cream field.
    w.wait_for("typed name", lambda f: f.shows(NAME_PROMPT) and f.dark_pixels(300, 600, 420, 640) > 20,
               timeout=20, shot="06_name_typed")
    w.click(NAME_OK)
    w.wait_screen("name confirmation", NAME_CONFIRM, shot="07_name_confirm")
    w.click(CONFIRM_OK)
    # The prologue opens on a rainy street; its first line is typed in white between the street lamps.
    return w.wait_for("first line", lambda f: f.shows(RAINY_STREET) and f.bright_pixels(200, 595, 520, 640) > 40,
                      shot="08_first_line")


def read_on(w, until, what, shot=None):
    """Taps the talk box as a reader does (a tap finishes a line, the next moves on) until `until(frame)`."""
    return w.wait_for(what, until, timeout=120, shot=shot, between=lambda: w.click(NEXT_LINE), interval=0.3)


def play(game, out, screen):
    display = VirtualDisplay()
    w = None
    try:
        w = Window(display, game, out, ["--screen", screen] if screen else [])
        first = w.grab()
        if screen:
            want = tuple(int(v) for v in screen.split("x"))
            if (first.width, first.height) != want:
                raise Failure(f"the window is {first.width} x {first.height}, asked for {screen}")
        line = sign_in_to_first_line(w)
        time.sleep(0.25)
        later = w.grab()
        if later.rgb == line.rgb:
            raise Failure("two grabs of the first line a quarter second apart are the same: the window is frozen")
        read_on(w, lambda f: f.shows(CHOICE), "choice", shot="09_choice")
        w.click(FIRST_OPTION)
        w.wait_for("the choice to close", lambda f: not f.shows(CHOICE), timeout=20)
        w.grab().save_png(w.shots / "10_after_choice.png")
        read_on(w, lambda f: clear_of(read_user(w.data), 100) is not None, "saved prologue clear",
                shot="11_after_prologue")
        user = read_user(w.data)
        failures = [] if user.get("NAME") == "Mina" else [f"the typed name was not saved: {user.get('NAME')!r}"]
        failures += check_choice_rewards(user, {100: [1]})
        if failures:
            raise Failure("\n".join(failures))
        print(f"window {first.width} x {first.height}: signed in, named, chose and cleared the prologue; "
              f"shots in {w.shots}")
    except Failure as e:
        print(f"FAILED: {e}")
        if w:
            print("---- game.log ----")
            print(w.game_log())
        return 1
    finally:
        if w:
            w.close()
        display.close()
    return 0


def frame_figures(log, start, end):
    """(frames a second, longest frame ms, frames over 33 ms) of the frames that began in [start, end]."""
    times = []
    for row in log.read_text().splitlines():
        t, ms = row.split()
        if start <= float(t) <= end:
            times.append(float(ms))
    if not times:
        raise Failure("the frame log has no frame in the measured span")
    return len(times) / (end - start), max(times), sum(ms > 33 for ms in times)


def bench(game, out, seconds=10):
    display = VirtualDisplay()
    w = None
    log = pathlib.Path(out).resolve() / "frames.txt"
    try:
        w = Window(display, game, out, ["--frame-log", str(log)])
        w.wait_screen("title", TITLE, timeout=120)
        start = time.monotonic()
        time.sleep(seconds)
        title = frame_figures(log, start, time.monotonic())
        sign_in_to_first_line(w)
        # Keep lines typing: a tap every 2.5 s finishes a line or moves on to the next.
        start = time.monotonic()
        while time.monotonic() - start < seconds:
            time.sleep(2.5)
            w.click(NEXT_LINE)
        typing = frame_figures(log, start, time.monotonic())
    except Failure as e:
        print(f"FAILED: {e}")
        return 1
    finally:
        if w:
            w.close()
        display.close()
    figures = {"title": title, "typing": typing}
    (pathlib.Path(out) / "figures.json").write_text(json.dumps(figures))
    for name, (fps, longest, slow) in figures.items():
        print(f"window, {name}: {fps:.1f} frames/s, longest frame {longest:.1f} ms, {slow} frames over 33 ms")
    return 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("mode", choices=("test", "bench"))
    parser.add_argument("game")
    parser.add_argument("out")
    parser.add_argument("--screen", help="the game's --screen WxH")
    args = parser.parse_args()
    if args.mode == "bench":
        return bench(args.game, args.out)
    return play(args.game, args.out, args.screen)


if __name__ == "__main__":
    sys.exit(main())
