#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing
# (qt6-translations-l10n for Qt's own dialogs in the program's languages;
# xvfb for the tests' virtual displays, x11-utils for xprop that gives one
# a desktop's work area;
# clang and its sanitizer runtimes for the fuzz targets, llvm for the
# symbolizer of sanitizer reports; dpkg-dev and file for the Debian package,
# desktop-file-utils to check its desktop entry, hicolor-icon-theme that it
# depends on; python3 for the sample catalogue's checks and their test).
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libgl-dev qt6-translations-l10n
  libgtest-dev libgmock-dev googletest
  fonts-liberation poppler-utils
  xvfb x11-utils python3
  dpkg-dev file desktop-file-utils hicolor-icon-theme
  clang libclang-rt-14-dev llvm
)
if [ "${KD_WITH_BENCH:-0}" = 1 ]; then
  packages+=(libbenchmark-dev libsqlite3-dev)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Kaldora needs these Debian packages: ${missing[*]}" >&2
  echo "Install them as root: apt-get install ${missing[*]}" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
