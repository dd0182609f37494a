// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "knowledge/key_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "knowledge/gram_filter.h"
#include "support/key_form_cases.h"

namespace velmor {
namespace {

using testing::kKeyFormCases;
using testing::kMatchCases;

// The quotes make an empty key or input, and spaces at either end, visible in a failure message.
std::string Show(std::string_view key, std::string_view input) {
    return "key '" + std::string(key) + "' input '" + std::string(input) + "'";
}

TEST(KeyForm, ClassifiesEachKeyAndNamesItsPatternAnchorAndWhetherItCanMatch) {
    for (const auto& c : kKeyFormCases) {
        // The form is worked out once and handed to the pattern and anchor lookups below, so a key
        // put in the wrong form can fail several of these checks at once.
        const KeyForm form = KeyFormOf(c.key);
        EXPECT_EQ(form, c.form) << c.key;
        EXPECT_EQ(KeyPattern(c.key, form), c.pattern) << c.key;
        const KeyAnchor anchor = AnchorOfKey(c.key, form);
        EXPECT_EQ(anchor.place, c.place) << c.key;
        EXPECT_EQ(anchor.bytes, c.anchor) << c.key;
        EXPECT_LE(anchor.bytes.size(), kMostAnchorBytes) << c.key;
        EXPECT_EQ(WhyNeverMatches(c.key), c.dead) << c.key;
    }
}

TEST(KeyForm, MatchesEachFormByItsRule) {
    for (const auto& c : kMatchCases) {
        EXPECT_EQ(MatchKeyText(c.input, c.key), c.matches) << Show(c.key, c.input);
        // The same verdict is expected when the caller has already worked out the form and passes
        // it in, so the two entry points cannot drift apart.
        EXPECT_EQ(MatchKeyForm(c.input, c.key, KeyFormOf(c.key)), c.matches) << Show(c.key, c.input);
    }
}

TEST(KeyForm, TakesTheKeyBeforeTheFirstEquals) {
    // The key ends at the first equals sign, so this line's key is "tak", which "no tak" holds;
    // the second sign belongs to what follows the key.
    EXPECT_TRUE(MatchKey("no tak", "tak=a=b;"));
    // Here the key is "taki", which the input lacks. The "tak" after the equals sign must not
    // count as a match.
    EXPECT_FALSE(MatchKey("tak", "taki=tak;"));
}

// The index files a key under its anchor and looks up only the anchors an
// input holds: a key that matches must have its anchor among them.
bool InputHoldsAnchor(std::string_view input, const KeyAnchor& anchor) {
    bool held = false;
    ForEachInputAnchor(input, [&](AnchorPlace place, std::size_t at, std::size_t length) {
        // Place and bytes must both agree, since the same bytes filed under another place are a
        // different anchor. Once true, the result stays true through the remaining anchors.
        held = held || (place == anchor.place && input.substr(at, length) == anchor.bytes);
    });
    return held;
}

TEST(KeyForm, AnInputHoldsTheAnchorOfEveryKeyThatMatchesIt) {
    for (const auto& c : kMatchCases) {
        if (!c.matches) continue;
        EXPECT_TRUE(InputHoldsAnchor(c.input, AnchorOfKey(c.key, KeyFormOf(c.key)))) << Show(c.key, c.input);
    }
    // Anchors stop at their longest; a bare marker's is held by no input.
    EXPECT_TRUE(InputHoldsAnchor("ab czesciowo", AnchorOfKey("czesciowo", KeyForm::Plain)));
    EXPECT_FALSE(InputHoldsAnchor("cokolwiek", AnchorOfKey("$", KeyForm::Dollar)));
    // A bare "^" differs from the bare "$" above: even an empty input holds its anchor.
    EXPECT_TRUE(InputHoldsAnchor("", AnchorOfKey("^", KeyForm::Ending)));
}

// The walk drops a line before its full match when the input lacks a piece
// of the key's pattern: a key that matches must have all of them there.
TEST(KeyForm, AnInputHoldsThePatternAndPatternPiecesOfEveryKeyThatMatchesIt) {
    InputGrams grams;
    for (const auto& c : kMatchCases) {
        if (!c.matches) continue;
        const std::string_view held = HeldPattern(c.key, KeyFormOf(c.key));
        EXPECT_NE(std::string_view(c.input).find(held), std::string_view::npos) << Show(c.key, c.input);
        // The input has to be marked before the question below is asked of it. Only one direction
        // is checked: a matching key must never be ruled out, while a needless "may hold" for
        // another key would go unnoticed here.
        grams.Mark(c.input);
        EXPECT_TRUE(grams.MayHold(SampleGrams(held))) << Show(c.key, c.input);
    }
}

TEST(KeyForm, WhatTheCheckerConcludesHoldsForEveryInput) {
    for (const auto& c : kMatchCases) {
        if (!c.matches) continue;
        EXPECT_EQ(WhyNeverMatches(c.key), DeadKey::None) << Show(c.key, c.input);
        // Keys with no guaranteed text are passed over; where there is one, it must occur in the
        // input that matched.
        if (const auto text = GuaranteedText(c.key)) {
            EXPECT_NE(std::string_view(c.input).find(*text), std::string_view::npos) << Show(c.key, c.input);
        }
        // Whatever covers this key matches its input too.
        for (const auto& other : kKeyFormCases) {
            // Each matching case is tried against the whole table of keys, so a wrong claim of
            // covering shows up as an input that the later key matches and the earlier one does
            // not.
            if (Covers(other.key, c.key)) {
                EXPECT_TRUE(MatchKeyText(c.input, other.key)) << other.key << " covers " << Show(c.key, c.input);
            }
        }
    }
}

TEST(KeyForm, CoversOnlyWhatItCanShow) {
    struct Pair {
        const char* earlier;
        const char* later;
        bool covers;
    };
    // Order matters: "lubie" covers "lubie muzyke", but not the other way round. Shared letters
    // are not enough either: "a" covers "a ty" but not "ala".
    const Pair pairs[] = {
        {"lubie", "lubie muzyke", true},
        {"lubie muzyke", "lubie", false},
        {"Xkot", "mam kota", true},
        {"Xkot", "$kotek", true},
        {"a", "a ty", true},
        {"a", "ala", false},
        {"jak", "jak sie masz", true},
        {"jak sie", "jak", false},
        {"tak", "tak", true},
        {"Xkot", "^kot", false},
        {"$kot", "kot", false},
        {"^anie", "spiewanie", false},
        {"czesc", "cze", false},
        {"X", "kot", false},
    };
    for (const Pair& p : pairs) EXPECT_EQ(Covers(p.earlier, p.later), p.covers) << p.earlier << " / " << p.later;
}

TEST(KeyForm, OnlyAKeyWithADollarLetsTheWalkGoOn) {
    EXPECT_TRUE(KeepsScanning("$bot"));
    // The dollar counts in the middle of a key too, not just as its first character.
    EXPECT_TRUE(KeepsScanning("co $ robisz"));
    EXPECT_FALSE(KeepsScanning("Xbot"));
    EXPECT_FALSE(KeepsScanning("^bot"));
    EXPECT_EQ(WithoutMarker("$bot"), "bot");
    EXPECT_EQ(WithoutMarker("Xjak"), "jak");
    // A key that is nothing but its marker leaves an empty text, and one without a marker comes
    // back unchanged.
    EXPECT_EQ(WithoutMarker("^"), "");
    EXPECT_EQ(WithoutMarker("bot"), "bot");
}

}  // namespace
}  // namespace velmor
