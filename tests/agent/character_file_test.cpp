// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// Reading character files: what a valid file gives, and that every kind of
// broken or hostile file is rejected as a whole, quickly and safely.
#include <QFile>

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "agent/character_file.h"
#include "agent/file_syntax.h"
#include "agent_harness.h"

namespace velmor::agent {
namespace {

// The valid text that the broken cases start from. It holds a parent and a child part, two looks,
// two key lines, an emitter and an idle line, so one Replace is enough to spoil a given statement.
// Those replacements match exact substrings, so changing a space or a number here can break cases
// further down. The text must also keep ending in the word end and one line break, because the
// size test counts back over those four characters.
const std::string kMinimal = R"(velmor-character 1
name "Tiny"
size 40 50
balloon 20 10
part root at 20 45 {
    circle 0 -10 8 fill #ffcc00 stroke #000000 1.5
    look {
        ellipse 0 0 2 2 fill #000000
    }
    look {
        line -2 0 2 0 stroke #000000 1 round
    }
}
part hand parent root at 5 -5 z -1 {
    path "M 0 0 L 4 0 Q 6 2 4 4 C 2 6 0 6 0 4 Z" fill linear 0 0 4 4 #ff0000 #0000ff
    star 0 0 4 2 5 fill radial 0 0 4 #ffffff #ffff00 turn 10
}
animation Wave 1000 {
    key hand rot 0 0 500 -90 1000 0
    key root look 0 0 500 1
    particles hand 0 0 from 100 to 900 rate 20 life 300 kind star colours #ffffff #ffff00 seed 4
}
idle Wave 1
end
)";

// A file that can't be opened gives an empty string, so callers have to check the text before
// relying on it. Passing the length keeps zero bytes in the content.
std::string Read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

// Works on a copy and changes only the first match. If the text isn't found, the expectation fails
// and prints it, so a case that no longer fits kMinimal is noticed; the unchanged text is still
// returned.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(CharacterFileTest, ReadsAValidFile) {
    std::string error;
    const auto figure = ReadCharacterFile(kMinimal, &error);
    ASSERT_TRUE(figure) << error;
    EXPECT_EQ(figure->name, "Tiny");
    EXPECT_EQ(figure->size, QSize(40, 50));
    ASSERT_EQ(figure->parts.size(), 2u);
    // Parents are held as indexes into parts: hand names root, which is part 0.
    EXPECT_EQ(figure->parts[1].parent, 0);
    EXPECT_EQ(figure->parts[0].looks.size(), 2u);
    EXPECT_EQ(figure->drawOrder, (std::vector<int>{1, 0}));  // z -1 before z 0
    const Animation* wave = figure->FindAnimation("Wave");
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->duration, 1000);
    // One track for each key line, in file order: rot of hand, then look of root.
    ASSERT_EQ(wave->tracks.size(), 2u);
    EXPECT_EQ(wave->tracks[1].ease, Ease::Step);  // looks never blend
    ASSERT_EQ(wave->emitters.size(), 1u);
    EXPECT_EQ(wave->emitters[0].seed, 4u);
    ASSERT_EQ(figure->idles.size(), 1u);
    EXPECT_EQ(figure->FindAnimation("wave"), nullptr);  // animation names are exact
}

struct BrokenFile {
    const char* what;
    std::string text;
};

std::vector<BrokenFile> BrokenFiles() {
    // Opens 20000 blocks and closes none. A reader that called itself for each block with no depth
    // limit could run out of stack here instead of returning an error.
    const std::string deep = std::string("velmor-character 1\n") + [] {
        std::string s;
        for (int i = 0; i < 20000; ++i) s += "part a {\n";
        return s;
    }();
    std::string manyParts = kMinimal;
    std::string parts;
    // The names differ, p0 to p199, so none is refused as a duplicate. With root and hand this
    // makes 202 parts.
    for (int i = 0; i < 200; ++i) parts += "part p" + std::to_string(i) + " at 0 0 {\n}\n";
    manyParts = Replace(manyParts, "animation Wave", parts + "animation Wave");
    std::string manyKeys = "    key hand rot";
    // The times are 0, 1, 2 and so on up to 299, rising and within Wave's 1000, so only the number
    // of keys is wrong.
    for (int i = 0; i < 300; ++i) manyKeys += " " + std::to_string(i) + " 1";
    std::string manyValues = "    circle 0 0 1";
    for (int i = 0; i < 5000; ++i) manyValues += " 1";
    // Apart from the empty, foreign, binary and deeply nested texts, each row is kMinimal with one
    // place changed, so a rejection points at that change. For example, a key at 1001 is one past
    // Wave's 1000, and look 2 is one past root's looks 0 and 1. The binary row gives its length,
    // 24, because the string would otherwise stop at the first zero byte: 19 bytes of header line,
    // four more, and the literal's own closing zero.
    return {
        {"empty", ""},
        {"not ours", "hello world\n"},
        {"no end line", Replace(kMinimal, "end\n", "")},
        {"binary", std::string("velmor-character 1\n\0\x01\x02\xff", 24)},
        {"unclosed block", Replace(kMinimal, "end\n", "part x at 0 0 {\nend\n")},
        {"stray brace", Replace(kMinimal, "end\n", "}\nend\n")},
        {"unterminated string", Replace(kMinimal, "\"Tiny\"", "\"Tiny")},
        {"wrong version", Replace(kMinimal, "velmor-character 1", "velmor-character 2")},
        {"size is a string", Replace(kMinimal, "size 40 50", "size \"big\" 50")},
        {"name is a number", Replace(kMinimal, "name \"Tiny\"", "name 5")},
        {"colour is a number", Replace(kMinimal, "fill #ffcc00", "fill 12")},
        {"bad colour", Replace(kMinimal, "#ffcc00", "#ffcc0")},
        {"missing value", Replace(kMinimal, "circle 0 -10 8", "circle 0 -10")},
        {"unknown shape", Replace(kMinimal, "circle 0 -10 8", "blob 0 -10 8")},
        {"unknown statement", Replace(kMinimal, "balloon 20 10", "colour 20 10")},
        {"unknown parent", Replace(kMinimal, "parent root", "parent nobody")},
        {"parent after child", Replace(kMinimal, "parent root", "parent hand")},
        {"part named twice", Replace(kMinimal, "part hand", "part root")},
        {"animation part unknown", Replace(kMinimal, "key hand rot", "key foot rot")},
        {"unknown channel", Replace(kMinimal, "key hand rot", "key hand spin")},
        {"odd key values", Replace(kMinimal, "500 -90 1000 0", "500 -90 1000")},
        {"time going back", Replace(kMinimal, "0 0 500 -90 1000 0", "0 0 700 -90 500 0")},
        {"time past the end", Replace(kMinimal, "500 -90 1000 0", "500 -90 1001 0")},
        {"no such look", Replace(kMinimal, "key root look 0 0 500 1", "key root look 0 0 500 2")},
        {"idle of nothing", Replace(kMinimal, "idle Wave 1", "idle Dance 1")},
        {"path without M", Replace(kMinimal, "\"M 0 0 L 4 0", "\"L 0 0 L 4 0")},
        {"path with junk", Replace(kMinimal, "L 4 0 Q", "L 4 x Q")},
        {"huge number", Replace(kMinimal, "circle 0 -10 8", "circle 0 -10 100000000000000000000")},
        {"huge size", Replace(kMinimal, "size 40 50", "size 40000 50")},
        {"huge duration", Replace(kMinimal, "Wave 1000", "Wave 999999")},
        {"huge particle rate", Replace(kMinimal, "rate 20", "rate 100000")},
        {"huge particle life", Replace(kMinimal, "life 300", "life 900000")},
        {"too many parts", manyParts},
        {"too many keys", Replace(kMinimal, "    key hand rot 0 0 500 -90 1000 0", manyKeys)},
        {"too many values", Replace(kMinimal, "    circle 0 -10 8 fill #ffcc00 stroke #000000 1.5", manyValues)},
        {"deep nesting", deep},
        {"nested look", Replace(kMinimal, "ellipse 0 0 2 2 fill #000000", "look {\n}\n")},
        {"block on a shape", Replace(kMinimal, "line -2 0 2 0 stroke #000000 1 round", "line -2 0 2 0 {\n}")},
        {"text after brace", Replace(kMinimal, "}\npart hand", "} extra\npart hand")},
    };
}

TEST(CharacterFileTest, RejectsBrokenFiles) {
    for (const BrokenFile& file : BrokenFiles()) {
        // Declared inside the loop, so a message left by one case can't stand in for a missing one
        // in the next.
        std::string error;
        EXPECT_FALSE(ReadCharacterFile(file.text, &error)) << file.what;
        EXPECT_FALSE(error.empty()) << file.what;
    }
}

TEST(CharacterFileTest, RejectsAFileOverTheSizeLimit) {
    std::string big = kMinimal;
    // The padding goes just before the closing end line, so the file is still complete and only
    // its length, now more than maxBytes, is at fault.
    big.insert(big.size() - 4, std::string(CharacterFileLimits{}.maxBytes, ' '));
    EXPECT_FALSE(ReadCharacterFile(big));
}

TEST(CharacterFileTest, RejectsEveryTruncationOfAShippedFile) {
    const std::string text = Read(testing::ShippedFolder() + "/velmor.acs");
    // The whole file must be readable first; otherwise the prefixes below could be refused for
    // some other reason.
    ASSERT_TRUE(ReadCharacterFile(text));
    // Each prefix is at least six bytes short, so a cut that loses only the last line break isn't
    // tried. Adding 5 on the left avoids subtracting from an unsigned size, which would wrap
    // around for a very short text.
    for (std::size_t length = 0; length + 5 < text.size(); length += 97)
        EXPECT_FALSE(ReadCharacterFile(text.substr(0, length))) << length;
}

// Damaged bytes may be accepted or rejected, but reading them must end
// normally: a crash or a hang fails the whole run.
TEST(CharacterFileTest, SurvivesDamagedBytes) {
    const std::string text = Read(testing::ShippedFolder() + "/robby.acs");
    // An empty text would make the remainder below a division by zero.
    ASSERT_FALSE(text.empty());
    // The fixed seed gives the same damage in every run, so a failure can be repeated.
    std::mt19937 dice(7);
    int rejected = 0;
    for (int round = 0; round < 300; ++round) {
        std::string damaged = text;
        // Flips may hit the same place or write the byte already there, so a round changes at most
        // four bytes.
        for (int flips = 0; flips < 4; ++flips) {
            const std::size_t at = dice() % damaged.size();
            const char bytes[] = {'{', '}', '9', '-', '"', '\n', '#', '\0', 'x', '\\'};
            damaged[at] = bytes[dice() % sizeof bytes];
        }
        rejected += ReadCharacterFile(damaged) ? 0 : 1;
    }
    // If nothing at all were refused, the damage would not be reaching the reader.
    EXPECT_GT(rejected, 0);
}

TEST(FileSyntaxTest, KeepsValueKindsAndBlocks) {
    const auto nodes = ParseSyntax("a 1 -2.5 \"x y\" #a0b0c0 word { b ; c 3 }\n// note\nd\n", SyntaxLimits{});
    ASSERT_TRUE(nodes);
    ASSERT_EQ(nodes->size(), 2u);
    const SyntaxNode& a = (*nodes)[0];
    ASSERT_EQ(a.values.size(), 5u);
    EXPECT_EQ(a.values[1].number, -2.5);
    EXPECT_EQ(a.values[2].kind, SyntaxValue::Kind::String);
    EXPECT_EQ(a.values[2].text, "x y");
    EXPECT_EQ(a.values[3].kind, SyntaxValue::Kind::Colour);
    EXPECT_EQ(a.values[4].kind, SyntaxValue::Kind::Word);
    // The semicolon ends a statement just as a line break does, so b and c are two children on one
    // line. The comment line after the block adds no node, which is why the top level holds only a
    // and d.
    ASSERT_EQ(a.children.size(), 2u);
    EXPECT_EQ(a.children[1].values[0].number, 3);
    EXPECT_EQ((*nodes)[1].name, "d");
}

}  // namespace
}  // namespace velmor::agent
