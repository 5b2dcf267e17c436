#!/usr/bin/env python3
"""Runs a command at a pseudo-terminal and types into it as a person would: each step waits until
the command has shown a text, then types keys. Prints what the terminal showed and how the
command ended; exits 0 when it ended with the expected status, 1 otherwise.

  at_terminal.py [--takes-over] STATUS [WAIT_FOR KEYS]... -- COMMAND [ARGUMENT...]

--takes-over: the command reads the terminal with line editing of its own, so a person who sees
what they wait for types into it only once it has switched the terminal's own line editing off
(keys typed before that are taken by the terminal: Enter there is a line feed, not a return).

WAIT_FOR and KEYS take the escapes \\r, \\n, \\\\ and \\xHH (\\x03 is Ctrl-C). A wait compares
without spaces and terminal control sequences (a Windows console under Wine draws a space as a
cursor movement). Each wait gives up after a minute, so that a command that stops listening fails
the run instead of hanging it.
"""
import os
import pty
import re
import select
import signal
import sys
import termios
import time

PATIENCE = 60.0  # seconds for each wait, and for the command to end after the last keys


def unescape(text):
    return text.encode("latin-1").decode("unicode_escape").encode("latin-1")


def plain(data):
    """What the terminal shows, without control sequences, spaces and carriage returns."""
    data = re.sub(rb"\x1b\[[0-9;?]*[ -/]*[@-~]|\x1b[@-_]", b"", data)
    return re.sub(rb"[ \r]", b"", data)


def main(argv):
    takes_over = len(argv) > 1 and argv[1] == "--takes-over"
    if takes_over:
        argv = argv[1:]
    if "--" not in argv or len(argv) < 4:
        sys.exit(__doc__)
    split = argv.index("--")
    wanted = int(argv[1])
    steps = argv[2:split]
    command = argv[split + 1:]
    if len(steps) % 2 != 0:
        sys.exit("each WAIT_FOR needs its KEYS")

    pid, terminal = pty.fork()
    if pid == 0:
        try:
            os.execvp(command[0], command)
        finally:
            os._exit(127)

    shown = b""
    seen = 0  # what the waits have consumed of `shown`

    def read_some(until):
        nonlocal shown
        remaining = until - time.monotonic()
        if remaining <= 0:
            return False
        ready, _, _ = select.select([terminal], [], [], remaining)
        if not ready:
            return False
        try:
            data = os.read(terminal, 4096)
        except OSError:  # the command has closed the terminal
            return False
        if not data:
            return False
        shown += data
        return True

    problem = ""
    for i in range(0, len(steps), 2):
        text, keys = plain(unescape(steps[i])), unescape(steps[i + 1])
        deadline = time.monotonic() + PATIENCE
        while plain(shown).find(text, seen) < 0:
            if not read_some(deadline):
                problem = "never showed %r" % text
                break
        while not problem and takes_over and \
                termios.tcgetattr(terminal)[3] & termios.ICANON:
            if time.monotonic() > deadline:
                problem = "never took the terminal over"
            read_some(min(deadline, time.monotonic() + 0.05))
        if problem:
            break
        seen = plain(shown).find(text, seen) + len(text)
        os.write(terminal, keys)

    deadline = time.monotonic() + PATIENCE
    status = None
    while status is None:
        done, code = os.waitpid(pid, os.WNOHANG)
        if done:
            status = code
            break
        if time.monotonic() > deadline:
            os.kill(pid, signal.SIGKILL)
            os.waitpid(pid, 0)
            problem = problem or "still running %d s after the last keys" % PATIENCE
            break
        read_some(min(deadline, time.monotonic() + 0.1))
    while read_some(time.monotonic() + 0.2):
        pass
    os.close(terminal)

    if status is None:
        ended = "killed"
    elif os.WIFSIGNALED(status):
        ended = "ended by signal %d" % os.WTERMSIG(status)
    else:
        ended = "exit status %d" % os.WEXITSTATUS(status)
    print(re.sub(r"\x1b\[[0-9;?]*[ -/]*[@-~]", "", shown.decode("latin-1")).replace("\r", ""))
    print("--- %s%s" % (ended, ", " + problem if problem else ""))
    ok = not problem and status is not None and os.WIFEXITED(status) and \
        os.WEXITSTATUS(status) == wanted
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
