#!/usr/bin/env python3
"""check-desktop-actions.py ENTRY...: each menu entry lorvanN.desktop offers the actions
"Mit Ereignisweg starten", which starts LorvanN with --ereignisweg, and "Für den Projektor",
which starts it large with the Ereignisweg. The validators accept an entry that has lost one,
so the menus would quietly lose it."""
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
    wanted = {
        "ereignisweg": ("Mit Ereignisweg starten", f"{program} --ereignisweg"),
        "vortrag": ("Für den Projektor", f"{program} --vortrag --ereignisweg"),
    }
    for action, (wanted_name, wanted_command) in wanted.items():
        if action not in actions:
            problems.append(f'Actions lists no "{action}" (it reads "{";".join(actions)}")')
        group = f"Desktop Action {action}"
        if not entry.has_section(group):
            problems.append(f"there is no [{group}] group")
            continue
        name = entry.get(group, "Name", fallback=None)
        if name != wanted_name:
            problems.append(f'the action is named "{name}", not "{wanted_name}"')
        command = entry.get(group, "Exec", fallback=None)
        if command != wanted_command:
            problems.append(f'the action runs "{command}", not "{wanted_command}"')
    for problem in problems:
        print(f"{path.name}: {problem}")
        failed = True
sys.exit(1 if failed else 0)
