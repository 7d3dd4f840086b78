#!/usr/bin/env bash
# Installs the game into a staging folder and checks what a desktop will read.
set -euo pipefail
# The validators' and ImageMagick's output is read below.
export LC_ALL=C
build=$1
source_dir=$2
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
icons=$stage/usr/share/icons/hicolor
desktop-file-validate "$desktop" || fail "the .desktop file is not valid"
grep -qx 'Name=もけぴそろえ' "$desktop" || fail "the .desktop file does not name the game"
grep -qx 'Categories=Game;BoardGame;' "$desktop" || fail "the .desktop file is not in Game;BoardGame;"
appstreamcli validate --no-net "$metainfo" || fail "the metainfo file is not valid"
grep -q '<icon type="stock">jp.mokepi.soroe</icon>' "$metainfo" || fail "the metainfo file names no icon"
# One version everywhere: the build's, the package's, the newest release's.
release=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n1)
package=$(sed -n '1s/^mokepi-soroe (\([^)]*\)).*/\1/p' "$source_dir/debian/changelog")
built=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$release" ] && [ "$release" = "$package" ] && [ "$release" = "$built" ] ||
    fail "versions differ: metainfo release '$release', package '$package', build '$built'"
for size in 32 64 128; do
    icon=$icons/${size}x$size/apps/jp.mokepi.soroe.png
    [ "$(identify -format '%m %wx%h' "$icon")" = "PNG ${size}x$size" ] || fail "no $size x $size PNG icon"
    # Whole pixels enlarged, not smoothed: sampled back down, it is the 32 x 32 one.
    convert "$icon" -sample 32x32 "$stage/sampled.png"
    # Newer ImageMagick prints the share too, and the count as a decimal.
    differ=$(compare -metric AE "$stage/sampled.png" "$icons/32x32/apps/jp.mokepi.soroe.png" null: 2>&1 |
        awk '{ printf "%d\n", $1 }' || true)
    [ "$differ" = 0 ] || fail "the $size x $size icon is not the 32 x 32 one enlarged ($differ pixels differ)"
    [ "$(convert "$icon" -unique-colors -format '%w' info:)" -le 16 ] || fail "the $size x $size icon was smoothed"
done
echo "PASS: executable, desktop entry, metainfo and icons at 32, 64 and 128 px installed and valid"
