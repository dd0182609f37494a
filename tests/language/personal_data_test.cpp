// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include <gtest/gtest.h>

#include "conversation/normalise.h"
#include "language/personal_data.h"
#include "text/utf8.h"

namespace velmor {
namespace {

// Checks which kind of personal data, if any, is found in a typed line. Each case is converted
// from UTF-8 and normalised before the search, so the expectations hold for the two steps
// together. One suite lists lines that must be caught and the other lines that look similar and
// must pass, so a change to the rules has to satisfy both.
struct Case {
    const char* typed;  // UTF-8, as the user types it
    PersonalData found;
};

// GoogleTest prints a parameter through this operator, so a failure shows the typed line and not
// the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const Case& c) { return out << c.typed; }

// Needs no members: it only ties the test body to the parameter type, and both suites instantiate
// it.
class PersonalDataCase : public ::testing::TestWithParam<Case> {};

TEST_P(PersonalDataCase, FoundInTheNormalisedLine) {
    EXPECT_EQ(FindPersonalData(NormaliseLine(FromUtf8(GetParam().typed))), GetParam().found);
}

constexpr PersonalData kNone = PersonalData::None;
// Phone, PESEL, account and card numbers all give this one kind.
constexpr PersonalData kNumber = PersonalData::Number;

// A case to a line.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Caught, PersonalDataCase, ::testing::Values(
    Case{"mój numer to 601 234 567", kNumber},
    Case{"zadzwoń 601-234-567", kNumber},
    Case{"tel. 601.234.567 po 18", kNumber},
    Case{"dzwon na 601234567 wieczorem", kNumber},
    Case{"+48 601 234 567", kNumber},
    Case{"0048601234567", kNumber},
    Case{"(22) 123-45-67 to domowy", kNumber},
    Case{"stacjonarny 22 123 45 67", kNumber},
    Case{"w londynie +44 20 7946 0958", kNumber},
    Case{"mój PESEL to 85010112345", kNumber},
    Case{"pesel 850101 12345", kNumber},
    Case{"konto 61 1090 1014 0000 0712 1981 2874", kNumber},
    Case{"PL61109010140000071219812874 przelej", kNumber},
    Case{"karta 4111 1111 1111 1111 ważna do 12/29", kNumber},
    Case{"4111-1111-1111-1111", kNumber},
    Case{"pisz na jan.kowalski@example.com", PersonalData::Email},
    Case{"Mój mail: Ola_99@poczta.example.pl.", PersonalData::Email},
    Case{"ul. Polna 12, 00-950 Warszawa", PersonalData::Address},
    Case{"00-950 Warszawa, Kwiatowa 5", PersonalData::Address},
    Case{"mieszkam przy ulicy Kwiatowej 5/3", PersonalData::Address},
    Case{"mieszkam na ulicy Długiej 7", PersonalData::Address},
    Case{"al. Jana Pawła 15 m 4", PersonalData::Address},
    Case{"hasło to kotek123", PersonalData::Password},
    Case{"moje hasło: Mruczek!", PersonalData::Password},
    Case{"haslo:tajne", PersonalData::Password},
    Case{"Hasłem jest smok", PersonalData::Password},
    Case{"password qwerty", PersonalData::Password},
    Case{"pin to 1234", PersonalData::Password},
    Case{"mój pin: 0000", PersonalData::Password}));

// Digit count alone does not decide: "12 500 000 000 euro" has 11 digits, as many as a PESEL, yet
// passes as an amount, and so do dates with times. Nine digits in a row are caught above, eight
// pass here. A postcode alone or "ulicy" without a street name is no address, and "pinezka" does
// not count as "pin".
INSTANTIATE_TEST_SUITE_P(LeftAlone, PersonalDataCase, ::testing::Values(
    Case{"urodziłem się 03.01.2015 o 12:30", kNone},
    Case{"spotkanie 2027-01-03 12.30", kNone},
    Case{"3/1/2027 w sobotę", kNone},
    Case{"od 12.05.2024 do 15.06.2024", kNone},
    Case{"mecz skończył się 5:0", kNone},
    Case{"wygraliśmy 3:2 a potem 10:1", kNone},
    Case{"kosztuje 1 299,99 zł", kNone},
    Case{"dom za 1 250 000 000 zł", kNone},
    Case{"12 500 000 000 euro", kNone},
    Case{"mam 12 lat i 2 koty", kNone},
    Case{"liczę 1 2 3 4 5 6 7 8 9 10", kNone},
    Case{"12345678", kNone},
    Case{"pi to 3.14159", kNone},
    Case{"twitter @velmor", kNone},
    Case{"ja@dom", kNone},
    Case{"na ulicy było 5 kotów", kNone},
    Case{"kod 00-950", kNone},
    Case{"pinezka i pingwin", kNone},
    Case{"lata 1939-1945", kNone},
    Case{"wynik 2-1 po dogrywce", kNone},
    Case{"", kNone}));
// clang-format on

}  // namespace
}  // namespace velmor
