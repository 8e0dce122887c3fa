#!/usr/bin/env python3
"""Writes the source package's debian/changelog and debian/copyright from the project's own
files, so that nothing is written twice:

  scripts/debian-files.py           writes both
  scripts/debian-files.py --check   says which one is out of step with its sources, exit 1
  scripts/debian-files.py --dep5    prints REUSE.toml in the older .reuse/dep5 form

debian/changelog: one entry per "## VERSION (YYYY-MM-DD)" section of CHANGELOG.md, whose "- "
items (continued on lines indented by two blanks) become its "  * " items; signed by the
Maintainer of debian/control at midnight UTC of the release date, which is also the time that
the package's files get (SOURCE_DATE_EPOCH).

debian/copyright: the annotations of REUSE.toml in Debian's machine-readable form, with the
full text of each licence in LICENSES/.
"""
import datetime
import email.utils
import pathlib
import re
import sys
import tomllib

ROOT = pathlib.Path(__file__).resolve().parent.parent
PACKAGE = "lorvan"
COPYRIGHT_FORMAT = "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"


def maintainer():
    control = (ROOT / "debian/control").read_text(encoding="utf-8")
    found = re.search(r"^Maintainer: (.+)$", control, re.M)
    if not found:
        sys.exit("debian/control names no Maintainer")
    return found.group(1).strip()


def changelog():
    text = (ROOT / "CHANGELOG.md").read_text(encoding="utf-8")
    signature = maintainer()
    entries = []  # [first line, items, signature]
    for line in text.splitlines():
        heading = re.fullmatch(r"## (\S+) \((\d{4})-(\d\d)-(\d\d)\)", line)
        if heading:
            version = heading.group(1)
            day = datetime.datetime(*map(int, heading.group(2, 3, 4)),
                                    tzinfo=datetime.timezone.utc)
            entries.append([f"{PACKAGE} ({version}) unstable; urgency=medium", [],
                            f" -- {signature}  {email.utils.format_datetime(day)}"])
        elif line.startswith("## "):
            sys.exit(f'CHANGELOG.md: "{line}" is not "## VERSION (YYYY-MM-DD)"')
        elif entries and line.startswith("- "):
            entries[-1][1].append("  * " + line[2:])
        elif entries and entries[-1][1] and line.startswith("  "):
            entries[-1][1].append("    " + line[2:])
    if not entries:
        sys.exit("CHANGELOG.md holds no release")
    return "\n".join(f"{first}\n\n" + "\n".join(items) + f"\n\n{signature}\n"
                     for first, items, signature in entries)


def annotations():
    reuse = tomllib.loads((ROOT / "REUSE.toml").read_text(encoding="utf-8"))
    for annotation in reuse.get("annotations", []):
        paths = annotation["path"]
        paths = [paths] if isinstance(paths, str) else paths
        # dep5 patterns match across folders with "*" alone.
        yield ([p.replace("**", "*") for p in paths], annotation["SPDX-FileCopyrightText"],
               annotation["SPDX-License-Identifier"])


def header(reuse):
    return [f"Format: {COPYRIGHT_FORMAT}", f"Upstream-Name: {reuse['SPDX-PackageName']}",
            f"Upstream-Contact: {reuse['SPDX-PackageSupplier']}",
            f"Source: {reuse['SPDX-PackageDownloadLocation']}"]


def dep5():
    reuse = tomllib.loads((ROOT / "REUSE.toml").read_text(encoding="utf-8"))
    paragraphs = ["\n".join(header(reuse))]
    for paths, holder, licence in annotations():
        paragraphs.append(f"Files: {' '.join(paths)}\nCopyright: {holder}\nLicense: {licence}")
    return "\n\n".join(paragraphs) + "\n"


def copyright_file():
    text = dep5()
    for licence in sorted((ROOT / "LICENSES").glob("*.txt")):
        body = licence.read_text(encoding="utf-8").strip().splitlines()
        lines = [" " + line.rstrip() if line.strip() else " ." for line in body]
        text += f"\nLicense: {licence.stem}\n" + "\n".join(lines) + "\n"
    return text


def main():
    if sys.argv[1:] == ["--dep5"]:
        sys.stdout.write(dep5())
        return 0
    check = sys.argv[1:] == ["--check"]
    if sys.argv[1:] and not check:
        sys.exit(__doc__)
    stale = []
    for name, text in (("debian/changelog", changelog()), ("debian/copyright", copyright_file())):
        path = ROOT / name
        if check:
            if not path.exists() or path.read_text(encoding="utf-8") != text:
                stale.append(name)
        else:
            path.write_text(text, encoding="utf-8")
    for name in stale:
        print(f"{name} is out of step with its sources: run scripts/debian-files.py")
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
