#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing
# (qt6-translations-l10n for Qt's own dialogs in the program's languages;
# xvfb for the tests' virtual displays, x11-utils for xprop that gives one
# a desktop's work area;
# clang and its sanitizer runtimes for the fuzz targets, llvm for the
# symbolizer of sanitizer reports; dpkg-dev and file for the Debian package,
# desktop-file-utils to check its desktop entry, hicolor-icon-theme that it
# depends on; python3 for the sample catalogue's checks and their test;
# locales for the users' locales the tests run under).
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libgl-dev qt6-translations-l10n
  libgtest-dev libgmock-dev googletest
  fonts-liberation poppler-utils
  xvfb x11-utils python3
  dpkg-dev file desktop-file-utils hicolor-icon-theme
  locales
  clang libclang-rt-14-dev llvm
)
if [ "${KD_WITH_BENCH:-0}" = 1 ]; then
  packages+=(libbenchmark-dev libsqlite3-dev)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "Kaldora needs these Debian packages: ${missing[*]}" >&2
    echo "Install them as root: apt-get install ${missing[*]}" >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The users' locales the tests run the program under, each with a decimal
# comma; a test that needs one fails where it is missing.
new_locales=()
for l in fi_FI sv_SE ru_RU de_DE; do
  locale -a 2>/dev/null | grep -qx "$l.utf8" || new_locales+=("$l")
done
if [ ${#new_locales[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "The tests need these locales: ${new_locales[*]/%/.UTF-8} (generate them as root)" >&2
  else
    for l in "${new_locales[@]}"; do
      sed -i "s/^# *\($l.UTF-8 UTF-8\)/\1/" /etc/locale.gen
      grep -qx "$l.UTF-8 UTF-8" /etc/locale.gen || echo "$l.UTF-8 UTF-8" >>/etc/locale.gen
    done
    locale-gen
  fi
fi
