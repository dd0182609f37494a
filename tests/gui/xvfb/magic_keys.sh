#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright 2026 The Velmor developers
# Run under an X server of its own (xvfb-run): what is typed during the
# pause before the magic's box reaches the input line, and an Enter typed
# there sends it once the turn is over. Real X input (xdotool): Qt holds it
# back during a pause, which synthetic events never are.
#
#   magic_keys.sh VELMOR DATA_DIR CHARACTERS_DIR
set -u
velmor=$1
data=$2
characters=$3
for tool in xdotool; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
dir=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; rm -rf "$dir"' EXIT
cp "$data"/dict.ai "$data"/generate.ai "$data"/imiona.ai "$characters"/*.acs "$dir"/
# A dictionary of one entry: "czary" always draws the magic.
printf '//Dodatkowo wyuczone\r\nczary=zaraz cos wyczaruje <puff>;\r\n//Przeklenstwa\r\n//Pytania komputera\r\n//Na koniec og\363lne\r\n' \
    >"$dir/dict.ai"
mkdir -m 700 "$dir/run"
# Not a first run: no question about swearing stands in the way.
mkdir -p "$dir/config/velmor"
printf '[General]\nnoSwearing=false\n' >"$dir/config/velmor/velmor.conf"
HOME=$dir XDG_CONFIG_HOME=$dir/config XDG_RUNTIME_DIR=$dir/run LANG=C.UTF-8 \
    "$velmor" --data-dir "$dir" --seed 3 >"$dir/out" 2>"$dir/err" &
pid=$!
if ! timeout 20 xdotool search --sync --onlyvisible --name "Rivedozuviz izo - ZU" >/dev/null; then
    echo "the window did not appear"; cat "$dir/err"; exit 1
fi
sleep 1
# No window manager gives the window the keyboard: give it ourselves.
window=$(xdotool search --onlyvisible --name "Rivedozuviz izo - ZU" | head -1)
xdotool windowfocus --sync "$window"
xdotool key ctrl+a BackSpace
xdotool type --delay 30 czary
xdotool key Return
sleep 1
# During the six seconds before the box: a word and its Enter.
xdotool type --delay 30 abc
xdotool key Return
if ! timeout 15 xdotool search --sync --onlyvisible --name "Vovedizoduzi zid IR" >/dev/null; then
    echo "the magic's box did not appear"; exit 1
fi
sleep 0.5
box=$(xdotool search --onlyvisible --name "Vovedizoduzi zid IR" | head -1)
xdotool windowfocus --sync "$box"
xdotool key space
# The rest of the magic (3 s and 5 s), then the kept line's own turn.
sleep 10
kill -TERM "$pid"
wait "$pid"
status=$?
pid=
if [ "$status" -ne 0 ]; then echo "exit status $status"; cat "$dir/err"; exit 1; fi
if ! grep -a -q "^Ty: abc" "$dir/rozmowa.log"; then
    echo "the word typed before the box was not sent; the log:"; cat "$dir/rozmowa.log"; exit 1
fi
echo ok
