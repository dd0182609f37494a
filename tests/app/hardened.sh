#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright 2026 The Velmor developers
# The programs of an ordinary build are hardened: bound at start with a
# read-only relocation table (BIND_NOW, GNU_RELRO), position-independent,
# with stack canaries (__stack_chk_fail) and checked calls (__*_chk).
#
#   hardened.sh PROGRAM...
set -u
command -v readelf >/dev/null 2>&1 || { echo "readelf is not installed"; exit 77; }
status=0
for program in "$@"; do
    dynamic=$(readelf -dW "$program")
    segments=$(readelf -lW "$program")
    header=$(readelf -hW "$program")
    symbols=$(readelf --dyn-syms -W "$program")
    fail() { echo "$program: $1"; status=1; }
    echo "$dynamic" | grep -q 'BIND_NOW' || fail "not bound at start (no BIND_NOW)"
    echo "$segments" | grep -q 'GNU_RELRO' || fail "no read-only relocations (no GNU_RELRO)"
    echo "$header" | grep -q 'DYN (Position-Independent Executable' || fail "not position-independent"
    echo "$symbols" | grep -q ' __stack_chk_fail' || fail "no stack protector (__stack_chk_fail)"
    echo "$symbols" | grep -qE ' __[a-z0-9_]+_chk' || fail "no checked calls (_FORTIFY_SOURCE)"
done
exit $status
