#!/usr/bin/env python3
"""Makes the package a game author downloads: Chronomark-VERSION-win32.zip.

    scripts/make_dist.py --source DIR --build DIR --wasm FILE --out DIR
    scripts/make_dist.py --source DIR [--wasm FILE] --guide FILE

It holds, in this order: Chronomark.cox and chronomark.exe from the Windows build, the user guide
of README.md as one self-contained HTML page (rendered with cmark-gfm, with CHANGELOG.md at its
end; pictures the guide shows are put inside the page, and with it the "Try it" box: the command
compiled to WebAssembly, the file --wasm names, with the script and style of tools/try_it, the
guide's examples and the zone names of the zoneinfo files with their rules, scripts/zone_table.py),
CHANGELOG.md, LICENSE, and SHA256SUMS over the other five. The zip is reproducible: fixed member
order, permissions and dates, so the same sources give the same bytes. The date of every member is
SOURCE_DATE_EPOCH when it is set, else the time of the last commit when the sources are a git work
tree, else 1980-01-01. Prints the zip's path. With --guide it writes the page alone, to FILE (with the box when --wasm is given).
"""

import argparse
import base64
import gzip
import hashlib
import html
import mimetypes
import os
import re
import subprocess
import sys
import time
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import guide_examples  # noqa: E402
import zone_table  # noqa: E402

GUIDE_HEADING = "# User guide"
GUIDE_NAME = "UserGuide.html"
CHANGELOG_NAME = "CHANGELOG.md"
CHANGELOG_ANCHOR = "#changelog"  # where the page holds it; README.md's links to the file lead there
MODULE_NAME = "Chronomark.cox"
COMMAND_NAME = "chronomark.exe"
TRY_IT_DIR = os.path.join("tools", "try_it")
TRY_IT_MARK = "<!-- try-it -->"  # where README.md places the box
# The box's script: these files of tools/try_it, in this order, as the body of one function.
TRY_IT_SCRIPTS = ["page.js", "browser_zone.js", "zone_files.js", "wasi_program.js",
                  "link_parameters.js", "zone_field.js", "zone_picture.js", "answers.js",
                  "answer_rows.js", "runs.js", "box_history.js", "example_buttons.js", "start.js"]
TRY_IT_LIMIT = 300_000  # bytes the box may add to the page
# The page loads nothing: scripts and styles are its own, pictures are inside it.
POLICY = ("default-src 'none'; script-src 'unsafe-inline' 'wasm-unsafe-eval'; "
          "style-src 'unsafe-inline'; img-src data:")

GUIDE_STYLE = os.path.join("docs", "user_guide.css")  # the page's own style; the box adds its own


def read_version(source):
    with open(os.path.join(source, "VERSION"), encoding="utf-8") as f:
        version = f.readline().strip()
    if not re.fullmatch(r"\d+\.\d+(\.\d+)?", version):
        sys.exit(f"make_dist: VERSION holds {version!r}, not a version such as 0.10")
    return version


def member_date(source):
    """The date of every member, as a zip date tuple (UTC)."""
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    if epoch is None:
        try:
            epoch = subprocess.run(["git", "-C", source, "log", "-1", "--format=%ct"],
                                   check=True, capture_output=True, text=True).stdout.strip()
        except (OSError, subprocess.CalledProcessError):
            epoch = None
    seconds = int(epoch) if epoch else 0
    date = time.gmtime(seconds)[:6]
    return max(date, (1980, 1, 1, 0, 0, 0))


def guide_markdown(source):
    with open(os.path.join(source, "README.md"), encoding="utf-8") as f:
        text = f.read()
    start = text.find("\n" + GUIDE_HEADING + "\n")
    if start < 0:
        sys.exit(f"make_dist: README.md has no line {GUIDE_HEADING!r}")
    return text[start + 1:]


def changelog_markdown(source, version):
    """CHANGELOG.md, whose newest section must be the version being packaged."""
    text = read(os.path.join(source, CHANGELOG_NAME)).decode("utf-8")
    newest = re.search(r"^## (\S+)", text, re.M)
    if not text.startswith("# Changelog\n") or newest is None or newest[1] != version:
        sys.exit(f"make_dist: {CHANGELOG_NAME} must start with '# Changelog' and its first "
                 f"'## ' section must be VERSION's {version}")
    return text


def heading_id(inner, used):
    """The anchor a heading gets where the guide is read on the web: lower case, punctuation
    dropped, spaces as hyphens; a repeated one gets -1, -2, ..."""
    text = html.unescape(re.sub(r"<[^>]+>", "", inner)).lower()
    slug = re.sub(r"[^\w\- ]", "", text).replace(" ", "-")
    candidate, n = slug, 0
    while candidate in used:
        n += 1
        candidate = f"{slug}-{n}"
    used.add(candidate)
    return candidate


def is_local(target):
    return not re.match(r"^([a-z][a-z0-9+.-]*:|#|//)", target, re.IGNORECASE)


def self_contained(body, source):
    """Heading anchors added, local pictures put inside the page as data addresses, links to
    files of the source tree (which the package does not hold) turned into plain text."""
    used = set()
    body = re.sub(r"<h([1-6])>(.*?)</h\1>",
                  lambda m: f'<h{m[1]} id="{heading_id(m[2], used)}">{m[2]}</h{m[1]}>',
                  body, flags=re.S)

    def inline_image(m):
        target = html.unescape(m[2])
        if not is_local(target):
            return m[0]
        path = os.path.normpath(os.path.join(source, target))
        if not os.path.isfile(path):
            sys.exit(f"make_dist: the guide shows {target}, which is not in the source tree")
        kind = mimetypes.guess_type(path)[0] or "application/octet-stream"
        with open(path, "rb") as f:
            data = base64.b64encode(f.read()).decode("ascii")
        return f'{m[1]}"data:{kind};base64,{data}"'

    body = re.sub(r'(<img\b[^>]*?\bsrc=)"([^"]*)"', inline_image, body)
    def local_link(m):
        target = html.unescape(m[1])
        if target == CHANGELOG_NAME:
            return f'<a href="{CHANGELOG_ANCHOR}">{m[2]}</a>'
        return m[2] if is_local(target) else m[0]

    body = re.sub(r'<a href="([^"]*)"[^>]*>(.*?)</a>', local_link, body, flags=re.S)
    return body


def try_it(source, wasm, zoneinfo):
    """The box's form, style and scripts: the program gzip-compressed (with no name and no date,
    so the same program gives the same bytes) in base64, the table of the zone names of the
    directory `zoneinfo` and their rules packed the same way, and the guide's examples that its
    buttons run, each in a script element of a data type."""
    def asset(name):
        return read(os.path.join(source, TRY_IT_DIR, name)).decode("utf-8")

    body = "\n".join(asset(name) for name in TRY_IT_SCRIPTS)
    script, style = f'"use strict";\n(() => {{\n{body}}})();\n', asset("try_it.css")
    if "</script" in script.lower() or "</style" in style.lower():
        sys.exit("make_dist: tools/try_it's script or style closes its own element")

    def packed(data):
        return base64.b64encode(gzip.compress(data, compresslevel=9, mtime=0)).decode("ascii")

    program = packed(read(wasm))
    zones = packed(zone_table.table_text(zone_table.zone_table(zoneinfo)).encode("ascii"))
    try:
        examples = guide_examples.read_examples(guide_markdown(source))
    except guide_examples.GuideError as e:
        sys.exit(f"make_dist: README.md: {e}")
    runs = [{k: e[k] for k in ("command", "box")} for e in examples]
    tail = (f'<script type="application/gzip;base64" id="try-it-program">{program}</script>\n'
            f'<script type="application/gzip;base64" id="try-it-zones">{zones}</script>\n'
            f'<script type="application/json" id="try-it-examples">'
            f"{guide_examples.to_json(runs, compact=True)}</script>\n"
            f"<script>\n{script}</script>\n")
    return asset("try_it.html"), style, tail


def page(title, body, style, tail):
    return ("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
            f'<meta name="viewport" content="width=device-width, initial-scale=1">\n'
            f'<meta http-equiv="Content-Security-Policy" content="{POLICY}">\n'
            f"<title>{html.escape(title)}</title>\n<style>{style}</style>\n</head>\n<body>\n"
            f"{body}{tail}</body>\n</html>\n").encode("utf-8")


def render_guide(source, version, wasm=None, zoneinfo=zone_table.ZONEINFO):
    """The guide as one page; with the box of the program `wasm` where README.md marks it."""
    try:
        rendered = subprocess.run(
            ["cmark-gfm", "--unsafe", "--extension", "table", "--extension", "strikethrough",
             "--extension", "autolink"],
            input=guide_markdown(source) + "\n" + changelog_markdown(source, version),
            check=True, capture_output=True, text=True).stdout
    except OSError:
        sys.exit("make_dist: cmark-gfm is missing: run scripts/setup.sh")
    title = f"Chronomark {version}: user guide"
    body = self_contained(rendered, source)
    style = read(os.path.join(source, GUIDE_STYLE)).decode("utf-8")
    plain = page(title, body, style, "")
    if wasm is None:
        return plain
    if body.count(TRY_IT_MARK) != 1:
        sys.exit(f"make_dist: the guide must hold {TRY_IT_MARK!r} once, where the box goes")
    form, box_style, tail = try_it(source, wasm, zoneinfo)
    # The box says what it adds; the number's own digits are counted too.
    added = 0
    for _ in range(3):
        box = form.replace("@ADDED_KB@", str(round(added / 1000)))
        full = page(title, body.replace(TRY_IT_MARK, box), style + box_style, tail)
        added = len(full) - len(plain)
    if added > TRY_IT_LIMIT:
        sys.exit(f"make_dist: the Try it box adds {added} bytes to the page, more than "
                 f"{TRY_IT_LIMIT}")
    return full


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except OSError as e:
        sys.exit(f"make_dist: {e}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source", required=True, help="the source tree")
    parser.add_argument("--build", help="the Windows build folder")
    parser.add_argument("--wasm", help="the Try it box's program (chronomark.wasm)")
    parser.add_argument("--out", help="where the zip goes")
    parser.add_argument("--guide", help="write only the user guide's page, to this file")
    parser.add_argument("--zoneinfo", default=zone_table.ZONEINFO,
                        help="the zoneinfo files whose names and rules the Try it box knows")
    args = parser.parse_args()

    version = read_version(args.source)
    if args.guide:
        data = render_guide(args.source, version, args.wasm, args.zoneinfo)
        partial = args.guide + ".partial"
        with open(partial, "wb") as f:
            f.write(data)
        os.replace(partial, args.guide)
        print(args.guide)
        return
    if not (args.build and args.wasm and args.out):
        parser.error("the package needs --build, --wasm and --out")
    members = [
        (MODULE_NAME, read(os.path.join(args.build, MODULE_NAME))),
        (COMMAND_NAME, read(os.path.join(args.build, COMMAND_NAME))),
        (GUIDE_NAME, render_guide(args.source, version, args.wasm, args.zoneinfo)),
        (CHANGELOG_NAME, read(os.path.join(args.source, CHANGELOG_NAME))),
        ("LICENSE", read(os.path.join(args.source, "LICENSE"))),
    ]
    sums = "".join(f"{hashlib.sha256(data).hexdigest()}  {name}\n" for name, data in members)
    members.append(("SHA256SUMS", sums.encode("ascii")))

    os.makedirs(args.out, exist_ok=True)
    path = os.path.join(args.out, f"Chronomark-{version}-win32.zip")
    date = member_date(args.source)
    partial = path + ".partial"
    with zipfile.ZipFile(partial, "w") as z:
        for name, data in members:
            info = zipfile.ZipInfo(name, date_time=date)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.create_system = 3  # permissions in the Unix form
            info.external_attr = 0o100644 << 16
            z.writestr(info, data, compresslevel=9)
    os.replace(partial, path)
    print(path)


if __name__ == "__main__":
    main()
