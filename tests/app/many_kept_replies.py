#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright 2026 The Velmor developers
"""A dict.ai of a million "$" keys, each matching every line, and 200 turns,
under a 4 GB address-space limit: the console finishes and saves, because
the kept replies are bounded (without the bound they would pass 4 GB after
some 125 turns). Prints the time and the console's own peak memory.

    many_kept_replies.py VELMOR_CONSOLE [KEYS] [TURNS]
"""
import os
import resource
import shutil
import subprocess
import sys
import tempfile
import time

LIMIT = 4 * 1024 ** 3


def main():
    console = sys.argv[1]
    keys = int(sys.argv[2]) if len(sys.argv) > 2 else 1_000_000
    turns = int(sys.argv[3]) if len(sys.argv) > 3 else 200
    folder = tempfile.mkdtemp(prefix="velmor-kept-")
    try:
        with open(os.path.join(folder, "dict.ai"), "wb") as f:
            f.write(b"//Dodatkowo wyuczone\r\n")
            f.write(b"".join(b"$a=r%d;\r\n" % i for i in range(keys)))
            f.write(b"//Na koniec og\xf3lne\r\n")
        open(os.path.join(folder, "generate.ai"), "wb").close()
        with open(os.path.join(folder, "imiona.ai"), "wb") as f:
            f.write(b"ola\r\n")
        before = os.path.getsize(os.path.join(folder, "dict.ai"))
        lines = "".join("ala ma kota %d\n" % i for i in range(turns)).encode()

        def limit():
            resource.setrlimit(resource.RLIMIT_AS, (LIMIT, LIMIT))

        start = time.monotonic()
        child = subprocess.Popen([console, "--data-dir", folder, "--no-wait", "--seed", "7"],
                                 stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                 preexec_fn=limit)
        out, err = child.communicate(lines)
        seconds = time.monotonic() - start
        # The console is our only child: this is its own peak, not ours.
        peak_mb = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024
        problems = []
        if child.returncode != 0:
            problems.append("exit status %d: %s" % (child.returncode, err.decode(errors="replace")[-500:]))
        said = out.decode(errors="replace").count("Ty: ala ma kota")
        if said != turns:
            problems.append("%d of %d turns answered" % (said, turns))
        log = open(os.path.join(folder, "rozmowa.log"), "rb").read() if os.path.exists(
            os.path.join(folder, "rozmowa.log")) else b""
        if log.count(b"Ty: ala ma kota") != turns:
            problems.append("rozmowa.log holds %d of %d turns" % (log.count(b"Ty: ala ma kota"), turns))
        chain = open(os.path.join(folder, "generate.ai"), "rb").read()
        if b"kota" not in chain:
            problems.append("generate.ai was not saved with what was learned")
        if os.path.getsize(os.path.join(folder, "dict.ai")) < before:
            problems.append("dict.ai lost lines")
        print("%d keys, %d turns: %.1f s, peak memory %.0f MB (limit %d MB)"
              % (keys, turns, seconds, peak_mb, LIMIT // 1024 ** 2))
        for p in problems:
            print("FAILED:", p)
        return 1 if problems else 0
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
