#!/usr/bin/env python3
"""The zone names of a zoneinfo directory and the rule each one's file ends with (the TZ string
of its last line, which is what the module reads of a zone file), for the guide's Try it box.

    zone_table.py [ZONEINFO_DIR]    prints the table

The table is text, one line a rule, rules in byte order: the rule, a tab, and the names whose files
end with it, in byte order, separated by spaces. Many names share a rule, so each rule is written
once. A name is the path of a zone file under the directory; the copies under posix/ and right/,
localtime (this machine's own zone) and posixrules are not names. The same files give the same
bytes.
"""

import os
import sys

ZONEINFO = "/usr/share/zoneinfo"
NOT_NAMES = {"posix", "right", "localtime", "posixrules"}


def footer(data):
    """The TZ string at the end of TZif data of version 2 or later; None for other data."""
    if len(data) < 5 or data[:4] != b"TZif" or data[4:5] not in (b"2", b"3", b"4"):
        return None
    if not data.endswith(b"\n"):
        return None
    start = data.rfind(b"\n", 0, len(data) - 1)
    text = data[start + 1:-1]
    if start < 0 or not text or not all(0x20 < b < 0x7F for b in text):
        return None
    return text.decode("ascii")


def zone_rules(directory=ZONEINFO):
    """{name: rule} of every zone file under `directory`."""
    rules = {}
    for root, dirs, files in os.walk(directory):
        if root == directory:
            dirs[:] = [d for d in dirs if d not in NOT_NAMES]
            files = [f for f in files if f not in NOT_NAMES]
        for name in files:
            path = os.path.join(root, name)
            try:
                with open(path, "rb") as f:
                    rule = footer(f.read())
            except OSError:
                continue
            if rule is not None:
                rules[os.path.relpath(path, directory).replace(os.sep, "/")] = rule
    return rules


def table_text(rules):
    by_rule = {}
    for name, rule in rules.items():
        by_rule.setdefault(rule, []).append(name)
    return "".join(f"{rule}\t{' '.join(sorted(names))}\n"
                   for rule, names in sorted(by_rule.items()))


def main(argv):
    directory = argv[1] if len(argv) > 1 else ZONEINFO
    sys.stdout.write(table_text(zone_rules(directory)))


if __name__ == "__main__":
    main(sys.argv)
