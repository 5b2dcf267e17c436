"""One file of expressions evaluated by the native command and by the Windows command (under Wine)
in several zones: the two outputs, cache columns included, must be identical byte for byte, and
so must the exit statuses: --command chronomark.exe, --native its native twin, --input the file
(scripts/command_runs.py runs it).
"""

import os
import re

WHAT = "native and Windows output"
OPTIONS = [("--native", {"required": True}), ("--input", {"required": True})]
# POSIX zones only: zoneinfo names are looked up on Linux and give UTC on Windows.
ZONES = ["UTC0", "EST5EDT,M3.2.0,M11.1.0", "AEST-10AEDT,M10.1.0,M4.1.0/3",
         "IST-1GMT0,M10.5.0,M3.5.0/1", "<+0545>-5:45", "CET-1"]


def check(runs, options):
    if not os.path.exists(options.native):
        runs.fail(options.native, "  it does not exist: build the native preset first (make "
                                  "build-native), or point CHRONOMARK_NATIVE_BUILD_DIR at one")
        return
    for zone in ZONES:
        args = ["--show-cache", "--tz", zone]
        native = runs.run(args, stdin_file=options.input, program=[options.native])
        windows = runs.run(args, stdin_file=options.input)
        if native[0] != 1 or native[2]:
            # The file holds a few deliberate input errors, and nothing else may go wrong.
            runs.fail(f"TZ={zone}", f"  the native command gave exit status {native[0]}, "
                                    f"expected 1\n{native[2]}")
        if windows != native:
            name = os.path.join(options.work, "compare_" + re.sub(r"[^A-Za-z0-9_.+-]", "_", zone))
            for side, (_, out, _) in (("native", native), ("windows", windows)):
                with open(f"{name}.{side}.txt", "w", encoding="utf-8",
                          errors="surrogateescape", newline="") as f:
                    f.write(out)
            runs.fail(f"TZ={zone}", f"  the outputs differ (exit status native {native[0]}, "
                                    f"Windows {windows[0]}); see {name}.*.txt\n{windows[2]}")

