// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include <gtest/gtest.h>

#include "language/expand_reply.h"
#include "language/pronouns.h"
#include "language/random.h"

namespace velmor {
namespace {

// Runs replies through expansion and checks the text, the echo left behind, the help flag and the
// ranges drawn. A test sets the fields, calls Run, then reads its result and the fields that Run
// rewrote. The later tests take the pronoun swap and the letter folding on their own, without this
// fixture.
struct Expansion {
    Text userName = "Ania";
    bool female = false;
    int mood = 0;
    // Goes in as the text for "$" and comes back changed when the reply holds a "#".
    Text echo = "ostatnie";
    std::vector<std::uint64_t> draws;
    bool noSwearing = false;

    // The reply is taken by value because ExpandReply edits it in place, so a caller can pass a
    // literal and get the expanded copy back.
    Text Run(Text reply, std::string_view key, std::string_view input) {
        ScriptedRandom random(draws);
        ReplyContext context{"Velmor", userName, female, mood, echo, random, noSwearing};
        help = ExpandReply(reply, key, input, context);
        // The scripted source ends with this call, so its record has to be copied out here.
        ranges = random.Ranges();
        return reply;
    }
    std::vector<int> ranges;
    bool help = false;
};

// Only one placeholder is filled: "{im}" is replaced and the "{im_u}" after it stays. The name
// swap also stops at the first "velmor". Feminine forms go by letters, not words: the first "les"
// becomes "las", in "byles" as in "lesie", and a second one is left.
TEST(ExpandReply, PlaceholdersAndFeminineForms) {
    struct Case {
        bool female;
        const char* reply;
        const char* expected;
    } cases[] = {
        {false, "Czesc {im_u}, jak sie masz?", "Czesc Ania, jak sie masz?"},
        {false, "Jestem {im}, a Ty {im_u}?", "Jestem Velmor, a Ty {im_u}?"},
        {false, "bez {zamkniecia", "bez {zamkniecia"},
        {false, "odwrotnie } {im}", "odwrotnie } {im}"},
        {true, "Czy byles tam {sam}?", "Czy bylas tam sama?"},
        {false, "Czy byles tam {sam}?", "Czy byles tam sam?"},
        {true, "Spacerowales w lesie?", "Spacerowalas w lesie?"},
        {true, "Bylem w lesie", "Bylam w lasie"},
        {false, "hej velmor, velmor", "hej Ania, velmor"},
    };
    for (const Case& c : cases) {
        Expansion e;
        e.female = c.female;
        // These replies hold no "#", "@" or "$", so the key and the input have no effect on the
        // expected text.
        EXPECT_EQ(e.Run(c.reply, "k", "k"), c.expected) << c.reply;
    }
}

// "#" stands for the input after the key with persons swapped, "@" for what comes before it, and
// "$" for the echo. "#" is filled before "$", so "#/$" shows the new echo twice. For "^anie" the
// search is for "nie", which is found at the very start, and the echo runs from offset 3.
TEST(ExpandReply, EchoesSwapPersonsAndSetEchoText) {
    struct Case {
        const char* reply;
        const char* key;
        const char* input;
        const char* expected;
        const char* echo;
    } cases[] = {
        {"Dlaczego lubisz#?", "lubie", "ja lubie moj rower", "Dlaczego lubisz twoj rower?", " twoj rower"},
        {"Nie wiem czy lubisz#", "lubie", "czy lubie placki?", "Nie wiem czy lubisz placki", " placki"},
        {"@ tez czasem jest#", "jestem", "ja jestem zmeczony", "ja tez czasem jest zmeczony", " zmeczony"},
        {"#/$", "lubie", "lubie to", " to/ to", " to"},
        {"[$]", "k", "k", "[ostatnie]", "ostatnie"},
        // A dollar key keeps its "$", so it is not found: the echo starts at
        // the key's length and "@" inserts nothing.
        {"[#][@]", "$ab", "xyzw", "[zw][]", "zw"},
        // X and ending keys lose two characters before the search.
        {"[#]", "^anie", "nie wiem anie", "[ wiem anie]", " wiem anie"},
        {"[#]", "Xkot", "mam kota", "[a]", "a"},
    };
    for (const Case& c : cases) {
        Expansion e;
        EXPECT_EQ(e.Run(c.reply, c.key, c.input), c.expected) << c.reply;
        EXPECT_EQ(e.echo, c.echo) << c.reply;
    }
}

TEST(ExpandReply, InsultsBelowMinusFifteen) {
    // -15 is the last calm value: the text stays as it is and nothing is drawn. The rows below use
    // -16, the first hostile one.
    Expansion calm;
    calm.mood = -15;
    EXPECT_EQ(calm.Run("A Ty co robisz?", "k", "k"), "A Ty co robisz?");
    EXPECT_TRUE(calm.ranges.empty());

    // Without swearing the same draws put a mild word (and a mild oath) in
    // the same places.
    struct Case {
        // With a word such as "Ty" or "cie" to attach to, the draws are the insult out of 20, then
        // the oath out of 3, where only 1 puts it in front. Without one, a draw out of 2 comes
        // first: 1 appends an insult, 0 skips it and its draw, which leaves ranges {2, 3}.
        bool noSwearing;
        const char* reply;
        std::vector<std::uint64_t> draws;
        // Some literals are split after a hex escape because a following "d" would be read as
        // another hex digit.
        const char* expected;
        std::vector<int> ranges;
    } cases[] = {
        {false, "A Ty co robisz?", {5, 0}, "A ty psie co robisz?", {20, 3}},
        {false, "A Ty co robisz?", {5, 1}, "kurwa A ty psie co robisz?", {20, 3}},
        {false, "nie lubie cie wcale", {19, 2}, "nie lubie cie fjucie wcale", {20, 3}},
        {false, "hmm", {1, 8, 0}, "hmm kopo", {2, 20, 3}},
        {false, "hmm", {0, 1}, "kurwa hmm", {2, 3}},
        {true, "A Ty co robisz?", {5, 0}, "A ty gamoniu co robisz?", {20, 3}},
        {true, "A Ty co robisz?", {1, 1}, "kurcz\xEA A ty \xB3obuzie co robisz?", {20, 3}},
        {true,
         "nie lubie cie wcale",
         {19, 2},
         "nie lubie cie zrz\xEA"
         "do wcale",
         {20, 3}},
        {true,
         "hmm",
         {1, 8, 0},
         "hmm m\xB9"
         "dralo",
         {2, 20, 3}},
        {true, "hmm", {0, 1}, "kurcz\xEA hmm", {2, 3}},
        {true, "hmm", {0, 0}, "hmm", {2, 3}},
    };
    for (const Case& c : cases) {
        Expansion e;
        e.mood = -16;
        e.noSwearing = c.noSwearing;
        e.draws = c.draws;
        EXPECT_EQ(e.Run(c.reply, "k", "k"), c.expected) << c.reply;
        EXPECT_EQ(e.ranges, c.ranges) << c.reply;
    }
}

// "{pomoc}" marks a help reply only as the first placeholder; it leaves
// nothing behind and keeps insults away however angry the bot is.
TEST(ExpandReply, HelpTagLeavesNoTextAndNoInsult) {
    struct Case {
        const char* reply;
        int mood;
        const char* expected;
        bool help;
    } cases[] = {
        {"{pomoc}zadzwon pod 116 111", -20, "zadzwon pod 116 111", true},
        {"jestem z Toba. {pomoc}116 123", -16, "jestem z Toba. 116 123", true},
        {"{pomoc}A Ty co robisz?", -16, "A Ty co robisz?", true},
        {"{pomoc}{im_u}, 112", 0, "{im_u}, 112", true},
        {"{pomoc}", 50, "", true},
        {"{im} {pomoc}", 0, "Velmor {pomoc}", false},  // not the first placeholder
        {"{POMOC} hej", 0, "{POMOC} hej", false},
        {"pomoc} {", 0, "pomoc} {", false},
    };
    for (const Case& c : cases) {
        Expansion e;
        e.mood = c.mood;
        // These would produce an insult if they were used, so the empty ranges show that no draw
        // was made.
        e.draws = {5, 1, 1};
        EXPECT_EQ(e.Run(c.reply, "k", "k"), c.expected) << c.reply;
        EXPECT_EQ(e.help, c.help) << c.reply;
        EXPECT_TRUE(e.ranges.empty()) << c.reply;
    }
    // The same mood with the tag in second place: the tag stays as text and the insult goes in.
    Expansion angry;
    angry.mood = -16;
    angry.draws = {5, 0};
    EXPECT_EQ(angry.Run("{im} {pomoc} A Ty co?", "k", "k"), "Velmor {pomoc} A ty psie co?");
    EXPECT_FALSE(angry.help);
}

// Without swearing every draw gives a mild word: nothing of the curse list
// is left.
TEST(ExpandReply, NoSwearingLeavesNoCurse) {
    // Every draw gives a mild word, none of them a curse or containing one.
    static_assert(MildWords.size() == CurseWords.size());
    for (std::uint64_t draw = 0; draw < MildWords.size(); ++draw) {
        Expansion e;
        e.mood = -16;
        e.noSwearing = true;
        // The first 1 asks for an appended word, the middle draw picks it, and the last 1 puts the
        // oath in front, so both additions are present in each reply.
        e.draws = {1, draw, 1};
        const Text reply = e.Run("hmm", "k", "k");
        EXPECT_EQ(reply, Text(kMildPrefix) + "hmm " + Text(MildWords[draw]));
        for (std::string_view curse : CurseWords) EXPECT_FALSE(Contains(reply, curse)) << reply;
        EXPECT_FALSE(Contains(reply, "kurw")) << reply;
    }
}

TEST(ExpandReply, RepliesAreBoundedSoEchoesCannotDoubleWithoutEnd) {
    Expansion e;
    // 3 << 20 is 3,145,728 characters. "#" and "$" would together give about twice that, so the
    // exact size below shows the cut at the limit.
    Text input(3 << 20, 'a');
    e.echo = input;
    const Text reply = e.Run("#$", "k", input);
    EXPECT_EQ(reply.size(), kLongestReply);
}

// Pairs swap both ways in one go, so "twoich moich" becomes "moich twoich" and is not turned back.
// "mi" needs a space on both sides: in " mi mi mi " the first match uses up the space before the
// second, which therefore stays, and the third is swapped.
TEST(Pronouns, SwapPassesNeverTakeUpAReplacement) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {" moj rower", " twoj rower"},
        {"moja mama", "twoja mama"},
        {"mojego", "twojego"},
        {"moj i moj", "twoj i twoj"},
        {"ciebie i mnie", "mnie i tobie"},
        {"z toba i ze mna", "z mna i ze toba"},
        {" daj mi to", " daj ci to"},
        {"mi tez", "mi tez"},
        {"bylem tam", "byles/as tam"},
        {"ty i ja", "ty i ja"},
        {"", ""},
        {"bede bede bede", "bedziesz bedziesz bedziesz"},
        {" mi mi mi ", " ci mi ci "},
        {"twoich moich", "moich twoich"},
    };
    for (const Case& c : cases) {
        Text text = c.text;
        SwapPronouns(text);
        EXPECT_EQ(text, c.expected) << c.text;
    }
}

TEST(Pronouns, FoldingKeepsLengthAndLowersPolishCapitals) {
    // Each Polish letter is a single byte here and folds to a single plain letter, which is why
    // the length holds. The literal is split because "d" and "b" are hex digits.
    Text text =
        "\xAF\xD3\xA3\xC6 \x9F"
        "d\x9F"
        "b\xB3o";
    FoldPolishText(text);
    EXPECT_EQ(text, "zolc zdzblo");
    // Plain capitals are not lowered, so this text comes back unchanged.
    Text plain = "Ala ma kota";
    FoldPolishText(plain);
    EXPECT_EQ(plain, "Ala ma kota");
}

}  // namespace
}  // namespace velmor
