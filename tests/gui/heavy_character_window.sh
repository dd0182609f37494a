#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright 2026 The Velmor developers
# Run under an X server of its own (xvfb-run): with a velmor.acs in the data
# folder that is valid but takes seconds per frame to draw (from its first
# frame, or only once a gesture switches every part to a costly look), the
# character is refused at once and the window appears without it; SIGTERM
# closes it at once.
set -u
velmor=$1
fixtures=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
for kind in first-frames gesture; do
    rm -rf "${dir:?}"/*
    cp "$fixtures"/* "$dir"/
    python3 - "$dir/velmor.acs" "$kind" <<'PY'
import sys
path = "M 0 0" + "".join(" C %d 1024 %d 0 %d %d" % (i * 53 % 1024, 1024 - i * 29 % 1024, 1024 if i % 2 else 0,
                                                  i * 37 % 1024) for i in range(40))
heavy = ('  path "%s" stroke #102030 64 round\n' % path) * 7
if sys.argv[2] == "first-frames":
    parts = "".join("part p%d {\n%s}\n" % (p, heavy) for p in range(128))
    animations = ""
else:
    parts = "".join("part p%d {\n look {\n  ellipse 0 0 1 1 fill #102030\n }\n look {\n%s }\n}\n" % (p, heavy)
                    for p in range(128))
    keys = "".join("  key p%d look 0 0 300 1 700 1 1000 0\n" % p for p in range(128))
    animations = "".join("animation %s 1000 {\n%s}\n" % (name, keys) for name in ("Greet", "Wave", "Explain"))
open(sys.argv[1], "w").write('velmor-character 1\nname "Ciezki"\nsize 1024 1024\n' + parts + animations + "end\n")
PY
    # Settings of its own, not the user's (and not a first run, which would ask).
    mkdir -p "$dir/config/velmor"
    printf '[General]\nnoSwearing=false\n' >"$dir/config/velmor/velmor.conf"
    XDG_CONFIG_HOME=$dir/config "$velmor" --data-dir "$dir" >"$dir/out" 2>"$dir/err" &
    pid=$!
    if ! timeout 20 xdotool search --sync --name "Rivedozuviz izo - ZU" >/dev/null; then
        echo "$kind: the window did not appear"; kill -9 "$pid"; cat "$dir/err"; exit 1
    fi
    if xdotool search --name "Ciezki" >/dev/null 2>&1; then
        echo "$kind: the heavy character was shown"; kill -9 "$pid"; exit 1
    fi
    kill -TERM "$pid"
    # A window drawing the character would not get to its close for minutes.
    waited=0
    while kill -0 "$pid" 2>/dev/null && [ "$waited" -lt 100 ]; do sleep 0.1; waited=$((waited + 1)); done
    if kill -0 "$pid" 2>/dev/null; then echo "$kind: SIGTERM did not close it within 10 s"; kill -9 "$pid"; exit 1; fi
    wait "$pid"
    status=$?
    if [ "$status" -ne 0 ]; then echo "$kind: exit status $status"; cat "$dir/err"; exit 1; fi
done
echo ok
