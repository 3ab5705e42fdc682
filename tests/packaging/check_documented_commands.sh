#!/usr/bin/env bash
# Runs the commands that README.md and docs/usage.md and docs/book.md show,
# held here (the documents are read only to check that each of their
# commands is one of these; their jq examples are run as the documents write
# them): the examples of korvane-report, the window
# started by scripts/run, and the CMake install of docs/usage.md without
# `sudo` (DESTDIR keeps it in a scratch folder, which sudo would drop), whose
# files, desktop entry and window are then checked. Then installs the same
# build with `cmake --install --prefix` into a folder whose name needs
# quoting, and starts that desktop entry with `gio launch`, which reads its
# Exec and Path as a desktop does. `bash scripts/test`, `bash scripts/package`
# and the package's install are run by the other stages of .ci/run; the name
# of the package scripts/package made is given as $1 and must be the one the
# documents name.
#   check_documented_commands.sh [build-package/korvane_<version>_amd64.deb]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cd "$here/../.."
scratch=$(mktemp -d)
trap 'rm -rf "$scratch" C-7.pdf members.xlsx' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

deb=./build-package/korvane_1.0-1_amd64.deb
if [ $# -ge 1 ]; then
  [ "./build-package/$(basename "$1")" = "$deb" ] ||
    fail "the documents name $deb, scripts/package made $1"
fi

# Every command the documents show, as they show it (comments left out).
documented=(
  "bash scripts/run"
  "bash scripts/test"
  "bash scripts/run --rules gb50017-2017"
  "build/cli/korvane-report --kind 2 --H 600 --tf 16"
  "build/cli/korvane-report --rules gb50017-2017 --grade Q345 --id C-7 --pdf C-7.pdf"
  "build/cli/korvane-report --batch docs/members.csv --out members.xlsx"
  "build/cli/korvane-report --rules gb50017-2017 --kind 3 --section H400x400x13x21 --P 3000"
  "build/cli/korvane-report --list-sections HN"
  "build/cli/korvane-report --rules gb50017-2017 --kind 3 --section H400x400x13x21 --P 2000 --Mx1 150 --Mx2 -80 --My1 20"
  "build/cli/korvane-report --rules gb50017-2017 --size rolled-h --P 3000 --Lox 6000 --Loy 3000"
  "bash scripts/package"
  "bash scripts/web"
  "sudo apt install $deb"
  "cmake --preset dev -DCMAKE_INSTALL_PREFIX=/usr/local"
  "cmake --build --preset dev --target korvane korvane-report"
  "sudo cmake --install build"
  "korvane-report --batch docs/members.csv"
  "korvane-report --batch docs/members.csv --out t.xlsx"
  "korvane-report --batch - --jobs 2 --out t.csv < list.csv"
  "korvane-report --batch docs/members.csv --headers zh"
  "korvane-report --pdf L1.pdf"
  "korvane-report --rules gb50017-2017 --grade Q345 --id C-7 --pdf C-7.pdf"
)
is_documented() {
  local c
  for c in "${documented[@]}"; do [ "$c" = "$1" ] && return 0; done
  return 1
}
for doc in README.md docs/usage.md docs/book.md; do
  while IFS= read -r line; do
    command=$(sed 's/ *#.*$//; s/ *$//' <<<"$line")
    [ -n "$command" ] || continue
    is_documented "$command" || fail "$doc shows a command this script does not run: $command"
  done < <(awk '/^```sh/ { b = 1; next } b && /^```/ { b = 0; next } b' "$doc")
done

# Every link of the documents to a file of the repository resolves.
for doc in README.md docs/*.md; do
  while IFS= read -r target; do
    case $target in http*|"#"*) continue ;; esac
    [ -e "$(dirname "$doc")/${target%%#*}" ] || fail "$doc links to $target, which is not there"
  done < <(grep -o '](\([^)]*\))' "$doc" | sed 's/^](//; s/)$//')
done

# The page, served as the README serves it (on another port, beside
# whatever else runs): its form must load.
timeout 120 bash scripts/web --port 8119 >"$scratch/web.log" 2>&1 &
web=$!
served=0
for _ in $(seq 1 110); do
  if curl -fsS http://127.0.0.1:8119/ 2>/dev/null | grep -q 'id="run"'; then served=1; break; fi
  sleep 1
done
kill "$web" 2>/dev/null || true
wait "$web" 2>/dev/null || true
pkill -f 'vite preview --port 8119' 2>/dev/null || true
[ "$served" -eq 1 ] || { cat "$scratch/web.log" >&2; fail "bash scripts/web served no page"; }

# The window, started as the README starts it: it must still be running when
# the timeout ends it. Built first (--version answers and ends), so that the
# time goes to the window, not to the build.
bash scripts/run --version >/dev/null || fail "bash scripts/run --version"
# Without a display it says so in one line and exits 1.
rc=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM bash scripts/run >"$scratch/nodisplay.log" 2>&1 || rc=$?
[ "$rc" -eq 1 ] && [ "$(wc -l <"$scratch/nodisplay.log")" -eq 1 ] && grep -q "no display" "$scratch/nodisplay.log" ||
  { cat "$scratch/nodisplay.log" >&2; fail "bash scripts/run without a display ended with $rc"; }
for args in "" "--rules gb50017-2017"; do
  rc=0
  # shellcheck disable=SC2086
  timeout 20 xvfb-run -a -s "-screen 0 1280x1024x24" bash scripts/run $args >"$scratch/run.log" 2>&1 || rc=$?
  [ "$rc" -eq 124 ] || { cat "$scratch/run.log" >&2; fail "bash scripts/run $args ended with $rc"; }
done

# The README's examples of korvane-report, from the repository, which they
# leave as git sees it.
status_before=$(git status --porcelain 2>/dev/null || true)
rc=0
build/cli/korvane-report --kind 2 --H 600 --tf 16 >"$scratch/tube.txt" || rc=$?
[ "$rc" -le 1 ] && grep -q "截面类型: 焊接圆管" "$scratch/tube.txt" || fail "the tube example: $rc"
rc=0
build/cli/korvane-report --rules gb50017-2017 --grade Q345 --id C-7 --pdf C-7.pdf >/dev/null || rc=$?
[ "$rc" -le 1 ] && pdftotext C-7.pdf - | grep -q "C-7" || fail "the book example: $rc"
rc=0
build/cli/korvane-report --rules gb50017-2017 --kind 3 --section H400x400x13x21 --P 3000 \
  >"$scratch/rolled.txt" || rc=$?
[ "$rc" -le 1 ] && grep -q "截面型号: H400×400×13×21 (GB/T 11263-2024)" "$scratch/rolled.txt" ||
  fail "the rolled section example: $rc"
build/cli/korvane-report --list-sections HN | grep -q "^H600×200×11×17,HN600×200," ||
  fail "the catalogue example"
rc=0
build/cli/korvane-report --rules gb50017-2017 --kind 3 --section H400x400x13x21 --P 2000 --Mx1 150 --Mx2 -80 --My1 20 \
  --json >"$scratch/bent.json" || rc=$?
[ "$rc" -eq 0 ] && grep -q '"id":"stability-x","clause":"8.2.5-1"' "$scratch/bent.json" ||
  fail "the beam-column example: $rc"
build/cli/korvane-report --rules gb50017-2017 --size rolled-h --P 3000 --Lox 6000 --Loy 3000 |
  head -n 4 | diff - <(awk '/^```text/ { b = 1; next } b && /^```/ { exit } b' README.md | head -n 4) ||
  fail "the sizing example: its output is not the README's"
rc=0
build/cli/korvane-report --batch docs/members.csv --out members.xlsx 2>/dev/null || rc=$?
[ "$rc" -eq 2 ] && unzip -p members.xlsx xl/worksheets/sheet1.xml | grep -q "不满足" ||
  fail "the member list example: $rc"
[ "$(git status --porcelain 2>/dev/null || true)" = "$status_before" ] ||
  fail "the README's examples leave files that git status shows: $(git status --porcelain)"

commands=$(printf '%s\n' "cmake --preset dev -DCMAKE_INSTALL_PREFIX=/usr/local" \
  "cmake --build --preset dev --target korvane korvane-report" "sudo cmake --install build")
export DESTDIR=$scratch/destdir
while IFS= read -r line; do
  [ -n "$line" ] || continue
  line=${line#sudo }
  echo "+ $line"
  eval "$line"
done <<<"$commands"

prefix=$(sed -n 's/.*-DCMAKE_INSTALL_PREFIX=\([^ ]*\).*/\1/p' <<<"$commands")
[ -n "$prefix" ] || fail "no CMAKE_INSTALL_PREFIX in the install commands"
id=example.korvane.Korvane
check_tree() {  # ROOT PREFIX: the files under ROOT/PREFIX
  local p=$1$2
  for f in bin/korvane bin/korvane-report; do [ -x "$p/$f" ] || fail "no program $p/$f"; done
  for f in share/korvane/images/hsec.jpg share/korvane/images/psec.jpg \
           share/korvane/images/bsec.jpg share/korvane/images/rsec.jpg \
           share/korvane/images/tsec.jpg share/applications/$id.desktop \
           share/icons/hicolor/scalable/apps/$id.svg share/icons/hicolor/256x256/apps/$id.png \
           share/metainfo/$id.metainfo.xml share/man/man1/korvane.1.gz \
           share/man/man1/korvane-report.1.gz; do
    [ -s "$p/$f" ] || fail "not installed: $p/$f"
  done
  [ ! -e "$p/share/doc/korvane/changelog.Debian.gz" ] || fail "the Debian changelog is only for the package"
  desktop-file-validate "$p/share/applications/$id.desktop"
}

check_tree "$DESTDIR" "$prefix"
entry=$DESTDIR$prefix/share/applications/$id.desktop
grep -qx "Exec=$prefix/bin/korvane" "$entry" || fail "$entry: $(grep ^Exec= "$entry" | head -n 1)"
grep -qx "Exec=$prefix/bin/korvane --rules gb50017-2017" "$entry" || fail "$entry: no action Exec for $prefix"
grep -qx "Path=$prefix/share/korvane" "$entry" || fail "$entry: $(grep ^Path= "$entry")"
bash "$here/check_window_sketches.sh" "$DESTDIR$prefix/share/korvane" "$DESTDIR$prefix/bin/korvane"
installed=$DESTDIR$prefix
unset DESTDIR

# Blanks, quotes, a dollar, back quotes and Chinese: each must reach the
# program through the entry's quoting. (A "%" cannot: GLib looks for the
# program before it undoes the "%%" the desktop entry format asks for.)
odd="$scratch/odd prefix \$HOME \`date\` \"q\" 钢柱"
cmake --install build --prefix "$odd" >/dev/null
check_tree "" "$odd"
bash "$here/check_window_sketches.sh" --launch "$odd/share/applications/$id.desktop"
mv "$odd/share/korvane/images" "$odd/share/korvane/moved"
bash "$here/check_window_sketches.sh" --expect-box --launch "$odd/share/applications/$id.desktop"
# The examples of docs/usage.md and docs/book.md with the installed program,
# in a scratch folder.
export PATH="$installed/bin:$PATH"
mkdir -p "$scratch/work/docs"
cp docs/members.csv "$scratch/work/docs/" && cp docs/members.csv "$scratch/work/list.csv"
(
  cd "$scratch/work"
  rc=0; korvane-report --batch docs/members.csv >t1.csv 2>/dev/null || rc=$?
  [ "$rc" -eq 2 ] && grep -q "^2,C1,not satisfied" t1.csv || fail "korvane-report --batch: $rc"
  rc=0; korvane-report --batch docs/members.csv --out t.xlsx 2>/dev/null || rc=$?
  [ "$rc" -eq 2 ] && [ -s t.xlsx ] || fail "korvane-report --batch --out t.xlsx: $rc"
  rc=0; korvane-report --batch - --jobs 2 --out t.csv < list.csv 2>/dev/null || rc=$?
  [ "$rc" -eq 2 ] && cmp -s t.csv t1.csv || fail "korvane-report --batch - --jobs 2: $rc"
  rc=0; korvane-report --batch docs/members.csv --headers zh >zh.csv 2>/dev/null || rc=$?
  [ "$rc" -eq 2 ] && grep -q "^2,C1,不满足" zh.csv || fail "korvane-report --headers zh: $rc"
  rc=0; korvane-report --pdf L1.pdf >/dev/null || rc=$?
  [ "$rc" -le 1 ] && pdftotext L1.pdf - | grep -q "与 GB 50017-2017 的差异" || fail "--pdf L1.pdf: $rc"
  rc=0; korvane-report --rules gb50017-2017 --grade Q345 --id C-7 --pdf C-7.pdf >/dev/null || rc=$?
  [ "$rc" -le 1 ] && [ -s C-7.pdf ] || fail "--pdf C-7.pdf: $rc"
)
# Every jq example of the documents, in code spans or command blocks, run as
# written with the installed program: jq must take the filter (Debian's 1.6
# takes no bare key beyond ASCII) and find a value.
jq_examples=$(for doc in README.md docs/*.md; do
  grep -o '`[^`]*| *jq [^`]*`' "$doc" | sed 's/^`//; s/`$//'
  awk '/^```sh/ { b = 1; next } b && /^```/ { b = 0; next } b' "$doc" | grep '| *jq ' || true
done)
[ -n "$jq_examples" ] || fail "the documents show no jq example"
while IFS= read -r example; do
  value=$(cd "$scratch/work" && bash -c "$example" 2>&1) || fail "the jq example fails: $example: $value"
  [ -n "$value" ] && [ "$value" != null ] || fail "the jq example finds no value: $example"
done <<<"$jq_examples"
echo "documented commands: all checks passed"
