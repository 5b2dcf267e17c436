#!/usr/bin/env python3
"""Runs the built chronomark command and checks what it does: the one runner of the tests that run
the command (tests/tool: its exit statuses, the guide's examples, the Windows command against the
native one, the guide's picture).

A test script hands main() its options and a function check(runs, options), which runs the command
through `runs` and notes what went wrong with runs.fail(); main prints every failure and exits 1 if
there is one. Every script takes

    --command PATH      the chronomark command
    --emulator WRAPPER  what runs it (the Wine wrapper, for chronomark.exe); where the wrapper says
                        that it cannot run here, its one line is the test's output (CTest reports
                        the test as skipped) and nothing runs
    --work DIR          where the runs leave files

Standard output is compared as the bytes the command wrote (under Wine too it writes "\n" alone);
standard error with each "\r\n" read as "\n", the line ending of a Windows program's text mode.
"""

import argparse
import os
import re
import subprocess
import sys


def text(data):
    return data.decode("utf-8", "surrogateescape")


class Runs:
    def __init__(self, options):
        self.command = options.command
        self.emulator = [options.emulator] if options.emulator else []
        self.work = options.work
        self.count = 0
        self.failures = []

    def fail(self, name, problem):
        self.failures.append(f"{name}:\n{problem}")

    def run(self, args, stdin=None, stdin_file=None, stdout_file=None, env=None, unset=(),
            program=None):
        """(exit status, standard output, standard error) of one run of `program` (the command
        by default) with `args`; stdin is a text, stdin_file and stdout_file are paths."""
        self.count += 1
        environment = {k: v for k, v in os.environ.items() if k not in unset}
        environment.update(env or {})
        inputs = os.open(stdin_file, os.O_RDONLY) if stdin_file else None
        output = open(stdout_file, "wb") if stdout_file else None
        try:
            done = subprocess.run(
                (program or self.emulator + [self.command]) + args, env=environment,
                input=None if inputs is not None else (stdin or "").encode("utf-8"),
                stdin=inputs, stdout=output or subprocess.PIPE, stderr=subprocess.PIPE)
        finally:
            if inputs is not None:
                os.close(inputs)
            if output:
                output.close()
        return done.returncode, text(done.stdout or b""), text(done.stderr).replace("\r\n", "\n")

    def expect(self, name, args, status, out=None, out_not=None, out_match=None, err=None,
               **run):
        """One run that must end with `status` and print `out` exactly, anything but `out_not`,
        or something `out_match` finds; `err` must find its standard error, which without it must
        be empty. Patterns are searched with "." matching newlines too."""
        got, printed, errors = self.run(args, **run)
        problems = []
        if got != status:
            problems.append(f"exit status {got}, expected {status}")
        if out is not None and printed != out:
            problems.append(f"standard output:\n{printed}expected:\n{out}")
        if out_not is not None and printed == out_not:
            problems.append(f"standard output may not be:\n{printed}")
        if out_match is not None and not re.search(out_match, printed, re.S):
            problems.append(f"standard output:\n{printed}expected to match: {out_match}")
        if err is not None and not re.search(err, errors, re.S):
            problems.append(f"standard error:\n{errors}expected to match: {err}")
        if err is None and errors:
            problems.append(f"unexpected standard error:\n{errors}")
        if problems:
            self.fail(name, "\n".join("  " + p for p in problems))


def wine_runs(emulator):
    """Whether the wrapper can run programs here; where not, it has said why on the output."""
    if not emulator:
        return True
    sys.stdout.flush()
    return subprocess.run([emulator, "--check"]).returncode == 0


def main(check, what, options=()):
    """Parses the options (the common ones and `options`, each (flag, argparse keywords)), runs
    check(runs, parsed) and reports; `what` names what the runs check, for the verdict."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--command", required=True)
    parser.add_argument("--emulator", default="")
    parser.add_argument("--work", default=".")
    for flag, keywords in options:
        parser.add_argument(flag, **keywords)
    parsed = parser.parse_args()
    if not wine_runs(parsed.emulator):
        return 0
    os.makedirs(parsed.work, exist_ok=True)
    runs = Runs(parsed)
    check(runs, parsed)
    if runs.failures:
        print(f"{what}: what went wrong:\n" + "\n".join(runs.failures))
        return 1
    print(f"{what}: all {runs.count} runs of the command as expected")
    return 0
