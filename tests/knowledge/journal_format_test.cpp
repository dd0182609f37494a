// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// The journal's records: every kind read back as written, whatever bytes its
// text holds; a torn last record dropped; a damaged one recognised.
#include <gtest/gtest.h>

#include <cstdio>

#include "knowledge/dictionary.h"
#include "knowledge/journal_format.h"
#include "knowledge/knowledge.h"
#include "text/failure.h"

namespace velmor {
namespace {

using Kind = KnowledgeChange::Kind;

// Tests how journal records are written to bytes and read back, how JournalArena holds them
// meanwhile, and how their changes fit a dictionary and a chain. Turns supplies a fixed list of
// changes grouped by turn, and Encode makes a complete journal of it: the header, then the changes
// of each turn closed by a turn-end record. The reading tests cut or alter those bytes and compare
// what ReadJournal still yields with Turns. The arena tests expect the arena to give back whole
// entries and to encode to the same bytes as Encode. The last two tests leave bytes aside and
// check index ranges and edited lines.
const JournalHeader kHeader{392, 0x1b7eb8d5u, 32, 0x6337f627u};

std::vector<std::vector<KnowledgeChange>> Turns() {
    return {
        {{Kind::Learn, 1, 0, {}}, {Kind::LogLine, 0, 0, "Ty: 100% \r\n\0 \xB9\xE6 ok"}, {Kind::LogLine, 0, 0, ""}},
        {{Kind::InsertLine, 11, 0, "co=to %25 jest="},
         {Kind::AppendToLine, 3, 0, "\xF3\xEA\r;"},
         {Kind::ChainKey, 0, 0, "ala ma"},
         {Kind::ChainLink, 4, 6, {}},
         {Kind::ChainLink, 7, 1, {}}},
        {{Kind::ReplaceLine, 0, 0, "x=y;"}, {Kind::RemoveLine, 2, 0, {}}, {Kind::Learn, 0, 0, {}}},
    };
}

std::string Encode(const std::vector<std::vector<KnowledgeChange>>& turns) {
    std::string out;
    AppendHeaderRecord(out, kHeader);
    std::uint64_t sequence = 1;
    for (const auto& turn : turns) {
        for (const KnowledgeChange& change : turn) AppendChangeRecord(out, sequence, change);
        AppendTurnEndRecord(out, sequence);
    }
    return out;
}

// Where each record's line begins, and the end.
std::vector<std::size_t> LineStarts(const std::string& bytes) {
    std::vector<std::size_t> starts = {0};
    for (std::size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1))
        starts.push_back(at + 1);
    return starts;
}

// The standard CRC-32 a bit at a time, as its definition reads: what every
// journal written so far was checked with.
std::uint32_t BitwiseCrc32(std::string_view bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return ~crc;
}

TEST(Crc32, KnownValues) {
    const struct {
        std::string_view bytes;
        std::uint32_t crc;
    } cases[] = {
        {"", 0u},
        {"a", 0xE8B7BE43u},
        {"abc", 0x352441C2u},
        {"123456789", 0xCBF43926u},
        {"The quick brown fox jumps over the lazy dog", 0x414FA339u},
        {std::string_view("\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 32), 0x190A55ADu},
        // Records of the example journal in docs/formats.md.
        {"0 V velmor-journal 2 392 1b7eb8d5 32 6337f627", 0x26721410u},
        {"1 U 1", 0x547c01d6u},
        {"2 T Ty: czesc", 0x24e153fau},
        {"3 K czesc", 0x0dc6f023u},
        {"4 E", 0x4f1105e3u},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Crc32(c.bytes), c.crc) << c.bytes;
        EXPECT_EQ(BitwiseCrc32(c.bytes), c.crc) << c.bytes;
    }
    // In pieces as at once.
    EXPECT_EQ(Crc32("456789", Crc32("123")), 0xCBF43926u);
}

TEST(Crc32, SameAsTheDefinitionForEveryByteAndLength) {
    std::string bytes;
    for (int i = 0; i < 3000; ++i) bytes += static_cast<char>((i * 151 + i / 256) & 0xFF);
    for (std::size_t size = 0; size <= bytes.size(); size += size < 64 ? 1 : 97) {
        const std::string_view part = std::string_view(bytes).substr(0, size);
        ASSERT_EQ(Crc32(part), BitwiseCrc32(part)) << size;
        ASSERT_EQ(Crc32(part.substr(size / 3), Crc32(part.substr(0, size / 3))), BitwiseCrc32(part)) << size;
    }
}

TEST(JournalFormat, EveryRecordReadsBackAsWritten) {
    const std::string bytes = Encode(Turns());
    // One line per record; no byte of a text breaks a line.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 1 + 3 + 1 + 5 + 1 + 3 + 1);
    // Turns has texts with '\r' in them, so finding none here shows that the writer escapes it and
    // does not merely lack one to write.
    EXPECT_EQ(bytes.find('\r'), std::string::npos);
    EXPECT_EQ(bytes.find('\0'), std::string::npos);
    const JournalContents contents = ReadJournal(bytes);
    // An assertion, not an expectation, because the next line dereferences the header.
    ASSERT_TRUE(contents.header);
    EXPECT_EQ(*contents.header, kHeader);
    EXPECT_EQ(contents.turns, Turns());
    EXPECT_FALSE(contents.damaged);
    EXPECT_FALSE(contents.tornTail);
}

TEST(JournalFormat, ACutAnywhereKeepsTheWholeTurnsBeforeIt) {
    const std::string bytes = Encode(Turns());
    const auto turns = Turns();
    // Where each turn's "E" record ends.
    std::vector<std::size_t> turnEnds;
    // The match starts at the space, so the record ends 3 bytes on, just past its newline. These
    // offsets are therefore lengths of prefixes that hold whole turns.
    for (std::size_t at = bytes.find(" E\n"); at != std::string::npos; at = bytes.find(" E\n", at + 1)) {
        turnEnds.push_back(at + 3);
    }
    ASSERT_EQ(turnEnds.size(), 3u);
    // The full length is left out, and the last turn ends exactly there, so at most 2 of the 3
    // turns are whole at any cut tried here.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        const JournalContents contents = ReadJournal(std::string_view(bytes).substr(0, cut));
        std::size_t whole = 0;
        while (whole < turnEnds.size() && turnEnds[whole] <= cut) ++whole;
        // This has to stop the test on a mismatch, since the comparison below indexes
        // contents.turns up to whole.
        ASSERT_EQ(contents.turns.size(), whole) << "cut at " << cut;
        EXPECT_FALSE(contents.damaged) << "cut at " << cut;
        for (std::size_t t = 0; t < whole; ++t) EXPECT_EQ(contents.turns[t], turns[t]);
        // Nothing is left over when the cut falls right after the header line or right after a
        // turn-end record. A cut between two complete change records is no such boundary: their
        // turn never ended, so the tail still counts as torn.
        const bool atABoundary = cut == bytes.find('\n') + 1 ||
                                 std::find(turnEnds.begin(), turnEnds.end(), cut) != turnEnds.end();
        if (contents.header && !atABoundary) {
            EXPECT_TRUE(contents.tornTail) << "cut at " << cut;
        }
    }
}

TEST(JournalFormat, AChangedByteIsCaught) {
    const std::string bytes = Encode(Turns());
    // In the last record: a torn tail, the turns before it kept.
    std::string last = bytes;
    last[last.size() - 3] = 'F';
    const JournalContents torn = ReadJournal(last);
    EXPECT_TRUE(torn.tornTail);
    EXPECT_FALSE(torn.damaged);
    EXPECT_EQ(torn.turns.size(), 2u);
    // In a record with whole ones after it: damaged, and the turns before
    // it stand.
    std::string middle = bytes;
    middle[middle.find("co=to") + 1] = 'x';
    const JournalContents damaged = ReadJournal(middle);
    EXPECT_TRUE(damaged.damaged);
    const auto turns = Turns();
    EXPECT_EQ(damaged.turns, std::vector<std::vector<KnowledgeChange>>(turns.begin(), turns.begin() + 1));
    EXPECT_EQ(damaged.wholeBytes, bytes.find(" E\n") + 3);
    EXPECT_EQ(damaged.nextSequence, 5u);
    // In the header: not a journal of ours.
    std::string header = bytes;
    header[12] = '9';
    EXPECT_FALSE(ReadJournal(header).header);
    EXPECT_FALSE(ReadJournal("hello\n").header);
}

// "S" (a start key) was never written and is no longer read: such a record,
// checked and numbered, is damage, and the turns before it stand.
TEST(JournalFormat, ARecordOfAnUnknownTagIsDamage) {
    const auto turns = Turns();
    std::string bytes = Encode({turns[0]});
    const std::string body = "5 S 7";
    char crc[9];
    std::snprintf(crc, sizeof crc, "%08x", static_cast<unsigned>(Crc32(body)));
    bytes += std::string(crc) + " " + body + "\n";
    std::uint64_t next = 6;
    AppendTurnEndRecord(bytes, next);
    const JournalContents contents = ReadJournal(bytes);
    EXPECT_TRUE(contents.damaged);
    EXPECT_EQ(contents.turns, std::vector<std::vector<KnowledgeChange>>(turns.begin(), turns.begin() + 1));
}

// A byte flipped in any record after the header: the whole turns before that
// record are read, nothing after it, and where they end is where records
// written on would follow; the bytes up to there read as a sound journal.
TEST(JournalFormat, AFlippedByteAnywhereKeepsTheTurnsBeforeItsRecord) {
    const std::string bytes = Encode(Turns());
    const auto turns = Turns();
    const std::vector<std::size_t> starts = LineStarts(bytes);
    std::vector<std::size_t> turnEnds;  // the line after each "E"
    for (std::size_t at = bytes.find(" E\n"); at != std::string::npos; at = bytes.find(" E\n", at + 1)) {
        turnEnds.push_back(at + 3);
    }
    for (std::size_t at = starts[1]; at < bytes.size(); ++at) {
        if (bytes[at] == '\n') continue;
        std::string flipped = bytes;
        flipped[at] = static_cast<char>(flipped[at] ^ 0x04);
        const JournalContents contents = ReadJournal(flipped);
        std::size_t whole = 0;
        while (whole < turnEnds.size() && turnEnds[whole] <= at) ++whole;
        ASSERT_TRUE(contents.header) << at;
        EXPECT_EQ(contents.turns, std::vector<std::vector<KnowledgeChange>>(turns.begin(), turns.begin() + whole))
            << "flipped at " << at;
        const bool lastLine = at >= starts[starts.size() - 2];
        EXPECT_EQ(contents.damaged, !lastLine) << at;
        EXPECT_EQ(contents.wholeBytes, whole == 0 ? starts[1] : turnEnds[whole - 1]) << at;
        const JournalContents prefix = ReadJournal(std::string_view(flipped).substr(0, contents.wholeBytes));
        EXPECT_EQ(prefix.turns, contents.turns) << at;
        EXPECT_FALSE(prefix.damaged || prefix.tornTail) << at;
    }
}

// A block of whole records written twice, anywhere and of any length, is
// read once; records missing from the middle (a number skipped) are damage.
TEST(JournalFormat, ARepeatedBlockIsReadOnceAndAGapIsDamage) {
    const std::string bytes = Encode(Turns());
    const std::vector<std::size_t> starts = LineStarts(bytes);
    const std::size_t records = starts.size() - 1;
    for (std::size_t first = 1; first < records; ++first) {
        for (std::size_t last = first + 1; last <= records; ++last) {
            const std::string block = bytes.substr(starts[first], starts[last] - starts[first]);
            for (std::size_t after = last; after <= records; ++after) {
                std::string twice = bytes;
                twice.insert(starts[after], block);
                const JournalContents contents = ReadJournal(twice);
                EXPECT_EQ(contents.turns, Turns()) << first << "-" << last << " after " << after;
                EXPECT_FALSE(contents.damaged || contents.tornTail) << first << "-" << last << " after " << after;
                EXPECT_EQ(contents.repeated, last - first);
            }
        }
    }
    // Records 5 and 6 (within the second turn) gone: the first turn stands.
    std::string gap = bytes;
    gap.erase(starts[5], starts[7] - starts[5]);
    const JournalContents contents = ReadJournal(gap);
    EXPECT_TRUE(contents.damaged);
    EXPECT_EQ(contents.turns.size(), 1u);
    EXPECT_EQ(contents.nextSequence, 5u);
}

// What a turn keeps as bytes gives back every change whole, and encodes to
// exactly the records of the changes one by one.
TEST(JournalArena, KeepsEveryKindWholeAndEncodesAsTheChangesDo) {
    JournalArena arena;
    std::vector<KnowledgeChange> all;
    for (const auto& turn : Turns()) {
        for (const KnowledgeChange& change : turn) {
            arena.Add(static_cast<char>(change.kind), change.index, change.number, change.text);
            all.push_back(change);
        }
        arena.AddTurnEnd();
    }
    const KnowledgeChange saved{Kind::FileSaved, 1, 4096, "0a1b2c3d"};
    arena.Add(static_cast<char>(saved.kind), saved.index, saved.number, saved.text);
    all.push_back(saved);
    // A text of every byte value, long enough to need more than one run.
    std::string everyByte;
    for (int i = 0; i < 512; ++i) everyByte += static_cast<char>(i & 0xFF);
    arena.AddLogLine(everyByte);
    all.push_back({Kind::LogLine, 0, 0, everyByte});
    arena.AddLogLine("");
    all.push_back({Kind::LogLine, 0, 0, ""});

    std::vector<KnowledgeChange> back;
    std::size_t ends = 0;
    arena.ForEach([&](const JournalEntry& entry) {
        if (entry.IsTurnEnd()) ++ends;
        else back.push_back(entry.ToChange());
    });
    EXPECT_EQ(back, all);
    EXPECT_EQ(ends, Turns().size());

    std::string fromArena;
    AppendHeaderRecord(fromArena, kHeader);
    std::uint64_t arenaSequence = 1;
    AppendRecords(fromArena, arenaSequence, arena);
    std::string oneByOne = Encode(Turns());
    std::uint64_t sequence = LineStarts(oneByOne).size() - 1;
    AppendChangeRecord(oneByOne, sequence, saved);
    AppendLogRecord(oneByOne, sequence, everyByte);
    AppendLogRecord(oneByOne, sequence, "");
    EXPECT_EQ(arenaSequence, sequence);
    EXPECT_EQ(fromArena, oneByOne);
}

TEST(JournalArena, PositionsCutAndDropWholeEntries) {
    JournalArena arena;
    arena.Add(static_cast<char>(Kind::LogLine), 0, 0, "Ty: raz");
    arena.AddTurnEnd();
    // A size taken between two additions marks a boundary between entries, and such values are
    // what ForEach, Truncate and DropBefore are given here.
    const std::size_t firstTurn = arena.size();
    arena.Add(static_cast<char>(Kind::InsertLine), 5, 0, "a=b;");
    const std::size_t afterInsert = arena.size();
    arena.Add(static_cast<char>(Kind::ChainLink), 2, 3, {});
    auto kinds = [&](std::size_t from, std::size_t to) {
        std::string tags;
        arena.ForEach(from, to, [&](const JournalEntry& entry) { tags += entry.tag; });
        return tags;
    };
    EXPECT_EQ(kinds(0, arena.size()), "TEIL");
    EXPECT_EQ(kinds(firstTurn, afterInsert), "I");
    arena.Truncate(afterInsert);
    EXPECT_EQ(kinds(0, arena.size()), "TEI");
    arena.DropBefore(firstTurn);
    EXPECT_EQ(kinds(0, arena.size()), "I");
    arena.ForEach([](const JournalEntry& entry) {
        EXPECT_EQ(entry.index, 5u);
        EXPECT_EQ(entry.text, "a=b;");
        EXPECT_TRUE(entry.IsKnowledge());
    });
    arena.DropBefore(arena.size());
    EXPECT_TRUE(arena.empty());
}

TEST(KnowledgeChanges, FitOnlyWhereEveryIndexIsInRange) {
    struct Case {
        KnowledgeChange change;
        bool fits;
        std::uint64_t lines, keys;  // after
    };
    // A dictionary of 3 lines and a chain of 2 keys.
    const Case cases[] = {
        {{Kind::InsertLine, 3, 0, "a="}, true, 4, 2},   {{Kind::InsertLine, 4, 0, "a="}, false, 3, 2},
        {{Kind::AppendToLine, 2, 0, "x;"}, true, 3, 2}, {{Kind::AppendToLine, 3, 0, "x;"}, false, 3, 2},
        {{Kind::ReplaceLine, 0, 0, "b="}, true, 3, 2},  {{Kind::RemoveLine, 2, 0, {}}, true, 2, 2},
        {{Kind::RemoveLine, 3, 0, {}}, false, 3, 2},    {{Kind::ChainKey, 0, 0, "k"}, true, 3, 3},
        {{Kind::ChainKey, 0, 0, ""}, false, 3, 2},      {{Kind::ChainLink, 1, 2, {}}, true, 3, 2},
        {{Kind::ChainLink, 1, 3, {}}, false, 3, 2},     {{Kind::ChainLink, 2, 1, {}}, false, 3, 2},
        {{Kind::ChainLink, 0, 0, {}}, false, 3, 2},
    };
    for (const Case& c : cases) {
        std::uint64_t lines = 3;
        std::uint64_t keys = 2;
        EXPECT_EQ(ChangeFits(c.change, lines, keys), c.fits) << static_cast<char>(c.change.kind) << c.change.index;
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(keys, c.keys);
    }
}

TEST(KnowledgeChanges, ReplacedAndRemovedLinesLeaveTheIndexesTrue) {
    Knowledge knowledge;
    knowledge.dictionary = BuildDictionary({"kot=miau;", "pies=hau;", "ile?=duzo;", "x"}).dictionary;
    knowledge.ReplaceLine(0, "krowa=muu;");
    EXPECT_FALSE(knowledge.dictionary.IsKnownKey("kot"));
    EXPECT_EQ(knowledge.dictionary.FindKey("krowa"), 0);
    knowledge.RemoveLine(1);
    EXPECT_FALSE(knowledge.dictionary.IsKnownKey("pies"));
    EXPECT_EQ(knowledge.dictionary.FindKey("ile?"), 1);
    knowledge.RemoveLine(1);
    EXPECT_EQ(knowledge.dictionary.Lines(), (std::vector<Text>{"krowa=muu;", "x"}));
    std::size_t visited = 0;
    knowledge.dictionary.Walk(
        "ile? kot krowa pies", [] { return true; },
        [&](std::uint32_t, const DictionaryLine& line, bool) {
            EXPECT_EQ(line.text, "krowa=muu;");
            ++visited;
            return true;
        });
    EXPECT_EQ(visited, 1u);
    EXPECT_THROW(knowledge.RemoveLine(2), Failure);
    EXPECT_THROW(knowledge.ReplaceLine(2, "a="), Failure);
}

}  // namespace
}  // namespace velmor
