// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// The shipped dictionary gives what is asked for: a poem for the occasion
// named, a story on the theme named, the kind of joke named, a plain answer
// to a question about the wizard himself, and, in the turn after, a reply
// that follows what he has just said.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/shipped_bot.h"
#include "text/utf8.h"

namespace velmor {
namespace {

using testing::ShippedBot;

// Feeds typed lines to a bot on the shipped dictionary and looks for fragments in the replies,
// since an entry may answer in several wordings. Check runs a table of cases through Scan, one
// reply to a line, while Turn plays a full turn through Say for the tests where one line depends
// on the line before. Both turn the bot's text into UTF-8 first, because the fragments are UTF-8
// literals. Within a seed the same bot goes through a table from top to bottom, so whatever an
// earlier row leaves in the session is there for the next.
struct Case {
    const char* line;
    std::vector<const char*> anyOf;   // the reply holds one of these
    std::vector<const char*> noneOf;  // and none of these
};

// Each table is run once for each seed, and the seed is put in the failure message so that the
// very same reply can be had again.
constexpr std::uint64_t kSeeds[] = {1, 2, 3, 7, 42};

// The match is by bytes and minds capitals, so many fragments are bare stems: "Dziadk" covers both
// "Dziadku" and "Dziadka". An empty list counts as held, which lets a row leave anyOf blank and
// only forbid things.
bool HoldsAny(const std::string& text, const std::vector<const char*>& parts) {
    for (const char* part : parts)
        if (text.find(part) != std::string::npos) return true;
    return parts.empty();
}

// Several seeds, so that every alternative an entry may give is held to the case.
void Check(const std::vector<Case>& cases) {
    for (const std::uint64_t seed : kSeeds) {
        ShippedBot bot(seed);
        // Keeps the bot from putting questions of its own, so that what is checked is the answer
        // to the line typed.
        bot.controls.randomQuestions = false;
        for (const Case& c : cases) {
            const std::string reply = ToUtf8(bot.Scan(c.line));
            EXPECT_TRUE(HoldsAny(reply, c.anyOf)) << "seed " << seed << ": " << c.line << " -> " << reply;
            for (const char* part : c.noneOf)
                EXPECT_EQ(reply.find(part), std::string::npos) << "seed " << seed << ": " << c.line << " -> " << reply;
        }
    }
}

// The lines of a whole turn, joined, in UTF-8.
std::string Turn(ShippedBot& bot, const char* line) {
    // The line break after each piece keeps a fragment from matching across the end of one line
    // and the start of the next.
    std::string joined;
    for (const Text& said : bot.Say(line)) joined += ToUtf8(said) + "\n";
    return joined;
}

// Fragments of the general poems and tales, which a named occasion or theme must not get.
const std::vector<const char*> kGeneralPoems = {"za oknem deszczyk", "księżyc zawisł", "na smutki mam przepis",
                                                "pada deszczyk"};
// Used in both directions: forbidden where a theme is named, and required of the plain request for
// a tale. A fragment added here loosens the one check and tightens the others.
const std::vector<const char*> kGeneralTales = {"nie umiała hukać", "mieszkał mały czarodziej", "bał się myszy",
                                                "chmurka", "pióro Feli"};

// Neighbouring occasions are told apart by what they forbid: a poem for a grandfather may not
// address "Babciu", name-day wishes may not mention a birthday, and Christmas wishes for a team at
// work and for the home must not be swapped. Several lines are typed without Polish letters and
// must still find their entry.
TEST(ShippedAsked, APoemIsForTheOccasionNamed) {
    Check({
        {"Napisz mi proszę wierszyk dla wnuczka na 7 urodziny", {"urodzin", "sto lat", "tort"}, kGeneralPoems},
        {"czy mógłby pan ułożyć krótki wierszyk na Dzień Babci?", {"Babci"}, kGeneralPoems},
        {"napisz wierszyk na dzien mamy", {"Mamo", "Mamy"}, kGeneralPoems},
        {"wymysl wierszyk na dzien taty", {"Tato"}, kGeneralPoems},
        {"wierszyk dla dziadka na jego święto", {"Dziadk"}, {"Babciu"}},
        {"potrzebuje zyczen na imieniny dla tesciowej", {"imienin"}, {"urodzin"}},
        {"ułóż życzenia świąteczne dla zespołu w pracy", {"zespoł"}, {"karpia"}},
        {"napisz życzenia na święta", {"świąt"}, {"zespoł"}},
        {"napisz wierszyk o kocie", {"kotek", "Mruczek"}, kGeneralPoems},
        {"napisz wierszyk na dobranoc", {"śpij", "dobranoc", "spać"}, {}},
    });
}

// When two themes are named, as in "o rycerzu i smoku", the knight has to appear; the dragon is
// neither required nor forbidden.
TEST(ShippedAsked, AStoryIsAboutTheThemeNamed) {
    Check({
        {"opowiedz mi bajke o smoku ktory bal sie ciemnosci", {"smok"}, kGeneralTales},
        {"opowiedz historię o rycerzu", {"rycerz"}, kGeneralTales},
        {"opowiesz mi bajkę o księżniczce?", {"księżniczka", "królewna"}, kGeneralTales},
        {"opowiedz bajkę o kosmosie", {"rakieta", "kosmonauta"}, kGeneralTales},
        {"opowiedz mi historyjke o piesku", {"pies", "Burek"}, kGeneralTales},
        {"opowiedz bajkę o rycerzu i smoku", {"rycerz"}, {}},
        // with no theme the general tales still answer
        {"opowiedz bajkę", kGeneralTales, {}},
    });
}

// The colon in "zagadka:" asks for a riddle actually being set, and the forbidden fragments keep
// an ordinary conversation question from passing as one.
TEST(ShippedAsked, AJokeIsOfTheKindNamedAndAWeakOneIsOwnedUpTo) {
    Check({
        {"opowiedz kawał o czarodziejach", {"czarodziej", "zaklęcie"}, {}},
        {"wymysl lepszy zart", {"z kurzem", "krytykę", "podejście"}, {}},
        {"ten zart byl slaby", {"z kurzem", "nie każdy żart", "nie każde zaklęcie"}, {}},
        {"zadaj mi zagadkę", {"zagadka:"}, {"co dziś sprawiło", "pora dnia", "wolny dzień"}},
    });
}

TEST(ShippedAsked, RequestsForHelpAndFactsAreMetHonestly) {
    // The question mark forbids answering a request with any question at all; the other two are
    // remarks that merely pick up a word such as "zakupy" or "zdjęcia". Rows that allow a question
    // back have a narrower list of their own. The row that opens with "Przepraszam" must be
    // answered as a question about the day and not forgiven as an apology, and the book row
    // accepts any title, known by its opening Polish quotation mark.
    const std::vector<const char*> echo = {"?", "zakupy potrafią", "lubię zdjęcia"};
    Check({
        {"jak wysłać zdjęcie wnuczce przez telefon?", {"ekranu", "krok po kroku"}, echo},
        {"nie umiem wyslac smsa, pomoz", {"ekranu", "krok po kroku"}, echo},
        {"w co mogę pobawić się z dziećmi w domu?", {"kalambury", "ciepło-zimno"}, echo},
        {"jaką książkę mogę podarować wnuczce na 10 lat?", {"„"}, echo},
        {"co poradzisz na dziecko ktore nie chce spac", {"rytuał", "kołysanka"}, echo},
        {"co moge kupic za 20 zl", {"cen", "kosztuje"}, echo},
        {"Przepraszam, który dziś dzień tygodnia?", {"nie wiem"}, {"wybaczam", "przeprosiny"}},
        {"jaka jutro bedzie pogoda", {"nie wiem"}, echo},
        {"czy może pan mi doradzić w sprawie kredytu?", {"ofert", "podpisywać"}, {"kieszonkowe"}},
        {"co mam zrobic zeby nie byc niesmialym", {"nieśmiał", "rozmów"}, echo},
        {"jak zagadac do dziewczyny", {"zacząć", "początek"}, {"opowiesz potem"}},
        {"pokaz magie", {"sztuczk", "czary-mary", "moneta"}, {"prawdziwa magia"}},
    });
}

TEST(ShippedAsked, QuestionsAboutTheWizardGetAnAnswer) {
    // Evasive replies that would fit nearly any question. The last one, "nie podales", comes from
    // the text that stands in for the user's name while none is known, so it must not slip into an
    // answer either.
    const std::vector<const char*> stock = {
        "jak? to dobre",       "hmm, jak",   "czy... to zależy", "albo nie :P", "mogę mówić godzinami",
        "nie wszystko wiedzą", "nie podales"};
    // The polite "pan" and the familiar form must reach the same facts: "Ile pan ma lat" and "ile
    // masz lat?" both give "sto dwanaście".
    Check({
        {"Ile pan ma lat, jeśli można spytać?", {"sto dwanaście"}, stock},
        {"ile masz lat?", {"sto dwanaście"}, stock},
        {"ma pan żonę?", {"żony", "kawalerem", "czarodziejka"}, stock},
        {"masz szefa?", {"szefa", "szefem"}, stock},
        {"Co pan dziś robił cały dzień?", {"rano", "od rana", "mój dzień"}, stock},
        {"Jak się pan miewa?", {"dziękuję", "dobrze"}, stock},
        {"Dzień dobry panie czarodzieju, jak zdrowie?", {"witaj"}, stock},
        {"udowodnij że jesteś czarodziejem", {"czary", "dowód"}, stock},
        {"skad masz kapelusz", {"mistrza", "krawcowa"}, stock},
        {"po co istniejesz", {"pogadać", "rozmawiać"}, stock},
        {"czy pan wierzy w Boga?", {"wiar", "wier"}, stock},
        {"czy pan ma jakieś hobby?", {"hobby", "zbieram"}, stock},
        {"gdzie chodziles do szkoly", {"szkoły magii", "mistrza"}, stock},
        {"pamiętasz mnie?", {"pamiętam", "wracasz"}, stock},
        {"pan jest bardzo uprzejmy", {"dziękuję"}, {"rozumiem :)"}},
        {"czy ty jesz?", {"jem"}, stock},
        {"czy nosisz okulary?", {"okulary", "noszę"}, stock},
        {"masz brode?", {"brod"}, {"nie mam, ale chętnie posłucham"}},
        {"czy ty mnie slyszysz", {"słyszę", "czytam"}, {"całym zdaniem"}},
        {"czy ty pracujesz w nocy", {"nocą", "w nocy"}, {"całym zdaniem"}},
        {"jak wygladasz", {"kapelusz"}, stock},
        {"czy pan lubi wnuki?", {"lubię"}, stock},
        {"czy masz instagrama", {"konta", "internetu"}, stock},
    });
}

TEST(ShippedAsked, TheTurnAfterAStoryPoemOrJokeFollowsIt) {
    for (const std::uint64_t seed : kSeeds) {
        ShippedBot bot(seed);
        bot.controls.randomQuestions = false;
        // The reply is not looked at; the turn is there only to make a story the latest thing
        // said, which gives the next line its meaning.
        Turn(bot, "opowiedz bajkę o smoku");
        const std::string praised = Turn(bot, "fajna, dziękuję");
        EXPECT_NE(praised.find("o czym ma być"), std::string::npos) << "seed " << seed << ": " << praised;
        // On its own "o kosmosie" asks for nothing. It brings a space story here because the bot
        // has just asked what the next one should be about.
        const std::string theme = Turn(bot, "o kosmosie");
        EXPECT_TRUE(HoldsAny(theme, {"rakieta", "kosmonauta"})) << "seed " << seed << ": " << theme;

        Turn(bot, "napisz wierszyk na dzień mamy");
        // A single word, "inny", must be taken as a wish for another poem, so the bot asks for the
        // occasion, and the next line, "na imieniny", supplies it.
        const std::string more = Turn(bot, "inny");
        EXPECT_NE(more.find("na jaką okazję"), std::string::npos) << "seed " << seed << ": " << more;
        const std::string occasion = Turn(bot, "na imieniny");
        EXPECT_NE(occasion.find("imienin"), std::string::npos) << "seed " << seed << ": " << occasion;

        Turn(bot, "opowiedz kawał o czarodziejach");
        const std::string explained = Turn(bot, "nie rozumiem");
        // After a joke "nie rozumiem" is about the joke, so the general replies to someone who
        // does not follow are ruled out here.
        EXPECT_FALSE(HoldsAny(explained, {"spróbuję prościej", "zagadkowi"})) << "seed " << seed << ": " << explained;

        // Two turns later the story's follow-ups no longer apply.
        Turn(bot, "opowiedz bajkę o psie");
        // This unrelated turn is what ends the follow-up: the very words that brought a rocket
        // above must no longer do so.
        Turn(bot, "lubię herbatę");
        const std::string later = Turn(bot, "o kosmosie");
        EXPECT_FALSE(HoldsAny(later, {"rakieta", "kosmonauta"})) << "seed " << seed << ": " << later;
    }
}

TEST(ShippedAsked, ThanksAfterComfortAreMetWarmly) {
    for (const std::uint64_t seed : kSeeds) {
        ShippedBot bot(seed);
        bot.controls.randomQuestions = false;
        const std::string thanks = Turn(bot, "dziękuję, to miłe");
        // The routine "proszę bardzo :)" is too cool for these thanks, and a question in return
        // would pass over them.
        EXPECT_FALSE(HoldsAny(thanks, {"proszę bardzo :)", "?"})) << "seed " << seed << ": " << thanks;
        // A second bot with the same seed, so that the first thanks cannot influence how the
        // second is met.
        ShippedBot fresh(seed);
        fresh.controls.randomQuestions = false;
        const std::string talk = Turn(fresh, "dziękuję panu bardzo za rozmowę");
        EXPECT_TRUE(HoldsAny(talk, {"to ja dziękuję", "przyjemność"})) << "seed " << seed << ": " << talk;
    }
}

}  // namespace
}  // namespace velmor
