"""The command's exit statuses, its options and the zone, as a table of runs of the built command
(scripts/command_runs.py runs them): each checks the exit status, the standard output and, where
given, a pattern standard error must contain. --line-editing says that the command at a terminal
reads it with line editing of its own (libedit, or the Windows console).
"""

import os
import re
import shutil

import at_terminal

WHAT = "exit statuses"
OPTIONS = [("--broken-module", {"required": True}), ("--line-editing", {"action": "store_true"})]
UTC = ["--tz", "UTC0"]
WARNING = r"^chronomark: warning: TZ="
UTC_USED = r"; UTC is used\r?\n\Z"
USAGE = "^chronomark: "
SEE = r" \(see chronomark --help\)\r?\n\Z"
WRITE_FAILED = r"^chronomark: cannot write the standard output: No space left on device\r?\n\Z"
PROMPT = b"chronomark> "
DAYOF = 'error: unknown expression "Dayof" at column 1; did you mean "DayOf"?\n'
# A TZ value of 1024 characters, the longest kept, read by the module at load and by the report.
LONGEST_TZ = "/" * 992 + "usr/share/zoneinfo/Europe/Berlin"
# A rule time of 24:00 is the next day's 00:00.
MIDNIGHT = r"(?m)^rule: from [^\n]*, 24:00 \(00:00 1 day later\) (standard|daylight) time"
BERLIN_RULE = "whose last line gives the rule: CET-1CEST,M3.5.0,M10.5.0/3\n"


def statuses(runs, options):
    e = runs.expect
    e("all_evaluated", UTC + ["YearOf(0)", "ValueText(-2)"], 0, out='1970\n"4294967294"\n')
    e("input_error_then_more", UTC + ["Dayof(0)", "YearOf(0)"], 1, out=DAYOF + "1970\n")
    e("no_module", ["--module", os.path.join(options.work, "no-such-module"), "YearOf(0)"], 2,
      out="", err="^chronomark: cannot load the module .*no-such-module")
    e("not_a_module", ["--module", os.path.abspath(__file__), "YearOf(0)"], 2, out="",
      err="^chronomark: cannot load the module ")
    libm = "/usr/lib/i386-linux-gnu/libm.so.6"
    if not runs.emulator and os.path.exists(libm):
        # A library that opens, but exports none of the entry points a host looks up.
        e("module_without_entry_points", ["--module", libm, "YearOf(0)"], 2, out="",
          err=r"^chronomark: .*libm\.so\.6: the module exports no entry point GetRunObjectInfos")
    e("protocol_breach", ["--module", options.broken_module, "CurrentTime", "YearOf(0)",
                          "CurrentTime"], 2, out="7\n",
      err=r"^chronomark: the module broke the host protocol: YearOf \(slot 1\): fetched 0 of 1 "
          r"parameters\n\Z")
    e("usage_error", ["--frobnicate", "YearOf(0)"], 2, out="",
      err="^chronomark: unknown option --frobnicate")
    e("usage_missing_value", ["YearOf(0)", "--tz"], 2, out="", err=USAGE + "--tz needs a value")
    e("help", ["--help"], 0)
    e("version", ["--version"], 0, out_match=r"^chronomark [0-9]+\.[0-9]+(\.[0-9]+)?\n\Z")
    e("help_expressions", ["--help", "expressions"], 0,
      out_match=r"^expressions \(slot, name, parameters, result\):\n  0  MakeTime\(.* 27  "
                r"ValueFromText\(text s\) -> integer\n")
    # Every option at most once, and nothing given that the command would not use.
    e("version_stands_alone", ["--version", "YearOf(0)"], 2, out="",
      err=USAGE + "--version stands alone: give it no other options or expressions" + SEE)
    e("help_stands_alone", UTC + ["--help"], 2, out="",
      err=USAGE + "--help stands alone: give it no other options or expressions" + SEE)
    e("help_on_an_expression", ["--help", "AddMonths"], 0,
      out="AddMonths(integer t, integer n) -> integer, slot 11: t moved by n months on the local "
          "calendar\n")
    e("help_on_no_expression", ["--help", "Addmonth"], 2, out="",
      err=USAGE + r'--help takes the name of an expression or "expressions", not "Addmonth"; did '
                  r'you mean "AddMonths"\?' + SEE)
    e("zone_given_twice", ["--zone", "2024", "--zone", "2025"], 2, out="",
      err=USAGE + "--zone may be given only once" + SEE)
    e("show_cache_given_twice", ["--show-cache", "--show-cache", "YearOf(0)"], 2, out="",
      err=USAGE + "--show-cache may be given only once" + SEE)
    e("zone_takes_no_show_cache", ["--show-cache", "--zone"], 2, out="",
      err=USAGE + "--zone explains the zone and evaluates nothing: give no expressions, --module, "
                  "--show-cache or --explain with it" + SEE)
    # An input error is answered as without --explain, with no explanation; the lines after it are
    # explained. At the prompt, explain EXPR explains one line.
    explained = "  YearOf(0) = 1970\n    1970 is the year of 0: Thursday 1 January 1970 00:00:00 UTC.\n"
    e("explain_error_line", UTC + ["--explain", "Dayof(0)", "YearOf(0)"], 1,
      out=DAYOF + "1970\n" + explained)
    e("explain_at_the_prompt", UTC, 1, stdin="YearOf(0)\nexplain YearOf(0)\nexplain\n",
      out="1970\n1970\n" + explained +
          "error: explain takes an expression after a space: type explain AddMonths(0, 1)\n")


def zones(runs, options):
    """The zone: TZ as inherited, replaced by --tz, removed by --no-tz; its warnings."""
    e = runs.expect
    nepal = {"TZ": "<+0545>-5:45"}
    e("tz_inherited", ["ZoneOffsetHours", "HourOf(0)"], 0, env=nepal, out="5.75\n5\n")
    e("tz_option_wins", ["--tz", "EST5", "ZoneOffsetHours", "HourOf(0)"], 0, env=nepal,
      out="-5.0\n19\n")
    if not runs.emulator:
        # The system's zone comes from /etc/localtime, which is not Nepal's.
        e("tz_removed", ["--no-tz", "ZoneOffsetHours"], 0, env=nepal, out_not="5.75\n")
    elif os.path.exists("/usr/share/zoneinfo/Asia/Kathmandu"):
        # Under Wine the system's zone follows the Unix TZ, so a zoneinfo name tells the two
        # readings apart: the module on Windows reads such a TZ itself as UTC, Wine's system zone
        # resolves it.
        kathmandu = {"TZ": "Asia/Kathmandu"}
        e("tz_name_read_by_the_module", ["ZoneOffsetHours"], 0, env=kathmandu, out="0.0\n",
          err="zone names are not read on Windows")
        e("tz_removed", ["--no-tz", "ZoneOffsetHours"], 0, env=kathmandu, out="5.75\n")
    e("tz_empty_is_the_system_zone", ["--tz=", "ZoneOffsetHours", "HourOf(0)"], 0, unset=["TZ"])

    # Warnings on standard error about the zone; the results and the exit status stay as they are.
    offset = "is not understood: at character 4 expected the standard offset, .*" + UTC_USED
    # A value that names no zone is followed by advice (on Linux, which has zone names to offer).
    e("warn_not_understood", ["--tz", "XYZ", "ZoneOffsetHours"], 0, out="0.0\n",
      err=WARNING + '"XYZ" ' + offset.replace(r"\Z", ""))
    e("warn_offset_out_of_range", ["--tz", "EST25", "HourOf(0)"], 0, out="0\n",
      err=WARNING + '"EST25" ' + offset)
    e("warn_rule_cut_short", ["--tz", "EST5EDT,M3.2.0", "HourOf(0)"], 0, out="0\n",
      err=WARNING + '"EST5EDT,M3.2.0" is not understood: at character 15 expected "," and the '
                    'date daylight saving ends' + UTC_USED)
    e("warn_input_error_keeps_status", ["--tz", "XYZ", "Yearof(0)"], 1,
      out='error: unknown expression "Yearof" at column 1; did you mean "YearOf"?\n',
      err=WARNING + '"XYZ" is not understood')
    e("warn_reversed_offset", ["--tz", "UTC+3", "ZoneOffsetHours"], 0, out="-3.0\n",
      err=WARNING + r'"UTC\+3" is UTC-03:00: a TZ offset is what is added to local time to get '
                    r'UTC, so UTC\+03:00 is written "<\+03>-3"\r?\n\Z')
    e("no_warning_for_a_sound_value", ["--tz", "<+03>-3", "ZoneOffsetHours"], 0, out="3.0\n")


def zone_report(runs, options):
    """Zone names, the zone's report and the year --zone takes."""
    e = runs.expect
    if not runs.emulator:
        zone_names(runs)
    else:
        # Wine's system zone follows the Unix TZ; the report names it as Windows does.
        e("zone_report_names_the_system_zone", ["--no-tz", "--zone", "2024"], 0,
          env={"TZ": "Europe/Berlin"},
          out_match=r'^source: TZ is not set: the system\'s zone, "[^"\n]+"\nstandard time: '
                    r"UTC\+01:00 .*\n  daylight saving starts at time value 1711846800, "
                    r"2024-03-31 01:00:00 UTC\n")
        e("warn_zone_name_on_windows", ["--tz", "Europe/Berlin", "ZoneOffsetHours"], 0,
          out="0.0\n",
          err=WARNING + '"Europe/Berlin" is a zone name, and zone names are not read on Windows; '
                        "write the rule itself, such as CET-1CEST,M3.5.0,M10.5.0/3" + UTC_USED)
    e("zone_report", ["--tz", "CET-1CEST,M3.5.0,M10.5.0/3", "--zone", "2024"], 0,
      out_match=r'^source: TZ="CET-1CEST,M3.5.0,M10.5.0/3", a TZ rule\nstandard time: '
                r"UTC\+01:00 .*    skipped: the clock never shows 02:00:00 to 02:59:59 \(1 hour\)"
                r"\n.*    repeated: the clock shows 02:00:00 to 02:59:59 twice \(1 hour\)\n")
    e("zone_report_of_utc", ["--tz", "not a zone", "--zone"], 0,
      out_match='^source: TZ="not a zone": UTC is used, because TZ="not a zone" is not '
                "understood: at character 4 expected the standard offset",
      err=WARNING + '"not a zone" is not understood')
    e("zone_year_out_of_range", ["--zone", "1969"], 2, out="",
      err="^chronomark: --zone takes a year from 1970 to 2106, not 1969")
    e("zone_year_malformed", ["--zone", "2024x"], 2, out="",
      err=USAGE + '--zone takes a year in decimal digits, such as 2024, not "2024x"' + SEE)
    e("zone_year_signed", ["--zone", "+2024"], 2, out="",
      err=USAGE + r'--zone takes a year in decimal digits, such as 2024, not "\+2024"' + SEE)
    e("zone_year_leading_zero", ["--tz", "CET-1CEST,M3.5.0,M10.5.0/3", "--zone", "02024"], 0,
      out_match="\ntransitions of 2024 .*\n  daylight saving starts at time value 1711846800, ")
    e("zone_report_of_a_rule_time_of_24:00", ["--tz", "EST5EDT,M3.2.0/24,M11.1.0", "--zone",
                                              "2024"], 0, out_match=MIDNIGHT)


def zone_names(runs):
    """Zoneinfo names, which are read where the command runs natively."""
    e = runs.expect
    e("warn_misspelt_zone_name", ["--tz", "Europe/Berln", "ZoneOffsetHours"], 0, out="0.0\n",
      err=WARNING + '"Europe/Berln" names a zone, and there is no zoneinfo file '
                    "/usr/share/zoneinfo/Europe/Berln; UTC is used\n"
                    'chronomark: warning: "Europe/Berln" names no zone; zone names near it: '
                    r"Europe/Berlin\. .*\n\Z")
    # A zone name takes the zone's current rule for every year: New York's 2007 rule in 2006.
    e("zone_name_uses_the_current_rule", ["--tz", "America/New_York", "TimeText(1142856000)"], 0,
      out='"Mon Mar 20 08:00:00 2006\\n"\n')
    e("zone_report_of_a_zone_name", ["--tz", "Europe/Berlin", "--zone", "2024"], 0,
      out_match=BERLIN_RULE + r".*2024-03-31 01:00:00 UTC\n    wall clock: Sun 2024-03-31 "
                r"02:00:00 \(UTC\+01:00\) -> Sun 2024-03-31 03:00:00 \(UTC\+02:00\)\n.*"
                r"2024-10-27 01:00:00 UTC\n    wall clock: Sun 2024-10-27 03:00:00 \(UTC\+02:00\) "
                r"-> Sun 2024-10-27 02:00:00 \(UTC\+01:00\)\n")
    e("tz_of_the_longest_length", ["--tz", LONGEST_TZ, "ZoneOffsetHours"], 0, out="1.0\n")
    e("tz_one_longer_is_utc", ["--tz", "/" + LONGEST_TZ, "ZoneOffsetHours"], 0, out="0.0\n",
      err="^chronomark: warning: TZ=")
    e("zone_report_of_the_longest_tz", ["--tz", LONGEST_TZ, "--zone", "2026"], 0,
      out_match=BERLIN_RULE + r".*\nstandard time: UTC\+01:00 ")
    for zone in "America/Santiago", "Africa/Cairo":
        e("zone_report_of_a_rule_time_of_24:00_in_" + zone, ["--tz", zone, "--zone", "2024"], 0,
          out_match=MIDNIGHT)


def streams(runs, options):
    """Standard input and output: lines, the prompt's words, failed reads and writes."""
    e = runs.expect
    e("standard_input_crlf", UTC, 1, stdin="YearOf(0)\r\n\r\n  # note\r\n@3 DayOf(0)\r\nDayOf(\r\n",
      out="1970\n1\nerror: expected an argument at column 7, found the end of the line\n")
    e("standard_input_unterminated_last_line", UTC, 0, stdin="YearOf(0)\nMonthOf(0)",
      out="1970\n1\n")
    # A failed write of standard output or read of standard input: one line on standard error,
    # what failed and why, and the status 3, whatever was asked.
    if os.path.exists("/dev/full"):
        for name, args, stdin in [
                ("expressions", UTC + ["YearOf(0)"], None),
                ("zone", UTC + ["--zone", "2024"], None), ("help", ["--help"], None),
                ("version", ["--version"], None),
                ("lines", UTC, "YearOf(0)\n" * 5000), ("errors", UTC, "Yearof(0)\nhelp\n")]:
            e("full_output_" + name, args, 3, stdin=stdin, stdout_file="/dev/full",
              err=WRITE_FAILED)
    e("input_a_directory", UTC, 3, stdin_file="/", out="",
      err=r"^chronomark: cannot read the standard input: [^\r\n]+\r?\n\Z")

    # Standard input: a byte-order mark before the first line, help, quit, and a line of only
    # Ctrl-D or Ctrl-Z, each ending the input.
    for name, stdin, status, out in [
            ("byte_order_mark", "\ufeffYearOf(0)\r\nMonthOf(0)\r\n", 0, "1970\n1\n"),
            ("quit", "YearOf(0)\n  quit\nYearOf(0)\n", 0, "1970\n"),
            ("exit", "exit\nYearof(0)\n", 0, ""),
            ("ctrl_d_line", "YearOf(0)\n\x04\nYearOf(0)\n", 0, "1970\n"),
            ("ctrl_z_line", "YearOf(0)\r\n\x1a\r\nYearOf(0)\r\n", 0, "1970\n"),
            ("help", "help YearOf\nhelp Year\nYearOf(0)\n", 1,
             "YearOf(integer t) -> integer, slot 1: local year of t (1969-2106)\nerror: no "
             'expression is named "Year"; did you mean "YearOf"?\n1970\n'),
            # The prompt's own words in any case.
            ("words_in_any_case", "YearOf(0)\nQUIT\nYearOf(0)\n", 0, "1970\n")]:
        e("standard_input_" + name, UTC, status, stdin=stdin, out=out)
    # Misused, the prompt's words say what to type, and a name is suggested only when it is close.
    e("standard_input_words_misused", UTC, 1,
      stdin="quit()\nexit now\nhelp help\nqiut\nXyzzy(0)\nEXIT\nYearOf(0)\n",
      out_match=r"^error: quit takes nothing after it: type quit alone to leave\nerror: exit takes "
                r"nothing after it: type exit alone to leave\nType an expression, [^\n]*\n"
                r"([^\n]*\n)*  quit or exit      leave [^\n]*\nerror: unknown expression \"qiut\" "
                r'at column 1; did you mean "quit"\?\nerror: unknown expression "Xyzzy" at '
                r"column 1\n\Z")
    e("arguments_know_no_prompt_words", UTC + ["qiut"], 1,
      out='error: unknown expression "qiut" at column 1\n')


def terminal(runs, options):
    """At a terminal: the hint on starting, the prompt with line editing, help, quit, Ctrl-C, Ctrl-D."""
    script = shutil.which("script")
    if not runs.emulator and script:
        # A pseudo-terminal from script(1), which writes the whole input at once; lines that reach
        # the terminal before the command takes it over for line editing are echoed by the
        # terminal itself, between the hint and the first prompt (or before the hint).
        status, out, err = runs.run([], stdin="YearOf(0)\nhelp YearOf\nquit\nMonthOf(0)\n",
                                    program=["timeout", "60", script, "-qec",
                                             f"'{runs.command}' --tz UTC0", "/dev/null"])
        out = out.replace("\r", "")
        wanted = (r"chronomark: type an expression, help, or quit \(Ctrl-D ends the input\)\n"
                  r"([^\n]*\n)*chronomark> YearOf\(0\)\n1970\nchronomark> help YearOf\n"
                  r"YearOf\(integer t\) -> integer, slot 1: [^\n]*\nchronomark> quit\n")
        if status != 0 or not re.search(wanted, out) or "\n1\n" in out:
            runs.fail("terminal", f"  exit status {status}, output:\n{out}{err}")
    # Ctrl-C at the prompt ends the command with the status 130 (not, as it did, by the signal
    # itself, or under Wine with 0 as if the input had ended). at_terminal.py types into a
    # pseudo-terminal, each key only once the command shows what a person would wait for.
    typed = [("ctrl_c_on_an_empty_line", [(PROMPT, b"YearOf(0)\r"), (b"1970\n" + PROMPT, b"\x03")],
              130),
             ("ctrl_c_halfway_through_a_line", [(PROMPT, b"YearOf("), (b"YearOf(", b"\x03")], 130)]
    if not runs.emulator:
        # Ctrl-D after a blank line ends the input, as its end does.
        typed.append(("ctrl_d_after_a_blank_line", [(PROMPT, b"  \r"), (PROMPT, b"\x04")], 0))
    for name, steps, status in typed:
        runs.count += 1
        problem = at_terminal.type_into(runs.emulator + [runs.command, "--tz", "UTC0"], steps,
                                        status, options.line_editing)
        if problem:
            runs.fail(name, problem)


def check(runs, options):
    for part in statuses, zones, zone_report, streams, terminal:
        part(runs, options)

