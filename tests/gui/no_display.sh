#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright 2026 The Velmor developers
# velmor without a display: one line on stderr saying so (in English, and
# in Polish under a Polish locale), exit status 1, nothing written (the
# folder given is not even entered).
set -u
velmor=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
said=display
check() {
    "$@" --data-dir "$dir" >"$dir/out" 2>"$dir/err"
    status=$?
    if [ "$status" -ne 1 ]; then echo "exit status $status, wanted 1"; cat "$dir/err"; exit 1; fi
    if [ "$(wc -l <"$dir/err")" -ne 1 ] || ! grep -q "^velmor: .*$said" "$dir/err"; then
        echo "stderr is not one line about the display:"; cat "$dir/err"; exit 1
    fi
    if [ -s "$dir/out" ]; then echo "stdout is not empty"; exit 1; fi
    rm -f "$dir/out" "$dir/err"
    if [ -n "$(ls -A "$dir")" ]; then echo "files were left in the folder"; exit 1; fi
}
check env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=C "$velmor"
# A display that is named but not there (no X server listens on :1023).
check env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=C DISPLAY=:1023 "$velmor"
check env -u WAYLAND_DISPLAY -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=C DISPLAY=:1023 QT_QPA_PLATFORM=xcb "$velmor"
said="ekranu .*rozmawia w terminalu"
check env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=pl_PL.UTF-8 "$velmor"
check env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=pl_PL.UTF-8 DISPLAY=:1023 "$velmor"
echo ok
