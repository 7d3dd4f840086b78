#!/usr/bin/env bash
# Installs the game into a staging folder and checks what a desktop will read.
set -euo pipefail
# The validators' output is read below.
export LC_ALL=C
build=$1
source_dir=$2
probe=$3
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
appstreamcli validate --no-net "$metainfo" || fail "the metainfo file is not valid"
grep -q '<icon type="stock">jp.mokepi.soroe</icon>' "$metainfo" || fail "the metainfo file names no icon"
# One version everywhere: the build's, the package's, the newest release's.
release=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n1)
package=$(sed -n '1s/^mokepi-soroe (\([^)]*\)).*/\1/p' "$source_dir/debian/changelog")
built=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$release" ] && [ "$release" = "$package" ] && [ "$release" = "$built" ] ||
    fail "versions differ: metainfo release '$release', package '$package', build '$built'"
small_icon=$icons/32x32/apps/jp.mokepi.soroe.png
for size in 32 64 128; do
    icon=$icons/${size}x$size/apps/jp.mokepi.soroe.png
    format=$("$probe" --file "$icon" format) || fail "no $size x $size icon to read"
    [ "$format" = "png $size $size" ] || fail "the $size x $size icon is '$format'"
    # Whole pixels enlarged, not smoothed: each pixel is one of the 32 x 32 one's.
    "$probe" --file "$icon" enlarged-from "$small_icon" || fail "the $size x $size icon is not the 32 x 32 one enlarged"
done
echo "PASS: executable, desktop entry, metainfo and icons at 32, 64 and 128 px installed and valid"
