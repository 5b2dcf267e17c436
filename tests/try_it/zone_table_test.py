#!/usr/bin/env python3
"""Tests of scripts/zone_table.py, the table of zone names and rules the Try it box carries."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "scripts"))
import zone_table  # noqa: E402


def tzif(version, footer):
    """A TZif file with no data, of `version`, ending in `footer` (None: no footer)."""
    header = b"TZif" + version + bytes(15) + bytes(24)
    return header + (header + b"\n" + footer + b"\n" if footer is not None else b"")


# (path under the zoneinfo directory, content; a str content is the target of a symlink).
FILES = [
    ("Europe/Berlin", tzif(b"2", b"CET-1CEST,M3.5.0,M10.5.0/3")),
    ("Europe/Paris", tzif(b"3", b"CET-1CEST,M3.5.0,M10.5.0/3")),
    ("Asia/Kolkata", tzif(b"2", b"IST-5:30")),
    ("Etc/UTC", tzif(b"4", b"UTC0")),
    ("UTC", "Etc/UTC"),  # a link, a name of its own
    ("Asia/Calcutta", "../Asia/Kolkata"),
    ("localtime", "/etc/localtime"),  # this machine's zone: not in the table
    ("posixrules", "Europe/Berlin"),  # a link the library reads, no zone name
    ("Old/Version1", tzif(b"\0", None)),
    ("Old/NoFooter", tzif(b"2", b"")),
    ("zone.tab", b"DE\t+5230+01322\tEurope/Berlin\n"),
    ("Bad/Footer", tzif(b"2", b"CET -1")),
]
NAMES = ["Asia/Calcutta", "Asia/Kolkata", "Etc/UTC", "Europe/Berlin", "Europe/Paris",
         "Old/NoFooter", "UTC"]


def make_tree(d, files):
    # Written in an order other than the table's: the table does not follow the disk's.
    for path, content in reversed(files):
        full = os.path.join(d, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        if isinstance(content, str):
            os.symlink(content, full)
        else:
            with open(full, "wb") as f:
                f.write(content)


def copies(posix_as_links=True, right_complete=True):
    """The posix/ and right/ folders as the database holds them, or otherwise."""
    files = []
    for name in NAMES:
        top = name.split("/")[0]
        if posix_as_links and "/" in name:
            if ("posix/" + top, "../" + top) not in files:
                files.append(("posix/" + top, "../" + top))
        elif posix_as_links:
            files.append(("posix/" + name, "../" + name))
        if right_complete or name != "UTC":
            files.append(("right/" + name, tzif(b"2", b"")))
    if not posix_as_links:
        files.append(("posix/Asia/Kolkata", tzif(b"2", b"IST-5:30")))
    return files


class ZoneTable(unittest.TestCase):
    def table(self, files):
        with tempfile.TemporaryDirectory() as d:
            make_tree(d, files)
            return zone_table.table_text(zone_table.zone_table(d))

    # Lines in byte order: links ("=") come before the rules, folders and aliases ("~") after.
    BASE = ("=Asia/Kolkata\tAsia/Calcutta\n"
            "=Etc/UTC\tUTC\n"
            "CET-1CEST,M3.5.0,M10.5.0/3\tEurope/Berlin Europe/Paris\n"
            "IST-5:30\tAsia/Kolkata\n"
            "UTC0\tEtc/UTC\n")

    def test_a_zoneinfo_directory(self):
        self.assertEqual(self.table(FILES),
                         "\tOld/NoFooter\n" + self.BASE + "~Europe/Berlin\tposixrules\n")

    def test_the_copies_as_one_name_each(self):
        self.assertEqual(self.table(FILES + copies()),
                         "\tOld/NoFooter right/*\n" + self.BASE +
                         "~.\tposix\n~Europe/Berlin\tposixrules\n")

    def test_copies_unlike_the_database_listed_file_by_file(self):
        text = self.table(FILES + copies(posix_as_links=False, right_complete=False))
        self.assertIn("IST-5:30\tAsia/Kolkata posix/Asia/Kolkata\n", text)
        self.assertIn("\tOld/NoFooter right/Asia/Calcutta right/Asia/Kolkata", text)
        self.assertNotIn("right/*", text)
        self.assertNotIn("~.", text)

    def test_footers(self):
        for data, footer in [
            (tzif(b"2", b"EST5EDT,M3.2.0,M11.1.0"), "EST5EDT,M3.2.0,M11.1.0"),
            (tzif(b"2", b"<+0545>-5:45"), "<+0545>-5:45"),
            (tzif(b"2", b""), ""),  # no rule: files that count leap seconds
            (tzif(b"2", b"")[:-1], None),  # no newline at the end
            (tzif(b"1", b"UTC0"), None),
            (b"TZif", None),
            (b"", None),
        ]:
            with self.subTest(data=data[-30:]):
                self.assertEqual(zone_table.footer(data), footer)


if __name__ == "__main__":
    unittest.main()
