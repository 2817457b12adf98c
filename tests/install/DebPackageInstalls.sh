#!/usr/bin/env bash
# The .deb that CPack makes holds a game that runs on its own, a menu entry and
# metainfo that validate, every icon size and the man page; unpacked under a
# fresh root it runs headless from another folder. (scripts/check-deb-fresh-root
# installs it with apt into a freshly made Debian root.)
set -euo pipefail
build_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$*"; exit 1; }

cpack --config "$build_dir/CPackConfig.cmake" -B "$work/out" >/dev/null
deb=$(ls "$work"/out/pocketputt_*.deb)
# The libraries the game links come as package dependencies.
depends=$(dpkg-deb --field "$deb" Depends)
for lib in libsdl2 libsdl2-mixer libepoxy0 libbullet libsqlite3; do
  grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done

root=$work/root
dpkg-deb -x "$deb" "$root"
app=org.pocketputt.PocketPutt
desktop-file-validate "$root/usr/share/applications/$app.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app.metainfo.xml" >/dev/null
grep -q '^Exec=pocketputt$' "$root/usr/share/applications/$app.desktop" || fail "the menu entry does not start pocketputt from the PATH"
for size in 32 48 64 128 256 512; do
  icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/$app.png
  [ -s "$icon" ] || fail "no $size px icon"
  # A PNG's width and height are big-endian words at bytes 16 and 20.
  read -r w h < <(od -An -tu1 -j16 -N8 "$icon" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "$w" = "$size" ] && [ "$h" = "$size" ] || fail "the $size px icon is ${w}x${h}"
done
[ -s "$root/usr/share/icons/hicolor/scalable/apps/$app.svg" ] || fail "no scalable icon"
# roff writes a dash as \-.
man=$(zcat "$root/usr/share/man/man6/pocketputt.6.gz" | sed 's/\\-/-/g')
for flag in --fullscreen --version --headless F11; do
  grep -qF -- "$flag" <<<"$man" || fail "the man page lacks $flag"
done

"$root/usr/bin/pocketputt" --version | grep -Eq '^pocketputt [0-9.]+ \(commit [0-9a-f]+' || fail "--version names no commit"
mkdir "$work/elsewhere"
cd "$work/elsewhere"
"$root/usr/bin/pocketputt" --headless --frames 60 --prefs "$work/prefs.sqlite3" --dump "$work/dump.json"
grep -q '"name": *"MainMenu"' "$work/dump.json" || fail "the packaged game did not reach the main menu"
grep -q "\"$root/usr/share/pocketputt/assets\"" "$work/dump.json" || fail "the packaged game did not read its own assets"
echo "the package validates and runs: $(basename "$deb")"
