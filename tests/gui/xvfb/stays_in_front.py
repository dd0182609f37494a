#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright 2026 The Velmor developers
# Run under an X server of its own (xvfb-run): the character stays in front
# of the main window whatever the user clicks: a double click on the bare
# window and on the picture, a character picked in the chooser; and a second
# velmor on the folder brings the window, covered by another, back on top
# and ends with status 0. With
# "openbox" the check runs under that window manager, with "none" under
# none. Exit status 0 when it holds, 1 when not, 77 when a tool is missing.
#
#   stays_in_front.py VELMOR DATA_DIR CHARACTERS_DIR openbox|none
import os
import shutil
import subprocess
import sys
import tempfile
import time

TITLE = "Rivedozuviz izo - ZU"


def run(*args):
    return subprocess.run(args, capture_output=True, text=True, timeout=30).stdout


def wait_for(what, test, seconds=20):
    deadline = time.time() + seconds
    while time.time() < deadline:
        value = test()
        if value:
            return value
        time.sleep(0.1)
    raise SystemExit("%s did not happen within %d s" % (what, seconds))


def window_named(name):
    ids = run("xdotool", "search", "--onlyvisible", "--name", "^%s$" % name).split()
    return int(ids[0]) if ids else 0


def manager_runs():
    return "window id #" in run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK")


def stacking(managed):
    """The top-level windows' ids, bottom first."""
    if managed:
        text = run("xprop", "-root", "_NET_CLIENT_LIST_STACKING")
        return [int(w, 16) for w in text.split("#", 1)[1].replace(",", " ").split()] if "#" in text else []
    ids = []
    for line in run("xwininfo", "-root", "-children").splitlines():
        line = line.strip()
        if line.startswith("0x"):
            ids.append(int(line.split()[0], 16))
    return list(reversed(ids))   # xwininfo lists the top first


def client_origin(window):
    x = y = 0
    for line in run("xwininfo", "-id", str(window)).splitlines():
        if "Absolute upper-left X" in line:
            x = int(line.split()[-1])
        if "Absolute upper-left Y" in line:
            y = int(line.split()[-1])
    return x, y


def main():
    velmor, data, characters, mode = sys.argv[1:5]
    for tool in ["xdotool", "xprop", "xwininfo"] + (["openbox"] if mode == "openbox" else []):
        if shutil.which(tool) is None:
            print("skipped: %s is not installed" % tool)
            return 77
    folder = tempfile.mkdtemp()
    manager = None
    bot = None
    try:
        for name in ("dict.ai", "generate.ai", "imiona.ai"):
            shutil.copy(os.path.join(data, name), folder)
        for name in os.listdir(characters):
            if name.endswith(".acs"):
                shutil.copy(os.path.join(characters, name), folder)
        env = dict(os.environ, HOME=folder, XDG_CONFIG_HOME=os.path.join(folder, "config"),
                   XDG_RUNTIME_DIR=os.path.join(folder, "run"), LANG="C.UTF-8")
        os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)
        # Not a first run: no question about swearing stands in the way.
        os.makedirs(os.path.join(env["XDG_CONFIG_HOME"], "velmor"))
        with open(os.path.join(env["XDG_CONFIG_HOME"], "velmor", "velmor.conf"), "w") as f:
            f.write("[General]\nnoSwearing=false\n")
        if mode == "openbox":
            manager = subprocess.Popen(["openbox"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            wait_for("openbox's start", manager_runs)
        bot = subprocess.Popen([velmor, "--data-dir", folder, "--seed", "7"], env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        main_window = wait_for("the main window", lambda: window_named(TITLE))
        wait_for("the character", lambda: window_named("Velmor"))
        left, top = client_origin(main_window)
        failures = 0

        def check(after, name):
            nonlocal failures
            def in_front():
                order = stacking(mode == "openbox")
                figure = window_named(name)
                return figure and main_window in order and figure in order and \
                    order.index(figure) > order.index(main_window)
            deadline = time.time() + 3
            while time.time() < deadline and not in_front():
                time.sleep(0.1)
            held = in_front()
            print("after %s the character is %s the main window" % (after, "in front of" if held else "BEHIND"))
            if not held:
                failures += 1

        def double_click(x, y):
            run("xdotool", "mousemove", str(left + x), str(top + y), "click", "--repeat", "2", "--delay", "80", "1")
            time.sleep(0.5)

        check("the start", "Velmor")
        double_click(436, 100)       # between the log and the picture
        check("a double click on the bare window", "Velmor")
        double_click(600, 150)       # the picture
        check("a double click on the picture", "Velmor")
        # The chooser the first double click showed: "Robot".
        run("xdotool", "mousemove", str(left + 700), str(top + 34), "click", "1")
        time.sleep(0.5)
        run("xdotool", "key", "Down", "Return")
        wait_for("the robot", lambda: window_named("Robby"), 20)
        check("a character picked in the chooser", "Robby")

        # Another program's window over ours, then a second launch.
        cover = None
        if shutil.which("xmessage"):
            cover = subprocess.Popen(["xmessage", "-name", "cover", "-geometry", "900x500+%d+%d" % (left, top),
                                      "cover"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            covering = wait_for("the covering window", lambda: window_named("cover"))
            # Stacked above ours as a new window is.
            def covered():
                order = stacking(mode == "openbox")
                return covering in order and main_window in order and order.index(covering) > order.index(main_window)
            wait_for("the covering window to stand above ours", covered, 5)
        second = subprocess.run([velmor, "--data-dir", folder], env=env, capture_output=True, text=True, timeout=30)
        if second.returncode != 0 or second.stderr.strip():
            print("a second velmor ended with %d: %s" % (second.returncode, second.stderr.strip()))
            failures += 1
        if cover is not None:
            def raised():
                order = stacking(mode == "openbox")
                return covering in order and order.index(main_window) > order.index(covering)
            deadline = time.time() + 3
            while time.time() < deadline and not raised():
                time.sleep(0.1)
            print("after a second launch the window is %s the covering one" % ("above" if raised() else "BELOW"))
            if not raised():
                failures += 1
            check("a second launch", "Robby")
            cover.terminate()
            cover.wait(10)
        return 0 if failures == 0 else 1
    finally:
        if bot is not None:
            bot.terminate()
            try:
                bot.wait(10)
            except subprocess.TimeoutExpired:
                bot.kill()
        if manager is not None:
            manager.terminate()
            manager.wait(10)
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
