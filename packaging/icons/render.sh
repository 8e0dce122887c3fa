#!/bin/sh
# Renders the PNG sizes of the icon from lorvan.svg (Debian package librsvg2-bin); the PNGs are
# committed, so building needs no SVG renderer. Sizes: the hicolor ones that menus and window
# lists ask for most; the SVG serves the rest.
set -eu
cd "$(dirname "$0")"
for size in 48 64 128 256; do
    rsvg-convert --width "$size" --height "$size" lorvan.svg --output "lorvan-$size.png"
done
