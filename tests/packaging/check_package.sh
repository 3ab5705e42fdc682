#!/usr/bin/env bash
# Checks the Debian package as Debian's tools and a user see it:
#   check_package.sh build-package/korvane_<version>_amd64.deb [REFERENCE]
# lintian with no error or warning that is not overridden (each override in
# packaging/lintian-overrides says why); the desktop entry without a remark of
# desktop-file-validate; the AppStream metadata valid; then the package
# unpacked into a scratch root (dpkg -x): korvane-report run from there prints
# the reports that REFERENCE (a korvane-report of another build, such as the
# tested build/cli/korvane-report) prints, with the same exit status; its
# manual page lists every option its --help does; and the window, started
# from the desktop entry's Exec in its Path or from another folder, finds its
# sketches.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
deb=$(realpath "$1")
reference=${2:+$(realpath "$2")}
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

echo "== lintian"
lintian --fail-on error,warning --info --pedantic "$deb"

dpkg -x "$deb" "$root"
id=example.korvane.Korvane
entry=$root/usr/share/applications/$id.desktop

echo "== desktop-file-validate"
remarks=$(desktop-file-validate "$entry" 2>&1) || fail "$remarks"
[ -z "$remarks" ] || fail "$remarks"

echo "== appstreamcli validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml"

echo "== korvane-report from the unpacked package"
report=$root/usr/bin/korvane-report
export LC_ALL=C.UTF-8
# The defaults end in a web that is not locally stable (exit status 1); a
# thicker web satisfies every check (0); a tube and a box; the JSON record
# holds every value at full precision.
cases=("" "--tw 14" "--kind 2 --H 600 --tf 16" "--kind 1" "--json" "--json --kind 2 --fy=345")
expected_status=(1 0 0 1 1 0)
for i in "${!cases[@]}"; do
  read -ra args <<<"${cases[$i]}"
  status=0
  out=$("$report" "${args[@]}") || status=$?
  [ "$i" -ne 0 ] || default_report=$out
  [ "$status" -eq "${expected_status[$i]}" ] ||
    fail "korvane-report ${cases[$i]} exits with $status, not ${expected_status[$i]}"
  if [ -n "$reference" ]; then
    ref_status=0
    ref=$("$reference" "${args[@]}") || ref_status=$?
    [ "$out" = "$ref" ] && [ "$status" -eq "$ref_status" ] ||
      fail "korvane-report ${cases[$i]} differs from $reference:
$(diff <(echo "$ref") <(echo "$out") || true)"
  fi
done
[ "${default_report%%$'\n'*}" = "构件编号: L1" ] || fail "the default report does not begin with its member"
echo "korvane-report: ${#cases[@]} runs as expected"

echo "== manual pages"
for page in korvane korvane-report; do
  [ -s "$root/usr/share/man/man1/$page.1.gz" ] || fail "no manual page $page.1.gz"
done
page=$(zcat "$root/usr/share/man/man1/korvane-report.1.gz" | sed 's/\\-/-/g')
for option in $("$report" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
  grep -q -- "$option" <<<"$page" || fail "korvane-report.1 does not list $option"
done
echo "korvane-report.1 lists every option of --help"

echo "== the window from the desktop entry"
# The entry names /usr; here that is the scratch root.
path=$(sed -n 's/^Path=//p' "$entry" | head -n 1)
[ "$path" = /usr/share/korvane ] || fail "Path=$path"
sed -n 's/^Exec=//p' "$entry" | while read -ra exec; do
  [ "${exec[0]}" = /usr/bin/korvane ] || fail "Exec=${exec[*]}"
  bash "$here/check_window_sketches.sh" "$root$path" "$root${exec[0]}" "${exec[@]:1}"
done
# Started elsewhere, as from a terminal, it finds them in the installed folder
# beside the program, under either rule set.
mkdir "$root/elsewhere"
bash "$here/check_window_sketches.sh" "$root/elsewhere" "$root/usr/bin/korvane"
bash "$here/check_window_sketches.sh" "$root/elsewhere" "$root/usr/bin/korvane" --rules gb50017-2017
# With the installed sketches gone, the same check sees the window's box.
mv "$root/usr/share/korvane/images" "$root/usr/share/korvane/images-gone"
bash "$here/check_window_sketches.sh" --expect-box "$root/elsewhere" "$root/usr/bin/korvane"
mv "$root/usr/share/korvane/images-gone" "$root/usr/share/korvane/images"
echo "package $deb: all checks passed"
