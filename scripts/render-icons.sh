#!/usr/bin/env bash
# Renders the PNG icons of the install tree from their SVG pictures
# (resources/icons/*.svg -> resources/icons/SIZE/NAME.png). Run after
# changing a picture and commit the PNGs; the build itself needs no renderer.
# Needs rsvg-convert (Debian librsvg2-bin).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
icons="$here/resources/icons"
for size in 16 22 32 48 64 128 256; do
  mkdir -p "$icons/$size"
  for svg in "$icons"/*.svg; do
    rsvg-convert -w "$size" -h "$size" "$svg" -o "$icons/$size/$(basename "${svg%.svg}").png"
  done
done
