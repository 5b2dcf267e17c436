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

The command (tools/chronomark/) stands on all of them, in layers of its own, a folder each, bottom
first; a file may include its own folder, the folders below it and any file of the module's layers:

    wording, platform   words for times and results; the platform's streams and calls
    zone                the zone's report and warnings
    input               the expressions' catalogue, input lines, the command line, prompt words
    host                the module loaded and called as a host does
    explain             why each result is what it is
    command             the session and the command (the folder's own files)

The core's face is core/time_core.h with the records; the core's other headers are its own. A
file of the layers above may include the face only, and what it sees through its includes, followed
to the end, must be its own layers too: the face shows the headers its inline conversions need
(the calendar, the zone in use and the zone's rule) and nothing else of the core, the settings
reader least of all. And no include goes round in a circle: a header and its implementation file
count as one, so an implementation file may not include a header that includes its own header.

Prints each break of the rule and exits 1 if there is one.
"""

import argparse
import graphlib
import os
import re
import sys

RECORDS = {"core/time_value.h", "core/calendar_records.h"}
FACE = RECORDS | {"core/time_core.h"}
# What a file that includes the face sees through it: the headers its inline conversions need.
SEEN_THROUGH_FACE = FACE | {"core/civil_calendar.h", "core/zone_state.h", "core/zone_rule.h"}
HOST_INTERFACE = {"module/host_interface.h", "module/expression_list.h"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


TOOL = "tools/chronomark/"
# Each of the command's folders with its place, bottom first; two folders of one place are apart.
TOOL_RANKS = {"wording": 0, "platform": 0, "zone": 1, "input": 2, "host": 3, "explain": 4,
              "command": 5}
MODULE_LAYERS = ("records", "core", "host interface", "expressions", "stand-in", "module")


def tool_layer(path):
    rest = path[len(TOOL):]
    folder = rest.split("/", 1)[0] if "/" in rest else "command"
    return "tool " + folder if folder in TOOL_RANKS else None


def layer_of(path):
    if path.startswith(TOOL):
        return tool_layer(path)
    if path in RECORDS:
        return "records"
    if path in HOST_INTERFACE:
        return "host interface"
    folder = path.split("/", 1)[0]
    return {"core": "core", "expressions": "expressions", "host_standin": "stand-in",
            "module": "module"}.get(folder)


def may_include(layer, target, face=FACE):
    """Whether a file of `layer` may include the project file `target`: with face=SEEN_THROUGH_FACE,
    whether it may see the file through its includes."""
    if layer.startswith("tool "):
        target_layer = layer_of(target)
        if target_layer in MODULE_LAYERS:
            return True
        own, other = TOOL_RANKS[layer[5:]], TOOL_RANKS[target_layer[5:]]
        return target_layer == layer or other < own
    allowed = {
        "records": lambda t: t in RECORDS,
        "core": lambda t: layer_of(t) in ("records", "core"),
        "host interface": lambda t: t in RECORDS or t in HOST_INTERFACE,
        "expressions": lambda t: t in face or t in HOST_INTERFACE or layer_of(t) == "expressions",
        "stand-in": lambda t: t in RECORDS or t in HOST_INTERFACE or layer_of(t) == "stand-in",
        "module": lambda t: t in face or layer_of(t) in ("host interface", "expressions", "module"),
    }
    return allowed[layer](target)


def may_see(layer, target):
    return may_include(layer, target, SEEN_THROUGH_FACE)


def seen_through(path, includes):
    """Each project file `path` sees through its includes, followed to the end, with the chain of
    includes that first reaches it (breadth first: the shortest)."""
    chains = {}
    queue = [(target, [target]) for target in includes.get(path, ())]
    while queue:
        target, chain = queue.pop(0)
        if target in chains or target == path:
            continue
        chains[target] = chain
        queue.extend((nxt, chain + [nxt]) for nxt in includes.get(target, ()))
    return chains


def unit_of(path):
    return os.path.splitext(path)[0]


def find_cycle(edges):
    """A cycle of the unit graph as a list of units, or None."""
    try:
        graphlib.TopologicalSorter(edges).prepare()
    except graphlib.CycleError as e:
        return list(reversed(e.args[1]))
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
    tool = os.path.join(root, TOOL)
    for folder, _, names in sorted(os.walk(tool)):
        for name in sorted(names):
            path = os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")
            if name.endswith((".h", ".cpp")) and layer_of(path) is not None:
                files.append(path)

    includes = {}
    for path in files:
        with open(os.path.join(root, path), encoding="utf-8") as f:
            # Files outside the layers (tests, other tools) are never included from here.
            includes[path] = [t for t in INCLUDE.findall(f.read()) if layer_of(t) is not None]

    problems = []
    edges = {}
    for path in files:
        layer = layer_of(path)
        for target in includes[path]:
            if not may_include(layer, target):
                problems.append(f"{path} ({layer}) includes {target} ({layer_of(target)})")
            if unit_of(target) != unit_of(path):
                edges.setdefault(unit_of(path), set()).add(unit_of(target))
        for target, chain in sorted(seen_through(path, includes).items()):
            if len(chain) > 1 and may_include(layer, chain[0]) and not may_see(layer, target):
                problems.append(f"{path} ({layer}) sees {target} ({layer_of(target)}) through "
                                + " -> ".join(chain[:-1]))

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
