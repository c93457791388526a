#!/usr/bin/env sh
# Renders the PNG icons from gableton.svg; ImageMagick reads SVG at 96 pixels an inch, so a
# density of 96 gives the 256-pixel icon and 24 the 64-pixel one, each drawn at its own size.
set -eu
cd "$(dirname "$0")"
convert -background none -density 96 gableton.svg -strip -depth 8 PNG32:gableton-256.png
convert -background none -density 24 gableton.svg -strip -depth 8 PNG32:gableton-64.png
