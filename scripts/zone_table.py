#!/usr/bin/env python3
"""The zone names of a zoneinfo directory and the rule each one's file ends with (the TZ string
of its last line, which is what the module reads of a zone file), with the links and copies the
directory holds, for the guide's Try it box.

    zone_table.py [ZONEINFO_DIR]    prints the table

The table is text, one line a rule or a link target, in byte order:

    RULE<TAB>NAME NAME ...       files of their own that end with RULE (empty: with no rule)
    =TARGET<TAB>NAME NAME ...    links to the name TARGET, zone names of their own
    ~TARGET<TAB>NAME NAME ...    links that are no zone names: posixrules, which the library
                                 reads, and folders ("." is the directory itself)

A name is a path under the directory. Many names share a rule, so each rule is written once; a
link takes its target's rule. Two folders of the database are written as one name each when they
hold what they usually do: posix, a link to the directory itself, when each of its entries leads
to the same name at the top; and right/*, a file under right/ for every zone name but posixrules,
each with no rule (they count leap seconds). Otherwise their files are listed as the others are.
localtime, this machine's own zone, is not in the table. The same files give the same bytes.
"""

import os
import sys

ZONEINFO = "/usr/share/zoneinfo"
NOT_NAMES = {"localtime"}
ALIASES = {"posixrules"}  # a link the tree holds for the library's own use, not a zone name
COPIES = ("posix", "right")


def footer(data):
    """The TZ string at the end of TZif data of version 2 or later, "" when it has none; None for
    data that is not a TZif file of version 2 or later."""
    if len(data) < 5 or data[:4] != b"TZif" or data[4:5] not in (b"2", b"3", b"4"):
        return None
    if not data.endswith(b"\n"):
        return None
    start = data.rfind(b"\n", 0, len(data) - 1)
    text = data[start + 1:-1]
    if start < 0 or not all(0x20 < b < 0x7F for b in text):
        return None
    return text.decode("ascii")


def link_target(directory, path):
    """The name under `directory` the link `path` leads to ("" for the directory itself); None
    when it leads outside."""
    target = os.path.normpath(os.path.join(os.path.dirname(path), os.readlink(path)))
    top = os.path.normpath(directory)
    if target == top:
        return "."
    if not target.startswith(top + os.sep):
        return None
    return os.path.relpath(target, top).replace(os.sep, "/")


def walk(directory, folder, skip):
    """({name: rule} of the files of their own, {name: target} of the links) under `folder`."""
    rules, links = {}, {}
    for root, dirs, files in os.walk(folder):
        if root == directory:
            dirs[:] = [d for d in dirs if d not in skip]
            files = [f for f in files if f not in skip | NOT_NAMES]
        # Links to folders are links of their own; os.walk does not follow them.
        for entry in sorted(dirs) + sorted(files):
            path = os.path.join(root, entry)
            name = os.path.relpath(path, directory).replace(os.sep, "/")
            target = link_target(directory, path) if os.path.islink(path) else None
            if target is not None and (target == "." or os.path.exists(path)):
                links[name] = target
            elif entry in files:
                try:
                    with open(path, "rb") as f:
                        rule = footer(f.read())
                except OSError:
                    continue
                if rule is not None:
                    rules[name] = rule
    return rules, links


def zone_table(directory=ZONEINFO):
    """({name: rule}, {name: target}) of every zone file and link under `directory`, with the
    folders posix and right as one name each where they hold what they usually do."""
    rules, links = walk(directory, directory, set(COPIES))
    links = {n: t for n, t in links.items() if t == "." or t in rules or t in links}
    names = set(rules) | set(links)
    posix = os.path.join(directory, "posix")
    if os.path.isdir(posix):
        copy_rules, copy_links = walk(directory, posix, set())
        same = lambda n: os.path.realpath(os.path.join(directory, n)) == os.path.realpath(
            os.path.join(directory, n[len("posix/"):]))
        if not copy_rules and all(same(n) for n in copy_links):
            links["posix"] = "."
        else:
            rules.update(copy_rules)
            links.update(copy_links)
    right = os.path.join(directory, "right")
    if os.path.isdir(right):
        copy_rules, copy_links = walk(directory, right, set())
        copied = {n[len("right/"):] for n in set(copy_rules) | set(copy_links)}
        if copied == names - ALIASES and all(copy_rules[n] == "" for n in copy_rules):
            rules["right/*"] = ""
        else:
            rules.update(copy_rules)
            links.update(copy_links)
    return rules, links


def table_text(table):
    rules, links = table
    lines = {}
    for name, rule in rules.items():
        lines.setdefault(rule, []).append(name)
    for name, target in links.items():
        alias = name in ALIASES or target == "." or name.split("/")[0] in COPIES
        lines.setdefault(("~" if alias else "=") + target, []).append(name)
    return "".join(f"{key}\t{' '.join(sorted(names))}\n" for key, names in sorted(lines.items()))


def main(argv):
    directory = argv[1] if len(argv) > 1 else ZONEINFO
    sys.stdout.write(table_text(zone_table(directory)))


if __name__ == "__main__":
    main(sys.argv)
