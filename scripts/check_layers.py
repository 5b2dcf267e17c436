#!/usr/bin/env python3
"""Checks the include rule of ARCHITECTURE.md over the module's sources.

    check_layers.py [--root DIR]

The layers, bottom first, file by file, and what each may include (besides the standard library):

    records          core/time_value.h, core/calendar_records.h   records
    core             the rest of core/                             records, core
    host interface   module/host_interface.h,                      records, host interface
                     module/expression_list.h
    expressions      expressions/                                  records, the core's face,
                                                                   host interface, expressions
    stand-in         host_standin/                                 records, host interface, stand-in
    module           the rest of module/                           records, the core's face,
                                                                   host interface, expressions, module

The core's face is core/time_core.h with the records; the core's other headers are its own. And no
include goes round in a circle: a header and its implementation file count as one, so an
implementation file may not include a header that includes its own header.

Prints each break of the rule and exits 1 if there is one.
"""

import argparse
import os
import re
import sys

RECORDS = {"core/time_value.h", "core/calendar_records.h"}
FACE = RECORDS | {"core/time_core.h"}
HOST_INTERFACE = {"module/host_interface.h", "module/expression_list.h"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def layer_of(path):
    if path in RECORDS:
        return "records"
    if path in HOST_INTERFACE:
        return "host interface"
    folder = path.split("/", 1)[0]
    return {"core": "core", "expressions": "expressions", "host_standin": "stand-in",
            "module": "module"}.get(folder)


def may_include(layer, target):
    """Whether a file of `layer` may include the project file `target`."""
    allowed = {
        "records": lambda t: t in RECORDS,
        "core": lambda t: layer_of(t) in ("records", "core"),
        "host interface": lambda t: t in RECORDS or t in HOST_INTERFACE,
        "expressions": lambda t: t in FACE or t in HOST_INTERFACE or layer_of(t) == "expressions",
        "stand-in": lambda t: t in RECORDS or t in HOST_INTERFACE or layer_of(t) == "stand-in",
        "module": lambda t: t in FACE or layer_of(t) in ("host interface", "expressions", "module"),
    }
    return allowed[layer](target)


def unit_of(path):
    return os.path.splitext(path)[0]


def find_cycle(edges):
    """A cycle of the unit graph as a list of units, or None."""
    state = {}
    stack = []

    def visit(unit):
        state[unit] = "open"
        stack.append(unit)
        for nxt in sorted(edges.get(unit, ())):
            if state.get(nxt) == "open":
                return stack[stack.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt)
                if found:
                    return found
        stack.pop()
        state[unit] = "done"
        return None

    for unit in sorted(edges):
        if unit not in state:
            found = visit(unit)
            if found:
                return found
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", default=os.path.join(os.path.dirname(__file__), ".."))
    root = parser.parse_args().root
    files = []
    for folder in ("core", "module", "expressions", "host_standin"):
        for name in sorted(os.listdir(os.path.join(root, folder))):
            if name.endswith((".h", ".cpp")):
                files.append(f"{folder}/{name}")

    problems = []
    edges = {}
    for path in files:
        with open(os.path.join(root, path), encoding="utf-8") as f:
            targets = INCLUDE.findall(f.read())
        layer = layer_of(path)
        for target in targets:
            if layer_of(target) is None:
                continue  # not a file of the layers (tests, tools): never included from here
            if not may_include(layer, target):
                problems.append(f"{path} ({layer}) includes {target} ({layer_of(target)})")
            if unit_of(target) != unit_of(path):
                edges.setdefault(unit_of(path), set()).add(unit_of(target))

    cycle = find_cycle(edges)
    if cycle:
        problems.append("includes go round in a circle: " + " -> ".join(cycle))
    for problem in problems:
        print("check_layers:", problem)
    if problems:
        sys.exit(1)
    print(f"check_layers: {len(files)} files keep the include rule")


if __name__ == "__main__":
    main()
