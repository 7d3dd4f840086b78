#!/usr/bin/env bash
# Installs the game into a staging folder and checks what a desktop will read.
set -euo pipefail
build=$1
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null

[ -x "$stage/usr/bin/mokepi-soroe" ] || fail "no executable in bin/"
desktop=$stage/usr/share/applications/jp.mokepi.soroe.desktop
metainfo=$stage/usr/share/metainfo/jp.mokepi.soroe.metainfo.xml
icon=$stage/usr/share/icons/hicolor/32x32/apps/jp.mokepi.soroe.png
desktop-file-validate "$desktop" || fail "the .desktop file is not valid"
grep -qx 'Name=もけぴそろえ' "$desktop" || fail "the .desktop file does not name the game"
grep -qx 'Categories=Game;BoardGame;' "$desktop" || fail "the .desktop file is not in Game;BoardGame;"
appstreamcli validate --no-net "$metainfo" || fail "the metainfo file is not valid"
[ "$(identify -format '%m %wx%h' "$icon")" = "PNG 32x32" ] || fail "the icon is not a 32 x 32 PNG"
echo "PASS: executable, desktop entry, metainfo and icon installed and valid"
