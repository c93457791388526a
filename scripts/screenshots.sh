#!/usr/bin/env bash
# Makes the README's pictures anew from the programs' own scripted sessions:
#   docs/images/NAME.png (the window), NAME-area.png (the drawing area),
#   NAME-box.png (the error box, when one appears) with NAME-box.txt (its words, as the session
#   prints them), NAME-walk.png (the Walk window of --step).
# Usage: scripts/screenshots.sh [GABLETON2]   (default: build/release/Gableton2)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$top/build/release/Gableton2}
images=$top/docs/images
mkdir -p "$images"

while IFS=$'\t' read -r name steps options; do
    case "$name" in ''|'#'*) continue ;; esac
    rm -f "$images/$name-box.png" "$images/$name-box.txt"
    read -r -a more <<<"${options:-}"
    case " ${options:-} " in *" --step "*) more+=(--save-walk-window "$images/$name-walk.png") ;; esac
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen \
        "$program" --session "${steps:-}" --save-image "$images/$name-area.png" \
        --save-window "$images/$name.png" --save-error-box "$images/$name-box.png" \
        "${more[@]}" >"$images/$name-box.txt"
    [ -e "$images/$name-box.png" ] || rm "$images/$name-box.txt"
    echo "docs/images/$name.png"
done < "$top/docs/screenshots.txt"
