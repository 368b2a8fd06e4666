#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need, when any is missing.
# Usage: scripts/deps.sh [build|test|fuzz]  (fuzz: clang and libFuzzer, for scripts/fuzz.sh)
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config ccache
  libgtest-dev libgmock-dev libbenchmark-dev
  libpango1.0-dev libcairo2-dev libfontconfig-dev libjpeg62-turbo-dev libpng-dev libgtk-3-dev libgtk-4-dev
  qt6-base-dev qt6-tools-dev qt6-tools-dev-tools
  gobject-introspection libgirepository1.0-dev  # the GTK widgets' introspection data
  fonts-wine fonts-noto-core fonts-dejavu-core
)
if [ "${1:-build}" = test ]; then
  # The accessibility tests: a D-Bus session, the AT-SPI bus and registry, pyatspi. The
  # packaging tests: the metainfo and desktop-file validators, dpkg-shlibdeps for the packages,
  # lintian to judge them. Doxygen for the API reference (the docs target). The GTK widgets'
  # Python tests and example: PyGObject and GTK's introspection data; the GTK 4 examples:
  # libadwaita's, gjs and blueprint-compiler.
  packages+=(xvfb xdotool imagemagick x11-utils python3 dbus-daemon at-spi2-core python3-pyatspi
             appstream desktop-file-utils dpkg-dev lintian doxygen python3-gi gir1.2-gtk-3.0 gir1.2-gtk-4.0
             gir1.2-adw-1 gjs blueprint-compiler)
fi
if [ "${1:-build}" = fuzz ]; then
  packages+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  apt_get=(apt-get)
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  apt_get=(sudo apt-get)
else
  echo "error: these Debian packages are missing and I cannot install them without root:" >&2
  echo "  ${missing[*]}" >&2
  echo "Install them with: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${apt_get[@]}" -o DPkg::Lock::Timeout=900 update -qq || true
"${apt_get[@]}" -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}"
