#!/usr/bin/env python3
"""Tests of scripts/guide_examples.py, the reader of the user guide's examples."""

import os
import shlex
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "scripts"))
import guide_examples  # noqa: E402

# (command line, its words): each also as Python's shlex splits it in the POSIX mode, except where
# \$ and \` stand inside "..." (which shlex keeps as two characters, and a shell does not).
WORDS = [
    ("chronomark  --tz\tUTC0 ", ["chronomark", "--tz", "UTC0"]),
    ("chronomark 'YearOf(0)' 'a  b'", ["chronomark", "YearOf(0)", "a  b"]),
    ("chronomark 'it'\\''s'", ["chronomark", "it's"]),
    ('chronomark "a\\"b\\\\c\\$d\\`e\\nf"', ["chronomark", 'a"b\\c$d`e\\nf']),
    ('chronomark ValueFromText(\\"4\\")', ["chronomark", 'ValueFromText("4")']),
    ("chronomark '' x\"\"y", ["chronomark", "", "xy"]),
    ("chronomark --tz='<+0530>-5:30' \"'\"", ["chronomark", "--tz=<+0530>-5:30", "'"]),
]

GUIDE = """Text with $ chronomark in it, outside a block.
```
$ chronomark --tz UTC0 'DayOf(0)'
1
$ chronomark --tz UTC0 'Dayof(0)'
error: unknown expression
```

```
$ chronomark --tz UTC0 <<'EOF'
# a comment
YearOf(0)

EOF
1970
...
```
   ```
$ chronomark --zone
```
- In a list item:

  ```
  $ chronomark --tz UTC0 'YearOf(0)'
    1970
  ```
"""


class ShellWords(unittest.TestCase):
    def test_words(self):
        for line, words in WORDS:
            with self.subTest(line=line):
                self.assertEqual(guide_examples.shell_words(line), words)
                if "\\$" not in line:
                    self.assertEqual(shlex.split(line), words)

    def test_unbalanced_quotes_are_refused(self):
        for line in ["chronomark 'YearOf(0)", 'chronomark "a\\"']:
            with self.subTest(line=line), self.assertRaises(guide_examples.GuideError):
                guide_examples.shell_words(line)


class ReadExamples(unittest.TestCase):
    def test_a_guide(self):
        examples = guide_examples.read_examples(GUIDE)
        self.assertEqual([(e["line"], e["args"], e["stdin"], e["expected"], e["status"])
                          for e in examples], [
            (3, ["--tz", "UTC0", "DayOf(0)"], None, ["1"], 0),
            (5, ["--tz", "UTC0", "Dayof(0)"], None, ["error: unknown expression"], 1),
            (10, ["--tz", "UTC0"], "# a comment\nYearOf(0)\n\n", ["1970", "..."], 0),
            (19, ["--zone"], None, [], 0),
            (24, ["--tz", "UTC0", "YearOf(0)"], None, ["  1970"], 0),
        ])
        self.assertEqual(examples[2]["command"], "chronomark --tz UTC0")

    def test_an_example_must_run_the_command(self):
        with self.assertRaisesRegex(guide_examples.GuideError, "line 2: an example must run"):
            guide_examples.read_examples("```\n$ ls -l\n```\n")

    def test_what_the_box_takes_from_the_words(self):
        # (words, standard input, [tz, cache, explain, steps, zone, lines])
        for words, stdin, box in [
                (["--tz", "UTC0", "--show-cache", "Y"], None,
                 ["UTC0", True, False, False, None, ["Y"]]),
                (["--tz=E5", "--explain", "Y", "D"], None,
                 ["E5", False, True, False, None, ["Y", "D"]]),
                (["--explain=steps", "Y"], None, [None, False, True, True, None, ["Y"]]),
                (["--no-tz", "--zone", "2024"], None, ["", False, False, False, "2024", []]),
                (["--zone", "--tz", "UTC0"], None, ["UTC0", False, False, False, "", []]),
                (["--zone=2025", "--tzx"], None, [None, False, False, False, "2025", ["--tzx"]]),
                (["--tz"], "Y\n\nD\n", ["", False, False, False, None, ["Y", "", "D"]]),
                ([], "", [None, False, False, False, None, []])]:
            with self.subTest(words=words):
                self.assertEqual(list(guide_examples.box_fields(words, stdin).values()), box)

    def test_dots_stand_for_any_one_line(self):
        for printed, holds in [("1\nany\n.\n", True), ("1\n\n.\n", True), ("1\n.\n", False),
                               ("1\na\nb\n.\n", False), ("1\na\n.", False), ("1\na\nx\n", False)]:
            with self.subTest(printed=printed):
                self.assertEqual(guide_examples.matches(["1", "...", "."], printed), holds)

    def test_the_list_can_stand_in_a_script_element(self):
        text = guide_examples.to_json(
            guide_examples.read_examples("```\n$ chronomark '</script>&'\n```\n"))
        self.assertNotIn("<", text)
        self.assertIn('"args": [\n   "\\u003c/script\\u003e\\u0026"\n  ]', text)


if __name__ == "__main__":
    unittest.main()
