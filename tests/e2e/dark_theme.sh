#!/usr/bin/env bash
# Under a dark GTK theme, through Qt's gtk3 platform theme as XFCE gives it: the chrome goes
# dark, the picture stays the README's, pixel for pixel. Usage: dark_theme.sh PROGRAM DOCS
. "$(dirname "$0")/lib.sh"

# Under the sanitizers, leak stacks must reach past the libraries without frame pointers
# to where their suppressions name them.
[ -z "${ASAN_OPTIONS:-}" ] || export ASAN_OPTIONS="$ASAN_OPTIONS:fast_unwind_on_malloc=0"

program=$1
images="$2/images"
[ -n "$(find /usr/lib -path '*qt6/plugins/platformthemes/libqgtk3.so' -print -quit)" ] ||
    fail "Qt's gtk3 platform theme is missing; scripts/install-deps.sh installs it"

start_x
for theme in Adwaita Adwaita:dark; do
    QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=$theme timeout 60 "$program" --session "draw" \
        --save-image "$work/$theme-area.png" --save-window "$work/$theme-window.png" \
        >"$work/stdout" 2>"$app_errors" || fail "the session under $theme failed"
    differ=$(compare -metric AE "$images/drawn-area.png" "$work/$theme-area.png" null: 2>&1) ||
        fail "under $theme the picture differs from the README's in $differ pixels"
done
# Below the Close button's row, right of the picture: the window's own background.
light=$(pixel "$work/Adwaita-window.png" 650 200)
dark=$(pixel "$work/Adwaita:dark-window.png" 650 200)
brightness() { convert "$1" -crop 1x1+650+200 -colorspace Gray -format "%[fx:int(255*mean)]" info:; }
[ "$(brightness "$work/Adwaita:dark-window.png")" -lt 100 ] ||
    fail "the dark theme did not darken the window: its background is $dark"
[ "$(brightness "$work/Adwaita-window.png")" -gt 180 ] ||
    fail "the light theme's window background is $light"
echo "PASS: the window's background $light, then $dark; the picture as in the README"
