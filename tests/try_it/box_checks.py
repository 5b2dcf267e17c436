"""Checks of what the Try it box keeps and says, for browser_test.py: the lines typed through a ▶,
a link, Back and a reload; the prompt words and the runs it does not pair; the picture at the end
of the range; and, on a phone's screen, the box's controls, the first result and the steps of an
explanation; and every zone name and its copies read as on Linux."""

import os
import re

from webdriver import LINK, check, run_typed
from screen_checks import ROWS, ZONEINFO, first_row, wait_for

TYPE_ONLY = ("const l = document.getElementById('try-lines'); l.value = arguments[0];"
             "l.dispatchEvent(new Event('input')); l.dispatchEvent(new Event('change'));")
LINES = "return document.getElementById('try-lines').value"


def check_history(browser, url):
    """Typed lines are kept: a ▶ or a followed link adds an entry, Back brings the lines back,
    and a reload shows what the address says."""
    browser.open(url)
    browser.script(TYPE_ONLY, "DayOf(42)")
    browser.act("document.querySelectorAll('.try-example')[3].click();")
    replaced = browser.script(LINES)
    browser.act("history.back()")
    lines = browser.script(LINES)
    check(replaced != "DayOf(42)" and lines == "DayOf(42)",
          f"after a ▶ ({replaced!r}) and Back the lines are {lines!r}")

    browser.open(url + "#try=YearOf(0)&tz=UTC0")
    browser.act()
    browser.script(TYPE_ONLY, "DayOf(42)")
    state = browser.act(LINK, "#try=MonthOf(0)&tz=UTC0")
    check(state["lines"] == "MonthOf(0)", f"the link followed shows {state['lines']!r}")
    state = browser.act("history.back()")
    check(state["lines"] == "DayOf(42)" and state["result"] == "1\n",
          f"after the link and Back the box shows {state['lines']!r}: {state['result']!r}")
    browser.call("POST", browser.session + "/refresh", {})
    state = browser.act()
    check(state["lines"] == "DayOf(42)", f"reloaded, the box shows {state['lines']!r}")

    # The address follows the lines, also when the page is left and opened again from the history.
    browser.script(TYPE_ONLY, "DayOf(0)\nMonthOf(0)")
    browser.call("POST", browser.session + "/url", {"url": "about:blank"})
    browser.call("POST", browser.session + "/back", {})
    lines = wait_for(browser, "const l = document.getElementById('try-lines');"
                              "return l && document.readyState === 'complete' && l.value")
    check(lines == "DayOf(0)\nMonthOf(0)",
          f"after leaving the page and Back the lines are {lines!r}")


def check_pairing(browser, url):
    """Prompt words are shown as what they are; output that is not paired says why."""
    browser.open(url)
    for lines, rows in [
        ("Exit\nYearOf(0)", [("line 1: Exit", "(the input ends here: the lines after it are not "
                              "read)", False)]),
        ("YearOf(0)\nQUIT", [("line 1: YearOf(0)", "1970", True),
                             ("line 2: QUIT", "(the input ends here: the lines after it are not "
                              "read)", False)]),
        ("Help AddMonths\nYearOf(0)",
         [("line 1: Help AddMonths", "AddMonths(integer t, integer n) -> integer, slot 11: t "
           "moved by n months on the local calendar", False), ("line 2: YearOf(0)", "1970", True)]),
        ("explain MonthOf(0)\nexit now", [
            ("line 1: explain MonthOf(0)", "1", True),
            ("line 2: exit now", "line 2: error: exit takes nothing after it: type exit alone to "
             "leave", True)]),
    ]:
        run_typed(browser, lines, "UTC0")
        shown = [(r["asked"], r["answer"], r["why"]) for r in browser.script(ROWS)]
        check(shown == rows, f"{lines!r} is shown as {shown}")
    explained = first_row(browser)
    check(explained.get("explained") == "yes" and "the month (1 is January)" in explained.get("explanation", ""),
          f"explain MonthOf(0) is shown with its explanation: {explained}")

    state = run_typed(browser, "YearOf(0)\n" * 10_001, "UTC0")
    said = browser.script("const p = document.getElementById('try-unpaired');"
                          "return p.hidden ? '' : p.textContent")
    check(state["result"] == "1970\n" * 10_001 and said ==
          "The results are shown as printed: the box puts up to 10000 lines beside their "
          "results, and these are 10001.", f"10,001 lines say {said!r}")
    state = run_typed(browser, "YearOf(0)\n" * 10_000, "UTC0")
    rows = browser.script("return document.querySelectorAll('#try-answers li').length")
    check(rows == 10_000 and state["result"] == "1970\n" * 10_000,
          f"10,000 lines are shown as {rows} rows")


def check_range_end(browser, url):
    """In 2106 the picture marks the changes after the range and where the range ends."""
    state = browser.act(LINK, "#zone=2106&tz=Europe%2FBerlin")
    drawn = browser.script(
        "const s = document.querySelector('#try-picture svg');"
        "return s && {marks: s.querySelectorAll('circle').length,"
        " edges: s.querySelectorAll('.try-range-edge').length,"
        " title: s.querySelector('title').textContent,"
        " levels: new Set(s.querySelector('path').getAttribute('d').match(/V[0-9.]+/g)).size}")
    check("2106-03-28" in state["result"] and drawn and drawn["marks"] == 2
          and drawn["edges"] == 1 and drawn["levels"] == 2
          and "the range of time values ends on 7 Feb" in drawn["title"]
          and "UTC+2 from 28 Mar (after the range of time values)" in drawn["title"],
          f"the picture of Berlin in 2106: {drawn}")
    browser.act(LINK, "#zone=1970&tz=Europe%2FBerlin")
    title = browser.script("return document.querySelector('#try-picture title').textContent")
    check("the range of time values starts on 1 Jan" in title, f"the picture of 1970: {title}")


# The words of the zone's report that are broken across lines though they fit on one.
BROKEN_WORDS = """
const pre = document.getElementById('try-result');
const style = getComputedStyle(pre);
const line = pre.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
const texts = document.createTreeWalker(pre, NodeFilter.SHOW_TEXT);
const out = [];
for (let text = texts.nextNode(); text; text = texts.nextNode()) {
  for (const m of text.data.matchAll(/\\S+/g)) {
    const range = document.createRange();
    range.setStart(text, m.index);
    range.setEnd(text, m.index + m[0].length);
    const rects = [...range.getClientRects()];
    const width = rects.reduce((w, r) => w + r.width, 0);
    if (rects.length > 1 && width < line) out.push(m[0]);
  }
}
return out"""

# The left edges of the lines of each explanation step that wraps, after its indent.
WRAPPED_STEPS = """
const out = [];
for (const step of document.querySelectorAll('.try-explanation div')) {
  const indent = /^ */.exec(step.textContent)[0].length;
  if (indent === 0) continue;
  const range = document.createRange();
  range.setStart(step.firstChild, indent);
  range.setEnd(step.firstChild, step.textContent.length);
  const lines = [...range.getClientRects()];
  if (lines.length > 1) out.push(lines.map((r) => Math.round(r.left)));
}
return out"""


def check_phone_box(browser, url):
    """At 360 px: the controls of a moved box, the first result after a ▶, the contents entry,
    the picture before the report, and the steps of an explanation that wrap."""
    try:
        browser.phone(360, 780)
        browser.open(url)
        browser.act("document.querySelectorAll('.try-example')[5].click();")
        seen = browser.script(
            "const r = (e) => e.getBoundingClientRect();"
            "const first = document.querySelector('#try-answers li, #try-result:not([hidden])');"
            "const back = document.getElementById('try-return');"
            "return {top: r(first).top, bottom: r(first).bottom, back: [r(back).width,"
            " r(back).height]}")
        check(0 <= seen["top"] <= 780 / 2, f"after a ▶ the first result is at {seen}")
        check(seen["back"][0] >= 24 and seen["back"][1] >= 24,
              f"'bring it back here' is {seen['back']} px")
        browser.script("document.getElementById('try-return').click()")
        focus = browser.script("return document.activeElement.closest('#try-it') !== null")
        check(focus, "'bring it back here' does not put the focus into the box")
        browser.script("location.hash = '#try-it'")
        top = browser.script("return document.querySelector('legend').getBoundingClientRect().top")
        check(abs(top) < 40, f"the box's entry in the contents puts the box at {top} px")

        browser.act("document.getElementById('try-zone').value = 'Europe/Berlin';"
                    "document.getElementById('try-zone-report').click();")
        order = browser.script(
            "const y = (id) => document.getElementById(id).getBoundingClientRect().top;"
            "return [y('try-picture'), y('try-result')]")
        check(order[0] < order[1], f"on a phone the picture is at {order[0]}, the report at "
                                   f"{order[1]}")
        # A word of the report that fits on a line is not broken ("Berl|in", "CET-|1CEST").
        broken = browser.script(BROKEN_WORDS)
        check(broken == [], f"on a phone the report breaks inside {broken[:5]}")

        run_typed(browser, "MakeTime(2024, 3, 31, 2, 30, 0)", "Europe/Berlin")
        browser.script("document.querySelector('.try-why').click();")
        wrapped = browser.script(WRAPPED_STEPS)
        check(wrapped and all(min(lefts) >= lefts[0] - 1 for lefts in wrapped),
              f"wrapped steps start their lines at {wrapped}")
    finally:
        browser.cdp("Emulation.clearDeviceMetricsOverride")


def check_names(browser, url):
    """Every control has a name that says what it does; every ▶ has its own."""
    browser.open(url)
    names = browser.script(
        "return [...document.querySelectorAll('.try-example')].map((b) => b.getAttribute("
        "'aria-label'))")
    check(len(set(names)) == len(names), f"{len(names) - len(set(names))} ▶ share a name")
    label = browser.script("return document.querySelector('label[for=\"try-year\"]').textContent")
    check(label == "Zone report of the year", f"the year field is named {label!r}")
    empty = browser.script("return document.getElementById('try-result').hidden")
    check(empty, "before any run an empty output area shows")


# Runs "Show the zone" for each zone of `args[0]` in the page itself, and answers with the first
# line of each report and the warnings.
EVERY_ZONE = """
const done = arguments[arguments.length - 1];
const box = document.getElementById('try-it');
const runs = () => Number(box.dataset.runs || 0);
(async () => {
  const out = [];
  for (const name of arguments[0]) {
    const before = runs();
    document.getElementById('try-zone').value = name;
    document.getElementById('try-zone-report').click();
    while (runs() <= before) await new Promise((r) => setTimeout(r, 1));
    out.push([document.getElementById('try-result').textContent.split('\\n')[0],
              document.getElementById('try-warnings').textContent]);
  }
  done(out);
})();"""


def zone_names(top=ZONEINFO):
    """Every zone name of the zoneinfo files with the rule at the end of its file, and posixrules;
    read here apart from the page's table."""
    names = {}
    for root, dirs, files in os.walk(top):
        if root == top:
            dirs[:] = [d for d in dirs if d not in ("posix", "right")]
        for f in files:
            path = os.path.join(root, f)
            with open(path, "rb") as data:
                content = data.read()
            if content[:4] == b"TZif" and f != "localtime":
                names[os.path.relpath(path, top)] = content.rstrip(b"\n").rsplit(b"\n", 1)[1]
    return names


def check_every_name(browser, url):
    """Each zone name, and its copies under posix/ and right/, reads as the command reads it on
    Linux: the rule its file ends with, or for right/ the file without one."""
    browser.open(url)
    wait_for(browser, "return document.querySelectorAll('#try-zones option').length > 300")
    expected = {}
    for name, rule in sorted(zone_names().items()):
        for alias in (name, "posix/" + name):
            expected[alias] = (f'source: TZ="{alias}", the zoneinfo file {ZONEINFO}/{alias}, '
                               f"whose last line gives the rule: {rule.decode()}", "")
        # EST5EDT and GMT+0 are TZ rules themselves, and read as such.
        if re.fullmatch(r"[A-Z]{3,}[+-]?[0-9]+([A-Z]{3,})?", name):
            expected[name] = (f'source: TZ="{name}", a TZ rule', "")
        if name != "posixrules":
            right = "right/" + name
            expected[right] = (
                f'source: TZ="{right}": UTC is used, because TZ="{right}" names the zoneinfo '
                f"file {ZONEINFO}/{right}, a zone file without the rule at its end that the "
                "module reads (files that count leap seconds, as those under right/ do, and "
                f'version 1 files have none); use TZ="{name}", the same zone without right/, or '
                "write the rule itself", "warned")
    aliases = list(expected)
    wrong = []
    for start in range(0, len(aliases), 300):
        batch = aliases[start:start + 300]
        for alias, (first, warned) in zip(batch, browser.call(
                "POST", browser.session + "/execute/async",
                {"script": EVERY_ZONE, "args": [batch]})):
            if first != expected[alias][0] or bool(warned) != bool(expected[alias][1]):
                wrong.append((alias, first, warned[:200]))
    check(len(expected) > 1500 and wrong == [],
          f"of {len(expected)} names {len(wrong)} read otherwise than on Linux: {wrong[:3]}")
