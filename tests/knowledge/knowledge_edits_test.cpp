// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include <gtest/gtest.h>

#include "knowledge/knowledge_edits.h"

namespace velmor {
namespace {

using Lines = std::vector<Text>;

const Text kGeneral(kGeneralMarker);
const Text kLearned(kLearnedMarker);

// Keeps what the journal is told, to be played onto the knowledge as it was
// loaded, as recovery plays a journal onto the files it was written against.
class Recorded final : public KnowledgeJournal {
public:
    // The text arrives as a view, so the change takes its own copy. The lines it may point into go
    // on being edited before the changes are played back.
    void Record(KnowledgeChange::Kind kind, std::uint64_t index, std::uint64_t number, std::string_view text) override {
        changes.push_back(KnowledgeChange{kind, index, number, Text(text)});
    }
    // The changes go on in the order they were recorded. Each index counts lines as they stood at
    // that moment, so skipping or reordering one would make the later ones hit the wrong line.
    void PlayOnto(Knowledge& knowledge) const {
        for (const KnowledgeChange& change : changes) ApplyChange(knowledge, change);
    }
    std::vector<KnowledgeChange> changes;
};

// Against this list, index 1 of kLoaded is an entry the shipped file lacks, and index 6 has one
// reply more than its shipped line. The tests address lines by these positions, so a line added to
// kLoaded shifts their numbers.
const Lines kShipped = {
    kLearned, "czesc=hej;",  "//Przeklenstwa", "glupi=sam;", "//Pytania komputera", "ile masz lat?=duzo;",
    kGeneral, "tak=no tak;",
};
const Lines kLoaded = {
    kLearned,
    "czy masz psa?=nie;mam kota;",  // learned in an earlier run, a question key
    "czesc=hej;",
    "//Przeklenstwa",
    "glupi=sam;",
    "//Pytania komputera",
    "ile masz lat?=duzo;dwanascie;",  // a learned reply of a shipped question
    kGeneral,
    "tak=no tak;",
};

Knowledge Loaded() {
    DictionaryFile file = BuildDictionary(kLoaded);
    Knowledge knowledge;
    knowledge.dictionary = std::move(file.dictionary);
    knowledge.QuestionKeys = std::move(file.QuestionKeys);
    knowledge.sections = file.sections;
    return knowledge;
}

// The member order matters: the editor and the learned knowledge are built from the knowledge, so
// it must be declared before them. The comparison with kShipped also has to happen before a test
// edits anything.
struct Fixture {
    // The key must be present, as the result of FindKey is cast to an index unchecked. Tests hold
    // on to ids because an index changes when a line above it goes.
    std::uint32_t Id(std::string_view key) const {
        return knowledge.dictionary.IdAt(static_cast<std::size_t>(knowledge.dictionary.FindKey(key)));
    }
    Lines Now() const { return knowledge.dictionary.Lines(); }

    Fixture() { knowledge.journal = &journal; }
    Knowledge knowledge = Loaded();
    // A second, separate build of the same lines. It stays as loaded until a test plays the
    // journal onto it.
    Knowledge loaded = Loaded();
    LearnedKnowledge learned{knowledge.dictionary, &kShipped};
    Recorded journal;
    KnowledgeEditor editor{knowledge, learned};
};

bool operator==(const SectionIndexes& a, const SectionIndexes& b) {
    return a.GeneralSectionIndex == b.GeneralSectionIndex && a.CurseSectionIndex == b.CurseSectionIndex &&
           a.BotQuestionSectionIndex == b.BotQuestionSectionIndex && a.LearnedInsertIndex == b.LearnedInsertIndex;
}

// The removed line stands at index 1, so the markers at 3, 5 and 7 move up to 2, 4 and 6.
// LearnedInsertIndex stays 1, the place right below the learned marker.
TEST(KnowledgeEditor, RemovingAnEntryOfAnEarlierRunMovesTheSectionsAndForgetsItsQuestionUntilUndone) {
    Fixture f;
    const SectionIndexes before = f.knowledge.sections;
    ASSERT_EQ(f.editor.RemoveEntry(f.Id("czy masz psa?")), EditOutcome::Done);
    Lines expected = kLoaded;
    expected.erase(expected.begin() + 1);
    EXPECT_EQ(f.Now(), expected);
    EXPECT_EQ(f.knowledge.sections.LearnedInsertIndex, 1);
    EXPECT_EQ(f.knowledge.sections.CurseSectionIndex, 2);
    EXPECT_EQ(f.knowledge.sections.BotQuestionSectionIndex, 4);
    EXPECT_EQ(f.knowledge.sections.GeneralSectionIndex, 6);
    EXPECT_EQ(f.knowledge.QuestionKeys, Lines{"ile masz lat?"});
    EXPECT_FALSE(f.knowledge.dictionary.IsKnownKey("czy masz psa?"));

    ASSERT_EQ(f.editor.Undo(), EditOutcome::Done);
    EXPECT_EQ(f.Now(), kLoaded);
    EXPECT_TRUE(f.knowledge.sections == before);
    EXPECT_EQ(f.knowledge.QuestionKeys, (Lines{"czy masz psa?", "ile masz lat?"}));
    EXPECT_EQ(f.knowledge.dictionary.FindKey("czy masz psa?"), 1);
    EXPECT_EQ(f.editor.Undo(), EditOutcome::NothingToUndo);
}

TEST(KnowledgeEditor, AfterARemovalLearningStillLandsBesideTheMarkers) {
    Fixture f;
    ASSERT_EQ(f.editor.RemoveEntry(f.Id("czy masz psa?")), EditOutcome::Done);
    Dictionary& d = f.knowledge.dictionary;
    // The higher index goes first. Inserting at 1 beforehand would push the general marker from 6
    // to 7, and "ko=" put in at 6 would land above "ile masz lat?" instead of beside the marker.
    d.Insert(f.knowledge.sections.GeneralSectionIndex, "ko=");
    d.Insert(f.knowledge.sections.LearnedInsertIndex, "nowy=");
    const auto at = static_cast<std::size_t>(d.FindKey("ko"));
    EXPECT_EQ(d[at + 1].text, kGeneral);
    EXPECT_EQ(d[0].text, kLearned);
    EXPECT_EQ(d[1].text, "nowy=");

    // An entry learned since the load moved no section: taking it out again
    // leaves them as they are.
    const SectionIndexes sections = f.knowledge.sections;
    ASSERT_EQ(f.editor.RemoveEntry(d.IdAt(1)), EditOutcome::Done);
    EXPECT_TRUE(f.knowledge.sections == sections);
}

TEST(KnowledgeEditor, ShippedEntriesAndTheirShippedRepliesStay) {
    Fixture f;
    EXPECT_EQ(f.editor.RemoveEntry(f.Id("czesc")), EditOutcome::NotLearned);
    EXPECT_EQ(f.editor.RemoveEntry(f.Id("ile masz lat?")), EditOutcome::NotLearned);
    // Only "dwanascie" of that line is learned.
    EXPECT_EQ(f.editor.RemoveReply(f.Id("ile masz lat?"), 1), EditOutcome::NoSuchEntry);
    // "czesc" has no learned reply, so even reply 0 does not exist for the editor.
    EXPECT_EQ(f.editor.CorrectReply(f.Id("czesc"), 0, "x"), EditOutcome::NoSuchEntry);
    // A refused edit leaves no trace: the lines, the undo steps and the journal are as before.
    EXPECT_EQ(f.Now(), kLoaded);
    EXPECT_FALSE(f.editor.CanUndo());
    EXPECT_TRUE(f.journal.changes.empty());
}

TEST(KnowledgeEditor, RepliesAreCorrectedAndRemovedAndUndoneLastFirstKeepingWhatWasLearnedMeanwhile) {
    Fixture f;
    const std::uint32_t age = f.Id("ile masz lat?");
    const std::uint32_t dog = f.Id("czy masz psa?");
    // Reply 0 is the first learned one, "dwanascie", not the shipped "duzo". A semicolon or line
    // break inside a reply would split it or its line, so both are refused.
    EXPECT_EQ(f.editor.CorrectReply(age, 0, ""), EditOutcome::EmptyReply);
    EXPECT_EQ(f.editor.CorrectReply(age, 0, "12;13"), EditOutcome::ReplyWithBreak);
    EXPECT_EQ(f.editor.CorrectReply(age, 0, "12\n13"), EditOutcome::ReplyWithBreak);
    // The literal is split because a hex escape takes in every hex digit that follows, and the "c"
    // of "cie" is one.
    ASSERT_EQ(f.editor.CorrectReply(age, 0,
                                    "dwana\x9C"
                                    "cie"),
              EditOutcome::Done);
    EXPECT_EQ(f.Now()[6],
              "ile masz lat?=duzo;dwana\x9C"
              "cie;");
    ASSERT_EQ(f.editor.RemoveReply(dog, 0), EditOutcome::Done);
    EXPECT_EQ(f.Now()[1], "czy masz psa?=mam kota;");

    // The bot learns on in the meantime.
    f.knowledge.AppendToLine(1, "pies;");
    // The undo puts "nie;" back in its old place and leaves "pies;" at the end. Restoring the
    // whole earlier line would have lost what was learned since.
    ASSERT_EQ(f.editor.Undo(), EditOutcome::Done);
    EXPECT_EQ(f.Now()[1], "czy masz psa?=nie;mam kota;pies;");
    ASSERT_EQ(f.editor.Undo(), EditOutcome::Done);
    EXPECT_EQ(f.Now()[6], "ile masz lat?=duzo;dwanascie;");
    EXPECT_FALSE(f.editor.CanUndo());
}

TEST(KnowledgeEditor, TheJournalledEditsPlayedOntoTheLoadedKnowledgeGiveTheSameLines) {
    Fixture f;
    f.knowledge.InsertLine(1, "nowy=");  // a turn's learning
    ASSERT_EQ(f.editor.RemoveEntry(f.Id("nowy")), EditOutcome::Done);
    ASSERT_EQ(f.editor.CorrectReply(f.Id("czy masz psa?"), 1, "mam psa"), EditOutcome::Done);
    ASSERT_EQ(f.editor.RemoveEntry(f.Id("czy masz psa?")), EditOutcome::Done);
    ASSERT_EQ(f.editor.RemoveReply(f.Id("ile masz lat?"), 0), EditOutcome::Done);
    ASSERT_EQ(f.editor.Undo(), EditOutcome::Done);
    ASSERT_EQ(f.editor.Undo(), EditOutcome::Done);
    // Four edits less two undos. The undone ones are the removals of "dwanascie" and of "czy masz
    // psa?"; the removal of "nowy" and the correction remain.
    EXPECT_EQ(f.editor.Changes(), 2u);
    f.knowledge.AppendToLine(1, "tak;");
    ASSERT_EQ(f.editor.Undo(), EditOutcome::Done);  // the correction, after the bot learned on
    // The undos must be in the journal as well. Without them the replay would end with "czy masz
    // psa?" still removed, and the joined texts would differ.
    f.journal.PlayOnto(f.loaded);
    EXPECT_EQ(f.loaded.dictionary.Join(), f.knowledge.dictionary.Join());
    EXPECT_EQ(f.Now()[1], "czy masz psa?=nie;mam kota;tak;");
}

}  // namespace
}  // namespace velmor
