#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright 2026 The Velmor developers
"""Writes the conversation cases byte-exact, one folder per case.

    tests/conversations/make_cases.py           write every case folder
    tests/conversations/make_cases.py --check   exit 1 if a folder differs from
                                                what this script would write

Each case is a whole conversation through velmor-console (see README.md):
the knowledge files in Windows-1250 with CR LF, as the bot reads them; what
is typed (`in`), the draws, and what must come out (`out`, `agent-log`) in
UTF-8 with LF, as the console writes them; the files the close must leave
in the knowledge folder under `expected/`, in Windows-1250 with CR LF.

The expected texts below are what the conversation must give, written out
from the rules: edit a case here and run the script, never the files.
"""
import os
import shutil
import sys
import tempfile

sys.dont_write_bytecode = True

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "fixtures"))
import make_fixtures  # noqa: E402  (the basic knowledge folder)

# The bot's own knowledge for most cases: a line of each kind the turn knows,
# the four section markers in place. Line numbers count from 0.
SCENARIO_DICT = [
    "//Dodatkowo wyuczone",                           # 0
    "czesc=hej;",                                     # 1
    "$kot=kotki sa super;",                           # 2
    "opowiedz=dawno temu zyl sobie czarodziej;",      # 3
    "lubie=dlaczego lubisz#?;",                       # 4
    "magia=<puff>;",                                  # 5
    "buziak=:*;",                                     # 6
    "jak sie masz=dobrze, a u ciebie wszystko gra;",  # 7
    "//Przeklenstwa",                                 # 8
    "glupi=sam taki jestes;",                         # 9
    "//Pytania komputera",                            # 10
    "ile masz lat?=sporo;",                           # 11
    "co lubisz jesc?=pizze;",                         # 12
    "//Na koniec og\u00f3lne",                        # 13
    "tak=no tak;",                                    # 14
]
SCENARIO_NAMES = ["alan", "ala", "ola", "kuba", "zbyszek"]

# What every console run asks of the character before the first line and
# at the close.
START = ["Connect", "Load velmor velmor.acs", "Show", "MoveToXY 800 500", "SetSoundEffectsOn true"]
CLOSE = ["Hide", "Wait 3000"]


def inserted(lines, at, line):
    return lines[:at] + [line] + lines[at:]


def replaced(lines, at, line):
    return lines[:at] + [line] + lines[at + 1:]


def said(typed, *replies):
    """One turn's lines in the chat log: the user's, the bot's, a blank one."""
    return ["Ty: " + typed] + list(replies) + [""]


CASES = {
    # A greeting, whose short reply becomes a key and the next line its
    # answer; a fallback; then the bot asks the user's name and is told one.
    "greeting-learning-name": dict(
        typed=["Czesc", "dobrze", "hmm", "mam na imie ola"],
        draws=[0, 100, 0] + [0, 0, 0, 0, 7, 0] + [1] + [0],
        out=said("Czesc", "Velmor: hej") + said("dobrze", "Velmor: powiedz cos ciekawego")
        + said("hmm", "Velmor: jak masz na imie?")
        + said("mam na imie ola", "Velmor: ola to bardzo ladne imie :D",
               "Widze ze jestes kobieta, cieszy mnie to bardzo, lubie rozmawiac z kobietami :)"),
        agent=START + ["Wait 600", "Speak \\Vol=1\\hej", "Play Greet"]
        + ["Wait 500", "Speak \\Vol=1\\powiedz cos ciekawego"] + ["Play GetAttention"]
        + ["Speak \\Vol=1\\ola to bardzo ladne imie :D",
           "Speak \\Vol=1\\Widze ze jestes kobieta, cieszy mnie to bardzo, lubie rozmawiac z kobietami :)",
           "Play Pleased"] + CLOSE,
        saved={"dict.ai": inserted(SCENARIO_DICT, 1, "hej=dobrze;")},
    ),
    # The number game answers without a draw and learns nothing.
    "number-game-agent-log": dict(
        knowledge=(make_fixtures.BASIC_DICT, make_fixtures.BASIC_GENERATE, make_fixtures.BASIC_NAMES),
        typed=["12"],
        draws=[0, 0, 0],
        out=said("12", "Velmor: tysiac piecset sto dziewiencset"),
        agent=START + ["Speak \\Vol=1\\Velmor: tysiac piecset sto dziewiencset", "Play Explain"] + CLOSE,
        saved={"dict.ai": make_fixtures.BASIC_DICT},
    ),
    # A question the dictionary answers, with a remark thought about its last
    # word; the question itself is learned as a new key, still unanswered.
    "long-question-thought-remark": dict(
        typed=["jak sie masz dzisiaj?"],
        draws=[0, 0, 0, 0, 1, 0, 1, 0],
        out=said("jak sie masz dzisiaj?", "Velmor: dobrze, a u ciebie wszystko gra", "Velmor: dzisiaj?"),
        agent=START + ["Wait 500", "Speak \\Vol=1\\dobrze, a u ciebie wszystko gra", "Play Suggest",
                       "Think dzisiaj?", "Play Greet"] + CLOSE,
        saved={"dict.ai": inserted(SCENARIO_DICT, 1, "jak sie masz dzisiaj?=")},
    ),
    # A "$" key gives a reply and lets the scan go on; a random question is
    # asked on the way. Its answer is learned into the question's line, and
    # with no reply to "pizza" the kept "$" reply is said instead.
    "dollar-key-random-question-kept-reply": dict(
        typed=["lubie koty", "pizza"],
        draws=[0, 1, 1, 1, 0, 0] + [0, 0, 0, 0, 5, 0],
        out=said("lubie koty", "Velmor: dlaczego lubisz koty?", "Velmor: co lubisz jesc?")
        + said("pizza", "Velmor: kotki sa super"),
        agent=START + ["Wait 500", "Play Uncertain", "Speak \\Vol=1\\dlaczego lubisz koty?",
                       "Play Uncertain", "Speak \\Vol=1\\co lubisz jesc?", "Play Greet"]
        + ["Wait 500", "Speak \\Vol=1\\kotki sa super"] + CLOSE,
        saved={"dict.ai": replaced(SCENARIO_DICT, 12, "co lubisz jesc?=pizze;pizza;")},
    ),
    # An unanswered question is echoed with a puzzled look, learned as a key,
    # and the next line becomes its answer.
    "unanswered-question-learned": dict(
        typed=["gdzie mieszkasz?", "w krakowie"],
        draws=[0, 0, 0, 0],
        out=said("gdzie mieszkasz?", "Velmor: gdzie mieszkasz?") + said("w krakowie", "Velmor: :D"),
        agent=START + ["Wait 500", "Play Confused", "Speak \\Vol=1\\...", "Speak \\Vol=1\\gdzie mieszkasz?",
                       "Play Suggest", "Play Greet"]
        + ["Wait 500", "Play Pleased"] + CLOSE,
        saved={"dict.ai": inserted(SCENARIO_DICT, 1, "gdzie mieszkasz?=w krakowie;")},
    ),
    # The magic and the kiss: their fixed sequences of gestures and waits.
    # Both replies are short, so each becomes a key (unanswered, as with any
    # short reply), and "buziak" is learned as the answer to "<puff>".
    "magic-and-kiss": dict(
        typed=["magia", "buziak"],
        draws=[0, 0, 0, 0] + [0, 0, 0, 0],
        out=said("magia", "Velmor: <puff>") + said("buziak", "Velmor: :*"),
        agent=START + ["Wait 500", "Speak \\Vol=1\\<puff>", "Play DoMagic1", "Wait 6000",
                       "Dialog Zaczarowane okienko Velmora :D", "Wait 3000", "Play Greet", "Wait 5000",
                       "Play Greet"]
        + ["Wait 500", "Play LookDown", "Wait 3000", "Play Pleased", "Wait 3000", "Play Uncertain",
           "Wait 3000", "Play Pleased", "Wait 1000", "Stop"] + CLOSE,
        saved={"dict.ai": inserted(inserted(SCENARIO_DICT, 1, "<puff>=buziak;"), 1, ":*=")},
    ),
}


def write(path, lines, encoding, newline):
    with open(path, "wb") as f:
        f.write("".join(line + newline for line in lines).encode(encoding))


def write_case(root, name, case):
    folder = os.path.join(root, name)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(os.path.join(folder, "expected"))
    dictionary, generator, names = case.get("knowledge", (SCENARIO_DICT, [], SCENARIO_NAMES))
    for file, lines in (("dict.ai", dictionary), ("generate.ai", generator), ("imiona.ai", names)):
        write(os.path.join(folder, file), lines, "cp1250", "\r\n")
    write(os.path.join(folder, "in"), case["typed"], "utf-8", "\n")
    write(os.path.join(folder, "draws"), [" ".join(str(d) for d in case["draws"])], "ascii", "\n")
    write(os.path.join(folder, "out"), case["out"], "utf-8", "\n")
    write(os.path.join(folder, "agent-log"), case["agent"], "utf-8", "\n")
    if "args" in case:
        write(os.path.join(folder, "args"), case["args"], "utf-8", "\n")
    # The chat log saved at the close holds the lines the console printed.
    saved = {"rozmowa.log": case["out"], **case["saved"]}
    for file, lines in saved.items():
        write(os.path.join(folder, "expected", file), lines, "cp1250", "\r\n")


def case_folders(root):
    return sorted(d for d in os.listdir(root) if os.path.isdir(os.path.join(root, d)) and d != "__pycache__")


def files_below(folder):
    found = {}
    for here, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(here, name)
            with open(path, "rb") as f:
                found[os.path.relpath(path, folder)] = f.read()
    return found


# The folders are what the script writes, and nothing else: a hand edit, a
# file left over or a case written but not generated shows here.
def check():
    with tempfile.TemporaryDirectory() as scratch:
        for name, case in CASES.items():
            write_case(scratch, name, case)
        problems = []
        if case_folders(HERE) != case_folders(scratch):
            problems.append(f"case folders {case_folders(HERE)} but the script writes {case_folders(scratch)}")
        for name in case_folders(scratch):
            if not os.path.isdir(os.path.join(HERE, name)):
                continue
            have, want = files_below(os.path.join(HERE, name)), files_below(os.path.join(scratch, name))
            for file in sorted(set(have) | set(want)):
                if have.get(file) != want.get(file):
                    problems.append(f"{name}/{file} differs from what make_cases.py writes")
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


def main():
    if sys.argv[1:] == ["--check"]:
        return check()
    for name, case in CASES.items():
        write_case(HERE, name, case)
    return 0


if __name__ == "__main__":
    sys.exit(main())
