#!/usr/bin/env bash
# The Debian package installed into a root of its own and used there:
#  1. cpack makes the .deb of the build; its dependencies and files are read.
#  2. A fresh root is made from this machine's own installed packages: the
#     packages the .deb depends on and what they depend on in turn, dpkg and
#     a shell, with dpkg's database of just those packages.
#  3. dpkg installs the .deb there; its files belong to the package.
#  4. A desktop user starts the installed program from the launcher in the
#     PATH, with a Finnish locale, on a virtual X display. The driver loaded
#     into the program (InstalledProgramDriver.cpp) takes the screenshots of
#     the main window and the screen, runs a liquid-cooler selection over the
#     sample catalogue, saves the case as a project file and ends the
#     program from its main window.
#  5. The program came up in Finnish, found its icon, wrote only into the
#     user's folders, and the program folder is as dpkg left it.
#  6. The launcher passes the locale's language, unless one is given.
#  7. dpkg -r removes every file of the package; the user's files stay.
# usage: package_test.sh <build folder> <driver library>
# Needs root (chroot, mounts in a mount namespace of its own); exits 77
# (skipped) without root or Xvfb. Screenshots: <build>/screenshots/package/.
set -euo pipefail

build=$(cd "$1" && pwd)
driver=$2
source=${KD_SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}

skip() {
  echo "SKIPPED: $*"
  exit 77
}
[ "$(id -u)" -eq 0 ] || skip "making and entering the root needs root"
for tool in Xvfb cpack dpkg-deb dpkg-query chroot unshare; do
  command -v "$tool" >/dev/null || skip "no $tool"
done

passed=0
failed=0
check() {  # check <what> <command...>
  local what=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAILED: $what" >&2
  fi
}
die() {
  echo "FAILED: $*" >&2
  echo "package test: $passed passed, $((failed + 1)) failed"
  exit 1
}
step() { echo "== $* (at ${SECONDS}s)"; }

work=$(mktemp -d /var/tmp/kd-package.XXXXXX)
xvfb=
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
root=$work/root
shots=$build/screenshots/package
rm -rf "$shots"
mkdir -p "$shots"

# Runs a command inside the root with /proc and /dev of the machine, in a
# mount namespace that takes the mounts with it when it ends.
in_root() {
  unshare --mount --propagation private -- sh -c '
    root=$1; shift
    mount --bind /proc "$root/proc" && mount --bind /dev "$root/dev" && exec chroot "$root" "$@"' \
    sh "$root" "$@"
}

# ---- 1. the package --------------------------------------------------------
step "making the package"
if ! (cd "$build" && cpack -G DEB -B "$work/cpack") >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  die "cpack could not make the package"
fi
deb=$(ls "$work"/cpack/kaldora_*.deb)
echo "package: $(basename "$deb") ($(du -k "$deb" | cut -f1) kB)"
depends=$(dpkg-deb -f "$deb" Depends)
echo "depends: $depends"
for need in libqt6widgets6 libqt6printsupport6 fonts-liberation qt6-translations-l10n; do
  check "the package depends on $need" grep -Eq "(^|, )$need( |,|$)" <<<"$depends"
done
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/contents"
for file in /opt/kaldora/kaldora /opt/kaldora/liborbis210.so /opt/kaldora/liborbis32w.so \
  /opt/kaldora/libglossa32.so /opt/kaldora/libkdplatform.so /opt/kaldora/GLOSSA.DDX \
  /opt/kaldora/GLOSSA.DB /opt/kaldora/AkDatab.DDX /opt/kaldora/DevDB/AkSarj22.db \
  /opt/kaldora/KDID-PRJ.DDX /opt/kaldora/Kuva22.bmp /opt/kaldora/Sarj22.txt /usr/bin/kaldora \
  /usr/share/applications/kaldora.desktop /usr/share/icons/hicolor/16x16/apps/kaldora.png \
  /usr/share/icons/hicolor/256x256/apps/kaldora.png; do
  check "the package holds $file" grep -qx "$file" "$work/contents"
done
# Everything the build put in its program folder is installed beside the
# program.
missing=$(cd "$build/kaldora" && find . -type f | sed 's|^\./|/opt/kaldora/|' | sort | comm -23 - <(sort "$work/contents"))
check "the package holds the whole program folder (missing: ${missing//$'\n'/ })" [ -z "$missing" ]
if command -v desktop-file-validate >/dev/null; then
  dpkg-deb -x "$deb" "$work/unpacked"
  check "the desktop entry is valid" desktop-file-validate "$work/unpacked/usr/share/applications/kaldora.desktop"
fi

# ---- 2. the root -----------------------------------------------------------
step "making a root from this machine's packages"
arch=$(dpkg --print-architecture)
declare -A needs=() provider=() have=()
while IFS=$'\t' read -r name architecture status deps provides; do
  [ "$status" = "install ok installed" ] || continue
  [ "$architecture" = "$arch" ] || [ "$architecture" = all ] || continue
  have[$name]=1
  needs[$name]=$deps
  IFS=',' read -ra names <<<"$provides"
  for p in "${names[@]}"; do
    p=${p%%(*}
    p=${p//[[:space:]]/}
    [ -n "$p" ] && [ -z "${provider[$p]:-}" ] && provider[$p]=$name
  done
done < <(dpkg-query -W -f='${Package}\t${Architecture}\t${Status}\t${Pre-Depends}, ${Depends}\t${Provides}\n')

# The first alternative of a dependency that this machine has installed.
installed_for() {
  local alternatives alternative name
  IFS='|' read -ra alternatives <<<"$1"
  for alternative in "${alternatives[@]}"; do
    name=${alternative%%(*}
    name=${name%%:*}
    name=${name//[[:space:]]/}
    [ -n "$name" ] || continue
    if [ -n "${have[$name]:-}" ]; then
      echo "$name"
      return 0
    fi
    if [ -n "${provider[$name]:-}" ]; then
      echo "${provider[$name]}"
      return 0
    fi
  done
  return 1
}

declare -A chosen=()
queue=()
IFS=',' read -ra queue <<<"$depends"
queue+=(dpkg dash coreutils tar libc-bin diffutils findutils sed grep base-files)
while [ ${#queue[@]} -gt 0 ]; do
  item=${queue[0]}
  queue=("${queue[@]:1}")
  [[ $item =~ [^[:space:]] ]] || continue
  package=$(installed_for "$item") || die "this machine has nothing installed for: $item"
  [ -n "${chosen[$package]:-}" ] && continue
  chosen[$package]=1
  IFS=',' read -ra more <<<"${needs[$package]}"
  queue+=("${more[@]}")
done
echo "root: ${#chosen[@]} packages"

mkdir -p "$root"
# The merged-/usr links of this machine.
for link in bin sbin lib lib32 lib64 libx32; do
  if [ -L "/$link" ]; then
    cp -P "/$link" "$root/$link"
    mkdir -p "$root/$(readlink "/$link")"
  fi
done
printf '%s\n' "${!chosen[@]}" | sort >"$work/packages"
xargs dpkg-query -L <"$work/packages" | grep '^/' | sort -u | while IFS= read -r path; do
  if [ -L "$path" ] || { [ -e "$path" ] && [ ! -d "$path" ]; }; then echo "${path#/}"; fi
done >"$work/files"
tar -C / --no-recursion -cf - -T "$work/files" | tar -C "$root" -xf -
du -sh "$root" | sed 's/^/root size: /'

mkdir -p "$root/proc" "$root/dev" "$root/tmp" "$root/root" "$root/home/kd" \
  "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers" \
  "$root/var/lib/dpkg/alternatives"
chmod 1777 "$root/tmp"
awk -v set="$work/packages" -v arch="$arch" '
  BEGIN { while ((getline p < set) > 0) want[p] = 1; RS = ""; ORS = "\n\n" }
  { name = ""; a = ""
    n = split($0, lines, "\n")
    for (i = 1; i <= n; i++) {
      if (lines[i] ~ /^Package: /) name = substr(lines[i], 10)
      if (lines[i] ~ /^Architecture: /) a = substr(lines[i], 15)
    }
    if ((name in want) && (a == arch || a == "all")) print }' /var/lib/dpkg/status >"$root/var/lib/dpkg/status"
: >"$root/var/lib/dpkg/available"
while IFS= read -r package; do
  for list in "/var/lib/dpkg/info/$package.list" "/var/lib/dpkg/info/$package:$arch.list"; do
    [ -f "$list" ] && cp "$list" "$root/var/lib/dpkg/info/"
  done
done <"$work/packages"
cp /var/lib/dpkg/diversions "$root/var/lib/dpkg/" 2>/dev/null || true
printf 'root:x:0:0:root:/root:/bin/sh\nkd:x:1000:1000:Kaldora user:/home/kd:/bin/sh\n' >"$root/etc/passwd"
printf 'root:x:0:\nkd:x:1000:\n' >"$root/etc/group"
printf 'passwd: files\ngroup: files\n' >"$root/etc/nsswitch.conf"
chown 1000:1000 "$root/home/kd"
in_root /sbin/ldconfig

# ---- 3. installing ---------------------------------------------------------
step "installing the package"
cp "$deb" "$root/tmp/kaldora.deb"
in_root dpkg -i /tmp/kaldora.deb >"$work/dpkg-i.log" 2>&1 || {
  cat "$work/dpkg-i.log" >&2
  die "dpkg could not install the package"
}
check "dpkg has the package installed" \
  [ "$(chroot "$root" dpkg-query -W -f='${Status}' kaldora)" = "install ok installed" ]
for file in /opt/kaldora/kaldora /opt/kaldora/libglossa32.so /usr/bin/kaldora /usr/share/applications/kaldora.desktop; do
  check "$file belongs to the package" [ "$(chroot "$root" dpkg -S "$file" | cut -d: -f1)" = kaldora ]
done
(cd "$root" && find opt/kaldora | sort) >"$work/programfolder.before"

# ---- 4. the installed program, as a desktop user starts it ----------------
step "starting the installed program under Xvfb"
mkfifo "$work/displayfd"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/displayfd" >"$work/xvfb.log" 2>&1 &
xvfb=$!
read -r -t 15 display <"$work/displayfd" || die "Xvfb did not start"
mkdir -p "$root/usr/local/lib" "$root/home/kd/drive"
cp "$driver" "$root/usr/local/lib/kd-driver.so"
chown 1000:1000 "$root/home/kd/drive"
status=0
timeout 300 unshare --mount --propagation private -- sh -c '
  root=$1; display=$2
  mount --bind /proc "$root/proc" && mount --bind /dev "$root/dev" &&
  exec chroot --userspec=1000:1000 "$root" /usr/bin/env -i HOME=/home/kd USER=kd LOGNAME=kd \
    PATH=/usr/local/bin:/usr/bin:/bin LANG=fi_FI.UTF-8 DISPLAY=":$display" \
    LD_PRELOAD=/usr/local/lib/kd-driver.so KD_DRIVE_OUT=/home/kd/drive KD_DRIVE_SERIES=Wevra-CA-G kaldora' \
  sh "$root" "$display" >"$work/program.log" 2>&1 || status=$?
report=$root/home/kd/drive/report.txt
cp "$root"/home/kd/drive/*.png "$shots/" 2>/dev/null || true
echo "program exit status: $status; its output:"
sed 's/^/  | /' "$work/program.log"
echo "driver report:"
sed 's/^/  | /' "$report" 2>/dev/null || true
value() { sed -n "s/^$1=//p" "$report" | head -1; }
[ -f "$report" ] || die "the driver wrote no report"
check "the run went through ($(value failure))" [ "$(tail -1 "$report")" = "result=passed" ]
check "the program ended from its main window" [ "$status" -eq 0 ]
check "the program ran on the X display" [ "$(value platform)" = xcb ]
finnish=$(awk -F'\t' '$1 == 72853 { print $3 }' "$source/data/lang/ui.tsv")
check "the main window speaks Finnish ($(value main.BtnUusiLJValinta))" \
  [ "$(value main.BtnUusiLJValinta)" = "$finnish" ]
check "the installed icon is found in the theme" [ "$(value application.icon)" = themed ]
check "the selection found alternatives" [ "$(value selection.count)" -gt 0 ]
for shot in MainWindow Screen Selection; do
  check "screenshot $shot.png" test -s "$shots/$shot.png"
done

# ---- 5. what the program wrote --------------------------------------------
data=/home/kd/.local/share/Kaldora
check "the save dialog offered the user's private folder" [ "$(value save.folder)" = "$data/PrivDB" ]
check "the project file is in the user's private folder" test -s "$root$data/PrivDB/Installed.KDW"
check "the project file belongs to the user" [ "$(stat -c %u "$root$data/PrivDB/Installed.KDW" 2>/dev/null)" = 1000 ]
check "the per-user settings are in the user's configuration folder" \
  grep -q "^ProjectDirectory=$data/PrivDB$" "$root/home/kd/.config/Kaldora/registry.ini"
(cd "$root" && find opt/kaldora | sort) >"$work/programfolder.after"
check "the program folder is as dpkg left it" cmp -s "$work/programfolder.before" "$work/programfolder.after"

# ---- 6. the launcher's language --------------------------------------------
step "the launcher's language"
sed "s|^program=.*|program=$work/echo-arguments|" "$root/usr/bin/kaldora" >"$work/launcher"
printf '#!/bin/sh\necho "$*"\n' >"$work/echo-arguments"
chmod +x "$work/echo-arguments"
while IFS='|' read -r environment arguments expected; do
  # shellcheck disable=SC2086
  got=$(env -i $environment sh "$work/launcher" $arguments)
  check "launcher with '$environment' '$arguments' passes '$expected' (got '$got')" [ "$got" = "$expected" ]
done <<'EOF'
LANG=fi_FI.UTF-8||/Finnish
LANG=fi||/Finnish
LANG=sv_FI.UTF-8||/Swedish
LANG=ru_RU.UTF-8||/Russian
LANG=de_DE.UTF-8||
LANG=C.UTF-8||
LANG=fil_PH.UTF-8||
LANG=fi_FI.UTF-8 LC_MESSAGES=sv_SE.UTF-8||/Swedish
LANG=fi_FI.UTF-8 LC_MESSAGES=sv_SE.UTF-8 LC_ALL=ru_RU.UTF-8||/Russian
LANG=fi_FI.UTF-8 LC_ALL=||/Finnish
LANG=fi_FI.UTF-8|/Swedish|/Swedish
LANG=ru_RU.UTF-8|/English|/English
EOF

# ---- 7. removing -----------------------------------------------------------
step "removing the package"
in_root dpkg -r kaldora >"$work/dpkg-r.log" 2>&1 || {
  cat "$work/dpkg-r.log" >&2
  die "dpkg could not remove the package"
}
left=$(while IFS= read -r file; do
  if [ -e "$root$file" ] && [ ! -d "$root$file" ]; then echo "$file"; fi
done <"$work/contents")
check "no file of the package is left (${left//$'\n'/ })" [ -z "$left" ]
check "the program folder is gone" [ ! -e "$root/opt/kaldora" ]
check "the user's project stays" test -s "$root$data/PrivDB/Installed.KDW"

echo "package test: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
