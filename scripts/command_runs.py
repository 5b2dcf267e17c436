#!/usr/bin/env python3
"""Runs the built chronomark command for the tests that check what it does (tests/tool: its exit
statuses, the guide's examples, the Windows command against the native one, the guide's picture).

    command_runs.py CHECKS.py --command PATH [--emulator WRAPPER] [--work DIR] [OPTION...]

CHECKS.py (its folder on the module path) defines WHAT (what its runs check), OPTIONS (its own
options, as (flag, keywords of argparse's add_argument)) and check(runs, options), which runs the
command through `runs` and notes what went wrong with runs.fail(). Every failure is printed, and
the exit status is 1 if there is one. --emulator names what runs the command (the Wine wrapper,
for chronomark.exe); where the wrapper says it cannot run here, its one line is the output (CTest
reports the test as skipped) and nothing runs. --work is where runs leave files.

Standard output is compared as the bytes the command wrote (under Wine too it writes "\\n" alone);
standard error with each "\\r\\n" read as "\\n", the line ending of a Windows program's text mode.
"""

import argparse
import importlib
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
        """(exit status, standard output, standard error) of `program` (the command unless given)
        run with `args`; stdin is a text, stdin_file and stdout_file are paths."""
        self.count += 1
        environment = {k: v for k, v in os.environ.items() if k not in unset}
        environment.update(env or {})
        inputs = os.open(stdin_file, os.O_RDONLY) if stdin_file else None  # also a folder
        output = open(stdout_file, "wb") if stdout_file else subprocess.PIPE
        try:
            done = subprocess.run(
                (program or self.emulator + [self.command]) + args, env=environment,
                input=None if inputs is not None else (stdin or "").encode("utf-8"),
                stdin=inputs, stdout=output, stderr=subprocess.PIPE)
        finally:
            if inputs is not None:
                os.close(inputs)
            if stdout_file:
                output.close()
        return done.returncode, text(done.stdout or b""), text(done.stderr).replace("\r\n", "\n")

    def expect(self, name, args, status, out=None, out_not=None, out_match=None, err=None, **run):
        """One run that must end with `status` and print `out` exactly, anything but `out_not`, or
        something `out_match` finds; `err` must find its standard error, which without it must be
        empty. The patterns are searched with "." matching newlines too."""
        got, printed, errors = self.run(args, **run)
        problems = [f"exit status {got}, expected {status}"] if got != status else []
        if out is not None and printed != out:
            problems.append(f"standard output:\n{printed}expected:\n{out}")
        if out_not is not None and printed == out_not:
            problems.append(f"standard output may not be:\n{printed}")
        if out_match is not None and not re.search(out_match, printed, re.S):
            problems.append(f"standard output:\n{printed}expected to match: {out_match}")
        if err is not None and not re.search(err, errors, re.S) or err is None and errors:
            problems.append(f"standard error:\n{errors}expected to match: {err or 'nothing'}")
        if problems:
            self.fail(name, "\n".join("  " + p for p in problems))


def main(argv):
    # The file of checks is imported by its name, from its folder, beside the modules it uses.
    sys.path.insert(0, os.path.dirname(os.path.abspath(argv[1])))
    checks = importlib.import_module(os.path.splitext(os.path.basename(argv[1]))[0])
    parser = argparse.ArgumentParser(prog=os.path.basename(argv[1]))
    parser.add_argument("--command", required=True)
    parser.add_argument("--emulator", default="")
    parser.add_argument("--work", default=".")
    for flag, keywords in checks.OPTIONS:
        parser.add_argument(flag, **keywords)
    options = parser.parse_args(argv[2:])
    if options.emulator:
        # 77: the wrapper's line says why it cannot run here, and CTest reports a skip.
        status = subprocess.run([options.emulator, "--check"]).returncode
        if status != 0:
            return 0 if status == 77 else f"{options.emulator} --check: exit status {status}"
    os.makedirs(options.work, exist_ok=True)
    runs = Runs(options)
    checks.check(runs, options)
    if runs.failures:
        print(f"{checks.WHAT}: what went wrong:\n" + "\n".join(runs.failures))
        return 1
    print(f"{checks.WHAT}: all {runs.count} runs of the command as expected")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
