#!/usr/bin/env bash
# Installs from Debian what building and testing Gableton needs, when it is missing, and
# from npm what the guide's Mermaid check needs (package-lock.json, into node_modules/).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

packages=(build-essential cmake ninja-build qt6-base-dev qt6-base-private-dev libxcb1-dev
          libwayland-dev qt6-wayland libqt6svg6
          fonts-liberation googletest libgtest-dev
          libbenchmark-dev xvfb xauth xdotool x11-utils imagemagick desktop-file-utils valgrind time
          weston dbus at-spi2-core python3-pyatspi gir1.2-atspi-2.0 qt6-gtk-platformtheme
          orca speech-dispatcher
          graphviz unifdef ccache universal-ctags openbox xfwm4)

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
if ! cmp -s "$top/package-lock.json" "$top/node_modules/.package-lock.json.installed" 2>/dev/null; then
    echo "Installing the npm packages of package-lock.json"
    (cd "$top" && npm ci --no-audit --no-fund --loglevel=error)
    cp "$top/package-lock.json" "$top/node_modules/.package-lock.json.installed"
fi
