#!/usr/bin/env bash
# An installed copy needs nothing of the source or build tree: install to a
# fresh prefix, then run it headless from another folder and read its dump.
set -euo pipefail
build_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build_dir" --prefix "$work/prefix" >/dev/null
mkdir "$work/elsewhere"
cd "$work/elsewhere"
"$work/prefix/bin/pocketputt" --headless --frames 120 --prefs "$work/prefs.sqlite3" --dump "$work/dump.json"
# Start-up hands over to the main menu, whose screens are built from the installed assets.
grep -q '"name": *"MainMenu"' "$work/dump.json" || { echo "the installed copy did not reach the main menu"; exit 1; }
# Both resource folders are the installed ones, not the trees it was built from.
for root in assets generated-assets; do
  grep -q "\"$work/prefix/share/pocketputt/$root\"" "$work/dump.json" || { echo "$root was not read from the installed copy"; exit 1; }
done
if grep -q '"level": *"error"' "$work/dump.json"; then
  echo "the installed copy logged errors:"; grep -o '"text": *"[^"]*"' "$work/dump.json"; exit 1
fi
echo "installed copy ran from $work/elsewhere"
