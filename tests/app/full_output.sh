#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright 2026 The Velmor developers
# --help and --version that cannot be written (a full disk: /dev/full) end
# with status 1 and say why on standard error; written, they end with 0.
#
#   full_output.sh PROGRAM...
set -u
failures=0
for program in "$@"; do
    for option in --help --version; do
        err=$("$program" "$option" 2>&1 >/dev/full)
        status=$?
        if [ "$status" -ne 1 ] || ! printf '%s' "$err" | grep -q "cannot write to standard output"; then
            echo "$program $option >/dev/full: status $status, stderr: $err"; failures=$((failures + 1))
        fi
        if ! "$program" "$option" >/dev/null 2>&1; then
            echo "$program $option >/dev/null failed"; failures=$((failures + 1))
        fi
    done
done
[ "$failures" -eq 0 ] && echo ok
exit "$failures"
