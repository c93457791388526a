#!/usr/bin/env bash
# Installs from Debian what building and testing Gableton needs, when it is missing.
set -euo pipefail

packages=(build-essential cmake ninja-build qt6-base-dev libxcb1-dev qt6-wayland libqt6svg6
          fonts-liberation googletest libgtest-dev
          libbenchmark-dev xvfb xauth xdotool x11-utils imagemagick desktop-file-utils valgrind time
          weston dbus at-spi2-core python3-pyatspi gir1.2-atspi-2.0 qt6-gtk-platformtheme
          orca speech-dispatcher
          graphviz unifdef ccache universal-ctags)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
