#!/usr/bin/env bash
# Without Qt's GIF decoder the game must say so and exit with status 1,
# rather than open a window of blank cards.
set -euo pipefail
game=$1
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS)
place=$(mktemp -d)
trap 'rm -rf "$place"' EXIT

# A copy of the game whose Qt finds its platforms but no image decoders.
cp "$game" "$place/"
mkdir -p "$place/plugins"
ln -s "$plugins/platforms" "$place/plugins/platforms"
printf '[Paths]\nPlugins = %s\n' "$place/plugins" >"$place/qt.conf"

status=0
QT_QPA_PLATFORM=offscreen "$place/$(basename "$game")" >"$place/out" 2>"$place/err" || status=$?
[ "$status" -eq 1 ] || { echo "FAIL: exit status $status, not 1" >&2; exit 1; }
grep -q 'mokepi-soroe: cannot decode the built-in picture :/assets/mokepi0.gif' "$place/err" ||
    { echo "FAIL: no clear message; it said: $(cat "$place/err")" >&2; exit 1; }
echo "PASS: $(grep mokepi-soroe: "$place/err")"
