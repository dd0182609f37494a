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
    # word: the walk from the start key that shares the word's first letters
    # is a sentence about the same day. The question itself is learned as a
    # new key, still unanswered.
    "long-question-thought-remark": dict(
        knowledge=(SCENARIO_DICT, ["x=", "dzisiaj rano=3;", "spalem=4;", "dlugo.="], SCENARIO_NAMES),
        typed=["jak sie masz dzisiaj?"],
        draws=[0, 0, 0, 0, 1, 0, 0, 1, 0],
        out=said("jak sie masz dzisiaj?", "Velmor: dobrze, a u ciebie wszystko gra",
                 "Velmor: dzisiaj rano spalem d\u0142ugo. "),
        agent=START + ["Wait 500", "Speak \\Vol=1\\dobrze, a u ciebie wszystko gra", "Play Suggest",
                       "Think dzisiaj rano spalem d\u0142ugo. ", "Play Greet"] + CLOSE,
        saved={"dict.ai": inserted(SCENARIO_DICT, 1, "jak sie masz dzisiaj?=")},
    ),
    # The same question with a chain that knows only the question's words:
    # the remark drawn is "dzisiaj?", one word and the user's own, so it is
    # left out (the draws are the same).
    "long-question-remark-left-out": dict(
        typed=["jak sie masz dzisiaj?"],
        draws=[0, 0, 0, 0, 1, 0, 1, 0],
        out=said("jak sie masz dzisiaj?", "Velmor: dobrze, a u ciebie wszystko gra"),
        agent=START + ["Wait 500", "Speak \\Vol=1\\dobrze, a u ciebie wszystko gra", "Play Greet"] + CLOSE,
        saved={"dict.ai": inserted(SCENARIO_DICT, 1, "jak sie masz dzisiaj?=")},
    ),
    # A "$" key gives a reply and lets the scan go on; a random question is
    # asked on the way. Its answer is learned into the question's line, and
    # with no reply to "pizza" the kept "$" reply is said instead.
    "dollar-key-random-question-kept-reply": dict(
        typed=["lubie koty", "pizza"],
        draws=[0, 1, 1, 1, 0, 0] + [0, 0, 0, 0, 5, 0],
        out=said("lubie koty", "Velmor: dlaczego lubisz koty?", "Velmor: co lubisz je\u015b\u0107?")
        + said("pizza", "Velmor: kotki sa super"),
        agent=START + ["Wait 500", "Play Uncertain", "Speak \\Vol=1\\dlaczego lubisz koty?",
                       "Play Uncertain", "Speak \\Vol=1\\co lubisz je\u015b\u0107?", "Play Greet"]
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


# A dictionary whose replies are followed up: each "//Po: " block answers
# only the line right after the bot said its text. Line numbers count from 0.
REJOIN_DICT = [
    "//Dodatkowo wyuczone",                                       # 0
    "smutno mi=przykro mi, jestem tu obok;",                      # 1
    "dzieki=prosze bardzo :);",                                   # 2
    "czesc=hej! co u ciebie?;",                                   # 3
    "opowiedz=dawno temu zyl sobie czarodziej;",                  # 4
    "dowcip=przychodzi pingwin do sklepu i pyta: macie lody? sprzedawca: mamy. pingwin: to poprosze cieple;",  # 5
    "lubie=dlaczego lubisz#?;",                                   # 6
    "&{slowo}=a*;b*;c*;d*;e*;f*;g*;h*;i*;j*;k*;l*;m*;n*;o*;p*;r*;s*;t*;u*;w*;z*;",  # 7
    "//Po: co u ciebie",                                          # 8
    "&a u ciebie/a ty=u mnie dobrze, herbata i ksi\u0119gi;",     # 9
    "&dobrze/super=to si\u0119 ciesz\u0119, lubi\u0119 dobre wie\u015bci;",  # 10
    "//Po: przykro mi",                                           # 11
    "&dzi\u0119kuj\u0119/dzi\u0119ki - nie=to ja dzi\u0119kuj\u0119, \u017ce m\u00f3wisz. posiedz\u0119 z Tob\u0105;",  # 12
    "&nie chc\u0119 o tym=dobrze, nie musimy. posiedz\u0119 obok;",  # 13
    "//Po: macie lody",                                           # 14
    "&nie rozumiem=pingwinowi jest zimno, a lody s\u0105 zimne z natury;",  # 15
    "&haha*/xd=ciesz\u0119 si\u0119, \u017ce Ci\u0119 rozbawi\u0142em :D;",  # 16
    "//Po: masz jakies zwierzeta",                                # 17
    "&nie mam/nie=mo\u017ce kiedy\u015b. ja mam kota Mruczka;",   # 18
    "&pies/psa/psy=pies! wspaniale. jak si\u0119 wabi?;",         # 19
    "//Po: jak si\u0119 wabi",                                    # 20
    "&nie powiem=dobrze, niech zostanie tajemnic\u0105;",         # 21
    "&{slowo} - nie=pi\u0119kne imi\u0119, Mruczek pozdrawia;",   # 22
    "//Po: dobrze, nie musisz m\u00f3wi\u0107",                   # 23
    "&dzi\u0119ki/dzi\u0119kuj\u0119/ok=w porz\u0105dku, rozmawia\u0107 mo\u017cna i bez imion;",  # 24
    "//Po: to bardzo ladne imie",                                 # 25
    "&dzi\u0119kuj\u0119/dzi\u0119ki=prosz\u0119 bardzo, {im_u}. mi\u0142o Ci\u0119 pozna\u0107;",  # 26
    "//Koniec odpowiedzi",                                        # 27
    "//Przeklenstwa",                                             # 28
    "//Pytania komputera",                                        # 29
    "masz jakies zwierzeta?=mam sowe i kota;",                    # 30
    "//Na koniec og\u00f3lne",                                    # 31
    "tak=no tak, no tak;",                                        # 32
]
REJOIN = (REJOIN_DICT, [], SCENARIO_NAMES)

# The bot asks; the user answers; the reply follows the answer.
CASES.update({
    # "dobrze" is no key of the dictionary: after the greeting's question it
    # is the answer to it, and gets the block's reply instead of a stock line.
    "rejoinder-greeting-answered": dict(
        knowledge=REJOIN,
        typed=["czesc", "dobrze"],
        draws=[0, 0, 0, 0, 0] + [0, 0, 0, 0],
        out=said("czesc", "Velmor: hej! co u ciebie?")
        + said("dobrze", "Velmor: to si\u0119 ciesz\u0119, lubi\u0119 dobre wie\u015bci"),
        agent=START + ["Wait 500", "Play Uncertain", "Speak \\Vol=1\\hej! co u ciebie?", "Play Greet"]
        + ["Wait 500", "Speak \\Vol=1\\to si\u0119 ciesz\u0119, lubi\u0119 dobre wie\u015bci"] + CLOSE,
        saved={"dict.ai": REJOIN_DICT},
    ),
    # "a u ciebie?" is answered by the block, not turned into the bot's own
    # last question (asking back does not run after a rejoinder).
    "rejoinder-greeting-asked-back": dict(
        knowledge=REJOIN,
        typed=["czesc", "a u ciebie?"],
        draws=[0, 0, 0, 0, 0] + [0, 0, 0, 0],
        out=said("czesc", "Velmor: hej! co u ciebie?")
        + said("a u ciebie?", "Velmor: u mnie dobrze, herbata i ksi\u0119gi"),
        agent=START + ["Wait 500", "Play Uncertain", "Speak \\Vol=1\\hej! co u ciebie?", "Play Greet"]
        + ["Wait 500", "Speak \\Vol=1\\u mnie dobrze, herbata i ksi\u0119gi"] + CLOSE,
        saved={"dict.ai": REJOIN_DICT},
    ),
    # Thanks after comfort are taken as thanks for it.
    "rejoinder-comfort-thanks": dict(
        knowledge=REJOIN,
        typed=["smutno mi", "dzi\u0119kuj\u0119, to mi\u0142e"],
        draws=[0, 0, 0, 0] + [0, 0, 0, 0, 0],
        out=said("smutno mi", "Velmor: przykro mi, jestem tu obok")
        + said("dzi\u0119kuj\u0119, to mi\u0142e", "Velmor: to ja dzi\u0119kuj\u0119, \u017ce m\u00f3wisz. posiedz\u0119 z Tob\u0105"),
        agent=START + ["Wait 500", "Speak \\Vol=1\\przykro mi, jestem tu obok", "Play Greet"]
        + ["Wait 500", "Speak \\Vol=1\\to ja dzi\u0119kuj\u0119, \u017ce m\u00f3wisz. posiedz\u0119 z Tob\u0105"] + CLOSE,
        saved={"dict.ai": REJOIN_DICT},
    ),
    # Not wanting to talk about it, after comfort, is let be.
    "rejoinder-comfort-declined": dict(
        knowledge=REJOIN,
        typed=["smutno mi", "nie chc\u0119 o tym m\u00f3wi\u0107"],
        draws=[0, 0, 0, 0] + [0, 0, 0, 0, 0],
        out=said("smutno mi", "Velmor: przykro mi, jestem tu obok")
        + said("nie chc\u0119 o tym m\u00f3wi\u0107", "Velmor: dobrze, nie musimy. posiedz\u0119 obok"),
        agent=START + ["Wait 500", "Speak \\Vol=1\\przykro mi, jestem tu obok", "Play Greet"]
        + ["Wait 500", "Speak \\Vol=1\\dobrze, nie musimy. posiedz\u0119 obok"] + CLOSE,
        saved={"dict.ai": REJOIN_DICT},
    ),
    # "nie rozumiem" right after a joke asks for the joke to be explained.
    "rejoinder-joke-explained": dict(
        knowledge=REJOIN,
        typed=["dowcip", "nie rozumiem"],
        draws=[0, 0, 0, 0, 0, 0] + [0, 0, 0, 0],
        out=said("dowcip", "Velmor: przychodzi pingwin do sklepu i pyta: macie lody? sprzedawca: mamy. "
                           "pingwin: to poprosze cieple")
        + said("nie rozumiem", "Velmor: pingwinowi jest zimno, a lody s\u0105 zimne z natury"),
        agent=START + ["Wait 500", "Play Uncertain",
                       "Speak \\Vol=1\\przychodzi pingwin do sklepu i pyta: macie lody? sprzedawca: mamy. "
                       "pingwin: to poprosze cieple", "Play Greet"]
        + ["Wait 500", "Speak \\Vol=1\\pingwinowi jest zimno, a lody s\u0105 zimne z natury"] + CLOSE,
        saved={"dict.ai": REJOIN_DICT},
    ),
    # The greeting's "?" opens the gate for the one question, asked after the
    # reply to "opowiedz"; "tak, psa" is learned as its answer
    # and followed by the block's question, whose own block takes the name.
    "rejoinder-question-step-pet-name": dict(
        knowledge=REJOIN,
        typed=["opowiedz", "tak, psa", "Burek"],
        draws=[1, 0, 1, 0, 0] + [0, 0, 0, 0] + [0, 0, 0, 0],
        out=said("opowiedz", "Velmor: dawno temu zyl sobie czarodziej", "Velmor: masz jakie\u015b zwierz\u0119ta?")
        + said("tak, psa", "Velmor: pies! wspaniale. jak si\u0119 wabi?")
        + said("Burek", "Velmor: pi\u0119kne imi\u0119, Mruczek pozdrawia"),
        agent=START + ["Wait 500", "Speak \\Vol=1\\dawno temu zyl sobie czarodziej", "Play Uncertain",
                       "Speak \\Vol=1\\masz jakie\u015b zwierz\u0119ta?", "Play Greet"]
        + ["Wait 500", "Play Uncertain", "Speak \\Vol=1\\pies! wspaniale. jak si\u0119 wabi?"]
        + ["Wait 500", "Speak \\Vol=1\\pi\u0119kne imi\u0119, Mruczek pozdrawia"] + CLOSE,
        saved={"dict.ai": replaced(REJOIN_DICT, 30, "masz jakies zwierzeta?=mam sowe i kota;tak, psa;")},
    ),
    # A line the block has no key for goes on as before: the scan answers it.
    "rejoinder-no-match-goes-on": dict(
        knowledge=REJOIN,
        typed=["czesc", "lubie koty"],
        draws=[0, 0, 0, 0, 0] + [0, 0, 0, 0, 0, 0, 0],
        out=said("czesc", "Velmor: hej! co u ciebie?") + said("lubie koty", "Velmor: dlaczego lubisz koty?"),
        agent=START + ["Wait 500", "Play Uncertain", "Speak \\Vol=1\\hej! co u ciebie?", "Play Greet"]
        + ["Wait 500", "Play Uncertain", "Speak \\Vol=1\\dlaczego lubisz koty?"] + CLOSE,
        saved={"dict.ai": REJOIN_DICT},
    ),
    # Thanks two turns after the comfort are no longer about it: the
    # ordinary entry answers.
    "rejoinder-gone-two-turns-later": dict(
        knowledge=REJOIN,
        typed=["smutno mi", "opowiedz", "dzi\u0119ki"],
        draws=[0, 0, 0, 0] + [0, 0, 0, 0, 0] + [0, 0, 0, 0],
        out=said("smutno mi", "Velmor: przykro mi, jestem tu obok")
        + said("opowiedz", "Velmor: dawno temu zyl sobie czarodziej")
        + said("dzi\u0119ki", "Velmor: prosze bardzo :)"),
        agent=START + ["Wait 500", "Speak \\Vol=1\\przykro mi, jestem tu obok", "Play Greet"]
        + ["Wait 500", "Speak \\Vol=1\\dawno temu zyl sobie czarodziej"]
        + ["Wait 500", "Speak \\Vol=1\\prosze bardzo :)", "Play Pleased"] + CLOSE,
        saved={"dict.ai": REJOIN_DICT},
    ),
    # The name question declined: no name is taken, and the thanks that
    # follow answer the bot's "dobrze, nie musisz mowic".
    "rejoinder-name-declined": dict(
        knowledge=REJOIN,
        typed=["yyy", "hmm", "nie powiem", "dzi\u0119ki"],
        draws=[0, 0, 0, 0, 0, 15, 0] + [1] + [0, 0, 0, 0],
        out=said("yyy", "Velmor: powiedz cos jeszcze") + ["Ty: hmm", "Velmor: jak masz na imie?", ""]
        + said("nie powiem", "Velmor: dobrze, nie musisz m\u00f3wi\u0107")
        + said("dzi\u0119ki", "Velmor: w porz\u0105dku, rozmawia\u0107 mo\u017cna i bez imion"),
        agent=START + ["Wait 500", "Speak \\Vol=1\\powiedz cos jeszcze", "Play Greet"] + ["Play GetAttention"]
        + ["Speak \\Vol=1\\dobrze, nie musisz m\u00f3wi\u0107", "Play Acknowledge"]
        + ["Wait 500", "Speak \\Vol=1\\w porz\u0105dku, rozmawia\u0107 mo\u017cna i bez imion"] + CLOSE,
        saved={"dict.ai": REJOIN_DICT},
    ),
    # The name given, the bot's comment on it is thanked for; the reply
    # knows the name.
    "rejoinder-name-comment-thanks": dict(
        knowledge=REJOIN,
        typed=["yyy", "hmm", "ola", "dzi\u0119kuj\u0119"],
        draws=[0, 0, 0, 0, 0, 15, 0] + [1] + [0] + [0, 0, 0, 0],
        out=said("yyy", "Velmor: powiedz cos jeszcze") + ["Ty: hmm", "Velmor: jak masz na imie?", ""]
        + said("ola", "Velmor: ola to bardzo ladne imie :D",
               "Widze ze jestes kobieta, cieszy mnie to bardzo, lubie rozmawiac z kobietami :)")
        + said("dzi\u0119kuj\u0119", "Velmor: prosz\u0119 bardzo, ola. mi\u0142o Ci\u0119 pozna\u0107"),
        agent=START + ["Wait 500", "Speak \\Vol=1\\powiedz cos jeszcze", "Play Greet"] + ["Play GetAttention"]
        + ["Speak \\Vol=1\\ola to bardzo ladne imie :D",
           "Speak \\Vol=1\\Widze ze jestes kobieta, cieszy mnie to bardzo, lubie rozmawiac z kobietami :)",
           "Play Pleased"]
        + ["Wait 500", "Speak \\Vol=1\\prosz\u0119 bardzo, ola. mi\u0142o Ci\u0119 pozna\u0107"] + CLOSE,
        saved={"dict.ai": REJOIN_DICT},
    ),
})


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
