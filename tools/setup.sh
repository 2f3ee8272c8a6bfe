#!/usr/bin/env bash
# setup.sh [run|package|test|bench] - installs the Debian packages that
# the command needs, when missing (as root; otherwise it lists them).
#  run:     building and starting the program (dpkg-dev gives the build
#           Debian's hardening flags; DejaVu Sans is the windows' face, the
#           Liberation faces stand in for the sheets' Times New Roman and
#           Arial; qt6-translations-l10n puts Qt's own dialogs into the
#           program's languages; python3 checks the sample catalogue;
#           libcups2-dev lets the printer read the print service's answers)
#  package: what run needs and `file` for dpkg-shlibdeps
#  test:    what package needs and the tests' own: GoogleTest, poppler for
#           the PDF checks, Xvfb for the virtual displays and x11-utils
#           for xprop that gives one a desktop's work area,
#           openbox for the window manager that frames the screen tests' windows,
#           desktop-file-utils, appstream and lintian
#           for the package's files, hicolor-icon-theme for the root the
#           package test installs into, locales for the users' locales the
#           tests run under (generated here) and that root; clang and its sanitizer
#           runtimes for the fuzz targets, llvm for the symbolizer of
#           sanitizer reports
#           cups, cups-client and cups-filters for the print service
#           (scheduler, lpadmin, the PDF driver) the printing tests start
#  bench:   what test needs and the benchmark libraries
# (default: test). KD_WITH_BENCH=1 means bench.
set -euo pipefail

what=${1:-test}
[ "${KD_WITH_BENCH:-0}" = 1 ] && what=bench

run=(
  cmake ninja-build g++ pkg-config dpkg-dev
  qt6-base-dev libgl-dev qt6-translations-l10n
  fonts-dejavu-core fonts-liberation python3
  libcups2-dev
)
package=("${run[@]}" file)
test=(
  "${package[@]}"
  libgtest-dev libgmock-dev googletest
  poppler-utils xvfb x11-utils
  openbox
  desktop-file-utils appstream lintian hicolor-icon-theme locales
  clang libclang-rt-14-dev llvm
  cups cups-client cups-filters
)
bench=("${test[@]}" libbenchmark-dev libsqlite3-dev)
case "$what" in
  run) packages=("${run[@]}") ;;
  package) packages=("${package[@]}") ;;
  test) packages=("${test[@]}") ;;
  bench) packages=("${bench[@]}") ;;
  *)
    echo "usage: setup.sh [run|package|test|bench]" >&2
    exit 2
    ;;
esac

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
[ "$what" = test ] || [ "$what" = bench ] || exit 0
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
