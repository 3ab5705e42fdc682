#!/usr/bin/env bash
# Runs the README's `cmake --install` commands exactly as it writes them
# (without `sudo`: DESTDIR keeps the install in a scratch folder, which sudo
# would drop), checks the installed files and that the desktop entry names
# the installed program and the folder of its sketches, and starts the window
# from there. Then installs the same build with `cmake --install --prefix`
# into a folder whose name needs quoting, and starts that desktop entry with
# `gio launch`, which reads its Exec and Path as a desktop does. Also checks
# that the README names the package scripts/package makes (given as $1).
#   check_readme_install.sh [build-package/korvane_<version>_amd64.deb]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cd "$here/../.."
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The shell block of the README's section "With CMake".
readme_block() {
  awk -v heading="$1" '$0 == heading { in_section = 1; next }
    in_section && /^```sh/ { in_block = 1; next }
    in_block && /^```/ { exit }
    in_block { print }' README.md
}

if [ $# -ge 1 ]; then
  deb=./build-package/$(basename "$1")
  readme_block "### As a Debian package" | grep -qF -- "$deb" ||
    fail "the README's package section does not name $deb"
fi

commands=$(readme_block "### With CMake")
grep -q 'cmake --install' <<<"$commands" || fail "no cmake --install in the README's section With CMake"
export DESTDIR=$scratch/destdir
while IFS= read -r line; do
  [ -n "$line" ] || continue
  line=${line#sudo }
  echo "+ $line"
  eval "$line"
done <<<"$commands"

prefix=$(sed -n 's/.*-DCMAKE_INSTALL_PREFIX=\([^ ]*\).*/\1/p' <<<"$commands")
[ -n "$prefix" ] || fail "no CMAKE_INSTALL_PREFIX in the README's commands"
id=example.korvane.Korvane
check_tree() {  # ROOT PREFIX: the files under ROOT/PREFIX
  local p=$1$2
  for f in bin/korvane bin/korvane-report; do [ -x "$p/$f" ] || fail "no program $p/$f"; done
  for f in share/korvane/images/hsec.jpg share/korvane/images/psec.jpg \
           share/korvane/images/bsec.jpg share/applications/$id.desktop \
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
echo "README install: all checks passed"
