// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "conversation/normalise.h"
#include "conversation/session.h"
#include "language/remark_fit.h"
#include "support/bot.h"
#include "support/fake_ports.h"
#include "support/temp_folder.h"
#include "text/utf8.h"

namespace velmor {
namespace {

using testing::TempFolder;

TEST(RemarkFit, SentencesAndWhatBelongs) {
    const Lexicon none;
    struct Case {
        const char* remark;
        const char* line;
        const char* reply;  // "" for a remark after no reply (the fallback)
        bool fits;
    };
    const Case cases[] = {
        // Under three words.
        {"nogach ", "boli mnie w nogach", "", false},
        {"promyki slonca. ", "lubie slonce", "slonce jest mile", false},
        {"... ", "cos", "", false},
        {"imie? :) ", "jak masz na imie", "", false},
        // Only a run of the user's words, or of the reply's.
        {"po gorach w nocy ", "lubie biegac po gorach w nocy", "", false},
        {"Po Gorach, w nocy. ", "lubie biegac po gorach w nocy", "", false},
        {"dobrze a u ciebie ", "jak sie masz", "dobrze, a u ciebie wszystko gra", false},
        // A walk caught in a loop: two words that follow each other twice.
        {"gadala i gadala i gadala i gadala. ", "pani gadala i gadala", "", false},
        {"kot i pies i kot i pies. ", "hmm", "", false},
        {"kot lubi psa, pies lubi kota. ", "hmm", "", true},
        // A sentence after the fallback needs nothing more.
        {"moja wieza szumi noca. ", "hmm", "", true},
        // After a reply: a content word shared in some form with the line or the reply.
        {"w mojej wiezy pachnie papierem. ", "masz wysoka wieze?", "mam", true},
        {"mruczek lubi mleko. ", "co robi mruczka?", "spi", true},
        {"ksiazki pachna kurzem. ", "czytasz?", "czytam stara ksiazke", true},
        {"moja broda siega do kolan. ", "gramy w pilke?", "moze pozniej", false},
        // Stop words and short words tie nothing together.
        {"jestem bardzo stary. ", "jestes bardzo mily", "dzieki", false},
        {"mam psa i kota. ", "masz psa?", "tak", false},
        // Four shared letters are not enough for long words that part early.
        {"przepraszam za balagan. ", "przeciez wiem", "no tak", false},
    };
    for (const Case& c : cases) {
        const RemarkTalk talk{c.line, c.line, c.reply};
        EXPECT_EQ(RemarkFits(c.remark, talk, none), c.fits) << c.remark << " | " << c.line << " | " << c.reply;
    }
}

TEST(RemarkFit, FormsOfOneWord) {
    Lexicon lexicon;
    AddToLexicon(lexicon, "&~pies", "psa;psem;psu;psy;");
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    const Case cases[] = {
        {"wieza", "wiezy", true},
        {"komputer", "komputerze", true},
        {"lubie", "lubisz", true},
        {"czarodziej", "czarodzieja", true},
        {"przepraszam", "przeciez", false},
        {"kolano", "kolorowy", false},
        {"kot", "kota", false},
        {"psa", "psem", true},
        {"pies", "psu", true},
        {"psa", "kota", false},
    };
    for (const Case& c : cases) EXPECT_EQ(SameWord(c.a, c.b, lexicon), c.same) << c.a << " " << c.b;
}

// After the fallback the remark needs only to be a sentence: the user's own
// word handed back is left out, a sentence of the chain is said.
TEST(RemarkFit, TheFallbacksRemarkIsSaidWhenItIsASentence) {
    testing::Bot echo(testing::kScenarioDictionary, TempFolder::Lines({"x=", "hmm="}));
    echo.Say("hmm");
    EXPECT_EQ(echo.Said(), (std::vector<Text>{"Ty: hmm", "Velmor: :D", ""}));

    testing::Bot sentence(testing::kScenarioDictionary,
                          TempFolder::Lines({"x=", "hmm to=3;", "ciekawe=4;", "pytanie.="}));
    sentence.Say("hmm");
    EXPECT_EQ(sentence.Said(), (std::vector<Text>{"Ty: hmm", "Velmor: :D", "Velmor: hmm to ciekawe pytanie. ", ""}));
}

std::string ReadData(const char* name) {
    std::ifstream in(std::string(VELMOR_DATA) + "/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> WordsOf(std::string_view text) {
    const InputWords words(text);
    std::vector<std::string> out;
    for (std::size_t i = 0; i < words.size(); ++i) out.emplace_back(words.Folded(i));
    return out;
}

bool IsRunOf(const std::vector<std::string>& part, const std::string& whole) {
    const std::vector<std::string> words = WordsOf(whole);
    return std::search(words.begin(), words.end(), part.begin(), part.end()) != words.end();
}

// A long talk with the shipped knowledge and seeded draws: every remark the
// character thinks is a sentence of three words or more, not the user's
// words handed back nor the reply's, and shares a content word with the
// line or the reply; and there still are remarks.
TEST(RemarkFit, EveryThoughtRemarkOfALongTalkIsASentenceThatBelongs) {
    TempFolder folder;
    for (const char* name : {"dict.ai", "generate.ai", "imiona.ai"}) {
        TempFolder::Write(folder.File(name), ReadData(name));
    }
    SeededRandom random(27);
    testing::FakeControls controls;
    testing::RecordingWaits waits;
    testing::Recorder recorder;
    testing::FakeAgent agent;
    AgentStage stage{agent, waits, &recorder};
    Session session(SessionPorts{random, controls, stage, false, folder.path()});
    session.Start();
    recorder.Take();

    const char* script[] = {
        "cześć",
        "mam na imię ola",
        "jak się masz?",
        "co robisz w wieży?",
        "masz kota?",
        "lubię koty",
        "jaki jest twój kot?",
        "opowiedz mi o sowie",
        "mieszkasz w komputerze?",
        "czy czarujesz?",
        "lubię czytać książki",
        "jaką książkę czytasz?",
        "jest zimno na dworze",
        "pada deszcz",
        "czy lubisz herbatę?",
        "piję kawę",
        "co jadłeś na śniadanie?",
        "lubię pizzę",
        "mam psa",
        "mój pies jest duży",
        "gram w piłkę",
        "lubisz muzykę?",
        "słucham rocka",
        "co to jest magia?",
        "opowiedz bajkę",
        "umiesz liczyć?",
        "ile masz lat?",
        "jesteś stary?",
        "masz brodę?",
        "gdzie mieszkasz?",
        "nudzi mi się",
        "powiedz coś ciekawego",
        "jutro idę do szkoły",
        "nie lubię matematyki",
        "lubię historię",
        "znasz jakieś zaklęcie?",
        "pokaż magię",
        "jaka jest pogoda?",
        "świeci słońce",
        "dobranoc",
        "dzień dobry",
        "co u ciebie?",
        "wszystko dobrze",
        "mam nowy komputer",
        "grasz w gry?",
        "lubię grać w szachy",
        "moja mama gotuje zupę",
        "lubisz zupę?",
        "mój brat jest wysoki",
        "kocham zwierzęta",
    };
    std::size_t remarks = 0;
    for (int round = 0; round < 8; ++round) {
        for (const char* line : script) {
            const std::size_t logStart = controls.log.size();
            const Text typed = FromUtf8(line);
            session.BNapiszClick(typed);
            const std::vector<Text> requests = recorder.Take();
            const Text normalised = NormaliseLine(typed);
            // The reply is the turn's first bot line, but after "cos ciekawego"'s own remark.
            Text reply;
            int skip = Contains(normalised, "cos ciekawego") ? 1 : 0;
            for (std::size_t i = logStart; i < controls.log.size(); ++i) {
                if (BeginsWith(controls.log[i], "Velmor: ") && skip-- == 0) {
                    reply = controls.log[i].substr(8);
                    break;
                }
            }
            for (const Text& request : requests) {
                if (!BeginsWith(request, "Think ")) continue;
                const Text remark = request.substr(6);
                ++remarks;
                const std::vector<std::string> words = WordsOf(remark);
                EXPECT_GE(words.size(), 3u) << remark;
                EXPECT_FALSE(IsRunOf(words, normalised)) << remark << " | " << normalised;
                EXPECT_FALSE(IsRunOf(words, reply)) << remark << " | " << reply;
                EXPECT_TRUE(
                    BelongsToTalk(remark, {normalised, normalised, reply}, session.knowledge().dictionary.Words()))
                    << remark << " | " << normalised << " | " << reply;
            }
        }
    }
    RecordProperty("remarks", static_cast<int>(remarks));
    std::printf("thought remarks in %zu turns: %zu\n", std::size(script) * 8, remarks);
    EXPECT_GE(remarks, 10u);
}

}  // namespace
}  // namespace velmor
