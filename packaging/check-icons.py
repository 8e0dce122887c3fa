#!/usr/bin/python3
"""check-icons.py ICON_THEME: loads each of the series' icons installed under ICON_THEME (a
hicolor folder) with GTK's image loader, GdkPixbuf, at the sizes that menus and launchers ask
for, and checks that each gives the mixing panel. Exits 77, which the test takes as skipped,
where GdkPixbuf for Python or its PNG or SVG loader is missing. The system Python has the
bindings (python3-gi); another python3 on PATH may not."""

import pathlib
import sys

try:
    import gi

    gi.require_version("GdkPixbuf", "2.0")
    from gi.repository import GdkPixbuf, GLib
except (ImportError, ValueError) as error:
    print(f"GdkPixbuf for Python is not installed: {error}")
    sys.exit(77)

SIZES = (16, 24, 32, 48, 96)

# Points of the panel as fractions of the icon's side, and what a loader must give there.
POINTS = (
    ("where all three discs overlap", (0.53, 0.47), lambda r, g, b: min(r, g, b) > 200),
    ("the red disc alone", (0.22, 0.34), lambda r, g, b: r > 200 and g < 60 and b < 60),
)


def colour(pixbuf, fx, fy):
    x, y = int(fx * pixbuf.get_width()), int(fy * pixbuf.get_height())
    data = pixbuf.get_pixels()
    at = y * pixbuf.get_rowstride() + x * pixbuf.get_n_channels()
    return tuple(data[at:at + 3])


def problems(icon, size):
    try:
        pixbuf = GdkPixbuf.Pixbuf.new_from_file_at_size(str(icon), size, size)
    except GLib.Error as error:
        return [error.message]
    found = (pixbuf.get_width(), pixbuf.get_height())
    if found != (size, size):
        return [f"loaded at {found[0]} x {found[1]}"]
    return [
        f"{name} is {colour(pixbuf, *point)}"
        for name, point, expected in POINTS
        if not expected(*colour(pixbuf, *point))
    ]


def main():
    theme = pathlib.Path(sys.argv[1])
    formats = {f.get_name() for f in GdkPixbuf.Pixbuf.get_formats()}
    for needed in ("png", "svg"):
        if needed not in formats:
            print(f"GdkPixbuf has no {needed} loader (librsvg2-common for svg)")
            return 77
    icons = sorted(theme.glob("*/apps/lorvan.*"))
    if not any(icon.suffix == ".svg" for icon in icons):
        print(f"no scalable icon under {theme}")
        return 1
    failures = [
        f"{icon.relative_to(theme)} at {size} px: {problem}"
        for icon in icons
        for size in SIZES
        for problem in problems(icon, size)
    ]
    print("\n".join(failures) or f"{len(icons)} icons load at {SIZES} px")
    return 1 if failures else 0


sys.exit(main())
