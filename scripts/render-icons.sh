#!/usr/bin/env bash
# Renders the desktop theme's larger icons from res/icons/quillet.svg with rsvg-convert
# (librsvg2-bin). The 16 and 32 pixel ones stay hand-drawn (scripts/draw-icon.py): at those
# sizes the lines must sit on whole pixels to be read at all. Run it again after changing the
# drawing and commit the PNG files.
set -euo pipefail
icons="$(dirname "$0")/../res/icons"
command -v rsvg-convert >/dev/null || { echo "rsvg-convert is missing: apt-get install librsvg2-bin" >&2; exit 1; }
for size in 48 64 128 256; do
    rsvg-convert --width "$size" --height "$size" --format png \
        --output "$icons/quillet-$size.png" "$icons/quillet.svg"
    echo "wrote $icons/quillet-$size.png"
done
