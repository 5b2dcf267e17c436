"""The guide's daylight-saving picture (--picture) is what its script (--script) draws from the
command's output today, and it can be read: its time labels stand apart and its legend is below
them, outside the data (scripts/command_runs.py runs the check).
"""

import os
import re

WHAT = "the guide's picture"
OPTIONS = [("--script", {"required": True}), ("--picture", {"required": True})]
# A text element at translate(x,y) in a font size, up to the start of its text.
LABEL = (r'translate\(([0-9]+)[.0-9]*,([0-9]+)[.0-9]*\)[^>]*font-size="([0-9]+)[.0-9]*"[^>]*>'
         r"[ \t\n]*<text><tspan[^>]*>")
LEGEND = ["wall clock of the time value", "where MakeTime(wall clock) lands"]


def readable(picture):
    """What makes the picture hard to read, one line each."""
    problems = []
    # The time labels (hh:mm) of each panel, left to right: a new panel starts where x drops. A
    # label of five characters takes about 0.6 of the font size each; with a sixth for the space
    # between, the centres of two labels that do not run into each other are at least 3.6 font
    # sizes apart.
    times = list(re.finditer(LABEL + "([0-9][0-9]:[0-9][0-9])<", picture))
    previous = None
    for label in times:
        x, apart = int(label[1]), int(label[3]) * 36 // 10
        if previous is not None and x > previous and x - previous < apart:
            problems.append(f"the label {label[4]} is {x - previous} px from the one before it "
                            f"({apart} needed)")
        previous = x
    lowest = max([int(label[2]) for label in times], default=0)
    if len(times) < 8:
        problems.append(f"only {len(times)} time labels found")
    # The legend's two entries lie below every time label, so below the data.
    for entry in LEGEND:
        found = re.search(LABEL + re.escape(entry) + "<", picture)
        if not found:
            problems.append(f'no legend entry "{entry}"')
        elif not int(found[2]) > lowest:
            problems.append(f'the legend entry "{entry}" is at y {found[2]}, among the data '
                            f"(labels at {lowest})")
    return problems


def check(runs, options):
    drawn = os.path.join(options.work, "daylight_saving.svg")
    status, out, err = runs.run([], program=["bash", options.script, options.command, drawn])
    if status != 0:
        runs.fail(options.script, f"  failed ({status}):\n{out}{err}")
        return
    with open(options.picture, encoding="utf-8", newline="") as f:
        committed = f.read()
    with open(drawn, encoding="utf-8", newline="") as f:
        now = f.read()
    problems = readable(committed)
    if problems:
        runs.fail(options.picture, "".join(f"  {p}\n" for p in ["cannot be read well:"] + problems))
    elif now != committed:
        runs.fail(options.picture, f"  is not what {options.script} draws now; run the script and "
                                   f"commit the picture (it drew {drawn})")

