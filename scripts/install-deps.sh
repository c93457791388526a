#!/usr/bin/env bash
# Installs from Debian what building and testing Gableton needs, when it is missing, and
# from npm what the guide's Mermaid check needs (package-lock.json, into node_modules/); with
# --web, what the pages need too (tests/web/package-lock.json, into tests/web/node_modules/).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

packages=(build-essential cmake ninja-build qt6-base-dev qt6-base-private-dev libxcb1-dev
          libxcb-xkb-dev libwayland-dev qt6-wayland libqt6svg6
          fonts-liberation googletest libgtest-dev
          libbenchmark-dev xvfb xauth xdotool x11-utils imagemagick desktop-file-utils valgrind time
          appstream appstream-util
          weston dbus at-spi2-core python3-pyatspi gir1.2-atspi-2.0 qt6-gtk-platformtheme
          orca speech-dispatcher
          graphviz unifdef ccache universal-ctags openbox xfwm4)

# With --web, also what `make web` and the pages' browser tests need; `make run` goes without.
web=false
[ "${1:-}" = --web ] && web=true
$web && packages+=(emscripten chromium)

# Node.js and npm come with the machine; Debian's are taken only where there are none, as
# theirs would replace a newer Node.js with its own.
command -v npm >/dev/null || packages+=(nodejs npm)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The npm packages exactly as locked, again only when the lock has changed since.
npm_install() { # FOLDER
    if ! cmp -s "$1/package-lock.json" "$1/node_modules/.package-lock.json.installed" 2>/dev/null; then
        echo "Installing the npm packages locked in $1/package-lock.json"
        (cd "$1" && npm ci --no-audit --no-fund --loglevel=error)
        cp "$1/package-lock.json" "$1/node_modules/.package-lock.json.installed"
    fi
}
npm_install "$top"
# puppeteer-core drives the system's chromium and downloads no browser of its own.
$web && npm_install "$top/tests/web"
exit 0
