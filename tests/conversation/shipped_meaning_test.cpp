// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// The shipped dictionary reads what a line means before the words it holds:
// news gets its feeling, a request with its task gets on with the task, a
// question to the wizard gets an answer, and a word with two meanings does
// not pick one of them for the user.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conversation/normalise.h"
#include "support/bot.h"
#include "text/utf8.h"

namespace velmor {
namespace {

// Fragments are compared as UTF-8 substrings, case included. An empty anyOf asks for nothing, so
// such a case only bars the noneOf fragments and even an empty reply passes it. To prove that a
// line is answered, give at least one fragment in anyOf.
struct Case {
    const char* line;
    std::vector<const char*> anyOf;   // the reply holds one of these
    std::vector<const char*> noneOf;  // and none of these
};

// Every draw gives 0, so each line gets the first alternative of the entry
// that takes it: the entry, not the alternative, is what these cases check.
void Check(const std::vector<Case>& cases) {
    // One bot serves all cases of a call, in their order, so state left by one line is there for
    // the next. Keep this in mind when a case fails in the table but passes alone.
    testing::Bot bot(testing::TempFolder::Read(std::string(VELMOR_DATA) + "/dict.ai"), "");
    // With random questions off, the reply under test is the answer to the line and not a question
    // the bot brings up itself.
    bot.controls.randomQuestions = false;
    for (const Case& c : cases) {
        // The order matters: the UTF-8 literal becomes Text first, then it is normalised as the
        // scan expects. The reply is turned back into UTF-8 because the fragments it is compared
        // with are UTF-8 literals.
        const std::string reply = ToUtf8(bot.Scan(NormaliseLine(FromUtf8(c.line))));
        // Starting from true for an empty list is what makes "no demand" pass; otherwise the loop
        // below would have nothing to find and the case would fail.
        bool found = c.anyOf.empty();
        for (const char* part : c.anyOf) found = found || reply.find(part) != std::string::npos;
        EXPECT_TRUE(found) << c.line << " -> " << reply;
        // Each barred fragment has its own check, so a reply that holds two of them is reported
        // twice.
        for (const char* part : c.noneOf) EXPECT_EQ(reply.find(part), std::string::npos) << c.line << " -> " << reply;
    }
}

// Mostly stems, so that one entry covers several endings: "gratul" is found in both "gratuluję"
// and "gratulacje". "wspaniale" and "wspaniał" are both needed, since l and ł are different
// letters, and "brawo" stands twice because the search minds capitals.
const std::vector<const char*> kJoy = {
    "gratul", "brawo", "Brawo", "wspaniale", "wspaniał", "cudown", "wszystkiego najlepszego", "ooo"};
const std::vector<const char*> kSorrow = {"przykro", "współczuję", "szkoda", "Szkoda", "niepokojące"};

// Each line needs one fragment of joy and must not hold "przykro". The words alone do not decide:
// "mama wyszła ze szpitala" belongs here, while "babcia trafiła do szpitala" is in the next test,
// so an entry keyed on the hospital alone would fail one of them.
TEST(ShippedMeaning, GoodNewsIsCongratulated) {
    std::vector<Case> cases;
    for (const char* line : {"mój synek zrobił pierwsze kroki",
                             "wnuk powiedział pierwsze słowo",
                             "urodziło nam się dziecko",
                             "zostanę dziadkiem!",
                             "urodziłam córeczkę",
                             "wnuczka zdała maturę",
                             "syn dostał się na studia",
                             "zdałem prawo jazdy",
                             "obroniłam magisterkę",
                             "córka dostała piątkę z polskiego",
                             "dostałem awans w pracy",
                             "awansowałem na mistrza w grze",
                             "kupiliśmy mieszkanie",
                             "przeszedłem na emeryturę",
                             "moja córka wyszła za mąż",
                             "wnuczka się zaręczyła",
                             "córka wygrała konkurs",
                             "wygrałem w totolotka",
                             "zostałam mistrzynią Polski juniorów",
                             "moja babcia skończyła 90 lat",
                             "skończyłam remont kuchni",
                             "dziś moja córka poszła do pierwszej klasy",
                             "mama wyszła ze szpitala",
                             "spłaciłem kredyt",
                             "mamy rocznicę ślubu",
                             "rzuciłem palenie",
                             "dziś kończę 18 lat",
                             "pies się znalazł!"})
        cases.push_back({line, kJoy, {"przykro"}});
    Check(cases);
}

// Besides congratulations, flat answers such as "no jest" and "a co dalej" are barred. The near
// twins to watch are "zdałem prawo jazdy" above and "oblałem prawo jazdy" here: the verb has to
// pick the feeling, not the driving licence.
TEST(ShippedMeaning, BadNewsIsMetWithSympathy) {
    std::vector<Case> cases;
    for (const char* line :
         {"zostałem zwolniony z pracy", "u nas w firmie restrukturyzacja, mnie też zwolnili",
          "dostałam mniejszą emeryturę niż myślałam", "mój tata stracił pracę", "oblałem prawo jazdy", "mąż miał zawał",
          "babcia trafiła do szpitala", "ukradli mi auto", "zalało mi mieszkanie", "przegraliśmy mecz",
          "szef nie dał mi podwyżki", "nasz pies zaginął", "kot się zgubił"})
        cases.push_back({line, kSorrow, {"gratul", "brawo", "piękne", "no jest", "a co dalej"}});
    Check(cases);
}

// Both "razy" and "x" must work as the sign, with and without a question mark. For 123 razy 45,
// which is 5535, no product is expected: the reply points to a calculator, and "56", the answer to
// 7 razy 8, must not turn up in it.
TEST(ShippedMeaning, SumsAreAnsweredRight) {
    Check({
        {"ile to jest 7 razy 8?", {"56"}, {}},
        {"ile to jest 8 x 9", {"72"}, {}},
        {"ile jest 9 razy 6", {"54"}, {}},
        {"ile to jest 2 plus 2", {"4"}, {}},
        {"policz 3 plus 5", {"8"}, {}},
        {"ile to jest 123 razy 45", {"kalkulator"}, {"56"}},
    });
}

TEST(ShippedMeaning, RequestsWithTheirTaskGetOnWithIt) {
    // Answers that ask what the matter is. They would fit a bare call for help, but these lines
    // already say what is wanted. The birthday question bars "sto lat" instead, as it asks for a
    // gift idea and is no occasion for wishes.
    const std::vector<const char*> stalling = {"w czym", "o co chodzi"};
    Check({
        {"pomóż mi wymyślić imię dla kota", {"Miedziak", "Pierożek", "Kasztan"}, stalling},
        {"wymyśl imię dla psa", {"Miedziak", "Pierożek", "Kasztan"}, stalling},
        {"podaj przepis na naleśniki", {"mąki"}, stalling},
        {"jaką grę polecisz na deszczowy dzień?", {"kalambury", "statki"}, stalling},
        {"co mam kupić mamie na urodziny?", {"prezent", "kwiaty", "wyjście"}, {"sto lat"}},
        {"pomóż mi wybrać prezent dla taty", {"prezent", "kwiaty", "wyjście"}, stalling},
        {"możesz mi pomóc napisać list do babci?", {"spróbuję", "zrobię"}, stalling},
        {"napisz krótkie opowiadanie o kocie", {"kot"}, stalling},
        {"polecisz jakąś książkę?", {"„"}, stalling},
        {"co mam ugotować na obiad?", {"naleśniki", "pierogi", "jajecznica"}, stalling},
    });
}

// The two cases with an empty anyOf, photosynthesis and counting, leave the wording open and only
// rule out the evasive stock answers.
TEST(ShippedMeaning, QuestionsToTheWizardAreAnswered) {
    // Matched letter for letter, so "a...?" is no pattern, and "rozdzke" is found only in that
    // spelling, without its Polish letters.
    const std::vector<const char*> stock = {
        "do usług", "mam kapelusz, rozdzke", "może mam, może nie", "bo tak", "co ja?", "a...?", "wiem, wiem"};
    Check({
        {"czy umiesz grać w szachy?", {"Fel", "skoczkiem"}, stock},
        {"czy umiesz gotować?", {"gotuję", "naleśnik", "piekę"}, stock},
        {"masz jakiś sposób na nudę?", {"zagad", "dziesięć minut"}, stock},
        {"masz jakiś sposób na stres?", {"oddech"}, stock},
        {"co myślisz o kotach?", {"koty", "Koty"}, stock},
        {"masz ulubiony kolor?", {"granatowy", "fioletowy"}, stock},
        {"czy masz telewizor?", {"nie mam", "nie,"}, stock},
        {"masz dzieci?", {"nie mam", "we trzech"}, stock},
        {"czy masz jakieś marzenie?", {"marzę"}, stock},
        {"czy wiesz co to jest fotosynteza?", {}, stock},
        {"czarodziej umie liczyć?", {}, stock},
    });
}

// The barred fragments belong to the wrong reading of a word in the line. "Ciastek" is a cat's
// name here and no cake, "pogodziłam" only begins like "pogoda", and "kawał drogi" is a stretch of
// road and no joke. "zwolnili mnie z wf" is about being let off a lesson, so it must not get the
// "przykro" that losing a job gets.
TEST(ShippedMeaning, AWordWithTwoMeaningsDoesNotChooseOne) {
    Check({
        {"mam dużo roboty w tym tygodniu", {"roboty", "głowie", "praca"}, {"kapelusz"}},
        {"mój kot Ciastek znowu zrzucił kubek", {"imię", "pupil", "imionami"}, {"szarlotka", "ciasto"}},
        {"wstałem dziś rano o szóstej", {}, {"ranny ptaszku"}},
        {"oglądam serial o lekarzach", {"serial", "odcinek"}, {"dbaj o siebie"}},
        {"zjadłem kawałek pizzy", {}, {"tortu"}},
        {"przejechałem kawał drogi", {"drog"}, {"przychodzi", "pyta"}},
        {"pada śnieg", {"śnieg"}, {"deszcz"}},
        {"pogodziłam się z mamą", {}, {"pogoda"}},
        {"piszę pracę magisterską", {}, {"magia"}},
        {"zwolnili mnie z wf", {}, {"przykro"}},
        {"mam jutro chemię", {}, {"zdrowie"}},
    });
}

}  // namespace
}  // namespace velmor
