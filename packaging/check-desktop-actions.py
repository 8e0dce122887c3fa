#!/usr/bin/env python3
"""check-desktop-actions.py ENTRY...: each menu entry lorvanN.desktop offers the action
"Mit Ereignisweg starten", which starts LorvanN with --ereignisweg. The validators accept an
entry that has lost it, so the menus would quietly lose it."""
import configparser
import pathlib
import sys

failed = False
for path in map(pathlib.Path, sys.argv[1:]):
    program = "Lorvan" + path.stem.removeprefix("lorvan")
    entry = configparser.ConfigParser(interpolation=None, strict=False)
    entry.optionxform = str  # keys are case-sensitive
    entry.read(path, encoding="utf-8")
    problems = []
    actions = entry.get("Desktop Entry", "Actions", fallback="").split(";")
    if "ereignisweg" not in actions:
        problems.append(f'Actions lists no "ereignisweg" (it reads "{";".join(actions)}")')
    group = "Desktop Action ereignisweg"
    if not entry.has_section(group):
        problems.append(f"there is no [{group}] group")
    else:
        name = entry.get(group, "Name", fallback=None)
        if name != "Mit Ereignisweg starten":
            problems.append(f'the action is named "{name}", not "Mit Ereignisweg starten"')
        command = entry.get(group, "Exec", fallback=None)
        if command != f"{program} --ereignisweg":
            problems.append(f'the action runs "{command}", not "{program} --ereignisweg"')
    for problem in problems:
        print(f"{path.name}: {problem}")
        failed = True
sys.exit(1 if failed else 0)
