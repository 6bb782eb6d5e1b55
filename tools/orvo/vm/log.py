"""A text file that a machine writes, read as it grows."""

import re


class Log:
    """Waiting moves a cursor, so a series of waits also checks the order of the lines."""

    def __init__(self, path, wait_until):
        self.path = path
        self._wait_until = wait_until
        self._lines = []
        self._bytes_read = 0
        self.cursor = 0
        path.write_bytes(b"")

    @property
    def lines(self):
        """All complete lines so far, of every boot."""
        with open(self.path, "rb") as file:
            file.seek(self._bytes_read)
            *complete, _ = file.read().split(b"\n")
        self._bytes_read += sum(len(line) + 1 for line in complete)
        self._lines += [line.decode(errors="replace").rstrip("\r") for line in complete]
        return self._lines

    @property
    def text(self):
        return "\n".join(self.lines)

    def find_all(self, pattern, start=0):
        """The matches of a regular expression, one for each line from `start` on that has one."""
        return [match for line in self.lines[start:] if (match := re.search(pattern, line))]

    def wait(self, pattern, timeout=None):
        """Waits for the next line that a regular expression matches, and returns the match."""
        return self._wait_until(lambda: self._advance_to(pattern), f"the line {pattern!r}", timeout)

    def skip(self):
        """Lets later waits see only what is written from now on."""
        self.cursor = len(self.lines)

    def skip_to_last(self, pattern):
        """Lets later waits see what follows the last line so far that matches."""
        self.cursor = 0
        while self._advance_to(pattern):
            pass

    def _advance_to(self, pattern):
        for number, line in enumerate(self.lines[self.cursor :], self.cursor):
            if match := re.search(pattern, line):
                self.cursor = number + 1
                return match
        return None
