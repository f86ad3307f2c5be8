#!/usr/bin/env python3
"""End-to-end runs of the real viewer's start under Xvfb, answered through xdotool.

- a family whose memos are damaged (a child's memo block far away, a memo file whose block size
  reads FF FF): the sheet is drawn, then the "Program halted." box; after OK the program ends
  with the engine's status and leaves no log-in behind;
- a folder without the family's tables: one box that names the missing table (also on stderr),
  no picture warning, the missing table's status; a folder that is not there: status 66;
- started from the desktop menu, without a folder: the folder dialog, whose choice opens the
  family and is remembered, so the next start opens it without asking.

Usage: e2e_startup.py STAMKIJKER KORVELGEN
"""
import os
import shutil
import subprocess
import sys
import tempfile

from xvfb_display import Display

VIEWER, KORVELGEN = sys.argv[1:3]
CAPTION = "Genealogie van de Familie Korvel"


class Viewer:
    """The viewer started with `args` in its own folder `bindir`, its output kept."""

    def __init__(self, work, display, bindir, args, config):
        self.env = dict(os.environ, DISPLAY=display, XDG_CONFIG_HOME=config)
        self.env.pop("QT_QPA_PLATFORM", None)
        # Qt and its font libraries keep some memory until exit; leaks are not this test's subject.
        self.env["ASAN_OPTIONS"] = self.env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
        self.log_path = os.path.join(work, "viewer.log")
        self.log = open(self.log_path, "w")
        self.proc = subprocess.Popen([os.path.join(bindir, "stamkijker"), *args], env=self.env,
                                     stdout=subprocess.DEVNULL, stderr=self.log)

    def xdotool(self, *args, check=True):
        return subprocess.run(["xdotool", *args], env=self.env, check=check, capture_output=True,
                              text=True, timeout=60).stdout

    def window(self, name):
        """The first visible window whose name matches `name`, once it shows."""
        try:
            return self.xdotool("search", "--sync", "--onlyvisible", "--name", name).split()[0]
        except subprocess.TimeoutExpired:
            shown = [self.xdotool("getwindowname", w, check=False).strip()
                     for w in self.xdotool("search", "--onlyvisible", "--name", ".",
                                           check=False).split()]
            self.proc.kill()
            raise SystemExit(f"no window {name!r} came up (shown: {shown}):\n{self.output()}")

    def press(self, window, *keys):
        self.xdotool("windowfocus", "--sync", window)
        self.xdotool("key", "--delay", "40", *keys, check=False)

    def type(self, window, text):
        self.xdotool("windowfocus", "--sync", window)
        self.xdotool("type", "--delay", "20", text)

    def end(self):
        try:
            status = self.proc.wait(timeout=60)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            status = "no end"
        self.log.close()
        return status

    def output(self):
        return open(self.log_path, errors="replace").read()


def semaphores(folder):
    return sorted(n for n in os.listdir(folder) if n.endswith(".@S@"))


def main():
    work = tempfile.mkdtemp()
    display = None
    failures = []
    try:
        bindir = os.path.join(work, "bin")
        os.makedirs(bindir)
        shutil.copy(VIEWER, os.path.join(bindir, "stamkijker"))
        display = Display(work)

        def start(*args, config=os.path.join(work, "config")):
            return Viewer(work, display.name, bindir, args, config)

        # Damaged memos halt the engine while the sheet is drawn: the box comes after the drawing.
        for damage in (["--damaged-memo", "3"], ["--broken-memo-block-size"]):
            family = os.path.join(work, "damaged")
            shutil.rmtree(family, ignore_errors=True)
            os.makedirs(family)
            subprocess.run([KORVELGEN, "sample", family, *damage], check=True,
                           capture_output=True)
            viewer = start(family)
            viewer.press(viewer.window("^Program halted.$"), "Return")
            status = viewer.end()
            if status != 255 or "Program halted: error 1003" not in viewer.output():
                failures.append(f"{damage}: ended with {status}:\n{viewer.output()}")
            if semaphores(family):
                failures.append(f"{damage}: log-ins left behind: {semaphores(family)}")

        # A folder without the family's tables: which table is missing, before anything else.
        empty = os.path.join(work, "leeg")
        os.makedirs(os.path.join(empty, "Fotos"))
        viewer = start(empty)
        viewer.press(viewer.window("^Stamkijker$"), "Return")
        status = viewer.end()
        expected = f"Geen familiebestanden in {empty}: KORVELP.dbf ontbreekt"
        if status != 1 or expected not in viewer.output() or "Foto" in viewer.output():
            failures.append(f"a folder without tables: ended with {status}:\n{viewer.output()}")

        viewer = start(os.path.join(work, "weg"))
        viewer.press(viewer.window("^Stamkijker$"), "Return")
        status = viewer.end()
        if status != 66 or "Map niet gevonden" not in viewer.output():
            failures.append(f"a folder that is not there: ended with {status}")

        # From the desktop menu: no folder, nothing remembered (a user of its own: the folders
        # named above were remembered), none beside the program.
        config = os.path.join(work, "menu-user")
        family = os.path.join(work, "Familie Korvel")
        os.makedirs(family)
        subprocess.run([KORVELGEN, "sample", family], check=True, capture_output=True)
        viewer = start(config=config)
        dialog = viewer.window("^Kies de map met de familiebestanden$")
        viewer.type(dialog, family)
        viewer.press(dialog, "Return")
        viewer.press(viewer.window(CAPTION), "ctrl+x")
        status = viewer.end()
        remembered = os.path.join(config, "stamkijker", "familiemap")
        stored = open(remembered).read().strip() if os.path.exists(remembered) else None
        if status != 0 or stored != family:
            failures.append(f"the dialog's choice: ended with {status}, remembered {stored!r}")
        # The next start from the menu opens the remembered family at once.
        viewer = start(config=config)
        viewer.press(viewer.window(CAPTION), "ctrl+x")
        status = viewer.end()
        if status != 0 or not os.path.exists(os.path.join(family, "Stamkijker.ini")):
            failures.append(f"the remembered folder: ended with {status}:\n{viewer.output()}")

        if failures:
            raise SystemExit("\n".join(failures))
        print("e2e: damaged memos, folders without a family and the start from the menu passed")
    finally:
        if display:
            display.close()
        shutil.rmtree(work, ignore_errors=True)


main()
