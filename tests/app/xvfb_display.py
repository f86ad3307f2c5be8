"""The X server of the end-to-end runs of the real viewer."""
import os
import subprocess


class Display:
    """An Xvfb server on a free display number, which it writes to a pipe once it is ready."""

    def __init__(self, work):
        read_end, write_end = os.pipe()
        self.log = open(os.path.join(work, "xvfb.log"), "w")
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten",
             "tcp"], stdout=self.log, stderr=self.log, pass_fds=(write_end,))
        os.close(write_end)
        with os.fdopen(read_end) as f:
            self.name = ":" + f.readline().strip()

    def close(self):
        self.proc.kill()
        self.proc.wait()
