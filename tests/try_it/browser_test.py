#!/usr/bin/env python3
"""Runs the user guide's Try it box in headless Chromium, driven through chromedriver, with the
page opened from the disk and the network shut off.

    browser_test.py --page UserGuide.html --examples guide_examples.json --work DIR
                    --chromium PATH --chromedriver PATH

- every `$ chronomark` example of the guide, run with its button, prints what the guide shows;
- a #try= link runs when the page opens, and an input error names its column;
- the zone field starts as the browser's zone (TZ=Europe/Berlin and TZ=Australia/Sydney in its
  environment) read as one rule, and that rule is the zone the module then uses;
- hostile input, typed or in a link, gives the command's answer or the page's documented one, and
  leaves the page whole;
- the page makes no request;
- on phones' screens (screen_checks.py) nothing scrolls sideways, the box fits and its controls
  are at least 24 x 24 px; zone names read as on Linux, and a name that is no zone gets advice;
  results stand beside their lines, with a why? each, and a link with &explain=1 explains them
  all; the zone's year is drawn; Back keeps the lines typed; a moved box goes back to its place,
  and the contents lead to it.

Exits with 77 (CTest's skip) when Chromium or chromedriver is not installed.
"""

import argparse
import json
import os
import re
import sys
import urllib.parse

from webdriver import LINK, Browser, check, failures, run_typed
import box_checks
import screen_checks

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
from guide_examples import matches  # noqa: E402

SKIP = 77
# The zone field's default in the two zones: this year's rule, with the offsets as names. Both
# zones have followed these rules for years (their zoneinfo files end in CET-1CEST,M3.5.0,M10.5.0/3
# and AEST-10AEDT,M10.1.0,M4.1.0/3).
BERLIN = "<+01>-1<+02>,M3.5.0,M10.5.0/3"
SYDNEY = "<+10>-10<+11>,M10.1.0,M4.1.0/3"


def guide_examples(path):
    """The guide's examples, as scripts/guide_examples.py lists them."""
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def low_bits(digits):
    """The low 32 bits of a decimal number, as the host's signed integer."""
    value = 0
    for d in digits:
        value = (value * 10 + int(d)) % 2**32
    return value - 2**32 if value >= 2**31 else value


def hostile_cases():
    """(what, how: "typed" or "link", lines or link, zone, result pattern, warnings pattern)."""
    nested = "YearOf(" * 1000 + "0" + ")" * 1000
    sevens = "7" * 100_000
    return [
        ("100 KB of digits", "typed", "YearOf(" + "9" * 100_000 + ")", "UTC0",
         re.escape("error: integer " + "9" * 40 + "... at column 8 is out of range "
                   "(-2147483648 to 4294967295)\n"), ""),
        ("100 KB of lines", "typed", "YearOf(0)\n" * 10_240, "UTC0", "(1970\n){10240}", ""),
        ("a text of 100 KB", "typed", f'ValueFromText("{sevens}")', "UTC0",
         f"{low_bits(sevens)}\n", ""),
        ("a zone of 100 KB", "typed", "ZoneOffsetHours", "A" * 100_000, "0.0\n",
         "chronomark: warning: .*UTC is used\n"),
        ("a year of 100 KB", "zone", "9" * 100_000, "UTC0", "",
         "chronomark: --zone takes a year from 1970 to 2106, not 9999"),
        ("NUL in a line", "typed", "YearOf(\0)", "UTC0",
         re.escape("error: expected an argument at column 8, found byte \\x00\n"), ""),
        ("NUL in a text", "typed", 'ValueFromText("4\x002")', "UTC0", "4\n", ""),
        ("NUL in a linked zone: the zone ends there", "link",
         "#try=ZoneOffsetHours&tz=EST5%00EDT", None, r"-5\.0\n", ""),
        ("an unpaired surrogate in a line", "typed", "YearOf(\ud800)", "UTC0",
         re.escape("error: expected an argument at column 8, found byte \\xEF\n"), ""),
        ("an unpaired surrogate in the zone", "typed", "ZoneOffsetHours", "EST5\udc00", "0.0\n",
         "chronomark: warning: .*UTC is used\n"),
        ("an encoded surrogate in a link", "link", "#try=YearOf(%ED%A0%80)&tz=UTC0", None,
         re.escape("error: expected an argument at column 8, found byte \\xEF\n"), ""),
        ("a broken encoding in a link", "link", "#try=YearOf(%E0%A4%A&tz=%", None,
         re.escape("error: expected an argument at column 8, found byte \\xEF\n"),
         'chronomark: warning: TZ="%".*UTC is used\n'),
        ("</script> in a text", "typed", 'ValueFromText("</script><script>alert(1)</script>")',
         "UTC0", "0\n", ""),
        ("</script> in a link", "link",
         "#try=" + urllib.parse.quote("</script><script>alert(1)</script>", safe="") +
         "&tz=" + urllib.parse.quote("</script>", safe=""), None,
         re.escape('error: expected an expression name at column 1, found "<"\n'),
         'chronomark: warning: TZ="</script>".*UTC is used\n'),
        ("typographic quotes", "typed", "ValueFromText(\u201c42\u201d)", "UTC0",
         re.escape("error: expected an argument at column 15, found the typographic quote "
                   "\u201c; use straight quotes (\")\n"), ""),
        ("columns of characters", "typed", 'ValueFromText("\u65e5\u672c") x', "UTC0",
         re.escape('error: unexpected "x" after the expression at column 21\n'), ""),
        ("1,000 nested calls", "typed", nested, "UTC0",
         re.escape("error: calls nested more than 100 deep at column 701\n"), ""),
        ("1,000 nested calls in a link", "link",
         "#try=" + urllib.parse.quote(nested, safe="") + "&tz=UTC0", None,
         re.escape("error: calls nested more than 100 deep at column 701\n"), ""),
        ("more output than the box shows", "typed", "help expressions\n" * 15_000, "UTC0",
         r"(?s)expressions \(slot, name, parameters, result\):\n.*",
         re.escape("(the results go on: the page shows their first 1048576 bytes)\n")),
        ("more than the box takes", "typed", "YearOf(0)\n" * 30_000, "UTC0", "",
         re.escape("The box takes up to 262144 bytes of lines, zone and year; these are "
                   "300004.\n")),
    ]


def check_hostile(browser):
    count = browser.script("return document.querySelectorAll('script, form, textarea').length")
    for what, how, text, tz, result, warnings in hostile_cases():
        try:
            if how == "typed":
                state = run_typed(browser, text, tz)
            elif how == "zone":
                state = browser.act("document.getElementById('try-year').value = args[0];"
                                    "document.getElementById('try-zone').value = args[1];"
                                    "document.getElementById('try-zone-report').click();",
                                    text, tz)
            else:
                state = browser.act(LINK, text)
        except RuntimeError as e:  # the page did not answer in time, or broke
            check(False, f"hostile input, {what}: {str(e)[:300]}")
            continue
        check(re.fullmatch(result, state["result"]) is not None,
              f"hostile input, {what}: the result {state['result'][:300]!r}")
        check(re.match(warnings, state["warnings"]) is not None if warnings
              else state["warnings"] == "",
              f"hostile input, {what}: the warnings {state['warnings'][:300]!r}")
        whole = browser.script(
            "return document.querySelectorAll('script, form, textarea').length")
        check(whole == count, f"hostile input, {what}: the page has {whole} scripts and forms, "
                              f"not {count}")


def check_examples(browser, guide):
    examples = guide_examples(guide)
    labels = browser.script("return [...document.querySelectorAll('.try-example')]"
                            ".map((b) => b.getAttribute('aria-label'))")
    buttons = len(labels)
    check(all(label.startswith("Run the example " + e["command"] + " in \u201c")
              for label, e in zip(labels, examples)),
          f"the example buttons are named {labels[:3]}...")
    check(len(examples) > 40 and buttons == len(examples),
          f"{buttons} example buttons for the guide's {len(examples)} examples")
    for i, example in enumerate(examples[:buttons]):
        try:
            state = browser.act("document.querySelectorAll('.try-example')[args[0]].click();", i)
        except RuntimeError as e:
            check(False, f"the example $ {example['command']}: {str(e)[:300]}")
            continue
        status = str(example["status"])
        check(matches(example["expected"], state["result"]) and state["status"] == status,
              f"the example $ {example['command']}\n--- expected (exit status {status}):\n" +
              "".join(line + "\n" for line in example["expected"]) +
              f"--- the page printed (exit status {state['status']}):\n{state['result']}"
              f"{state['warnings']}")


def check_page(browser, url):
    """A link, input errors, no requests; in the zone of TZ=Europe/Berlin."""
    browser.open(url + "#try=MakeTime(2006%2C7%2C1%2C12%2C0%2C0)&tz=EST5EDT%2CM3.2.0%2CM11.1.0")
    state = browser.act()
    check(state["result"] == "1151769600\n", f"the #try= link printed {state['result']!r}")
    check(state["lines"] == "MakeTime(2006,7,1,12,0,0)"
          and state["zone"] == "EST5EDT,M3.2.0,M11.1.0",
          f"the #try= link filled in {state['lines']!r} and {state['zone']!r}")

    for lines, printed in [
        ("  Dayof(0)", 'error: unknown expression "Dayof" at column 3; did you mean "DayOf"?\n'),
        ("YearOf(0)\nMakeTime(2006, 1, 1)",
         "1970\nerror: MakeTime at column 1 takes 6 arguments, 3 given\n"),
        ('ValueFromText("\\q")', 'error: unknown escape "\\q" in text at column 16\n'),
    ]:
        state = run_typed(browser, lines, "UTC0")
        check(state["result"] == printed and state["status"] == "1",
              f"the input {lines!r} printed {state['result']!r} (exit status {state['status']})")
    state = browser.act(LINK, "#try=DayOf(4294967296)&tz=UTC0")
    check(state["result"].startswith("error: integer 4294967296 at column 7 is out of range"),
          f"the link #try=DayOf(4294967296) printed {state['result']!r}")

    requests = browser.script("return performance.getEntriesByType('resource').length")
    check(requests == 0, f"the page made {requests} requests")
    policy = browser.script("const m = document.querySelector("
                            "'meta[http-equiv=\"Content-Security-Policy\"]');"
                            "return m ? m.content : ''")
    check(policy.startswith("default-src 'none'"), f"the page's policy is {policy!r}")
    live = browser.script("return ['try-warnings', 'try-answers', 'try-result'].map((id) =>"
                          " document.getElementById(id).getAttribute('aria-live'))")
    check(live == ["polite"] * 3, f"the box's answers and warnings are announced so: {live}")
    viewport = browser.script("const m = document.querySelector('meta[name=\"viewport\"]');"
                              "return m ? m.content : ''")
    check(viewport == "width=device-width, initial-scale=1", f"the page's viewport: {viewport!r}")


def check_zone_default(browser, url, expected, lines, printed):
    """The zone field's default, and the zone it gives the module, also in a link without tz."""
    browser.open(url)
    zone = browser.script("return document.getElementById('try-zone').value")
    check(zone == expected, f"the zone field starts as {zone!r}, not {expected!r}")
    state = browser.act(LINK, "#try=" + urllib.parse.quote(lines, safe=""))
    check(state["zone"] == expected and state["result"] == printed,
          f"{lines!r} in the default zone printed {state['result']!r} ({state['zone']!r})")


# Zones the browser is told to use instead of its environment's, and the zone field's default
# in each: half-hour and quarter-hour offsets, half an hour of daylight saving, daylight saving
# at other times of the day, a zone whose winter time is the zoneinfo's daylight time, none.
OVERRIDDEN_ZONES = [
    ("America/New_York", "<-05>5<-04>,M3.2.0,M11.1.0"),
    ("America/St_Johns", "<-0330>3:30<-0230>,M3.2.0,M11.1.0"),
    ("Europe/Dublin", "<+00>0<+01>,M3.5.0/1,M10.5.0"),
    ("Australia/Lord_Howe", "<+1030>-10:30<+11>-11,M10.1.0,M4.1.0"),
    ("Pacific/Chatham", "<+1245>-12:45<+1345>,M9.5.0/2:45,M4.1.0/3:45"),
    ("Asia/Kolkata", "<+0530>-5:30"),
    ("Asia/Tokyo", "<+09>-9"),
    ("UTC", "UTC0"),
]


def check_overridden_zones(browser, url):
    for zone, expected in OVERRIDDEN_ZONES:
        browser.cdp("Emulation.setTimezoneOverride", timezoneId=zone)
        browser.open(url)
        default = browser.script("return document.getElementById('try-zone').value")
        check(default == expected, f"in {zone} the zone field starts as {default!r}, not "
                                   f"{expected!r}")


def main():
    parser = argparse.ArgumentParser()
    for name in ("page", "examples", "work"):
        parser.add_argument("--" + name, required=True)
    parser.add_argument("--chromium", default="")
    parser.add_argument("--chromedriver", default="")
    args = parser.parse_args()
    for name, path in (("chromium", args.chromium), ("chromedriver", args.chromedriver)):
        if not path or not os.access(path, os.X_OK):
            print(f"SKIPPED: {name} is not installed (scripts/setup.sh installs it; "
                  f"CHRONOMARK_{name.upper()} names it)")
            return SKIP
    os.makedirs(args.work, exist_ok=True)
    url = "file://" + urllib.parse.quote(os.path.abspath(args.page))

    browser = Browser(args.chromium, args.chromedriver, "Europe/Berlin", args.work)
    try:
        check_page(browser, url)
        check_examples(browser, args.examples)
        check_hostile(browser)
        for checks in (screen_checks.check_phones, screen_checks.check_zone_names,
                       screen_checks.check_answers, screen_checks.check_zone_picture,
                       screen_checks.check_moved_box, box_checks.check_history,
                       box_checks.check_pairing, box_checks.check_range_end,
                       box_checks.check_phone_box, box_checks.check_names,
                       box_checks.check_every_name):
            try:
                checks(browser, url)
            except RuntimeError as e:  # the page did not answer in time, or broke
                check(False, f"{checks.__name__}: {str(e)[:300]}")
        # 31 March 2024, 02:30 does not exist in Central Europe; July is summer time there.
        check_zone_default(browser, url, BERLIN,
                           "MakeTime(2024, 3, 31, 2, 30, 0)\nHourOf(1719792000)", "1711845000\n2\n")
    finally:
        browser.close()
    browser = Browser(args.chromium, args.chromedriver, "Australia/Sydney", args.work)
    try:
        # New Year is summer time in Sydney, July is not.
        check_zone_default(browser, url, SYDNEY, "HourOf(1704067200)\nHourOf(1719792000)",
                           "11\n10\n")
        check_overridden_zones(browser, url)
    finally:
        browser.close()

    for f in failures:
        print("FAILED:", f)
    if failures:
        return 1
    print(f"the Try it box: {len(guide_examples(args.examples))} examples of the guide, "
          f"{len(hostile_cases())} hostile inputs, links, errors and two zones: all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
