#!/usr/bin/env python3
"""Moves the links to lines, [`name`](file#Lnn), of the README and docs/*.md to where the name is.

A link whose line still holds the name stays. Otherwise it goes to the first line of the file that
defines the name: in a .cpp file the line that starts a definition of name( (Class::name( when the
link says so), in a header the first line outside a comment that holds the name. tests/docs checks
the result; run this after a change has moved a linked function.
"""
import pathlib
import re
import sys

root = pathlib.Path(__file__).resolve().parent.parent
link = re.compile(r"\[`([A-Za-z_][A-Za-z0-9_:]*)`\]\(([^)#\s]+)#L(\d+)\)")


def holds(line, name):
    return (re.search(r"(^|[^A-Za-z0-9_])" + re.escape(name) + r"($|[^A-Za-z0-9_])", line)
            and not line.strip().startswith("//"))


def definition(lines, path, name):
    if path.endswith(".cpp"):
        prefix = "" if "::" in name else r"(\w+::)?"
        pattern = re.compile(r"^(?=\S).*\b" + prefix + re.escape(name) + r"\(")
    else:
        pattern = re.compile(r"\b" + re.escape(name) + r"\b")
    for number, line in enumerate(lines, 1):
        if pattern.search(line) and not line.strip().startswith("//"):
            return number
    return None


def relink(page):
    text = page.read_text(encoding="utf-8")
    missing = []

    def move(match):
        name, target, number = match.group(1), match.group(2), int(match.group(3))
        file = (page.parent / target).resolve()
        lines = file.read_text(encoding="utf-8").split("\n") if file.exists() else []
        if 1 <= number <= len(lines) and holds(lines[number - 1], name):
            return match.group(0)
        found = definition(lines, target, name)
        if found is None:
            missing.append(f"{target}: {name}")
            return match.group(0)
        return f"[`{name}`]({target}#L{found})"

    page.write_text(link.sub(move, text), encoding="utf-8")
    return missing


missing = []
for page in [root / "README.md", *sorted((root / "docs").glob("*.md"))]:
    missing += relink(page)
for m in missing:
    print(f"not found: {m}", file=sys.stderr)
sys.exit(1 if missing else 0)
