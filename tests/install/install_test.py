#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright 2026 The Velmor developers
"""Installs the build into a temporary prefix, moves the installation
elsewhere, and checks what a desktop and a user meet there: the desktop entry
and the AppStream metadata validate, every manual page renders without a
warning, the icons have the sizes their folders name, and the moved
velmor-console --user-data (with a HOME of its own) holds a conversation,
twice, the second run remembering what the first one learned, and the moved
window starts on its own data and closes cleanly.

    install_test.py CMAKE BUILD_DIR
"""
import glob
import gzip
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL: " + what, file=sys.stderr)


def run(cmd, **kw):
    return subprocess.run(cmd, capture_output=True, **kw)


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", head[16:24])


def catches_sigterm(pid):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("SigCgt:"):
                    return int(line.split()[1], 16) & (1 << (signal.SIGTERM - 1)) != 0
    except OSError:
        pass
    return False


def converse(console, where, home, lines, draws):
    env = {k: v for k, v in os.environ.items() if not k.startswith("XDG_")}
    env["HOME"] = home
    return run([console] + where + ["--no-wait", "--draws", draws],
               input=("\n".join(lines) + "\n").encode(), env=env, cwd=home)


def main():
    cmake, build = sys.argv[1], sys.argv[2]
    work = tempfile.mkdtemp(prefix="velmor-install-test-")
    try:
        first = os.path.join(work, "first")
        done = run([cmake, "--install", build, "--prefix", first])
        check(done.returncode == 0, "cmake --install: " + done.stderr.decode(errors="replace"))
        if done.returncode != 0:
            return 1
        # Nothing may depend on the prefix it was installed under.
        prefix = os.path.join(work, "moved", "elsewhere")
        os.makedirs(os.path.dirname(prefix))
        shutil.move(first, prefix)
        share = os.path.join(prefix, "share")

        for tool, pattern in [(["desktop-file-validate"], "applications/*.desktop"),
                              (["appstreamcli", "validate", "--no-net"], "metainfo/*.metainfo.xml")]:
            files = glob.glob(os.path.join(share, pattern))
            check(len(files) == 1, f"one file for {pattern}, found {files}")
            for f in files:
                r = run(tool + [f])
                check(r.returncode == 0, f"{' '.join(tool)} {f}: {r.stdout.decode()}{r.stderr.decode()}")

        # One application id for the desktop entry, the metainfo and the
        # window's desktop file name.
        desktop_files = glob.glob(os.path.join(share, "applications", "*.desktop"))
        metainfo_files = glob.glob(os.path.join(share, "metainfo", "*.metainfo.xml"))
        if desktop_files and metainfo_files:
            app_id = os.path.basename(desktop_files[0])[:-len(".desktop")]
            with open(metainfo_files[0], encoding="utf-8") as f:
                metainfo = f.read()
            check(os.path.basename(metainfo_files[0]) == app_id + ".metainfo.xml", "metainfo named after " + app_id)
            check(f"<id>{app_id}</id>" in metainfo, "metainfo id is " + app_id)
            check(f'<launchable type="desktop-id">{app_id}.desktop</launchable>' in metainfo,
                  "metainfo launches " + app_id + ".desktop")
            with open(os.path.join(prefix, "bin", "velmor"), "rb") as f:
                binary = f.read()
            # A Qt string literal is stored as UTF-16.
            check(app_id.encode("utf-16-le") in binary or app_id.encode() in binary,
                  "the window names its desktop file " + app_id)

        pages = sorted(glob.glob(os.path.join(share, "man", "**", "*.1.gz"), recursive=True))
        names = sorted(os.path.relpath(p, os.path.join(share, "man")) for p in pages)
        for program in ["velmor", "velmor-console", "velmor-lint", "velmor-knowledge"]:
            for folder in ["man1", "pl/man1"]:
                check(f"{folder}/{program}.1.gz" in names, f"manual page {folder}/{program}.1.gz installed")
        env = dict(os.environ, MANWIDTH="80", LC_ALL="C.UTF-8")
        for page in pages:
            r = run(["man", "--warnings", "-l", page], env=env)
            text = r.stdout.decode(errors="replace")
            check(r.returncode == 0 and r.stderr == b"" and ("COPYRIGHT" in text or "PRAWA AUTORSKIE" in text),
                  f"man -l {page}: status {r.returncode}, {r.stderr.decode(errors='replace')}")
            with gzip.open(page, "rt", encoding="utf-8") as f:
                source = f.read()
            check("Bez przekle" in source or "velmor-lint" in page,
                  f"{page} tells of the swearing and the setting that stops it")

        icons = glob.glob(os.path.join(share, "icons", "hicolor", "*", "apps", "velmor.png"))
        sizes = set()
        for icon in icons:
            folder = icon.split(os.sep)[-3]
            size = png_size(icon)
            check(size is not None and f"{size[0]}x{size[1]}" == folder, f"{icon} is {size}")
            sizes.add(folder)
        for n in [16, 32, 48, 64, 128, 256, 512]:
            check(f"{n}x{n}" in sizes, f"icon {n}x{n} installed")
        check(os.path.isfile(os.path.join(share, "icons", "hicolor", "scalable", "apps", "velmor.svg")), "SVG icon")
        check(os.path.isfile(os.path.join(share, "doc", "velmor", "copyright")), "copyright file")
        # The knowledge files' type: dict.ai by its name ahead of Illustrator's *.ai.
        mime = os.path.join(work, "mime")
        os.makedirs(os.path.join(mime, "packages"))
        shutil.copy(os.path.join(share, "mime", "packages", "velmor.xml"), os.path.join(mime, "packages"))
        if shutil.which("update-mime-database"):
            run(["update-mime-database", mime])
            with open(os.path.join(mime, "globs2")) as f:
                globs = f.read()
            check("90:text/x-velmor-knowledge:dict.ai" in globs, "dict.ai has the knowledge files' MIME type")

        # Every character of the one list installed as it is, and no other.
        source = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
        listed = []
        with open(os.path.join(source, "characters", "characters.list"), encoding="utf-8") as f:
            for line in f:
                if line.strip() and not line.startswith("#"):
                    listed.append(line.split()[2])
        check(len(listed) >= 1, "characters.list names a character")
        installed_characters = os.path.join(share, "velmor", "characters")
        for name in listed:
            path = os.path.join(installed_characters, name)
            with open(os.path.join(source, "characters", name), "rb") as f:
                shipped = f.read()
            check(os.path.isfile(path) and open(path, "rb").read() == shipped, f"character file {name} installed")
        found = sorted(os.listdir(installed_characters)) if os.path.isdir(installed_characters) else []
        check(found == sorted(listed), f"the installed characters are the listed ones: {found}")

        console = os.path.join(prefix, "bin", "velmor-console")
        version = run([console, "--version"])
        check(b"GPLv3+" in version.stdout, "velmor-console --version names the licence")
        home = os.path.join(work, "home")
        folder = os.path.join(home, ".local", "share", "velmor")
        where = ["--user-data"]
        if b"--user-data" not in run([console, "--help"]).stdout:
            # A console without --user-data: the user's folder made by hand
            # from the installed knowledge, and said so.
            print("NOTE: velmor-console has no --user-data; using --data-dir", file=sys.stderr)
            shutil.copytree(os.path.join(share, "velmor", "data"), folder)
            where = ["--data-dir", folder]
        os.makedirs(home, exist_ok=True)
        # All-zero draws: the same conversation whatever the seed.
        draws = os.path.join(work, "draws")
        with open(draws, "w") as f:
            f.write("0\n")
        question, answer = "zorbulon kwaterny?", "zorbulon to wielki smok z gor"
        r = converse(console, where, home, [question, answer], draws)
        check(r.returncode == 0, f"first run: status {r.returncode}, {r.stderr.decode(errors='replace')}")
        for name in ["dict.ai", "generate.ai", "imiona.ai", "rozmowa.log"]:
            check(os.path.isfile(os.path.join(folder, name)), f"{name} in the user's folder")
        check(("Ty: " + question).encode() in r.stdout, "the first run read the input")
        r = converse(console, where, home, [question], draws)
        check(r.returncode == 0, f"second run: status {r.returncode}, {r.stderr.decode(errors='replace')}")
        check(("Velmor: " + answer).encode() in r.stdout,
              "the second run answers with what the first learned: " + r.stdout.decode(errors="replace"))
        if where == ["--user-data"]:
            # A newer installed dictionary reaches the user's copy at the
            # next start, and what the first run taught stays.
            check(os.path.isfile(os.path.join(folder, "base", "version")), "the user's folder records its base")
            installed = os.path.join(share, "velmor", "data", "dict.ai")
            with open(installed, "rb") as f:
                shipped = f.read()
            with open(installed, "wb") as f:
                f.write(b"Xkangury=kangury skacza po Australii;\r\n" + shipped)
            r = converse(console, where, home, ["kangury", question], draws)
            told = r.stderr.decode(errors="replace")
            check(r.returncode == 0 and told.startswith("velmor-console: ") and told.count("\n") == 1,
                  f"upgrade run: status {r.returncode}, {told}")
            check(b"Velmor: kangury skacza po Australii" in r.stdout,
                  "the upgraded copy answers from the new line: " + r.stdout.decode(errors="replace"))
            check(("Velmor: " + answer).encode() in r.stdout, "what was taught survives the upgrade")

        # The moved window starts on its own data (offscreen), and a SIGTERM
        # closes it as a logout would, saving the conversation.
        window_home = os.path.join(work, "window-home")
        runtime = os.path.join(work, "runtime")
        os.makedirs(window_home)
        os.makedirs(runtime, mode=0o700)
        screens = os.path.join(work, "screens.json")
        with open(screens, "w") as f:
            f.write('{"screens":[{"name":"s","x":0,"y":0,"width":1280,"height":1024}]}')
        env = {k: v for k, v in os.environ.items()
               if not k.startswith("XDG_") and k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        env.update(HOME=window_home, XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM="offscreen:configfile=" + screens)
        window = subprocess.Popen([os.path.join(prefix, "bin", "velmor"), "--user-data"], env=env,
                                  cwd=window_home, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        try:
            # SIGTERM once the program catches it (before, it would simply
            # end the process): the started window has set up its close.
            deadline = time.monotonic() + 60
            while not catches_sigterm(window.pid) and window.poll() is None and time.monotonic() < deadline:
                time.sleep(0.05)
            time.sleep(0.5)
            window.send_signal(signal.SIGTERM)
            out, err = window.communicate(timeout=60)
        except subprocess.TimeoutExpired:
            window.kill()
            out, err = window.communicate()
        errors = [l for l in err.decode(errors="replace").splitlines() if l.startswith("velmor")]
        check(window.returncode == 0 and not errors,
              f"moved window: status {window.returncode}, {errors}")
        check(os.path.isfile(os.path.join(window_home, ".local", "share", "velmor", "rozmowa.log")),
              "the moved window saved its conversation in the user's folder")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    if failures:
        print(f"{len(failures)} check(s) failed", file=sys.stderr)
        return 1
    print("install test: all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
