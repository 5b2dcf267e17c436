#!/usr/bin/env python3
"""Reads the examples of the user guide (README.md): the one reader that the command's test, the
Try it box's ▶ buttons and the box's browser test all take them from.

    guide_examples.py README.md OUT.json

An example is a line in a fenced block that starts with "$ ", followed by the lines it prints, up
to the next "$ " line or the end of the block:

    $ chronomark --tz UTC0 'DayOf(MakeTime(2006, 2, 29, 0, 0, 0))'
    1

A fence indented by some spaces (in a list item, say) takes as many from the lines of its block.
The command line is split into words as a POSIX shell splits them; it must run chronomark. A
command line ending in <<'EOF' (or <<EOF) takes the lines up to "EOF" as its standard input. An
expected line "..." stands for any one line. The exit status is 1 when some expected line starts
with "error:", else 0.

OUT.json holds a list with one object an example, in the guide's order:
    line      the guide's line number of the command line
    command   the command line, without "$ " and without the <<'EOF'
    args      its words after "chronomark"
    stdin     the lines it gives standard input, each ending in "\\n"; null without <<'EOF'
    expected  the lines it prints
    status    the exit status it must end with
    box       what the Try it box takes from it: tz (--tz's value, "" for --no-tz, null if neither),
              cache and explain (--show-cache, --explain given), steps (--explain=steps), zone
              (--zone's year, "" for this year, null without --zone) and lines (the expressions
              given, then standard input's)
"""

import json
import os
import re
import sys

FENCE = re.compile(r"^( *)```")
HEREDOC = re.compile(r" +<<('?)EOF\1$")
PROGRAM = "chronomark"


class GuideError(Exception):
    pass


def shell_words(line):
    """`line` split into words as a POSIX shell splits them: '...' is taken as it is, "..." with
    \\" \\\\ \\$ \\` as the character, and \\ outside quotes quotes the next character."""
    words = []
    word = None
    quote = ""
    i = 0
    while i < len(line):
        c = line[i]
        i += 1
        if quote == "'":
            if c == "'":
                quote = ""
            else:
                word += c
        elif quote == '"':
            if c == '"':
                quote = ""
            elif c == "\\" and i < len(line) and line[i] in '"\\$`':
                word += line[i]
                i += 1
            else:
                word += c
        elif c in " \t":
            if word is not None:
                words.append(word)
            word = None
        else:
            word = word or ""
            if c in "'\"":
                quote = c
            elif c == "\\" and i < len(line):
                word += line[i]
                i += 1
            else:
                word += c
    if quote:
        raise GuideError(f"unbalanced {quote} in {line!r}")
    if word is not None:
        words.append(word)
    return words


def box_fields(words, stdin):
    """What the Try it box takes from the words of a command line (after "chronomark")."""
    box = {"tz": None, "cache": False, "explain": False, "steps": False, "zone": None, "lines": []}
    rest = list(words)
    while rest:
        word = rest.pop(0)
        option, given, value = word.partition("=")
        if option == "--tz":
            box["tz"] = value if given else rest.pop(0) if rest else ""
        elif word == "--no-tz":
            box["tz"] = ""
        elif word == "--show-cache":
            box["cache"] = True
        elif option == "--explain":
            box["explain"] = True
            box["steps"] = value == "steps"
        elif option == "--zone":
            year = rest and re.fullmatch("[0-9]+", rest[0])
            box["zone"] = value if given else rest.pop(0) if year else ""
        else:
            box["lines"].append(word)
    box["lines"] += stdin[:-1].split("\n") if stdin else []
    return box


def matches(expected_lines, printed):
    """Whether `printed` is what the expected lines of an example say; "..." is any one line."""
    pattern = "".join("[^\n]*\n" if line == "..." else re.escape(line + "\n")
                      for line in expected_lines)
    return re.fullmatch(pattern, printed) is not None


def example(number, command_line, stdin, expected):
    heredoc = HEREDOC.search(command_line)
    command = command_line[:heredoc.start()] if heredoc else command_line
    words = shell_words(command)
    if not words or words[0] != PROGRAM:
        raise GuideError(f"line {number}: an example must run {PROGRAM}: {command_line!r}")
    given = "".join(line + "\n" for line in stdin) if heredoc else None
    return {
        "line": number,
        "command": command,
        "args": words[1:],
        "stdin": given,
        "expected": expected,
        "status": 1 if any(line.startswith("error:") for line in expected) else 0,
        "box": box_fields(words[1:], given),
    }


def read_examples(text):
    """The examples of the guide `text`, in its order."""
    examples = []
    current = None  # [line number, command line, standard input lines, expected lines]
    reading_input = False
    in_block = False
    indent = 0  # of the block's fence: its lines lose as many leading spaces, as in Markdown

    def finish():
        nonlocal current, reading_input
        if current is not None:
            examples.append(example(*current))
        current = None
        reading_input = False

    for number, line in enumerate(text.split("\n"), 1):
        fence = FENCE.match(line)
        if fence:
            finish()
            in_block = not in_block
            indent = len(fence[1])
            continue
        if not in_block:
            continue
        line = line[min(indent, len(line) - len(line.lstrip(" "))):]
        if reading_input:
            if line == "EOF":
                reading_input = False
            else:
                current[2].append(line)
        elif line.startswith("$ "):
            finish()
            current = [number, line[2:], [], []]
            reading_input = HEREDOC.search(line) is not None
        elif current is not None:
            current[3].append(line)
    finish()
    return examples


def to_json(examples, compact=False):
    """The list as JSON that can stand inside a page's script element."""
    layout = {"separators": (",", ":")} if compact else {"indent": 1}
    text = json.dumps(examples, ensure_ascii=False, sort_keys=True, **layout)
    return text.replace("<", "\\u003c").replace(">", "\\u003e").replace("&", "\\u0026") + "\n"


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__.split("\n\n")[1])
    try:
        with open(argv[1], encoding="utf-8") as f:
            examples = read_examples(f.read())
    except (OSError, GuideError) as e:
        sys.exit(f"guide_examples: {argv[1]}: {e}")
    partial = argv[2] + ".partial"
    with open(partial, "w", encoding="utf-8", newline="\n") as f:
        f.write(to_json(examples))
    os.replace(partial, argv[2])


if __name__ == "__main__":
    main(sys.argv)
