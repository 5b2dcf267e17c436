#!/usr/bin/env python3
"""Checks the package that scripts/make_dist.py makes from the Windows build.

    check_dist.py --source DIR --build DIR --wasm-build DIR --work DIR

- its name carries the version of the file VERSION, and so does the guide's title;
- it holds the six files in their order, with one date and the same permissions, the module, the
  command and CHANGELOG.md byte for byte as built and written, and SHA256SUMS holds for the other
  five;
- the guide is one self-contained page: every link inside it leads to a heading of it, and a
  picture the README shows from the source tree is inside the page; it has the Try it box, which
  says what it adds, with the zone table and the guide's examples, and it is the page the
  WebAssembly build made and tested in a browser; the changelog is at its end, and its newest
  section is the version's;
- made again from a copy of the sources in another folder, with files of other dates, it has the
  same bytes.
"""

import argparse
import hashlib
import os
import re
import shutil
import subprocess
import sys
import zipfile

MEMBERS = ["Chronomark.cox", "chronomark.exe", "UserGuide.html", "CHANGELOG.md", "LICENSE",
           "SHA256SUMS"]
WASM = "chronomark.wasm"
TRY_IT = "tools/try_it"  # its page's files: *.js, *.css, *.html
PICTURE = "docs/dist-check-picture.svg"
SVG = b'<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="4"/></svg>\n'

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def make_dist(script, source, build, wasm, out):
    env = dict(os.environ, SOURCE_DATE_EPOCH="1700000000")
    result = subprocess.run([sys.executable, script, "--source", source, "--build", build,
                             "--wasm", wasm, "--out", out], env=env, capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"make_dist.py failed:\n{result.stdout}{result.stderr}")
    return result.stdout.strip()


def copy_sources(source, build, wasm, work):
    """The files the package is made of, copied to other folders, the command, the module and the
    box's program with other dates."""
    src = os.path.join(work, "another-source")
    bld = os.path.join(work, "another-build")
    for d in (src, bld):
        shutil.rmtree(d, ignore_errors=True)
    os.makedirs(os.path.join(src, "scripts"))
    os.makedirs(os.path.join(src, os.path.dirname(PICTURE)))
    os.makedirs(bld)
    with open(os.path.join(source, "README.md"), encoding="utf-8") as f:
        pictures = re.findall(r"!\[[^\]]*\]\(([^)\s:]+)\)", f.read())  # local ones only
    page_files = [f"{TRY_IT}/{name}" for name in sorted(os.listdir(os.path.join(source, TRY_IT)))
                  if name.endswith((".js", ".css", ".html"))]
    for name in ["VERSION", "LICENSE", "README.md", "CHANGELOG.md", "docs/user_guide.css",
                 "scripts/make_dist.py", "scripts/guide_examples.py",
                 "scripts/zone_table.py"] + page_files + pictures:
        os.makedirs(os.path.join(src, os.path.dirname(name)), exist_ok=True)
        shutil.copy(os.path.join(source, name), os.path.join(src, name))
    for name in MEMBERS[:2]:
        shutil.copy(os.path.join(build, name), os.path.join(bld, name))
        os.utime(os.path.join(bld, name), (86400, 86400))
    shutil.copy(wasm, os.path.join(bld, WASM))
    os.utime(os.path.join(bld, WASM), (86400, 86400))
    return src, bld, os.path.join(bld, WASM)


def add_picture(src):
    with open(os.path.join(src, "README.md"), "a", encoding="utf-8") as f:
        f.write(f"\n![a picture]({PICTURE})\n")
    with open(os.path.join(src, PICTURE), "wb") as f:
        f.write(SVG)


def check_package(path, version, build, source):
    check(os.path.basename(path) == f"Chronomark-{version}-win32.zip", f"the name {path}")
    with zipfile.ZipFile(path) as z:
        infos = z.infolist()
        check([i.filename for i in infos] == MEMBERS, f"members {[i.filename for i in infos]}")
        check(len({i.date_time for i in infos}) == 1, "members with different dates")
        check(all(i.external_attr >> 16 == 0o100644 for i in infos), "permissions other than 0644")
        data = {i.filename: z.read(i) for i in infos}
    for name in MEMBERS[:2]:
        with open(os.path.join(build, name), "rb") as f:
            check(data.get(name) == f.read(), f"{name} is not the built file")
    with open(os.path.join(source, "CHANGELOG.md"), "rb") as f:
        check(data.get("CHANGELOG.md") == f.read(), "CHANGELOG.md is not the source's")
    expected = "".join(f"{hashlib.sha256(data.get(n, b'')).hexdigest()}  {n}\n"
                       for n in MEMBERS[:-1])
    check(data.get("SHA256SUMS", b"").decode("ascii") == expected, "SHA256SUMS does not hold")
    return data.get("UserGuide.html", b"").decode("utf-8")


def check_guide(page, version):
    check(f"<title>Chronomark {version}: user guide</title>" in page, "the guide's title")
    ids = set(re.findall(r'\bid="([^"]*)"', page))
    for target in re.findall(r'\b(?:href|src)="([^"]*)"', page):
        if target.startswith("#"):
            check(target[1:] in ids, f"the guide links to {target}, which is no heading of it")
        else:
            check(re.match(r"^(https?:|mailto:|data:)", target) is not None,
                  f"the guide refers to {target}, outside the page")
    check(re.search(r'<h2 id="installing-it-in-the-host">', page) is not None,
          "the guide has no heading installing-it-in-the-host")
    check('<form id="try-it"' in page and 'id="try-it-program"' in page,
          "the guide has no Try it box")
    changelog = page.rfind('<h1 id="changelog">')
    check(changelog > page.find('<h1 id="user-guide">') >= 0, "the guide has no changelog at its end")
    newest = re.compile(r'<h2 id="[^"]*">' + re.escape(version) + r" ").search(page, changelog)
    check(changelog >= 0 and newest is not None
          and page.find("<h2", changelog) == newest.start(),
          f"the changelog's newest section is not the version {version}")
    check('id="try-it-zones"' in page and 'id="try-it-examples"' in page,
          "the Try it box has no zone table or no list of the guide's examples")
    check('<meta name="viewport" content="width=device-width, initial-scale=1">' in page,
          "the guide has no viewport for phones")
    added = re.search(r"It adds (\d+) KB to the page", page)
    check(added is not None and 0 < int(added[1]) <= 300,
          f"the Try it box says it adds {added[1] if added else 'nothing'} KB")


def main():
    parser = argparse.ArgumentParser()
    for name in ("source", "build", "wasm-build", "work"):
        parser.add_argument("--" + name, required=True)
    args = parser.parse_args()
    wasm = os.path.join(args.wasm_build, WASM)
    if not os.path.isfile(wasm):
        sys.exit(f"{wasm} is missing: the package holds the WebAssembly build's program "
                 "(make build-wasm, or CHRONOMARK_WASM_BUILD_DIR)")
    script = os.path.join(args.source, "scripts", "make_dist.py")
    with open(os.path.join(args.source, "VERSION"), encoding="utf-8") as f:
        version = f.readline().strip()

    first = make_dist(script, args.source, args.build, wasm, os.path.join(args.work, "first"))
    page = check_package(first, version, args.build, args.source)
    check_guide(page, version)
    with open(os.path.join(args.wasm_build, "UserGuide.html"), encoding="utf-8") as f:
        check(f.read() == page, "the package's guide is not the page the WebAssembly build made "
                                "and its browser test opened (build the wasm preset again)")

    src, bld, copied_wasm = copy_sources(args.source, args.build, wasm, args.work)
    copied_script = os.path.join(src, "scripts", "make_dist.py")
    second = make_dist(copied_script, src, bld, copied_wasm, os.path.join(args.work, "second"))
    with open(first, "rb") as a, open(second, "rb") as b:
        check(a.read() == b.read(), "made again from a copy in another folder, with files of "
                                    "other dates, the package differs")

    add_picture(src)
    third = make_dist(copied_script, src, bld, copied_wasm, os.path.join(args.work, "third"))
    page = check_package(third, version, args.build, src)
    check(PICTURE not in page and "data:image/svg+xml;base64," in page,
          "the README's picture is not inside the page")
    check_guide(page, version)

    for f in failures:
        print("FAILED:", f)
    if failures:
        sys.exit(1)
    print(f"{os.path.basename(first)}: all checks passed")


if __name__ == "__main__":
    main()
