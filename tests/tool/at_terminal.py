"""Runs a command at a pseudo-terminal and types into it as a person would: each step waits until
the command has shown a text, then types keys (the Ctrl-C cases of exit_statuses.py).

With takes_over, the command reads the terminal with line editing of its own, so a person who sees
what they wait for types into it only once it has switched the terminal's own line editing off
(keys typed before that are taken by the terminal: Enter there is a line feed, not a return).

A wait compares without spaces and terminal control sequences (a Windows console under Wine draws
a space as a cursor movement). Each wait gives up after a minute, so that a command that stops
listening fails the run instead of hanging it.
"""
import os
import pty
import re
import select
import signal
import termios
import time

PATIENCE = 60.0  # seconds for each wait, and for the command to end after the last keys
CONTROL = rb"\x1b\[[0-9;?]*[ -/]*[@-~]"


def plain(data):
    """What the terminal shows, without control sequences, spaces and carriage returns."""
    return re.sub(rb"[ \r]", b"", re.sub(CONTROL + rb"|\x1b[@-_]", b"", data))


class Terminal:
    """A command started at a pseudo-terminal, and what it has shown."""

    def __init__(self, command):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            try:
                os.execvp(command[0], command)
            finally:
                os._exit(127)
        self.shown = b""

    def read_some(self, until):
        """Adds what the command shows before `until` (a time.monotonic()); False if nothing."""
        remaining = until - time.monotonic()
        if remaining <= 0 or not select.select([self.fd], [], [], remaining)[0]:
            return False
        try:
            data = os.read(self.fd, 4096)
        except OSError:  # the command has closed the terminal
            return False
        self.shown += data
        return bool(data)

    def wait_for(self, text, seen, takes_over):
        """Waits until `text` shows after the first `seen` bytes of plain(shown); the problem."""
        deadline = time.monotonic() + PATIENCE
        while plain(self.shown).find(text, seen) < 0:
            if not self.read_some(deadline):
                return "never showed %r" % text
        while takes_over and termios.tcgetattr(self.fd)[3] & termios.ICANON:
            if time.monotonic() > deadline:
                return "never took the terminal over"
            self.read_some(min(deadline, time.monotonic() + 0.05))
        return ""

    def end(self):
        """The command's wait status once it ends, None if it is killed for not ending."""
        deadline = time.monotonic() + PATIENCE
        status = None
        while status is None:
            done, code = os.waitpid(self.pid, os.WNOHANG)
            if done:
                status = code
            elif time.monotonic() > deadline:
                os.kill(self.pid, signal.SIGKILL)
                os.waitpid(self.pid, 0)
                break
            else:
                self.read_some(min(deadline, time.monotonic() + 0.1))
        while self.read_some(time.monotonic() + 0.2):
            pass
        os.close(self.fd)
        return status


def type_into(command, steps, wanted, takes_over):
    """Types each of `steps`, (WAIT_FOR, KEYS) as bytes, into `command` at a terminal; "" if the
    command then ends with the exit status `wanted`, else what went wrong and what it showed."""
    terminal = Terminal(command)
    problem = ""
    seen = 0  # what the waits have consumed of plain(shown)
    for text, keys in steps:
        problem = terminal.wait_for(plain(text), seen, takes_over)
        if problem:
            break
        seen = plain(terminal.shown).find(plain(text), seen) + len(plain(text))
        os.write(terminal.fd, keys)
    status = terminal.end()
    if status is None:
        ended = "still running %d s after the last keys" % PATIENCE
    elif os.WIFSIGNALED(status):
        ended = "ended by signal %d" % os.WTERMSIG(status)
    else:
        ended = "exit status %d" % os.WEXITSTATUS(status)
    if not problem and ended == "exit status %d" % wanted:
        return ""
    shown = re.sub(CONTROL.decode(), "", terminal.shown.decode("latin-1")).replace("\r", "")
    return "%s\n--- %s%s" % (shown, ended, ", " + problem if problem else "")
