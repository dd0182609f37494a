#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright 2026 The Velmor developers
"""Writes the seed corpora of the fuzz targets from small hand-made cases and
the test fixtures. Run it again after changing the cases; the files are kept
in git so every build replays them."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURES = os.path.join(HERE, "..", "tests", "fixtures", "basic")


def read(name):
    with open(os.path.join(FIXTURES, name), "rb") as f:
        return f.read()


def cp(text):
    return text.encode("cp1250")


DICT = read("dict.ai")
CHAIN = read("generate.ai")

SEEDS = {
    "line_file": [b"", b"a", b"a\r\nb\nc\rd", b"a\r\r\nb\x00c", DICT],
    "dictionary": [DICT, b"//Na koniec og\xf3lne\r\n=x\r\n?=?\r\n", b"a=b\r\na?=c\r\n//DODATKOWO WYUCZONE"],
    "generator": [CHAIN, b"a b=1;2;3;\r\n\r\n=x\r\nc=abc;99999999999999999999;\r\nd=1;1;1;",
                  b"x y=2;\r\nz=1;2;"],
    "match_key": [b"tak\nno tak", b"^anie\nlubie spiewanie", b"$bot\nrobot", b"jak sie masz\njak sie masz?",
                  b"Xkot\nmam kota", b"^\n", b":)\nczesc :)"],
    "expand_reply": [b"Czesc {im_u}#@$\nlubie\nja lubie moj rower\nostatnie\n\xf0",
                     b"A Ty co robisz?\nk\nk\n\n\xf0\x01\x05", b"{sam} byles lem les velmor\nXab\nxx ab cd\n\n\x10"],
    "swap_pronouns": [b" moj rower", b"ciebie i mnie", b" mi mi mi ", b"bede bede bede", b"twoich moich bylem"],
    "utf8": [cp("Zażółć gęślą jaźń"), "Cześć señor €".encode("utf-8"), b"\xff\xe2\x82\xc0\xaf\xed\xa0\x80",
             b"\xf0\x9f\x98\x80"],
    "turn": [DICT + b"\x01" + CHAIN + b"\x01\x03\x01\x00\x05\x01" +
             cp("czesc\nlubie moj rower\njak sie masz?\nco to jest smok\n12\nxd\nhmm\nala\nnie\na ty?\nczyli\n:*"),
             DICT + b"\x01\x01\x01" + b"\n".join([b"hmm"] * 10)],
}

for target, seeds in SEEDS.items():
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    for i, seed in enumerate(seeds):
        with open(os.path.join(folder, "seed-%02d" % i), "wb") as f:
            f.write(seed)
