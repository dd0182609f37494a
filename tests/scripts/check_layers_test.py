#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright 2026 The Velmor developers
"""scripts/check-layers on small source trees: what it lets through, what it
reports (file:line and why) and its exit codes."""
import pathlib
import subprocess
import sys
import tempfile

SCRIPT = pathlib.Path(sys.argv[1])


def run(files):
    with tempfile.TemporaryDirectory() as root:
        src = pathlib.Path(root) / "src"
        for name, text in files.items():
            path = src / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
        done = subprocess.run([sys.executable, str(SCRIPT), str(src)], capture_output=True, text=True)
        return done.returncode, done.stdout.splitlines()


def expect(what, got, wanted):
    if got != wanted:
        print(f"{what}: got {got!r}, wanted {wanted!r}")
        return False
    return True


ok = True
code, lines = run({
    "text/text.h": '#include <string>\n',
    "ports/random.h": '#include "text/text.h"\n#include "ports/clock.h"\n',
    "knowledge/a.h": '#include "text/text.h"\n#include "ports/random.h"\n#include "knowledge/b.h"\n',
    "language/c.cpp": '#include "knowledge/a.h"\n',
    "conversation/d.cpp": '#include "language/c.h"\n',
    "character/e.cpp": '#include "conversation/d.h"\n',
    "agent/f.cpp": '#include "character/e.h"\n#include <QWidget>\n',
    "app/g.cpp": '#include "agent/f.h"\n#include "conversation/d.h"\n',
})
ok &= expect("an ordered tree", (code, lines), (0, []))

code, lines = run({
    "knowledge/a.h": '// a line\n#include "language/mood.h"\n',
    "conversation/d.cpp": '#include "ports/stage.h"\n  #  include "character/stage.h"\n',
    "agent/f.cpp": '#include "app/common/program.h"\n',
    "ports/p.h": '#include "text/utf8.h"\n#include "knowledge/dictionary.h"\n',
    "language/w.h": '#include "stray.h"\n',
})
ok &= expect("a tree with every kind of fault", (code, lines), (1, [
    'src/agent/f.cpp:1: agent/ includes app/, a layer beside it',
    'src/conversation/d.cpp:2: conversation/ includes character/, a layer above it',
    'src/knowledge/a.h:2: knowledge/ includes language/, a layer above it',
    'src/language/w.h:1: "stray.h" names no layer (agent, app, character, conversation, knowledge, language, ports, text)',
    'src/ports/p.h:1: a port includes only the standard library, other ports and text/text.h',
    'src/ports/p.h:2: a port includes only the standard library, other ports and text/text.h',
]))

code, _ = run({"gadgets/x.cpp": '#include "text/text.h"\n'})
ok &= expect("a folder that is no layer", code, 1)

done = subprocess.run([sys.executable, str(SCRIPT), "/nonexistent/src"], capture_output=True, text=True)
ok &= expect("a missing folder", done.returncode, 2)

sys.exit(0 if ok else 1)
