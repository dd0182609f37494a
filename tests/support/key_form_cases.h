// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The key forms as tables, shared by the tests of the matcher, of the
// dictionary's index (it must find every line that matches) and of the
// checker (a key it calls dead matches nothing): a new form gets its rows
// here and all three test it.
#include <array>

#include "knowledge/key_form.h"

namespace velmor::testing {

// How a key is read: its form, the text it looks for, its anchor and what
// the checker concludes about it.
struct KeyFormCase {
    const char* key;
    KeyForm form;
    const char* pattern;
    AnchorPlace place;
    const char* anchor;
    DeadKey dead;
};

inline constexpr std::array kKeyFormCases = {
    KeyFormCase{"tak", KeyForm::Plain, "tak", AnchorPlace::ExactWord, "tak", DeadKey::None},
    KeyFormCase{"a", KeyForm::Plain, "a", AnchorPlace::ExactWord, "a", DeadKey::None},
    KeyFormCase{"czesc", KeyForm::Plain, "czesc", AnchorPlace::WordStart, "czesc", DeadKey::None},
    KeyFormCase{"co dzis robisz", KeyForm::Plain, "co dzis robisz", AnchorPlace::WordStart, "co dzis ", DeadKey::None},
    KeyFormCase{"$bot", KeyForm::Dollar, "bot", AnchorPlace::Anywhere, "bot", DeadKey::None},
    KeyFormCase{"$kotek", KeyForm::Dollar, "kotek", AnchorPlace::Anywhere, "kote", DeadKey::None},
    KeyFormCase{"$", KeyForm::Dollar, "", AnchorPlace::Never, "", DeadKey::BareMarker},
    KeyFormCase{"$jak", KeyForm::Dollar, "jak", AnchorPlace::Anywhere, "jak", DeadKey::None},
    KeyFormCase{"Xpogod", KeyForm::X, "pogod", AnchorPlace::Anywhere, "pogo", DeadKey::None},
    KeyFormCase{"X", KeyForm::X, "", AnchorPlace::Never, "", DeadKey::BareMarker},
    KeyFormCase{"XKot", KeyForm::X, "Kot", AnchorPlace::Anywhere, "Kot", DeadKey::UpperCase},
    KeyFormCase{"jak sie masz", KeyForm::QuestionWord, "jak sie masz", AnchorPlace::Begins, "jak sie ", DeadKey::None},
    KeyFormCase{"pajak", KeyForm::QuestionWord, "pajak", AnchorPlace::Begins, "pajak", DeadKey::None},
    KeyFormCase{"Xjak", KeyForm::QuestionWord, "Xjak", AnchorPlace::Begins, "Xjak", DeadKey::MarkerInQuestionWord},
    KeyFormCase{"^anie", KeyForm::Ending, "anie", AnchorPlace::Anywhere, "anie", DeadKey::None},
    KeyFormCase{"^owanie", KeyForm::Ending, "owanie", AnchorPlace::Anywhere, "owan", DeadKey::None},
    KeyFormCase{"^ia", KeyForm::Ending, "ia", AnchorPlace::Anywhere, "ia", DeadKey::None},
    KeyFormCase{"^", KeyForm::Ending, "", AnchorPlace::Always, "", DeadKey::None},
    KeyFormCase{"co robisz?", KeyForm::Plain, "co robisz?", AnchorPlace::WordStart, "co robis", DeadKey::None},
    KeyFormCase{":)", KeyForm::Plain, ":)", AnchorPlace::ExactWord, ":)", DeadKey::None},
    KeyFormCase{"Tak", KeyForm::Plain, "Tak", AnchorPlace::ExactWord, "Tak", DeadKey::UpperCase},
    KeyFormCase{"\xBF"
                "aba",
                KeyForm::Plain,
                "\xBF"
                "aba",
                AnchorPlace::WordStart,
                "\xBF"
                "aba",
                DeadKey::PolishLetter},
    // Word keys are looked at for every input, and are folded: Polish letters count.
    KeyFormCase{"&tak", KeyForm::Words, "tak", AnchorPlace::Always, "", DeadKey::None},
    KeyFormCase{"&jak sie masz", KeyForm::Words, "jak sie masz", AnchorPlace::Always, "", DeadKey::None},
    KeyFormCase{"&\xBF"
                "aba + Tak",
                KeyForm::Words,
                "\xBF"
                "aba + Tak",
                AnchorPlace::Always, "", DeadKey::None},
    KeyFormCase{"&$x", KeyForm::Words, "$x", AnchorPlace::Always, "", DeadKey::None},
};

// Whether a key matches a normalised input.
struct MatchCase {
    const char* key;
    const char* input;
    bool matches;
};

inline constexpr std::array kMatchCases = {
    // Plain keys up to three characters match whole words only.
    MatchCase{"tak", "tak", true},
    MatchCase{"tak", "no tak", true},
    MatchCase{"tak", "tak jest", true},
    MatchCase{"tak", "wiem tak wiem", true},
    MatchCase{"tak", "takze", false},
    MatchCase{"tak", "nietak", false},
    MatchCase{"tak", "tak,", false},
    MatchCase{"tak", "", false},
    MatchCase{"a", "a ty", true},
    MatchCase{"a", "ala", false},
    // Four or more: a word start.
    MatchCase{"czesc", "czesc", true},
    MatchCase{"czesc", "no czesc", true},
    MatchCase{"czesc", "czescik", true},
    MatchCase{"czesc", "hej czescik", true},
    MatchCase{"czesc", "aczesc", false},
    MatchCase{"co dzis robisz", "a co dzis robisz", true},
    MatchCase{"co dzis robisz", "co dzis robimy", false},
    // Dollar and X keys: anywhere; a bare marker never matches.
    MatchCase{"$bot", "robot", true},
    MatchCase{"$bot", "bot", true},
    MatchCase{"$kotek", "mam kotka", false},
    MatchCase{"$kotek", "kotekkotek", true},
    MatchCase{"$", "cokolwiek", false},
    MatchCase{"$", "$", false},
    MatchCase{"X", "X", false},
    MatchCase{"X", "x", false},
    MatchCase{"Xpogod", "jaka dzis pogoda", true},
    MatchCase{"Xpogod", "pogo", false},
    MatchCase{"XKot", "kot", false},
    // Keys holding "jak" must begin the line, marker included; "$" comes first.
    MatchCase{"jak sie masz", "jak sie masz?", true},
    MatchCase{"jak sie masz", "jak sie masz dzisiaj", true},
    MatchCase{"jak sie masz", "a jak sie masz", false},
    MatchCase{"pajak", "pajaki", true},
    MatchCase{"pajak", "duzy pajak", false},
    MatchCase{"Xjak", "xjak", false},
    MatchCase{"Xjak", "jak", false},
    MatchCase{"$jak", "a jak", true},
    // Ending keys, with the fallback to the plain rule on the last word.
    MatchCase{"^anie", "lubie spiewanie", true},
    MatchCase{"^anie", "co anielskiego", true},
    MatchCase{"^anie", "anielski ton", false},
    MatchCase{"^owanie", "gotowanie jest fajne", true},
    MatchCase{"^ia", "lubie ia", true},
    MatchCase{"^ia", "o historia", true},
    MatchCase{"^ia", "o iak", false},
    MatchCase{"^", "", true},
    MatchCase{"^", "cokolwiek", true},
    // A "?" is an ordinary character.
    MatchCase{"co robisz?", "co robisz?", true},
    MatchCase{"co robisz?", "a co robisz?", true},
    MatchCase{"co robisz?", "co robisz", false},
    MatchCase{":)", "czesc :)", true},
    MatchCase{":)", "czesc :) :)", true},
    MatchCase{":)", "a:)", false},
    // Upper-case and Polish letters never meet the normalised input.
    MatchCase{"Tak", "tak", false},
    MatchCase{"\xBF"
              "aba",
              "zaba", false},
    // Word keys: whole words only, folded, punctuation between words.
    MatchCase{"&ty", "a ty?", true},
    MatchCase{"&ty", "na tydzien", false},
    MatchCase{"&Ty", "ty", true},
    MatchCase{"&\xBF"
              "aba",
              "zaba!", true},
    MatchCase{"&a ty", "dobrze, a ty?", true},
    MatchCase{"&a ty", "mama tylko krzyczy", false},
    MatchCase{"&a ty", "a, ty", true},
    MatchCase{"&nie zgadzam sie", "ja sie nie zgadzam", false},
    MatchCase{"&nie zgadzam sie", "nie zgadzam sie z toba", true},
    // All of, any order; none of.
    MatchCase{"&sprawdzian + piatek", "w piatek mam sprawdzian", true},
    MatchCase{"&sprawdzian + piatek", "sprawdzian jutro", false},
    MatchCase{"&umrzec - z nudow", "chce umrzec", true},
    MatchCase{"&umrzec - z nudow", "zaraz umrzec z nudow", false},
    MatchCase{"&umrzec - z nudow", "z nudow", false},
    // Alternatives, word starts, and "~" without forms: the word itself.
    MatchCase{"&pies/kot + chory", "moj kot jest chory", true},
    MatchCase{"&pies/kot + chory", "kotek chory", false},
    MatchCase{"&kot* + chor*", "kotek chorowal", true},
    MatchCase{"&kot~", "kot", true},
    MatchCase{"&kot~", "kota", false},
    // A set nobody defined matches nothing; so do a bare marker and signs alone.
    MatchCase{"&{dni}", "poniedzialek", false},
    MatchCase{"&", "cokolwiek", false},
    MatchCase{"&:)", ":)", false},
    MatchCase{"&{dni} + tak", "tak", false},
};

}  // namespace velmor::testing
