#!/usr/bin/env python3
"""End-to-end runs of the real viewer under Xvfb, driven by xdotool's real key presses.

Each case starts `stamkijker` next to a copy of the sample family with a stored start person,
presses its keys through the X server's keyboard (the X11 key mapping included), ends the
program with Ctrl+X and checks how it ended and the person it saved against the person the
command-line companion reaches with the same steps.

Usage: e2e_viewer.py STAMKIJKER STAMKIJKER_CLI KORVELGEN
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import zipfile

from xvfb_display import Display

VIEWER, CLI, KORVELGEN = sys.argv[1:4]
CAPTION = "Genealogie van de Familie Korvel"

# The sixteen navigation commands by their keys: (xdotool keys, the CLI's steps, the position of
# the key under test). A start person is chosen where that key changes the person reached, so a
# dropped key cannot pass. The spouse commands change the current marriage, not the person:
# "=" (swap to the spouse) after them shows which marriage they chose.
NAVIGATION = [
    (["Up"], ["Vader"], 0),
    (["shift+Up"], ["Moeder"], 0),
    (["Down"], ["Kind"], 0),
    (["shift+Left"], ["OudsteBrzs"], 0),
    (["shift+Right"], ["JongsteBroerZus"], 0),
    (["Right"], ["VolgendeBroerZus"], 0),
    (["Left"], ["VorigeBroerZus"], 0),
    (["Home"], ["NaarBegin"], 0),
    (["End"], ["NaarEinde"], 0),
    (["Next"], ["Volgende"], 0),
    (["Prior"], ["Vorige"], 0),
    (["equal"], ["WisselEchtgenoot"], 0),
    (["bracketright", "equal"], ["VolgendEchtgenoot", "WisselEchtgenoot"], 0),
    (["bracketright", "bracketleft", "equal"],
     ["VolgendEchtgenoot", "VorigeEchtgenoot", "WisselEchtgenoot"], 1),
    (["bracketright", "shift+bracketleft", "equal"],
     ["VolgendEchtgenoot", "EersteEchtgenoot", "WisselEchtgenoot"], 1),
    (["shift+bracketright", "equal"], ["LaatsteEchtgenoot", "WisselEchtgenoot"], 0),
]

# Windows and the history: (what it shows, stored front window, keys, the steps that choose the
# start person (the first must change it), the CLI's steps to the expected person, the front
# window saved at the end). "click-caption" clicks into the slide show's caption field and checks
# on the screen that it has the focus; "window:NAME" waits until a window of that name shows and
# gives it the focus; "click-close" clicks the close button of the maximised child window (in
# the menu bar's corner); "maximised" checks on the screen that a maximised child window fills
# the frame (its buttons show in the menu bar's corner).
# "close-question" presses Ctrl+X with the caption edited: the caption question must come, and
# Escape in it must keep the viewer running. A question at the end is answered No.
WINDOWS = [
    ("the sheet closed and brought back", "GezinForm",
     ["ctrl+w", "ctrl+g", "Up"], ["Vader"], ["Vader"], "GezinForm"),
    ("both children closed, then a command", "GezinForm",
     ["ctrl+w", "ctrl+w", "Up"], ["Vader"], ["Vader"], None),
    ("the slide show closed and brought back", "DiaForm",
     ["ctrl+w", "ctrl+d", "Up"], ["Vader"], ["Vader"], "DiaForm"),
    ("keys while the caption field has the focus", "DiaForm",
     ["click-caption", "z", "Up", "close-question"], ["Vader"], ["Vader"], "DiaForm"),
    ("the page set-up on the sheet preview's tool bar", "GezinForm",
     ["ctrl+p", "window:Preview Form", "alt+i", "window:Page Setup", "Escape",
      "window:Preview Form", "Escape", "window:" + CAPTION, "Up"], ["Vader"], ["Vader"],
     "GezinForm"),
    ("the maximised slide show closed by its button, the sheet stays maximised", "DiaForm",
     ["maximised", "click-close", "maximised", "ctrl+g", "maximised", "ctrl+d", "maximised",
      "Up"], ["Vader"], ["Vader"], "DiaForm"),
    ("the maximised sheet closed by its button, the slide show stays maximised", "GezinForm",
     ["ctrl+d", "ctrl+g", "click-close", "maximised", "ctrl+d", "maximised", "ctrl+g",
      "maximised", "Up"], ["Vader"], ["Vader"], "GezinForm"),
    ("back", "GezinForm", ["Up", "alt+Left"], ["Vader"], [], "GezinForm"),
    ("back and forward", "GezinForm", ["Up", "alt+Left", "alt+Right"], ["Vader"], ["Vader"],
     "GezinForm"),
    # Ctrl+R, the start person's own number chosen from the list, the Verwantschap window
    # closed with Escape: the keys go back to the sheet (given the focus back, as a window
    # manager gives it).
    ("the kinship window through Ctrl+R", "GezinForm",
     ["ctrl+r", "window:^Verwantschap met", "type-start", "Return", "window:^Verwantschap$",
      "Escape", "focus-main", "Up"],
     ["Vader"], ["Vader"], "GezinForm"),
    # "Kwartierstaat..." of "Gezin" (Alt+G, W): the generations dialog, OK, the form's print
    # preview closed with Escape; then the Kwartierstaat chart from "Window" (Alt+W, K), where
    # the navigation keys move the subject as on the sheet.
    ("a report's preview and the kwartierstaat chart", "GezinForm",
     ["alt+g", "w", "window:^Kwartierstaat$", "Return", "window:Preview Form", "Escape",
      "window:" + CAPTION, "alt+w", "k", "Up"], ["Vader"], ["Vader"], None),
]


def later_given_name(family):
    """A text "<a later given name> <surname>" that finds exactly one person of the sample family
    whose first given name it does not begin, and that person's number."""
    dump = cli("dbf", "dump", os.path.join(family, "KORVELP.dbf"))
    for row in map(json.loads, dump.splitlines()):
        names = row["VOORNAAM"].split()
        surname = row["NAAM"].strip()
        if row["deleted"] or len(names) < 2 or not surname:
            continue
        text = f"{names[-1]} {surname}"
        if not all(c.isascii() and (c.isalpha() or c == " ") for c in text):
            continue
        if names[0].lower().startswith(names[-1].lower()):
            continue
        found = cli("find", family, text).splitlines()
        if len(found) == 1:
            return text, json.loads(found[0])["refno"]
    raise SystemExit("no person in the sample family found by a later given name alone")


def cli(*args):
    return subprocess.run([CLI, *args], check=True, capture_output=True, text=True).stdout


def reached(family, start, steps):
    """The person the command code reaches from `start` after `steps`."""
    lines = cli("subject", family, str(start), *steps).splitlines()
    return json.loads(lines[-1])["Refno"]


def choose_start(family, steps, tested):
    """The first person from whom the step at `tested` changes where `steps` end."""
    without = steps[:tested] + steps[tested + 1:]
    for start in range(1, 200):
        if reached(family, start, steps) != reached(family, start, without):
            return start
    raise SystemExit(f"no person in the sample family where {steps[tested]} matters")


def xdotool(env, *args, check=True):
    return subprocess.run(["xdotool", *args], env=env, check=check, capture_output=True,
                          text=True).stdout


def focus_window(env, name):
    """Waits (at most 30 seconds) until a window called `name` shows, and gives it the focus."""
    try:
        found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name",
                                name], env=env, check=True, capture_output=True,
                               text=True, timeout=30).stdout.split()
    except subprocess.TimeoutExpired:
        raise SystemExit(f"no window \"{name}\" showed")
    xdotool(env, "windowfocus", "--sync", found[-1])


# How long the screen may take to show what a key or a click did.
SCREEN_DEADLINE = 10.0
# The menu bar's corner where a maximised child window's buttons are: the close button is the
# rightmost, this far from the frame's right edge and top.
CORNER_WIDTH, CORNER_TOP, CORNER_BOTTOM = 60, 2, 16
CLOSE_BUTTON = (12, 9)


def geometry_of(env, window):
    values = dict(line.strip().split("=") for line in
                  xdotool(env, "getwindowgeometry", "--shell", window).splitlines())
    return {key: int(value) for key, value in values.items() if value.lstrip("-").isdigit()}


class Screen:
    """One capture of the whole screen; pixel() gives the 8-bit colour at a point."""

    def __init__(self, env):
        shot = subprocess.run("xwd -root -silent | xwdtopnm 2>/dev/null", shell=True, env=env,
                              check=True, capture_output=True).stdout
        # A binary PPM: "P6", width, height, maxval, then RGB triples.
        fields, pos = [], 0
        while len(fields) < 4:
            while shot[pos:pos + 1].isspace():
                pos += 1
            end = pos
            while not shot[end:end + 1].isspace():
                end += 1
            fields.append(shot[pos:end])
            pos = end
        self.shot, self.start, self.width = shot, pos + 1, int(fields[1])
        # Samples of one byte, or of two (big-endian) when the largest value is above 255.
        self.size = 1 if int(fields[3]) < 256 else 2

    def pixel(self, x, y):
        at = self.start + 3 * self.size * (y * self.width + x)
        return tuple(self.shot[at + i * self.size] for i in range(3))


def caption_has_focus(env, window):
    """The caption field turns red while it has the focus: look at the screen."""
    g = geometry_of(env, window)
    red, green, blue = Screen(env).pixel(g["X"] + 60, g["Y"] + g["HEIGHT"] - 35)
    return red > 150 and green < 100 and blue < 100


def maximised_child_shown(env, window):
    """A maximised child window puts its minimise, restore and close buttons, drawn in dark
    lines, into the light menu bar's corner; without one the corner is empty."""
    g = geometry_of(env, window)
    screen = Screen(env)
    right = g["X"] + g["WIDTH"]
    dark = sum(1 for x in range(right - CORNER_WIDTH, right)
               for y in range(g["Y"] + CORNER_TOP, g["Y"] + CORNER_BOTTOM)
               if max(screen.pixel(x, y)) < 130)
    return dark >= 10


def frame_picture(env, window):
    """Samples of the frame's pixels, every 16 pixels across and down: enough to tell one
    picture of the frame from the next."""
    g = geometry_of(env, window)
    screen = Screen(env)
    return [screen.pixel(x, y) for y in range(g["Y"], g["Y"] + g["HEIGHT"], 16)
            for x in range(g["X"], g["X"] + g["WIDTH"], 16)]


def wait_until(check, what):
    """Polls `check` until it holds; fails when it does not within SCREEN_DEADLINE seconds."""
    deadline = time.monotonic() + SCREEN_DEADLINE
    while not check():
        if time.monotonic() > deadline:
            raise SystemExit(f"not seen on the screen within {SCREEN_DEADLINE} s: {what}")
        time.sleep(0.05)


QUESTION = "Gegevens Bewaren"


def question_boxes(env):
    return xdotool(env, "search", "--onlyvisible", "--name", QUESTION, check=False).split()


def escape_in_close_question(env, viewer):
    """Ctrl+X with an edited caption: the question comes; Escape keeps the viewer and its edit."""
    xdotool(env, "key", "ctrl+x")
    box = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", QUESTION],
                         env=env, capture_output=True, text=True, timeout=30).stdout.split()[0]
    xdotool(env, "windowfocus", "--sync", box)
    xdotool(env, "key", "Escape")
    deadline = time.monotonic() + 30
    while question_boxes(env) and time.monotonic() < deadline:
        time.sleep(0.05)
    if viewer.poll() is not None:
        raise SystemExit("the viewer ended on Escape in the caption question")
    if question_boxes(env):
        raise SystemExit("Escape did not close the caption question")


def run_viewer(work, display, start, front, keys):
    """Starts the viewer on person `start`, presses `keys`, ends it with Ctrl+X."""
    with open(os.path.join(work, "Stamkijker.ini"), "w") as f:
        f.write(f"[HoofdForm]\nPersoon_Refno={start}\nForm={front}\n")
    env = dict(os.environ, DISPLAY=display)
    env.pop("QT_QPA_PLATFORM", None)
    # Qt and its font libraries keep some memory until exit; leaks are not this test's subject.
    env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
    log = open(os.path.join(work, "viewer.log"), "w")
    viewer = subprocess.Popen([os.path.join(work, "stamkijker")], env=env, stdout=log,
                              stderr=subprocess.STDOUT)
    try:
        window = xdotool(env, "search", "--sync", "--onlyvisible", "--name", CAPTION).split()[0]
        xdotool(env, "windowfocus", "--sync", window)
        for key in keys:
            if key == "click-caption":
                height = geometry_of(env, window)["HEIGHT"]
                xdotool(env, "mousemove", "--window", window, "60", str(height - 35), "click",
                        "1")
                wait_until(lambda: caption_has_focus(env, window),
                           "the click gave the caption field the focus")
            elif key.startswith("window:"):
                focus_window(env, key[len("window:"):])
            elif key == "click-close":
                wait_until(lambda: maximised_child_shown(env, window),
                           "a maximised child window's close button")
                width = geometry_of(env, window)["WIDTH"]
                before = frame_picture(env, window)
                xdotool(env, "mousemove", "--window", window, str(width - CLOSE_BUTTON[0]),
                        str(CLOSE_BUTTON[1]), "click", "1")
                # What the screen shows next is the frame after the close.
                wait_until(lambda: frame_picture(env, window) != before,
                           "the frame changed after the click on the close button")
            elif key == "maximised":
                wait_until(lambda: maximised_child_shown(env, window),
                           "the child window in front fills the frame")
            elif key == "close-question":
                escape_in_close_question(env, viewer)
                xdotool(env, "windowfocus", "--sync", window)
            elif key.startswith("type:"):
                xdotool(env, "type", "--delay", "40", key[len("type:"):])
            elif key == "focus-main":
                # The frame takes the keyboard back, as a window manager gives it back.
                time.sleep(0.3)
                xdotool(env, "windowfocus", "--sync", window)
            elif key == "type-start":
                xdotool(env, "type", "--delay", "40", str(start))
            else:
                xdotool(env, "key", "--delay", "40", key)
        # The viewer ends on the press: its window may be gone before the releases arrive.
        xdotool(env, "key", "ctrl+x", check=False)
        deadline = time.monotonic() + 60
        while viewer.poll() is None and time.monotonic() < deadline:
            # An edited caption asks first: No, the edit is not stored.
            for box in question_boxes(env):
                xdotool(env, "windowfocus", "--sync", box, check=False)
                xdotool(env, "key", "n", check=False)
            time.sleep(0.05)
        status = viewer.wait(timeout=1)
    except subprocess.TimeoutExpired:
        viewer.kill()
        status = "no end on Ctrl+X"
    finally:
        # A check that failed on the way leaves no viewer behind.
        if viewer.poll() is None:
            viewer.kill()
            viewer.wait()
    log.close()
    if status != 0:
        sys.stderr.write(open(os.path.join(work, "viewer.log")).read())
        raise SystemExit(f"keys {keys}: the viewer ended with {status}")
    settings = open(os.path.join(work, "Stamkijker.ini")).read().splitlines()
    values = dict(line.split("=", 1) for line in settings if "=" in line)
    return int(values["Persoon_Refno"]), values.get("Form")


def main():
    work = tempfile.mkdtemp()
    display = None
    try:
        shutil.copy(VIEWER, os.path.join(work, "stamkijker"))
        subprocess.run([KORVELGEN, "sample", work], check=True, capture_output=True)
        family = work
        display = Display(work)
        failures = []
        for keys, steps, tested in NAVIGATION:
            start = choose_start(family, steps, tested)
            expected = reached(family, start, steps)
            saved, _ = run_viewer(work, display.name, start, "GezinForm", keys)
            if saved != expected:
                failures.append(f"{keys} from {start}: saved {saved}, expected {expected}")
        for what, front, keys, choosing, steps, saved_front in WINDOWS:
            start = choose_start(family, choosing, 0)
            expected = reached(family, start, steps)
            try:
                saved, form = run_viewer(work, display.name, start, front, keys)
            except SystemExit as failure:
                raise SystemExit(f"{what}: {failure}")
            if saved != expected:
                failures.append(f"{what}: saved {saved}, expected {expected}")
            if saved_front and form != saved_front:
                failures.append(f"{what}: saved window {form}, expected {saved_front}")
        # "Zoek persoon" (Ctrl+F) finds a person by a later given name; Enter makes it the subject.
        text, refno = later_given_name(family)
        start = 1 if refno != 1 else 2
        saved, _ = run_viewer(work, display.name, start, "GezinForm",
                              ["ctrl+f", "window:Zoek persoon", f"type:{text}", "Return",
                               f"window:{CAPTION}"])
        if saved != refno:
            failures.append(f"Zoek persoon \"{text}\": saved {saved}, expected {refno}")
        # "Exporteer GEDCOM..." from the Bestand menu: the file proposed in the family folder,
        # then "Levende personen" with "weglaten" chosen: the file the CLI writes with that choice.
        ged = os.path.join(family, "Korvel.ged")
        run_viewer(work, display.name, 1, "GezinForm",
                   ["alt+b", "e", "window:Exporteer GEDCOM", "Return", "window:Levende personen",
                    "Down", "Down", "Return", f"window:{CAPTION}"])
        by_cli = os.path.join(family, "Korvel_cli.ged")
        cli("gedcom", family, "--out", by_cli, "--levenden", "weglaten")
        if not os.path.exists(ged):
            failures.append("Exporteer GEDCOM wrote no Korvel.ged")
        elif open(ged, "rb").read() != open(by_cli, "rb").read():
            failures.append("Exporteer GEDCOM with weglaten differs from the CLI's --levenden "
                            "weglaten")
        # "Bestand > Exporteer voor familie (GEDZIP)...": the living choice as proposed, the file
        # as proposed beside the family; the zip holds the GEDCOM 7.0 file and its pictures.
        # xdotool reads a name as a pattern: the dots stand for the brackets of the title.
        gdz = os.path.join(work, "Korvel.gdz")
        run_viewer(work, display.name, 1, "GezinForm",
                   ["alt+b", "f", "window:Levende personen", "Return",
                    "window:Exporteer voor familie .GEDZIP.", "Return", f"window:{CAPTION}"])
        if not os.path.exists(gdz):
            failures.append("Exporteer voor familie (GEDZIP): no Korvel.gdz written")
        else:
            with zipfile.ZipFile(gdz) as z:
                names = z.namelist()
                if z.testzip() is not None or "gedcom.ged" not in names or len(names) < 2 or \
                        not z.read("gedcom.ged").startswith(b"0 HEAD\n1 GEDC\n2 VERS 7.0\n"):
                    failures.append(f"Exporteer voor familie (GEDZIP): entries {names[:5]}")
        # "Bestand > Publiceer als website...": the living choice as proposed, an empty folder
        # typed into the folder dialog, the summary box answered; the index the CLI writes from
        # the same start person (the subject) with the same choice.
        site = os.path.join(work, "website")
        os.makedirs(site)
        run_viewer(work, display.name, 1, "GezinForm",
                   ["alt+b", "w", "window:Levende personen", "Return",
                    "window:Publiceer als website", "type:website", "Return", "window:^Stamkijker$",
                    "Return", f"window:{CAPTION}"])
        site_cli = os.path.join(work, "website_cli")
        cli("site", family, "--out", site_cli, "--startpersoon", "1", "--levenden", "naam")
        index = os.path.join(site, "index.html")
        if not os.path.exists(os.path.join(site, ".stamkijker-website")) or \
                not os.path.exists(index):
            failures.append("Publiceer als website: no site written")
        elif open(index, "rb").read() != open(os.path.join(site_cli, "index.html"), "rb").read():
            failures.append("Publiceer als website: index.html differs from the CLI's")
        if failures:
            raise SystemExit("\n".join(failures))
        print(f"e2e: {len(NAVIGATION)} command keys, {len(WINDOWS)} window cases, the search "
              "by a later given name, the GEDCOM, the GEDZIP and the web site exports passed")
    finally:
        if display:
            display.close()
        shutil.rmtree(work, ignore_errors=True)


main()
