#!/usr/bin/env bash
# Renders the seven windows offscreen into docs/*.png, at start and after one telling step each,
# and writes the README's five diagrams of the road of an action, as each program's Ereignisweg
# makes them. Needs no display; the same fonts give the same bytes.
source "$(dirname "$0")/setup.sh"

lorvan_configure "$LORVAN_BUILD"
cmake --build "$LORVAN_BUILD" --target screenshots
