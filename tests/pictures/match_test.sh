#!/usr/bin/env bash
# The committed pictures are exactly what the tool makes from their maps.
set -euo pipefail
tool=$1
assets=$2
made=$(mktemp -d)
trap 'rm -rf "$made"' EXIT
"$tool" "$assets/art" "$made"
status=0
for picture in mokepi0.gif mokepi1.gif mokepi2.gif mokepi3.gif mokepi4.gif usiro.gif icon.ico; do
    if ! cmp -s "$made/$picture" "$assets/$picture"; then
        echo "FAIL: assets/$picture is not what assets/art makes of it; run: cmake --build build --target pictures" >&2
        status=1
    fi
done
[ $status -eq 0 ] && echo "PASS: every picture matches its map"
exit $status
