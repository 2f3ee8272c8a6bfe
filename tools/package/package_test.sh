#!/usr/bin/env bash
# The Debian package checked, installed into a root of its own and used
# there:
#  1. cpack makes the .deb of the build; its version, dependencies and
#     files are read, lintian checks it (no error, no warning), the desktop
#     entry and the AppStream metainfo are validated, and every address the
#     package gives is of one reserved example domain.
#  2. A fresh root is made from this machine's own installed packages: the
#     packages the .deb depends on and recommends, what they depend on in
#     turn, dpkg, a shell and locales, with dpkg's database of just those
#     packages; fi_FI.UTF-8, sv_SE.UTF-8 and ru_RU.UTF-8 are generated there.
#  3. dpkg installs the .deb there; its files belong to the package. The
#     launcher answers --help and --version and refuses an option it does
#     not know.
#  4. kaldora-projectindex says why it cannot prepare a folder the user
#     cannot write. A desktop user prepares a project folder with it; the
#     administrator names it in the site's /etc/kaldora/Kd1.ini. Then, once with
#     each of LANG=fi_FI.UTF-8, sv_SE.UTF-8 and ru_RU.UTF-8, he starts the
#     installed program from the launcher in the PATH on a virtual X
#     display. The driver loaded into the program
#     (InstalledProgramDriver.cpp) takes screenshots, reads the fields of
#     the liquid-cooler window, types a duty with the locale's decimal
#     separator, runs a selection over the sample catalogue, prints the
#     first alternative's data sheet into a PDF file with the case saved as
#     a numbered project, saves the case as a project file, opens it in a
#     new window and ends the program from its main window.
#  5. Each run spoke its language in the DejaVu Sans face, found its icon,
#     showed the fields whole with the locale's separator, printed the
#     sheet in its language, saved the numbered project into the project
#     folder, opened the project file with the same fields and wrote only
#     into the user's folders; the program folder is as dpkg left it.
#  6. The launcher passes the locale's language, unless one is given.
#  7. dpkg -r removes the package and leaves the root as it was before the
#     installation, but for the user's own files and the administrator's
#     Kd1.ini.
# usage: package_test.sh <build folder> <driver library>
# Needs root (chroot, mounts in a mount namespace of their own); exits 77
# (skipped) without root or Xvfb. Screenshots and sheets:
# <build>/screenshots/package/<language>/.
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
# What the checks need fails the test when it is missing: tools/setup.sh
# installs it.
for tool in lintian appstreamcli desktop-file-validate pdftotext readelf; do
  command -v "$tool" >/dev/null || { echo "FAILED: no $tool (bash tools/setup.sh test)" >&2; exit 1; }
done
[ -d /usr/share/i18n/locales ] || { echo "FAILED: no locales package (bash tools/setup.sh test)" >&2; exit 1; }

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
version=$(dpkg-deb -f "$deb" Version)
depends=$(dpkg-deb -f "$deb" Depends)
recommends=$(dpkg-deb -f "$deb" Recommends)
echo "version: $version; depends: $depends; recommends: $recommends"
# The program's own version (its main window shows it; the driver reports
# it below) with a Debian revision.
check "the version '$version' is the program's with a Debian revision" grep -Eq '^[0-9]+\.[0-9]+\.[0-9]+-[0-9]+$' <<<"$version"
check "the maintainer is the project's" [ "$(dpkg-deb -f "$deb" Maintainer)" = "$(sed -n 's/^ -- \(.*>\)  .*/\1/p' "$source/tools/package/changelog.Debian" | head -1)" ]
has() { grep -Eq "(^|, )$1( |,|$)" <<<"$2"; }
lacks() { ! has "$@"; }
for need in libqt6widgets6 libqt6printsupport6 fonts-dejavu-core fonts-liberation hicolor-icon-theme; do
  check "the package depends on $need" has "$need" "$depends"
done
check "Qt's translations are recommended" has qt6-translations-l10n "$recommends"
check "Qt's translations are not a dependency" lacks qt6-translations-l10n "$depends"

dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|; s|/$||' | grep -v '^$' >"$work/contents"
dpkg-deb -x "$deb" "$work/unpacked"
program=/usr/lib/kaldora
datadir=/usr/share/kaldora
for file in $program/kaldora $program/liborbis210.so $program/liborbis32w.so $program/libglossa32.so \
  $program/libkdplatform.so $program/kdprojectindex $datadir/GLOSSA.DDX $datadir/GLOSSA.DB \
  $datadir/AkDatab.DDX $datadir/DevDB/AkSarj22.db $datadir/KDID-PRJ.DDX $datadir/Kuva22.bmp $datadir/Sarj22.txt \
  /usr/bin/kaldora /usr/bin/kaldora-projectindex /usr/share/applications/kaldora.desktop \
  /usr/share/metainfo/example.arktel.kaldora.metainfo.xml /usr/share/man/man1/kaldora.1.gz \
  /usr/share/man/man1/kaldora-projectindex.1.gz /usr/share/doc/kaldora/copyright \
  /usr/share/doc/kaldora/changelog.Debian.gz /usr/share/icons/hicolor/16x16/apps/kaldora.png \
  /usr/share/icons/hicolor/256x256/apps/kaldora.png; do
  check "the package holds $file" grep -qx "$file" "$work/contents"
done
outside=$(grep -v '^/usr\(/\|$\)' "$work/contents" | grep -vx '/' || true)
check "the package holds nothing outside /usr (${outside//$'\n'/ })" [ -z "$outside" ]
# Everything the build put in its program folder is installed: the
# executable and its libraries in the program folder, the rest in the data
# folder with a link to it in the program folder.
missing=$(cd "$build/kaldora" && find . -type f | sed 's|^\./||' | while IFS= read -r f; do
  if [ -f "$work/unpacked$program/$f" ] && [ ! -L "$work/unpacked$program/$f" ]; then
    case "$f" in kaldora | lib*.so) continue ;; esac
  fi
  [ -f "$work/unpacked$datadir/$f" ] && [ -e "$work/unpacked$program/$f" ] && continue
  echo "$f"
done)
check "the package holds the whole program folder (missing: ${missing//$'\n'/ })" [ -z "$missing" ]
absolute=$(find "$work/unpacked" -type l -lname '/*' -printf '/%P ')
check "its links are relative ($absolute)" [ -z "$absolute" ]
check "the desktop entry is valid" desktop-file-validate "$work/unpacked/usr/share/applications/kaldora.desktop"
metainfo=$work/unpacked/usr/share/metainfo/example.arktel.kaldora.metainfo.xml
check "the AppStream metainfo is valid" appstreamcli validate --no-net --pedantic "$metainfo"

# The maker's addresses: the maintainer's, the homepage of the control file
# and of the metainfo, the metainfo's id (its domain reversed), and every
# site or mail address of the manual pages, the copyright (but its format's
# reference), the changelog and the metainfo. They are of one domain, a
# reserved example one (RFC 2606); the printed sheets are checked against
# it below.
homepage=$(dpkg-deb -f "$deb" Homepage)
metainfo_homepage=$(sed -n 's|.*<url type="homepage">\(.*\)</url>.*|\1|p' "$metainfo")
check "the package has a homepage ($homepage)" [ -n "$homepage" ]
check "the metainfo's homepage is the package's ($metainfo_homepage)" [ "$metainfo_homepage" = "$homepage" ]
hosts() {  # the site and mail hosts a text names, without "www."
  grep -oE '(https?://|www\.|@)[A-Za-z0-9-]+(\.[A-Za-z0-9-]+)+' | sed -E 's#^(https?://|@)##; s#^www\.##' || true
}
{
  dpkg-deb -f "$deb" Maintainer | hosts
  hosts <<<"$homepage"
  sed -n 's|.*<id>\(.*\)</id>.*|\1|p' "$metainfo" | awk -F. '{ print $2 "." $1 }'
  zcat "$work"/unpacked/usr/share/man/man1/*.gz | hosts
  grep -v '^Format:' "$work/unpacked/usr/share/doc/kaldora/copyright" | hosts
  zcat "$work/unpacked/usr/share/doc/kaldora/changelog.Debian.gz" | hosts
  hosts <"$metainfo"
} | sort -u >"$work/domains"
domain=$(head -1 "$work/domains")
check "the package's addresses are of one domain ($(tr '\n' ' ' <"$work/domains"))" [ "$(wc -l <"$work/domains")" -eq 1 ]
check "that domain is a reserved example one ($domain)" grep -q '\.example$' <<<"$domain"

# No library the binaries do not use: each library package the package
# depends on provides a library one of its binaries names.
: >"$work/needed-packages"
find "$work/unpacked" -type f \( -perm -u+x -o -name '*.so*' \) -print0 | while IFS= read -r -d '' elf; do
  readelf -d "$elf" 2>/dev/null | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' || true
done | sort -u >"$work/needed"
while IFS= read -r soname; do
  [ -f "$work/unpacked$program/$soname" ] && continue
  # awk reads the whole list: one that stopped early would fail ldconfig on
  # a closed pipe.
  path=$(ldconfig -p | awk -v n="$soname" '$1 == n && !found { print $NF; found = 1 }')
  # dpkg knows a library by the path its package gave it, with or without
  # the merged /usr.
  for candidate in "$path" "/usr$path" "$(readlink -f "$path")"; do
    [ -n "$path" ] && dpkg -S "$candidate" 2>/dev/null | cut -d: -f1 && break
  done || true
done <"$work/needed" | sort -u >"$work/needed-packages"
IFS=',' read -ra deps <<<"$depends"
for dep in "${deps[@]}"; do
  name=${dep%%(*}
  name=${name//[[:space:]]/}
  case "$name" in lib*) check "a binary uses $name" grep -qx "$name" "$work/needed-packages" ;; esac
done
for unused in libglx0 libopengl0; do
  check "the package does not depend on $unused" lacks "$unused" "$depends"
done

# lintian: no error and no warning; the info tags tools/package/README.md
# names are allowed.
step "lintian"
lintian --allow-root --display-info --no-tag-display-limit "$deb" >"$work/lintian.log" 2>&1 || true
sed 's/^/  | /' "$work/lintian.log"
bad=$(grep -E '^[EW]: ' "$work/lintian.log" || true)
check "lintian reports no error or warning" [ -z "$bad" ]
allowed=$(sed -n 's/^| `\([a-z0-9-]*\)` | .*/\1/p' "$source/tools/package/README.md" | tr '\n' ' ')
unexplained=$(grep -E '^I: ' "$work/lintian.log" | awk '{print $3}' | sort -u | while read -r tag; do
  [[ " $allowed " == *" $tag "* ]] || echo "$tag"
done || true)
check "every info tag of lintian is explained in tools/package/README.md (${unexplained//$'\n'/ })" [ -z "$unexplained" ]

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
# What apt installs by default: the dependencies and the recommendations.
IFS=',' read -ra queue <<<"$depends, $recommends"
queue+=(dpkg dash coreutils tar libc-bin diffutils findutils sed grep gzip base-files locales)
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
# The desktop user kd, and two users of the group kdshare that shares a
# project folder (step 4), each with a primary group of his own, as Debian
# makes users.
cat >"$root/etc/passwd" <<'EOF'
root:x:0:0:root:/root:/bin/sh
kd:x:1000:1000:Kaldora user:/home/kd:/bin/sh
anna:x:1001:1001:Kaldora user:/home/anna:/bin/sh
bob:x:1002:1002:Kaldora user:/home/bob:/bin/sh
EOF
cat >"$root/etc/group" <<'EOF'
root:x:0:
kd:x:1000:
anna:x:1001:
bob:x:1002:
kdshare:x:1100:anna,bob
EOF
printf 'passwd: files\ngroup: files\n' >"$root/etc/nsswitch.conf"
mkdir -p "$root/home/anna" "$root/home/bob"
chown 1000:1000 "$root/home/kd"
chown 1001:1001 "$root/home/anna"
chown 1002:1002 "$root/home/bob"
in_root /sbin/ldconfig
# The locales the users run, generated in the root (localedef reads the
# compressed character maps through gzip).
languages=(fi_FI sv_SE ru_RU)
for language in "${languages[@]}"; do
  in_root localedef -i "$language" -f UTF-8 "$language.UTF-8" >>"$work/localedef.log" 2>&1 ||
    { cat "$work/localedef.log" >&2; die "the root could not generate $language.UTF-8"; }
done
generated=$(in_root locale -a | tr '\n' ' ')
for language in "${languages[@]}"; do
  check "the root has $language.UTF-8 ($generated)" grep -qi " $language.utf8 " <<<" $generated"
done
# What the root holds before the package comes, but for the folders that
# change with any use of it and /usr/local, where the test puts its driver.
snapshot() {
  (cd "$root" && find . -mindepth 1 \( -path ./proc -o -path ./dev -o -path ./tmp -o -path ./home \
    -o -path ./var/lib/dpkg -o -path ./var/log -o -path ./var/cache -o -path ./usr/local \) -prune -o -print | sort)
}
snapshot >"$work/root.before"

# ---- 3. installing ---------------------------------------------------------
step "installing the package"
cp "$deb" "$root/tmp/kaldora.deb"
in_root dpkg -i /tmp/kaldora.deb >"$work/dpkg-i.log" 2>&1 || {
  cat "$work/dpkg-i.log" >&2
  die "dpkg could not install the package"
}
check "dpkg has the package installed" \
  [ "$(chroot "$root" dpkg-query -W -f='${Status}' kaldora)" = "install ok installed" ]
for file in $program/kaldora $program/libglossa32.so $datadir/GLOSSA.DB /usr/bin/kaldora \
  /usr/bin/kaldora-projectindex /usr/share/applications/kaldora.desktop; do
  check "$file belongs to the package" [ "$(chroot "$root" dpkg -S "$file" | cut -d: -f1)" = kaldora ]
done
(cd "$root" && find usr/lib/kaldora usr/share/kaldora | sort) >"$work/programfolder.before"
for option in --help --version; do
  in_root kaldora "$option" >"$work/launcher$option" 2>&1 || true
done
check "kaldora --help gives its usage ($(head -1 "$work/launcher--help"))" grep -q '^usage: kaldora' "$work/launcher--help"
check "kaldora --version gives the version ($(cat "$work/launcher--version"))" \
  [ "$(cat "$work/launcher--version")" = "Kaldora ${version%-*}" ]
# An option the launcher does not know: named on one line, the usage after
# it on the error output, status 2 and nothing on the standard output (the
# program is not started: step 6).
# --help and --version are answered only alone: among other parameters the
# unknown one is named, or the usage given alone.
while IFS='|' read -r arguments said; do
  status=0
  # shellcheck disable=SC2086
  in_root kaldora $arguments >"$work/launcher.out" 2>"$work/launcher.err" || status=$?
  check "kaldora $arguments exits with status 2 (got $status)" [ "$status" -eq 2 ]
  if [ -n "$said" ]; then
    check "kaldora $arguments names the option ($(head -1 "$work/launcher.err"))" \
      [ "$(head -1 "$work/launcher.err")" = "kaldora: $said" ]
    check "kaldora $arguments gives the usage after it" grep -q '^usage: kaldora' <(tail -n +2 "$work/launcher.err")
  else
    check "kaldora $arguments gives the usage ($(head -1 "$work/launcher.err"))" \
      grep -q '^usage: kaldora' <(head -1 "$work/launcher.err")
  fi
  check "kaldora $arguments writes nothing to the standard output" [ ! -s "$work/launcher.out" ]
done <<'EOF'
--bogus-option|unknown option '--bogus-option'
/Finnish -x|unknown option '-x'
--version --bogus|unknown option '--bogus'
/Finnish --help|
--help --version|
EOF

# ---- 4. the installed program, as a desktop user starts it ----------------
step "a project folder made with kaldora-projectindex"
# Runs a command in the root as the desktop user, with the environment a
# desktop session gives him, for 180 s at most.
# as_account runs it as another user of the root, with his groups, under
# the umask 022 of a Debian session.
as_account() {  # as_account <name> <uid> <gid> <groups> <VAR=value...> -- <command...>
  local name=$1 uid=$2 gid=$3 groups=$4 environment=()
  shift 4
  while [ "$1" != -- ]; do
    environment+=("$1")
    shift
  done
  shift
  timeout 180 unshare --mount --propagation private -- sh -c '
    root=$1 userspec=$2 groups=$3; shift 3
    mount --bind /proc "$root/proc" && mount --bind /dev "$root/dev" && umask 022 &&
    exec chroot --userspec="$userspec" --groups="$groups" "$root" "$@"' \
    sh "$root" "$uid:$gid" "$groups" /usr/bin/env -i HOME="/home/$name" USER="$name" LOGNAME="$name" \
    PATH=/usr/local/bin:/usr/bin:/bin "${environment[@]}" "$@"
}
as_user() {  # as_user <VAR=value...> -- <command...>
  as_account kd 1000 1000 1000 "$@"
}
# A folder the user cannot make or write: the tool says so under its
# installed name, with the system's reason, and makes nothing.
while IFS='|' read -r folder expected; do
  status=0
  as_user -- kaldora-projectindex "$folder" >"$work/projectindex.out" 2>"$work/projectindex.err" || status=$?
  check "kaldora-projectindex $folder fails with status 1 (got $status)" [ "$status" -eq 1 ]
  check "kaldora-projectindex $folder says '$expected' (got '$(cat "$work/projectindex.err")')" \
    [ "$(cat "$work/projectindex.err")" = "$expected" ]
done <<'EOF'
/srv/none|kaldora-projectindex: cannot create the folder /srv/none: Permission denied
/usr/share|kaldora-projectindex: cannot write in the folder /usr/share: Permission denied
EOF
check "kaldora-projectindex made nothing where it failed" [ ! -e "$root/srv/none" ]
check "kaldora-projectindex wrote nothing where it failed" [ ! -e "$root/usr/share/KD-ID.NDX.new" ]
projects=/home/kd/projects
as_user -- kaldora-projectindex "$projects" >"$work/projectindex.log" 2>&1 ||
  { cat "$work/projectindex.log" >&2; die "kaldora-projectindex could not prepare $projects"; }
sed 's/^/  | /' "$work/projectindex.log"
check "the project index is in the project folder" test -s "$root$projects/KD-ID.NDX"
# The site's settings, where an administrator writes them: the project
# folder of every user of the machine.
site=/etc/kaldora/Kd1.ini
mkdir -p "$root/etc/kaldora"
printf '[DataBase]\nKD_id_ox_Path=%s\n' "$projects" >"$root$site"

step "starting the installed program under Xvfb"
mkfifo "$work/displayfd"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/displayfd" >"$work/xvfb.log" 2>&1 &
xvfb=$!
read -r -t 15 display <"$work/displayfd" || die "Xvfb did not start"
mkdir -p "$root/usr/local/lib"
cp "$driver" "$root/usr/local/lib/kd-driver.so"
data=/home/kd/.local/share/Kaldora
declare -A language_column=([fi_FI]=3 [sv_SE]=4 [ru_RU]=5)
runs=0
for language in "${languages[@]}"; do
  step "the program with LANG=$language.UTF-8"
  out=/home/kd/drive-$language
  sheets=/home/kd/sheets-$language
  mkdir -p "$root$out" "$root$sheets"
  chown 1000:1000 "$root$out" "$root$sheets"
  status=0
  as_user LANG="$language.UTF-8" DISPLAY=":$display" LD_PRELOAD=/usr/local/lib/kd-driver.so \
    KD_DRIVE_OUT="$out" KD_DRIVE_SERIES=Wevra-CA-G KD_DRIVE_PROJECT="Installed-$language" \
    KD_PRINT_PDF_DIR="$sheets" -- kaldora >"$work/program-$language.log" 2>&1 || status=$?
  runs=$((runs + 1))
  report=$root$out/report.txt
  mkdir -p "$shots/$language"
  cp "$root$out"/*.png "$root$sheets"/*.pdf "$shots/$language/" 2>/dev/null || true
  echo "program exit status: $status; its output:"
  sed 's/^/  | /' "$work/program-$language.log"
  echo "driver report:"
  sed 's/^/  | /' "$report" 2>/dev/null || true
  value() { sed -n "s/^$1=//p" "$report" | head -1; }
  [ -f "$report" ] || die "the driver wrote no report with $language"
  check "$language: the run went through ($(value failure))" [ "$(tail -1 "$report")" = "result=passed" ]
  check "$language: the program ended from its main window" [ "$status" -eq 0 ]
  check "$language: the program ran on the X display" [ "$(value platform)" = xcb ]
  column=${language_column[$language]}
  wording() { awk -F'\t' -v n="$1" -v c="$column" '$1 == n { print $c }' "$source"/data/lang/*.tsv | head -1; }
  check "$language: the main window speaks its language ($(value main.BtnUusiLJValinta))" \
    [ "$(value main.BtnUusiLJValinta)" = "$(wording 72853)" ]
  check "$language: the windows show DejaVu Sans ($(value main.font))" [ "$(value main.font)" = "DejaVu Sans" ]
  check "$language: the main window shows the package's version ($(value main.version))" \
    grep -q "^v\.${version%-*} " <<<"$(value main.version)"
  check "$language: the installed icon is found in the theme" [ "$(value application.icon)" = themed ]
  check "$language: the locale's decimal separator is a comma" [ "$(value locale.decimal)" = "," ]
  # Every field of the liquid-cooler window, as it opened, after the
  # selection and with the project file opened, is a short number or text;
  # the decimals use the comma.
  long=$(grep -E '^(field|selected|opened)\.' "$report" | awk -F= 'length($0) - length($1) - 1 > 16 { print $1 }' | tr '\n' ' ')
  check "$language: every field is shown whole and short (too long: $long)" [ -z "$long" ]
  check "$language: the typed pressure drop reads back with the comma ($(value selected.EdNum_Max_dp_p))" \
    [ "$(value selected.EdNum_Max_dp_p)" = "50,5" ]
  point=$(grep -E '^(field|selected|opened)\.EdNum' "$report" | grep -E '=[-0-9]*\.[0-9]' | tr '\n' ' ' || true)
  check "$language: no number field uses a point ($point)" [ -z "$point" ]
  check "$language: the selection found alternatives" [ "$(value selection.count)" -gt 0 ]
  for shot in MainWindow Screen Selection Result BeforePrint Reopened; do
    check "$language: screenshot $shot.png" test -s "$shots/$language/$shot.png"
  done
  # The data sheet, in the language, of the alternative listed first.
  check "$language: the before-print dialog offered the numbered project" [ "$(value print.project.offered)" = yes ]
  sheet=$root$sheets/$(value print.sheet)
  text=$(pdftotext "$sheet" - 2>/dev/null || true)
  designation=$(value selection.first | awk '{print $1}')
  check "$language: the data sheet is printed in its language" grep -qF "$(wording 70596)" <<<"$text"
  check "$language: the data sheet names $designation" grep -qF "$designation" <<<"$text"
  sheet_hosts=$(hosts <<<"$text" | sort -u | tr '\n' ' ')
  check "$language: the data sheet gives the package's site ($sheet_hosts)" [ "$sheet_hosts" = "$domain " ]
  numbered=$(find "$root$projects" -name '-*.KDW' | wc -l)
  check "$language: the numbered project is in the project folder of the site's Kd1.ini ($numbered of $runs)" \
    [ "$numbered" -eq "$runs" ]
  # The project file: saved where the user asked, the dialogs starting at
  # home (the private folder is hidden), and opened with the same fields.
  check "$language: the save dialog started in the home folder ($(value save.folder))" [ "$(value save.folder)" = /home/kd ]
  check "$language: the open dialog started in the folder of the last save" [ "$(value open.folder)" = /home/kd ]
  check "$language: the project file belongs to the user" \
    [ "$(stat -c %u "$root/home/kd/Installed-$language.KDW" 2>/dev/null)" = 1000 ]
  check "$language: the opened project shows the saved fields ($(value reopen.differing))" \
    [ "$(value reopen.differing)" = none ]
done

# ---- 4b. a project folder that a group shares -----------------------------
# Set up as the package README tells an administrator: the tool adds the
# users, the folder and the index are given to the group (setgid folder).
# Each member names it in his own Kd1.ini, which goes before the site's
# key by key, and saves numbered projects there in turn under the umask
# 022, reopening the other's through the project browser.
step "a project folder that the group kdshare shares"
shared=/srv/kaldora-shared
in_root kaldora-projectindex "$shared" anna bob >"$work/shared-index.log" 2>&1 ||
  { cat "$work/shared-index.log" >&2; die "kaldora-projectindex could not prepare $shared"; }
chgrp -R 1100 "$root$shared" && chmod 2775 "$root$shared" && chmod 664 "$root$shared/KD-ID.NDX"
for member in anna bob; do
  mkdir -p "$root/home/$member/.config/Kaldora" "$root/home/$member/sheets" "$root/home/$member/drive"
  printf '[DataBase]\nKD_id_ox_Path=%s\n' "$shared" >"$root/home/$member/.config/Kaldora/Kd1.ini"
done
chown -R 1001:1001 "$root/home/anna"
chown -R 1002:1002 "$root/home/bob"
declare -A member_uid=([anna]=1001 [bob]=1002)
number=0
while read -r member opens; do
  uid=${member_uid[$member]}
  rm -f "$root/home/$member/sheets/"*.pdf
  status=0
  as_account "$member" "$uid" "$uid" "$uid,1100" LANG=fi_FI.UTF-8 DISPLAY=":$display" \
    LD_PRELOAD=/usr/local/lib/kd-driver.so KD_DRIVE_OUT="/home/$member/drive" KD_DRIVE_SERIES=Wevra-CA-G \
    KD_DRIVE_SHARED="$opens" KD_PRINT_PDF_DIR="/home/$member/sheets" -- kaldora \
    >"$work/shared-$member-$number.log" 2>&1 || status=$?
  report=$root/home/$member/drive/report.txt
  echo "driver report ($member):"
  sed 's/^/  | /' "$report" 2>/dev/null || true
  value() { sed -n "s/^$1=//p" "$report" | head -1; }
  check "$member: the run went through ($(value failure))" [ "$(tail -1 "$report" 2>/dev/null)" = "result=passed" ]
  check "$member: the program ended from its main window (status $status)" [ "$status" -eq 0 ]
  check "$member: the case was saved as numbered project -$number ($(value print.project.message | tail -1))" \
    grep -q -- "-$number\$" <<<"$(value print.project.message)"
  file=$root$shared/-$number.KDW
  check "$member: -$number.KDW is his and the group's, as open to it as the index ($(stat -c '%a %u:%g' "$file"))" \
    [ "$(stat -c '%a %u:%g' "$file" 2>/dev/null)" = "664 $uid:1100" ]
  check "$member: the index stays the group's, mode 664 ($(stat -c '%a %g' "$root$shared/KD-ID.NDX"))" \
    [ "$(stat -c '%a %g' "$root$shared/KD-ID.NDX")" = "664 1100" ]
  if [ "$opens" != - ]; then
    check "$member: the project browser lists the other's projects ($(value shared.listed))" \
      grep -q "^$opens,.*,$( [ "$member" = anna ] && echo bob || echo anna)" <<<"$(value shared.listed | tr ';' '\n')"
    check "$member: the other's project $opens opened" [ "$(value shared.opened)" = "$opens" ]
  fi
  number=$((number + 1))
done <<'EOF'
anna -
bob -0
anna -1
bob -2
EOF
in_root kaldora-projectindex "$shared" carl >>"$work/shared-index.log" 2>&1
check "kaldora-projectindex run by root keeps the index the group's ($(stat -c '%a %U:%g' "$root$shared/KD-ID.NDX"))" \
  [ "$(stat -c '%a %u:%g' "$root$shared/KD-ID.NDX")" = "664 1002:1100" ]

# ---- 5. what the program wrote --------------------------------------------
check "the per-user settings are in the user's configuration folder" \
  grep -q "^ProjectDirectory=/home/kd$" "$root/home/kd/.config/Kaldora/registry.ini"
check "the private folder is the user's" test -d "$root$data/PrivDB"
(cd "$root" && find usr/lib/kaldora usr/share/kaldora | sort) >"$work/programfolder.after"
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
status=0
got=$(env -i LANG=fi_FI.UTF-8 sh "$work/launcher" --bogus-option 2>/dev/null) || status=$?
check "the launcher starts nothing for an unknown option (status $status, got '$got')" [ "$status" -eq 2 ]
check "the launcher passes nothing on for an unknown option ('$got')" [ -z "$got" ]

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
check "dpkg -r left no folder behind ($(grep -i 'not empty' "$work/dpkg-r.log" | tr '\n' ' '))" \
  test -z "$(grep -i 'not empty' "$work/dpkg-r.log")"
changed=$(snapshot | diff "$work/root.before" - | grep '^[<>]' |
  grep -vxE '> \./etc/kaldora(/Kd1\.ini)?|> \./srv(/kaldora-shared(/.*)?)?' |
  tr '\n' ' ' || true)
check "the root is as it was before the installation (${changed})" [ -z "$changed" ]
check "the administrator's Kd1.ini stays" test -s "$root$site"
check "the user's project file stays" test -s "$root/home/kd/Installed-fi_FI.KDW"
check "the user's numbered projects stay" test -s "$root$projects/KD-ID.NDX"
check "the group's numbered projects stay" test -s "$root$shared/-3.KDW"

echo "package test: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
