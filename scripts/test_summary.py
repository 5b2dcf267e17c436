#!/usr/bin/env python3
"""Summarises the CTest runs of `make test` from their JUnit files (BUILD_ROOT/PRESET/ctest-junit.xml).

    test_summary.py BUILD_ROOT PRESET          one line: the preset's counts
    test_summary.py --all BUILD_ROOT PRESET... the totals, then one line for each group of skipped
                                               tests with the reason

The groups: the tests of Windows programs where Wine cannot run (with the reason the Wine wrapper
gave), the tests that skipped themselves (GTEST_SKIP, with one of their messages), and any other
skipped test, by the last line of its output (its reason, by the convention of the test scripts).
"""

import collections
import os
import re
import sys
import xml.etree.ElementTree as ET

WINE_UNAVAILABLE = re.compile(r"chronomark-wine: (Windows programs cannot run here: .*)")
GTEST_SKIPPED = re.compile(r": Skipped\n([^\n\[][^\n]*)")


def skip_group(case):
    """The reason a skipped test gives, and an example message for tests that skipped themselves."""
    out = case.findtext("system-out") or ""
    found = WINE_UNAVAILABLE.search(out)
    if found:
        return found.group(1).strip(), ""
    found = GTEST_SKIPPED.search(out)
    if found:
        return "the tests skip themselves", found.group(1).strip()
    lines = [line.strip() for line in out.splitlines() if line.strip()]
    return (lines[-1] if lines else "the test skips itself"), ""


def read(root, preset):
    path = os.path.join(root, preset, "ctest-junit.xml")
    if not os.path.exists(path):
        return None, {}
    counts = collections.Counter()
    groups = {}
    for case in ET.parse(path).getroot().iter("testcase"):
        if case.find("skipped") is not None:
            counts["skipped"] += 1
            reason, example = skip_group(case)
            n, first = groups.get(reason, (0, ""))
            groups[reason] = (n + 1, first or example)
        elif case.get("status") == "fail" or case.find("failure") is not None:
            counts["failed"] += 1
        else:
            counts["passed"] += 1
    return counts, groups


def counts_text(counts):
    if counts is None:
        return "no tests ran"
    text = f"{counts['passed']} passed, {counts['failed']} failed"
    return text + (f", {counts['skipped']} skipped" if counts["skipped"] else "")


def main():
    args = sys.argv[1:]
    if args and args[0] == "--all":
        root, presets = args[1], args[2:]
        total = collections.Counter()
        lines = []
        for preset in presets:
            counts, groups = read(root, preset)
            total += counts or collections.Counter()
            for reason, (n, example) in sorted(groups.items(), key=lambda g: -g[1][0]):
                detail = f' (for instance "{example}")' if example else ""
                lines.append(f"  {preset:<10} {n:4d} skipped: {reason}{detail}")
        print(f"total: {counts_text(total)}")
        if lines:
            print("skipped, by reason:")
            print("\n".join(lines))
    elif len(args) == 2:
        print(counts_text(read(args[0], args[1])[0]))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
