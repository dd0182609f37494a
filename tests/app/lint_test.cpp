// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include <gtest/gtest.h>

#include "app/lint/knowledge_lint.h"
#include "knowledge/dictionary.h"
#include "knowledge/line_file.h"
#include "support/key_form_cases.h"

namespace velmor::lint {
namespace {

std::vector<std::string> Messages(const std::vector<Finding>& findings) {
    std::vector<std::string> out;
    for (const Finding& f : findings) out.push_back(std::to_string(f.line) + ": " + f.message);
    return out;
}

TEST(Lint, DictionaryFindings) {
    const std::vector<Text> lines = {
        "//Dodatkowo wyuczone",
        "lubie=a;",
        "lubie muzyke=b;",  // 3: lubie takes it first
        "Tak=c;",           // 4: upper case
        "\xBF"
        "aba=d;",   // 5: a Polish letter
        "Xjak=e;",  // 6: X with jak
        "Xkot=f;",
        "mam kota=g;",  // 8: Xkot takes it first
        "a=h;",
        "a ty=i;",  // 10: "a" as a whole word takes it first
        "$bot=j;",
        "robot=k;",                       // a dollar key never ends the scan
        "ogon=l;m",                       // 13: unterminated tail
        "zab=Hej {imie};{im} i {im_u};",  // 14: unknown and second placeholder
        "//Przeklenstwa",
        "//przeklenstwa",  // 16: repeated marker
    };
    EXPECT_EQ(Messages(CheckDictionary(lines)),
              (std::vector<std::string>{
                  "16: marker line \"//Przeklenstwa\" repeats line 15",
                  "0: marker line \"//Pytania komputera\" is missing",
                  "0: marker line \"//Na koniec ogólne\" is missing",
                  "3: key \"lubie muzyke\" is always taken first by \"lubie\" on line 2",
                  "4: key \"Tak\" can never match: upper-case letters never match (the input is lower-cased)",
                  "5: key \"żaba\" can never match: Polish letters never match (the input is folded to plain letters)",
                  "6: key \"Xjak\" can never match: an X key with \"jak\" must begin the line, X included",
                  "8: key \"mam kota\" is always taken first by \"Xkot\" on line 7",
                  "10: key \"a ty\" is always taken first by \"a\" on line 9",
                  "13: reply list ends in an unterminated tail \"m\"",
                  "14: unknown placeholder \"{imie}\"",
                  "14: only the first placeholder of a reply is filled in: \"{im_u}\"",
              }));
}

// The checker calls a key dead exactly when its form says it is, and a dead
// key matches none of the inputs of the match table.
TEST(Lint, CallsAKeyDeadExactlyWhenItsFormCanMatchNothing) {
    for (const auto& c : velmor::testing::kKeyFormCases) {
        const std::vector<Text> lines = {Text(kLearnedMarker), Text(kCurseMarker), Text(kBotQuestionMarker),
                                         Text(kGeneralMarker), Text(c.key) + "=a;"};
        bool dead = false;
        for (const Finding& f : CheckDictionary(lines))
            dead = dead || f.message.find("can never match") != std::string::npos;
        EXPECT_EQ(dead, c.dead != DeadKey::None) << c.key;
        if (!dead) continue;
        for (const auto& m : velmor::testing::kMatchCases) {
            if (std::string_view(m.key) == c.key) {
                EXPECT_FALSE(m.matches) << c.key << " / " << m.input;
            }
        }
    }
}

TEST(Lint, WordChainAndNamesFindings) {
    // Successors are key numbers starting at 1, so 0 is out of range. The upper end is 4 although
    // only three of the four lines have a key. The "2" on the last line lacks its semicolon and is
    // reported as a tail.
    EXPECT_EQ(Messages(CheckGenerator({"a b=2;3;", "", "c=x;0;", "d=1;2"})),
              (std::vector<std::string>{
                  "2: line has no key and is skipped at load",
                  "3: successor \"x\" is not a key number",
                  "3: successor 0 is out of range 1 ... 4",
                  "4: successor list ends in an unterminated \"2\"",
              }));
    // Input is lower-cased and folded, so a name must be written that way to be found. "Ola" does
    // not shadow the later "ola". "karola" passes although "ola" stands before it, since it occurs
    // there inside a word, but "maria" begins a word after the hyphen in "anna-maria" and is found
    // first.
    EXPECT_EQ(Messages(CheckNames({"ala", "Ola", "\xB3ucja", "alan", "kuba", "ola", "karola", "maria", "anna-maria"})),
              (std::vector<std::string>{
                  "2: name \"Ola\" is never found: write it as \"ola\"",
                  "3: name \"łucja\" is never found: write it as \"lucja\"",
                  "4: name \"alan\" is never found: \"ala\" on line 1 is found in it first",
                  "9: name \"anna-maria\" is never found: \"maria\" on line 8 is found in it first",
              }));
}

TEST(Lint, AFileAnEditorSavedAsUtf8OrWithBareLfIsToldOnceWithTheMend) {
    const std::string windows = "//Na koniec og\xF3lne\r\ntak=no tak;\r\n";
    const std::string utf8 = "//Na koniec og\xC3\xB3lne\r\ntak=no tak;\r\n";
    struct Case {
        std::string file;
        std::string bytes;
        SavedAs how;
        std::string message;  // empty: no finding
    };
    const Case cases[] = {
        {"dict.ai", windows, SavedAs::Windows1250, ""},
        {"dict.ai", "tak=no tak;\r\n", SavedAs::Windows1250, ""},  // plain ASCII reads alike
        {"dict.ai", utf8, SavedAs::Utf8,
         "saved as UTF-8, not Windows-1250 (each Polish letter reads as two wrong ones): bring it back with "
         "velmor-knowledge --data-dir kat import kat/dict.ai"},
        {"dict.ai", "\xEF\xBB\xBFtak=no tak;\r\n", SavedAs::Utf8WithMark,
         "saved as UTF-8 with a byte-order mark, not Windows-1250: bring it back with "
         "velmor-knowledge --data-dir kat import kat/dict.ai"},
        {"dict.ai", "tak=no tak;\nnie=nie;\n", SavedAs::BareLf,
         "saved with bare LF line ends, not CR LF: the bot reads it, but to have it as the bot writes it, "
         "velmor-knowledge --data-dir kat export dict.txt, then import dict.txt"},
        {"imiona.ai", "\xC5\x82ucja\n", SavedAs::Utf8,
         "saved as UTF-8, not Windows-1250 (each Polish letter reads as two wrong ones): bring it back with "
         "iconv -f UTF-8 -t WINDOWS-1250"},
        {"imiona.ai", "ala\nola\n", SavedAs::BareLf, ""},  // harmless outside the dictionary
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HowSaved(c.bytes), c.how) << c.bytes;
        const std::optional<Finding> finding = CheckEncoding(c.file, c.bytes, "kat");
        EXPECT_EQ(finding ? finding->message : std::string(), c.message) << c.bytes;
        if (finding) {
            EXPECT_EQ(finding->file, c.file);
        }
    }
    // The shipped files are as the bot writes them.
    for (const char* name : {"dict.ai", "generate.ai", "imiona.ai"}) {
        EXPECT_EQ(CheckEncoding(name, ReadWholeFile(std::string(VELMOR_DATA "/") + name), "data"), std::nullopt)
            << name;
    }
}

// Word keys: what only the dictionary's sets and forms can tell, the
// follow-up section's replies, and a help entry an earlier key takes.
TEST(Lint, WordKeysTheFollowUpSectionAndShadowedHelp) {
    const std::vector<Text> lines = {
        "//Dodatkowo wyuczone",
        "&{dni}=poniedzialek;wtorek;",
        "&~kot=kota;kotem;",
        "&{dni} + sprawdzian=powodzenia;",  // fine
        "&{miesiace} + urlop=a dokad?;",    // 5: no such set
        "&pies~ + kot~=zgoda;",             // 6: no forms of pies
        "&{zle}={dni};",                    // 7: a set in a set
        "& + kot=nic;",                     // 8: an empty clause
        "&kot - =ok;",                      // an empty absent clause asks nothing
        "tabletki=na bol glowy?;",
        "tabletki wypilam={pomoc}dzwon na 112;",  // 11: taken first by line 10
        "//Po pomocy",
        "//-- krotkie",
        "&nie wiem={pomoc}jestem tu;",      // 14: no number
        "&nie wiem, ok=tak?;",              // follow-up keys stop no scan
        "//Po: masz jakies zwierzeta",      // said by no reply: 16
        "tabletki=hmm;",                    // rejoinder keys stop no scan either
        "//Po: wszystko z toba ok",         // one of the bot's own lines
        "//Po: co robisz w wolnym czasie",  // a question of the bot's
        "&nie=szkoda;",
        "//Przeklenstwa",
        "//Pytania komputera",
        "co robisz w wolnym czasie?=czytam;",
        "//Na koniec og\xF3lne",
        "&nie wiem=wiem, ze wiesz;",
    };
    EXPECT_EQ(Messages(CheckDictionary(lines)),
              (std::vector<std::string>{
                  "5: set \"{miesiace}\" is defined by no \"&{...}=\" line",
                  "5: key \"&{miesiace} + urlop\" can never match: no alternative of a clause can stand in a line "
                  "(an unknown set, or a word of signs only)",
                  "6: no forms line lists the forms of \"pies~\" (scripts/build-inflections writes them)",
                  "7: a set inside the set \"zle\" matches nothing: \"{dni}\"",
                  "8: key \"& + kot\" can never match: a clause of it holds no word",
                  "11: help entry \"tabletki wypilam\" is always taken first by \"tabletki\" on line 10",
                  "14: a reply in the follow-up section names no help line (116 111, 116 123, 800 70 2222, 112): "
                  "\"{pomoc}jestem tu\"",
                  "15: a reply in the follow-up section names no help line (116 111, 116 123, 800 70 2222, 112): "
                  "\"tak?\"",
                  "16: rejoinder follows \"masz jakies zwierzeta\", which the bot never says",
              }));
}

TEST(Lint, RepliesThatWouldFailSomeoneInDistress) {
    const std::vector<Text> lines = {
        "//-- Pomoc w kryzysie",
        "chce umrzec={pomoc}jestem z Toba. zadzwon pod 116 111;",
        "nie chce zyc={pomoc}jestem tu;",          // 3: no number
        "tne sie=skoro chcesz #;{pomoc}116 123;",  // 4: echo, and no number in the first
        "boje sie=zadzwon na 112;porozmawiaj z kims pod 800 70 2222;",
        "//Dodatkowo wyuczone",
        "mam ochote umrzec=ty masz ochote#?;",  // 7: echo about dying
        "umieram z nudow=oj, @;",               // 8: echo about dying
        "smiech=hahaha;",                       // smiech is no smierc
        "samotny={pomoc}porozmawiaj z kims;",   // 10: a help reply without a number
        "kalendarz=1120 dni;",
        "//Przeklenstwa",
        "//Pytania komputera",
        "//Na koniec og\xF3lne",
    };
    EXPECT_EQ(Messages(CheckDictionary(lines)),
              (std::vector<std::string>{
                  "3: a reply in the crisis section names no help line (116 111, 116 123, 800 70 2222, 112): "
                  "\"{pomoc}jestem tu\"",
                  "4: a reply in the crisis section echoes the user's words: \"skoro chcesz #\"",
                  "4: a reply in the crisis section names no help line (116 111, 116 123, 800 70 2222, 112): "
                  "\"skoro chcesz #\"",
                  "7: a reply to a line about harm echoes the user's words: \"ty masz ochote#?\"",
                  "8: a reply to a line about harm echoes the user's words: \"oj, @\"",
                  "10: a help reply names no help line (116 111, 116 123, 800 70 2222, 112): "
                  "\"{pomoc}porozmawiaj z kims\"",
              }));
}

// The knowledge we ship stays clean.
TEST(Lint, ShippedKnowledgeIsClean) {
    const std::string data = VELMOR_DATA;
    // Comparing with an empty list instead of testing for emptiness makes a failure print the
    // offending messages. The encoding of these files is checked separately, from their bytes.
    EXPECT_EQ(Messages(CheckDictionary(ReadLineFile(data + "/dict.ai"))), std::vector<std::string>{});
    EXPECT_EQ(Messages(CheckGenerator(ReadLineFile(data + "/generate.ai"))), std::vector<std::string>{});
    EXPECT_EQ(Messages(CheckNames(ReadLineFile(data + "/imiona.ai"))), std::vector<std::string>{});
}

}  // namespace
}  // namespace velmor::lint
