#!/usr/bin/env bash
# The game as built for players carries Debian's hardening.
set -euo pipefail
# readelf's output is read below, and it translates it.
export LC_ALL=C
game=$1
status=0
check() {
    local what=$1
    shift
    if "$@" >/dev/null; then
        echo "ok: $what"
    else
        echo "FAIL: $what" >&2
        status=1
    fi
}
check "position-independent executable" grep -q 'Type: *DYN' <(readelf -h "$game")
check "read-only relocations" grep -q GNU_RELRO <(readelf -lW "$game")
check "bound at load, for full RELRO" grep -qE 'BIND_NOW|FLAGS.*NOW' <(readelf -dW "$game")
check "stack protector" grep -q __stack_chk_fail <(readelf --dyn-syms -W "$game")
# __printf_chk and its kind, not __stack_chk_fail.
check "fortified libc calls" grep -qE '__[a-z]+_chk@' <(readelf --dyn-syms -W "$game")
exit $status
