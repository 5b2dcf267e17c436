"""Checks of the Try it box on a phone's screen, with zone names, explanations, the zone's picture
and the history, for browser_test.py."""

import time
import urllib.parse

from webdriver import LINK, check, run_typed

ZONEINFO = "/usr/share/zoneinfo"

# Phones' viewports (CSS pixels): nothing may scroll sideways, and the box must fit.
PHONES = [(360, 740), (390, 844)]

# (TZ, lines, what the box prints, a pattern of its warnings or "" for none, advice: a name the
# box suggests or None for no advice).
ZONE_NAMES = [
    ("Europe/Berlin", "ZoneOffsetHours\nHourOf(1719792000)", "1.0\n2\n", "", None),
    (":America/New_York", "ZoneOffsetHours\nHourOf(1719792000)", "-5.0\n20\n", "", None),
    ("Asia/Kolkata", "ZoneOffsetHours", "5.5\n", "", None),
    ("Australia/Lord_Howe", "ZoneOffsetHours\nHourOf(1704067200)", "10.5\n11\n", "", None),
    ("/usr/share/zoneinfo/Europe/Berlin", "ZoneOffsetHours", "1.0\n", "", None),
    ("/usr/share/./zoneinfo//Europe/Berlin", "ZoneOffsetHours", "1.0\n", "", None),
    ("/usr/share/zoneinfo/Europe/Berlin/", "ZoneOffsetHours", "0.0\n", "there is no such file",
     None),
    ("/usr", "ZoneOffsetHours", "0.0\n", "names the file /usr, which is a directory", None),
    ("Europe", "ZoneOffsetHours", "0.0\n", "which is a directory", ""),
    ("Europe/Berln", "ZoneOffsetHours", "0.0\n", "there is no zoneinfo file", "Europe/Berlin"),
    ("berlin", "ZoneOffsetHours", "0.0\n", "is not understood", "Europe/Berlin"),
    ("Mars/Olympus_Mons", "ZoneOffsetHours", "0.0\n", "there is no zoneinfo file", ""),
    # An abbreviation gets the zones that use it, a name written with spaces its real name.
    ("PST", "ZoneOffsetHours", "0.0\n", "is not understood", "America/Los_Angeles"),
    ("America/New York", "ZoneOffsetHours", "0.0\n", "is not a zone name that is looked up",
     "America/New_York"),
    ("Europe/London ", "ZoneOffsetHours", "0.0\n", "is not a zone name", "Europe/London."),
    ("NoSuchZone", "ZoneOffsetHours", "0.0\n", "is not understood", "no zone name is near"),
    # The links and copies of the zoneinfo tree; localtime is the browser's zone (Berlin's).
    ("posix/Europe/Berlin", "ZoneOffsetHours\nHourOf(1719792000)", "1.0\n2\n", "", None),
    ("posixrules", "ZoneOffsetHours", "-5.0\n", "", None),
    ("right/UTC", "ZoneOffsetHours", "0.0\n", "use TZ=\"UTC\", the same zone without right/",
     None),
    ("localtime", "ZoneOffsetHours\nHourOf(1719792000)", "1.0\n2\n", "", None),
    ("/etc/localtime", "ZoneOffsetHours", "1.0\n", "", None),
    ("", "ZoneOffsetHours", "1.0\n", "", None),
]

# The zone reports whose rule must be the last line of the zoneinfo file, as Linux reads it.
REPORTED_NAMES = ["Europe/Berlin", "America/Sao_Paulo", "Pacific/Chatham", "Africa/Casablanca"]

# A run with a result, an error and what the pairing must skip (a comment, a blank line).
PAIRED = ("# a comment\nYearOf(0)\n\n  MakeTime(2006, 1, 1)\n@2 MonthOf(0)",
          [(2, "YearOf(0)", "1970", False),
           (4, "MakeTime(2006, 1, 1)",
            "line 4: error: MakeTime at column 3 takes 6 arguments, 3 given", True),
           (5, "@2 MonthOf(0)", "1", False)])

ROWS = """return [...document.querySelectorAll('#try-answers li')].map((li) => ({
  asked: li.querySelector('.try-asked').textContent,
  answer: li.querySelector('.try-answer').textContent,
  error: li.classList.contains('try-error'),
  why: !!li.querySelector('button.try-why'),
  expanded: (li.querySelector('button.try-why') || {getAttribute: () => null})
    .getAttribute('aria-expanded'),
  explained: li.dataset.explained || '',
  explanation: [...li.querySelectorAll('.try-explanation div')].map((d) => d.textContent)
    .join('\\n'),
}))"""


def first_row(browser):
    """The first row of the results (ROWS's), or {} when there is none."""
    rows = browser.script(ROWS)
    return rows[0] if rows else {}


def wait_for(browser, source, seconds=20):
    """The first true answer of the script `source`, polled; None after `seconds`."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            answer = browser.script(source)
        except RuntimeError:
            answer = None
        if answer:
            return answer
        time.sleep(0.1)
    return None


def zone_file_rule(name):
    with open(f"{ZONEINFO}/{name}", "rb") as f:
        return f.read().rstrip(b"\n").rsplit(b"\n", 1)[1].decode("ascii")


def check_phones(browser, url):
    try:
        for width, height in PHONES:
            browser.phone(width, height)
            browser.open(url + "#try=YearOf(0)%0AMakeTime(1)&tz=Europe%2FBerlin")
            browser.act()
            shown = browser.script(
                "const r = document.getElementById('try-it').getBoundingClientRect();"
                "return {scroll: document.documentElement.scrollWidth, inner: innerWidth,"
                " left: r.left, right: r.right, font: parseFloat(getComputedStyle("
                "document.getElementById('try-lines')).fontSize)}")
            check(shown["scroll"] <= width and shown["inner"] == width,
                  f"at {width} px the page is {shown['scroll']} px wide ({shown['inner']} shown)")
            check(0 <= shown["left"] and shown["right"] <= width,
                  f"at {width} px the box runs from {shown['left']} to {shown['right']} px")
            check(shown["font"] >= 14, f"at {width} px the lines' text is {shown['font']} px high")
            small = browser.script(
                "return [...document.querySelectorAll('#try-it button, #try-it input, "
                ".try-example')].filter((e) => e.offsetParent !== null).map((e) => {"
                "const r = e.getBoundingClientRect(); return [e.id || e.className || e.type,"
                " r.width, r.height]}).filter(([, w, h]) => w < 24 || h < 24)")
            check(small == [], f"at {width} px controls smaller than 24 x 24 px: {small}")
        # A phone's keyboard has no Shift+Enter: on a touch screen Enter starts another line.
        browser.cdp("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=1)
        browser.open(url)
        typed = browser.script(
            "const e = new KeyboardEvent('keydown', {key: 'Enter', cancelable: true});"
            "document.getElementById('try-lines').dispatchEvent(e);"
            "return [matchMedia('(pointer: coarse)').matches, e.defaultPrevented]")
        check(typed == [True, False], f"on a touch screen Enter in the lines: {typed}")
    finally:
        browser.cdp("Emulation.clearDeviceMetricsOverride")
        browser.cdp("Emulation.setTouchEmulationEnabled", enabled=False)


def check_zone_names(browser, url):
    browser.open(url)
    offered = wait_for(browser, "const o = document.querySelectorAll('#try-zones option');"
                                "return o.length > 300 && [...o].map((e) => e.value)")
    check(offered and "Europe/Berlin" in offered and "America/New_York" in offered,
          f"the zone field offers {len(offered or [])} names")
    for tz, text, printed, warned, advice in ZONE_NAMES:
        state = run_typed(browser, text, tz)
        check(state["result"] == printed and (warned in state["warnings"] if warned
                                               else state["warnings"] == ""),
              f"in {tz} {text!r} printed {state['result']!r}, warned {state['warnings']!r}")
        said = browser.script("const p = document.querySelector('#try-warnings p');"
                              "return p ? [p.textContent, !!p.querySelector('button')] : null")
        if advice is None:
            check(said is None, f"in {tz} the box advised {said}")
        else:
            # The command's own words, with its last ones as the button.
            check(said is not None and said[1] and advice in said[0]
                  and said[0].endswith("or leave TZ unset for this computer's zone.")
                  and " EST" not in said[0],
                  f"in {tz} the box advised {said}, not {advice or 'a plain message'}")
    for name in REPORTED_NAMES:
        state = browser.act("document.getElementById('try-zone').value = args[0];"
                            "document.getElementById('try-zone-report').click();", name)
        wanted = (f'source: TZ="{name}", the zoneinfo file {ZONEINFO}/{name}, whose last line '
                  f"gives the rule: {zone_file_rule(name)}\n")
        check(state["result"].startswith(wanted),
              f"the zone {name} reads as {state['result'][:200]!r}, not {wanted!r}")


def check_answers(browser, url):
    """Results beside their lines; why?, also for every line by a link with &explain=1."""
    browser.open(url)
    run_typed(browser, PAIRED[0], "UTC0")
    rows = browser.script(ROWS)
    check([(r["asked"], r["answer"], r["error"], r["why"]) for r in rows] ==
          [(f"line {n}: {asked}", answer, error, True) for n, asked, answer, error in PAIRED[1]],
          f"the results beside their lines: {rows}")
    closed = first_row(browser)
    browser.script("document.querySelector('.try-why').click();")
    first = first_row(browser)
    check(closed.get("expanded") == "false" and first.get("explained") == "yes"
          and first.get("expanded") == "true"
          and first.get("explanation", "").startswith(
              "YearOf(0) = 1970\n  1970 is the year of 0: Thursday 1 January 1970 00:00:00"),
          f"why? of the first line gave {first} (before: {closed})")
    browser.script("document.querySelector('.try-why').click();")
    again = first_row(browser)
    check(again.get("expanded") == "false" and again.get("explained") == "",
          f"why? pressed again leaves {again}")

    link = "#try=" + urllib.parse.quote(PAIRED[0], safe="") + "&tz=UTC0&explain=1"
    browser.open(url + link)
    browser.act()
    rows = browser.script(ROWS)
    check(len(rows) == 3 and all(r["explanation"] and r["explained"] == "yes" for r in rows)
          and "1 is the month (1 is January) of 0" in rows[2]["explanation"]
          and "not one the command can read" in rows[1]["explanation"],
          f"a link with &explain=1 shows {rows}")
    checked = browser.script("return document.getElementById('try-explain').checked")
    check(checked, "a link with &explain=1 leaves why? for every line unchecked")

    # The explanation is of the value shown: the same run, not a later one.
    run_typed(browser, "CurrentTime", "UTC0")
    time.sleep(2.1)
    browser.script("document.querySelector('.try-why').click();")
    shown = first_row(browser)
    check(shown.get("explanation", "").startswith(f"CurrentTime = {shown.get('answer')}\n"),
          f"why? two seconds after CurrentTime explains {shown}")


def check_zone_picture(browser, url):
    browser.open(url)
    for tz, changes, says in [("Europe/Berlin", 2, ["UTC+2 from 31 Mar", "UTC+1 from 27 Oct"]),
                              ("Australia/Sydney", 2, ["UTC+10 from 7 Apr", "UTC+11 from 6 Oct"]),
                              ("Asia/Kolkata", 0, ["UTC+5.5 from 1 January"])]:
        # Enter in the year field shows the zone.
        browser.act("document.getElementById('try-zone').value = args[0];"
                    "const y = document.getElementById('try-year'); y.value = '2024';"
                    "y.dispatchEvent(new KeyboardEvent('keydown', {key: 'Enter', bubbles: true}))",
                    tz)
        drawn = browser.script(
            "const s = document.querySelector('#try-picture svg');"
            "return s && {marks: s.querySelectorAll('circle').length,"
            " title: s.querySelector('title').textContent,"
            " beside: !!s.closest('.try-zone-view').querySelector('#try-result')}")
        check(drawn and drawn["marks"] == changes and drawn["beside"]
              and all(s in drawn["title"] for s in says),
              f"the picture of {tz} in 2024: {drawn}")


def check_moved_box(browser, url):
    """A ▶ moves the box under its example; the box's place says so, and it can go back."""
    browser.open(url)
    browser.act("document.querySelectorAll('.try-example')[3].click();")
    moved = browser.script(
        "const box = document.getElementById('try-it');"
        "const away = document.getElementById('try-away');"
        "return [box.previousElementSibling.tagName, away.hidden,"
        " document.getElementById('try-home').hidden,"
        " away.querySelector('a').getAttribute('href')]")
    check(moved == ["PRE", False, False, "#try-it"], f"the ▶ moved the box so: {moved}")
    browser.script("document.getElementById('try-home').click()")
    back = browser.script("const box = document.getElementById('try-it');"
                          "return [box.previousElementSibling.id,"
                          " document.getElementById('try-away').hidden]")
    check(back == ["try-away", True], f"put back, the box is so: {back}")
    focus = browser.script("return document.activeElement.closest('#try-it') !== null")
    check(focus, "put back, the box does not hold the focus")
    contents = browser.script("return !!document.querySelector('li a[href=\"#try-it\"]')")
    check(contents, "the contents have no entry that leads to the Try it box itself")
