#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need, when any is missing.
# Usage: scripts/deps.sh [build|test|fuzz]  (fuzz: clang and libFuzzer, for scripts/fuzz.sh)
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config ccache
  libgtest-dev libgmock-dev libbenchmark-dev
  libpango1.0-dev libcairo2-dev libfontconfig-dev libjpeg62-turbo-dev libpng-dev libgtk-3-dev libgtk-4-dev
  # Qt's UiTools CMake package looks for Qt OpenGL's, which qt6-tools-dev only recommends.
  qt6-base-dev qt6-tools-dev qt6-tools-dev-tools libqt6opengl6-dev
  # The GTK widgets' introspection data, and vapigen (valac) for their Vala bindings.
  gobject-introspection libgirepository1.0-dev valac
  fonts-wine fonts-noto-core fonts-dejavu-core
)
if [ "${1:-build}" = test ]; then
  # Everything a suite runs; the configure stops, naming the package, when one is missing.
  # The desktop (e2e) tests: an X server, xdotool, screenshots (ImageMagick's import), xwininfo
  # and xprop. The accessibility tests: a D-Bus session, the AT-SPI bus and registry, pyatspi.
  # The packaging tests: the metainfo and desktop-file validators, groff for the manual pages,
  # dpkg-shlibdeps for the packages, lintian to judge them. Doxygen for the API reference (the
  # docs target). The GTK widgets' Python tests and example: PyGObject, its cairo bridge (the
  # draw handlers) and GTK's introspection data; the GTK 4 examples: GTK 4's and libadwaita's,
  # gjs, blueprint-compiler and libadwaita's development files (the Vala example is a
  # libadwaita application). clang for the subproject build's warnings.
  packages+=(xvfb xdotool imagemagick x11-utils python3 dbus-daemon at-spi2-core python3-pyatspi
             appstream desktop-file-utils groff-base dpkg-dev lintian doxygen
             python3-gi python3-gi-cairo gir1.2-gtk-3.0 gir1.2-gtk-4.0 gir1.2-adw-1 libadwaita-1-dev gjs blueprint-compiler clang)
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
