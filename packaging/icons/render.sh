#!/bin/sh
# Renders the PNG sizes of the icon from lorvan.svg (Debian package librsvg2-bin); the PNGs are
# committed, so building needs no SVG renderer. Sizes: the hicolor ones that menus and window
# lists ask for most; the SVG serves the rest. The two small sizes also as raw RGBA pixels
# (ImageMagick), which the windows take as their icon without an image reader.
set -eu
cd "$(dirname "$0")"
for size in 48 64 128 256; do
    rsvg-convert --width "$size" --height "$size" lorvan.svg --output "lorvan-$size.png"
done
for size in 48 64; do
    convert "lorvan-$size.png" -depth 8 "rgba:lorvan-$size.rgba"
done
