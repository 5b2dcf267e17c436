"""Runs every example of the user guide (--guide README.md, --examples guide_examples.json) and
compares its output, so the guide cannot go stale (scripts/command_runs.py runs it). The examples
are the list scripts/guide_examples.py reads from the guide (what each runs, its standard input,
the lines it prints and its exit status; that script says how an example is written, and what an
expected line "..." stands for). Every expression the command lists (--help expressions) must
appear in some example, and the limit of nested calls the guide states ("nest calls up to N
deep") must be the command's.
"""

import json
import re

import guide_examples

WHAT = "the guide's examples"
OPTIONS = [("--guide", {"required": True}), ("--examples", {"required": True})]


def examples_hold(runs, examples):
    for e in examples:
        status, out, err = runs.run(e["args"], stdin=e["stdin"])
        if not guide_examples.matches(e["expected"], out) or status != e["status"]:
            runs.fail(f"guide line {e['line']}: $ {e['command']}",
                      f"--- expected (exit status {e['status']}):\n" +
                      "".join(line + "\n" for line in e["expected"]) +
                      f"--- printed (exit status {status}):\n{out}{err}")


def every_expression_shown(runs, examples):
    """The reference must show every expression at work."""
    status, listing, err = runs.run(["--help", "expressions"])
    listed = re.findall(r"(?m)^ +([0-9]+) +([A-Za-z]+)", listing)
    names = [name for _, name in listed]
    if status != 0 or [int(slot) for slot, _ in listed] != list(range(28)):
        runs.fail("--help expressions", f"exit status {status}, not the slots 0 to 27:\n"
                                        f"{listing}{err}")
    shown = " ".join(f" {e['command']} {e['stdin'] or ''}" for e in examples)
    missing = [n for n in names if not re.search(f"[^A-Za-z]{n}([^A-Za-z]|$)", shown)]
    if missing:
        runs.fail("the guide's examples", "no example uses " + ", ".join(missing))


def nesting_limit(runs, guide):
    """A line of N nested calls is evaluated, one of N + 1 is an input error."""
    flowing = re.sub("  +", " ", guide.replace("\n", " "))
    found = re.search("nest calls up to ([0-9]+) deep, the outermost counted", flowing)
    if not found:
        runs.fail("the guide", "it does not say how deep calls may nest")
        return
    limit = int(found[1])
    for calls, wanted, status_wanted in [
            (limit, "1970\n\\Z", 0),
            (limit + 1, f"error: calls nested more than {limit} deep at column ", 1)]:
        status, out, err = runs.run(["--tz", "UTC0", "YearOf(" * calls + "0" + ")" * calls])
        if not re.match(wanted, out) or status != status_wanted:
            runs.fail(f"{calls} nested calls, where the guide allows {limit}",
                      f"printed (exit status {status}):\n{out}{err}")


def check(runs, options):
    with open(options.examples, encoding="utf-8") as f:
        examples = json.load(f)
    with open(options.guide, encoding="utf-8") as f:
        guide = f.read()
    examples_hold(runs, examples)
    every_expression_shown(runs, examples)
    nesting_limit(runs, guide)

