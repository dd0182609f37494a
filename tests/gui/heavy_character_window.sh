#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright 2026 The Velmor developers
# Run under an X server of its own (xvfb-run): with a velmor.acs in the data
# folder that is valid but takes seconds per frame to draw, the character is
# refused at once and the window appears without it; SIGTERM closes it.
set -u
velmor=$1
fixtures=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp "$fixtures"/* "$dir"/
python3 - "$dir/velmor.acs" <<'PY'
import sys
path = "M 0 0" + "".join(" C %d 1024 %d 0 %d %d" % (i * 53 % 1024, 1024 - i * 29 % 1024, 1024 if i % 2 else 0,
                                                  i * 37 % 1024) for i in range(40))
parts = "".join("part p%d {\n%s}\n" % (p, ('  path "%s" stroke #102030 64 round\n' % path) * 7) for p in range(128))
open(sys.argv[1], "w").write('velmor-character 1\nname "Ciezki"\nsize 1024 1024\n' + parts + "end\n")
PY
"$velmor" --data-dir "$dir" >"$dir/out" 2>"$dir/err" &
pid=$!
if ! timeout 20 xdotool search --sync --name "Rivedozuviz izo - ZU" >/dev/null; then
    echo "the window did not appear"; kill -9 "$pid"; cat "$dir/err"; exit 1
fi
if xdotool search --name "Ciezki" >/dev/null 2>&1; then
    echo "the heavy character was shown"; kill -9 "$pid"; exit 1
fi
kill -TERM "$pid"
wait "$pid"
status=$?
if [ "$status" -ne 0 ]; then echo "exit status $status"; cat "$dir/err"; exit 1; fi
echo ok
