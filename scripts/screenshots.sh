#!/usr/bin/env bash
# Makes the README's pictures anew from the programs' own scripted sessions:
#   docs/images/NAME.png (the window), NAME-area.png (the drawing area),
#   NAME-box.png (the error box, when one appears) with NAME-box.txt (its words, as the session
#   prints them), NAME-walk.png (the Walk window of --step).
# A picture whose pixels have not changed is left as it is, so that only real changes show in
# a diff (the PNG encoder does not write the same bytes twice).
# Usage: scripts/screenshots.sh [GABLETON2]   (default: build/release/Gableton2)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$top/build/release/Gableton2}
images=$top/docs/images
mkdir -p "$images"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Puts a new file in place of the old one unless they show the same.
keep_or_replace() {
    local new=$1 old=$images/$(basename "$1")
    if [ -e "$old" ]; then
        case "$old" in
            *.png) compare -metric AE "$old" "$new" null: 2>/dev/null && return 0 ;;
            *) cmp -s "$old" "$new" && return 0 ;;
        esac
    fi
    mv "$new" "$old"
}

while IFS=$'\t' read -r name steps options; do
    case "$name" in ''|'#'*) continue ;; esac
    made=$scratch/$name
    mkdir "$made"
    read -r -a more <<<"${options:-}"
    case " ${options:-} " in *" --step "*) more+=(--save-walk-window "$made/$name-walk.png") ;; esac
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen \
        "$program" --session "${steps:-}" --save-image "$made/$name-area.png" \
        --save-window "$made/$name.png" --save-error-box "$made/$name-box.png" \
        "${more[@]}" >"$made/$name-box.txt"
    [ -e "$made/$name-box.png" ] || rm "$made/$name-box.txt" "$images/$name-box.txt" \
        "$images/$name-box.png" 2>/dev/null || true
    for file in "$made"/*; do keep_or_replace "$file"; done
    echo "docs/images/$name.png"
done < "$top/docs/screenshots.txt"
