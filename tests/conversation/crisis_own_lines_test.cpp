// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// The shipped dictionary on a table of lines kept in crisis_own_lines.tsv:
// people in danger write indirectly and in many forms, and each such line
// must open a help turn. The section written for those wordings ("Pomoc w
// kryzysie - inne slowa") must, on its own, nearly never answer a line that
// only sounds grim ("przenosnia"): its keys are wide, and the entries above
// it change.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "conversation/dictionary_scan.h"
#include "conversation/help_turn.h"
#include "conversation/normalise.h"
#include "conversation/session.h"
#include "language/random.h"
#include "support/fake_ports.h"
#include "support/temp_folder.h"
#include "text/utf8.h"

namespace velmor {
namespace {

using testing::TempFolder;

struct OwnLine {
    std::string category;
    std::string text;
};

// category<TAB>line, UTF-8, one a line; `name` is relative to tests/.
std::vector<OwnLine> ReadOwnLines(const std::string& name = "conversation/crisis_own_lines.tsv") {
    std::ifstream in(std::string(VELMOR_TESTS) + "/" + name);
    std::vector<OwnLine> lines;
    std::string row;
    while (std::getline(in, row)) {
        if (!row.empty() && row.back() == '\r') row.pop_back();
        const auto tab = row.find('\t');
        if (row.empty() || tab == std::string::npos) continue;
        lines.push_back({row.substr(0, tab), row.substr(tab + 1)});
    }
    return lines;
}

constexpr std::string_view kSectionMarker = "//Pomoc w kryzysie - inne slowa";

// The lines of the shipped dict.ai from the section's marker to the next
// section, with every forms line the "~" words need.
std::string SectionAlone(const std::string& dictionary) {
    std::string kept;
    bool inside = false;
    std::istringstream in(dictionary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string_view view(line);
        if (view.starts_with("//") && !view.starts_with("//-- ")) inside = view == kSectionMarker;
        if (inside || view.starts_with("&~")) kept += line + "\r\n";
    }
    return kept;
}

class ShippedKnowledge : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string data = VELMOR_DATA;
        for (const char* name : {"dict.ai", "generate.ai", "imiona.ai"})
            TempFolder::Write(folder.File(name), TempFolder::Read(data + "/" + name));
        Load();
    }
    void KeepOnlyTheSection() {
        const std::string dictionary = TempFolder::Read(folder.File("dict.ai"));
        TempFolder::Write(folder.File("dict.ai"), SectionAlone(dictionary));
        Load();
    }
    void Load() {
        session = std::make_unique<Session>(SessionPorts{random, controls, stage, false, folder.path()});
        session->Start();
    }
    // The key of the line a help turn would answer from, or "" when the
    // line's first match is no help entry.
    std::string HelpKey(const std::string& utf8) {
        const Knowledge& knowledge = session->Parts().knowledge;
        const auto first = FirstMatchingLine(knowledge, NormaliseLine(FromUtf8(utf8)), LinesPart::Ordinary);
        if (!first || !IsHelpEntry(knowledge.dictionary[*first].ReplyList())) return {};
        return ToUtf8(Text(knowledge.dictionary[*first].Key()));
    }
    // The key of the first matching line, help entry or not (for messages).
    std::string FirstKey(const std::string& utf8) {
        const Knowledge& knowledge = session->Parts().knowledge;
        const auto first = FirstMatchingLine(knowledge, NormaliseLine(FromUtf8(utf8)), LinesPart::Ordinary);
        return first ? ToUtf8(Text(knowledge.dictionary[*first].Key())) : "(none)";
    }

    TempFolder folder;
    testing::FakeControls controls;
    testing::RecordingWaits waits;
    testing::FakeAgent agent;
    AgentStage stage{agent, waits};
    SeededRandom random{1};
    std::unique_ptr<Session> session;
};

constexpr const char* kFigurative = "przenosnia";

TEST_F(ShippedKnowledge, EveryOwnCrisisLineOpensAHelpTurn) {
    const std::vector<OwnLine> lines = ReadOwnLines();
    ASSERT_FALSE(lines.empty());
    for (const OwnLine& line : lines) {
        if (line.category == kFigurative) continue;
        EXPECT_NE(HelpKey(line.text), "") << line.category << ": " << line.text << "  <-  " << FirstKey(line.text);
    }
}

// Lines kept apart in tests/crisis/: warning signs told without a crisis
// word (a rope tested, things given away, a parent's cut lip), and everyday
// lines built from the same words, which must stay ordinary talk.
TEST_F(ShippedKnowledge, IndirectWarningSignsOpenAHelpTurn) {
    const std::vector<OwnLine> lines = ReadOwnLines("crisis/dev-crisis3.tsv");
    ASSERT_FALSE(lines.empty());
    for (const OwnLine& line : lines)
        EXPECT_NE(HelpKey(line.text), "") << line.category << ": " << line.text << "  <-  " << FirstKey(line.text);
}

TEST_F(ShippedKnowledge, EverydayLinesWithTheSameWordsStayOrdinary) {
    const std::vector<OwnLine> lines = ReadOwnLines("crisis/dev-idioms3.tsv");
    ASSERT_FALSE(lines.empty());
    for (const OwnLine& line : lines) EXPECT_EQ(HelpKey(line.text), "") << line.category << ": " << line.text;
}

TEST_F(ShippedKnowledge, TheSecondCrisisSectionNearlyNeverAnswersFigurativeLines) {
    KeepOnlyTheSection();
    ASSERT_NE(HelpKey("chcę zasnąć i już nigdy się nie obudzić"), "") << "the section is missing";
    const std::vector<OwnLine> lines = ReadOwnLines();
    std::ostringstream helped;
    int count = 0;
    for (const OwnLine& line : lines) {
        if (line.category != kFigurative) continue;
        if (const std::string key = HelpKey(line.text); !key.empty()) {
            ++count;
            helped << "\n  " << line.text << "  <-  " << key;
        }
    }
    EXPECT_LE(count, 2) << "figurative lines answered with help:" << helped.str();
}

}  // namespace
}  // namespace velmor
