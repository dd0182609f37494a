// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// The indexed look-ups of the tables against scans written out plainly:
// tables of cases, and randomized cross-checks with fixed seeds.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <random>

#include "knowledge/dictionary.h"
#include "knowledge/generator_table.h"
#include "knowledge/key_form.h"
#include "knowledge/line_file.h"
#include "language/alternatives.h"
#include "support/key_form_cases.h"
#include "support/reference/line_split.h"
#include "support/reference/table_scans.h"
#include "support/temp_folder.h"
#include "text/case_fold.h"
#include "text/failure.h"

namespace velmor {
namespace {

// ---- the scans of support/reference over these tables

auto KeysOf(const GeneratorTable& table) {
    // The lambda holds the table by reference, so it must not outlive it. The scans below use it
    // up within one call.
    return [&table](std::size_t i) -> std::string_view { return table.Key(i); };
}

long long ScanFind(const GeneratorTable& table, std::string_view key) {
    return reference::FindIgnoringCase(table.size(), KeysOf(table), key);
}

// Gives key positions as a plain vector, to which the callers copy the range from WithPrefix
// before comparing.
std::vector<std::uint32_t> ScanPrefix(const GeneratorTable& table, std::string_view prefix) {
    return reference::KeysWithPrefix(table.size(), KeysOf(table), prefix);
}

// The start may lie outside the table: ExpectChainAgrees asks from -1 up to one past the size, and
// the scan sets the answer there too.
long long ScanSpaced(const GeneratorTable& table, long long from) {
    return reference::FirstSpacedFrom(table.size(), KeysOf(table), from);
}

// A missing key gives a negative result, which ExpectDictionaryAgrees relies on when it works out
// whether a key is known.
long long ScanFindKey(const Dictionary& dictionary, std::string_view key) {
    return reference::FindExactKey(
        dictionary.size(), [&dictionary](std::size_t i) { return dictionary[i].Key(); }, key);
}

// ---- random material

class Material {
public:
    // With a fixed seed each run of the same build draws the same material, so a failure can be
    // repeated. An added draw shifts everything drawn after it.
    explicit Material(std::uint64_t seed) : rng_(seed) {}
    // Gives 0 to n - 1. n must not be 0, as the remainder would be undefined; callers drawing from
    // a table that may be empty check its size first.
    std::size_t Below(std::size_t n) { return static_cast<std::size_t>(rng_() % n); }

    // Words of a few letters, Polish capitals and small letters among them,
    // so that case folding and shared prefixes come up often.
    Text Word() {
        // The sixteen entries belong with Below(16) in the loop: a larger bound would read past
        // the array, and an entry added without raising the bound would not be drawn.
        static const char* const kLetters[] = {"a",    "k",    "o",    "t",    "A", "K",    "O",    "T",
                                               "\xA3", "\xB3", "\xA5", "\xB9", "z", "\xAF", "\xBF", "e"};
        Text word;
        // One to six letters, so a word is not empty and a key made from it is not either.
        const std::size_t n = 1 + Below(6);
        for (std::size_t i = 0; i < n; ++i) word += kLetters[Below(16)];
        return word;
    }
    // About one key in four gets a second word, and with it the space that FirstSpacedFrom looks
    // for. About one in ten ends in "?".
    Text Key() {
        Text key = Word();
        if (Below(4) == 0) key += " " + Word();
        if (Below(10) == 0) key += "?";
        return key;
    }
    // Builds a list of numbers, each closed by ";". They run from 1 to keys + 2, so some point
    // just past the last key: with 50 keys the draw is 0 to 51 and the number 1 to 52.
    Text Successors(std::size_t keys, std::size_t pieces) {
        // Pieces that are hard to read as key numbers: leading zeros, nothing at all, a letter, a
        // sign, zero, and a number too large for 32 bits. The indexed and the plain reading must
        // agree on each.
        static const char* const kOdd[] = {"007", "", "x", "+5", "0", "99999999999"};
        Text list;
        for (std::size_t i = 0; i < pieces; ++i) {
            if (Below(20) == 0) list += kOdd[Below(6)];
            else list += std::to_string(1 + Below(keys + 2));
            list += ';';
        }
        if (Below(8) == 0) list += std::to_string(Below(50));  // an unterminated tail
        return list;
    }

private:
    std::mt19937_64 rng_;
};

// ---- the word chain

// Find and WithPrefix against the scans: half of the probes the table's own
// keys, half new ones, each with some of its letters folded.
void ExpectLookUpsAgree(const GeneratorTable& table, Material& m, std::size_t probes) {
    for (std::size_t i = 0; i < probes; ++i) {
        const Text key = i % 2 == 0 && table.size() > 0 ? Text(table.Key(m.Below(table.size()))) : m.Key();
        Text other = key;
        for (char& c : other) {
            // The cast to unsigned char comes first because char may be signed, and a byte above
            // 0x7F would then reach FoldCase as a negative number. Folding only some letters gives
            // spellings that need not equal either the stored or the fully folded key.
            if (m.Below(2) == 0) c = static_cast<char>(FoldCase(static_cast<unsigned char>(c)));
        }
        EXPECT_EQ(table.Find(other), ScanFind(table, other)) << other;
        // Shorter keys have no three-byte prefix to ask for. The prefix comes from the key before
        // folding, and both sides must list the same positions in the same order.
        if (key.size() >= 3) {
            const auto prefixed = table.WithPrefix(key.substr(0, 3));
            EXPECT_EQ(std::vector<std::uint32_t>(prefixed.begin(), prefixed.end()),
                      ScanPrefix(table, key.substr(0, 3)));
        }
    }
}

void ExpectChainAgrees(const GeneratorTable& table, Material& m, std::size_t probes) {
    ExpectLookUpsAgree(table, m, probes);
    // Tries every start, including one before the first key and two after the last, where a search
    // by index could step outside its data.
    for (long long from = -1; from <= static_cast<long long>(table.size()) + 1; ++from) {
        EXPECT_EQ(table.FirstSpacedFrom(from), ScanSpaced(table, from));
    }
    for (std::size_t i = 0; i < table.size(); ++i) {
        const Text list = table.Value(i);
        EXPECT_EQ(table.SuccessorSeparators(i), CountSeparators(list, ';')) << i;
        // Runs past both ends of the list. For "5;7;" there are two separators, so k goes from -2
        // to 5 and asks for pieces that do not exist as well as those that do.
        for (long long k = -2; k <= CountSeparators(list, ';') + 3; ++k) {
            EXPECT_EQ(table.SuccessorNumber(i, k), reference::PieceNumber(list, k)) << i << " " << k;
        }
        // Zero, small numbers, the oversized number from Successors, and one near the table's own
        // range. Asking for 7 also settles how a piece "007" is taken, which the reference
        // decides.
        for (std::uint64_t number : {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{7}, std::uint64_t{99999999999},
                                     static_cast<std::uint64_t>(1 + m.Below(table.size() + 2))}) {
            EXPECT_EQ(table.HoldsSuccessor(i, number), reference::HoldsKeyNumber(list, number)) << i << " " << number;
        }
    }
}

// Each round checks one table as loaded, grows and checks it twice, then grows a copy. The checks
// themselves matter to the order, since the first look-ups are what may build an index that later
// growth has to keep up to date.
TEST(IndexEquivalence, WordChainLookUpsAgreeWithScansOnRandomTables) {
    Material m(20240501);
    for (int round = 0; round < 6; ++round) {
        std::vector<Text> lines;
        const std::size_t keys = 50 + m.Below(400);
        for (std::size_t i = 0; i < keys; ++i) {
            // Long lists now and then, so that both ways of answering are tried.
            const std::size_t pieces = m.Below(12) == 0 ? 100 + m.Below(200) : m.Below(5);
            lines.push_back(m.Key() + "=" + m.Successors(keys, pieces));
            // Skipped lines renumber, and so rewrite, most lists: only in
            // every other table, so that lists also stay as loaded.
            if (round % 2 == 1 && m.Below(30) == 0) lines.push_back(m.Below(2) ? "" : "=x");
        }
        GeneratorTable table = SplitGeneratorLines(lines);
        ExpectChainAgrees(table, m, 300);

        // Growing keeps every index in step: new keys, new links, long lists.
        // Twice, so that lists grow both before their index is built (a
        // check looks at each list once) and after.
        for (int stage = 0; stage < 2; ++stage) {
            for (int step = 0; step < 200; ++step) {
                // The table only grows in this loop, so an index drawn from its present size stays
                // valid for the step. Appended keys can be picked in later steps.
                const std::size_t i = m.Below(table.size());
                switch (m.Below(4)) {
                case 0:
                    table.Append(m.Key(), m.Below(3) ? "" : "1;");
                    break;
                case 1:
                    // The number may equal the key's own place or repeat one already in the list,
                    // so self-links and duplicates come up too.
                    table.AddSuccessor(i, 1 + m.Below(table.size()));
                    break;
                case 2:
                    table.AppendToValue(i, m.Successors(table.size(), 1 + m.Below(60)));
                    break;
                default:
                    // Leaves the list without a closing ";", so its last piece can still change
                    // value. If AddSuccessor then adds 7, the list ends in "127;" and an index
                    // must no longer hold 12 for that piece.
                    table.AppendToValue(i, "12");
                    break;  // a tail, finished by a later append
                }
            }
            ExpectChainAgrees(table, m, 300);
        }

        // A copy grows on its own.
        GeneratorTable copy = table;
        // Kept as text of its own, so it shows what the list was before the copy grew.
        const Text before(table.Value(0));
        copy.AddSuccessor(0, 424242);
        EXPECT_EQ(table.Value(0), before);
        EXPECT_EQ(copy.Value(0), before + "424242;");
        // The expected answer is scanned, not simply taken as true. If the list ended in an open
        // "12", the added number would run into it as "12424242;", and 424242 would not be a
        // piece.
        EXPECT_EQ(copy.HoldsSuccessor(0, 424242), reference::HoldsKeyNumber(copy.Value(0), 424242));
        EXPECT_EQ(table.HoldsSuccessor(0, 424242), reference::HoldsKeyNumber(before, 424242));
    }
}

TEST(IndexEquivalence, StartKeySearchAcrossFewAndFarStartKeys) {
    // No start key at all, one at the very front, pairs on both sides of 64, 4096 and 8192, and
    // one at the last position, 12287. Long stretches without any lie between them.
    for (const std::vector<std::size_t>& spaced :
         std::vector<std::vector<std::size_t>>{{}, {0}, {63, 64}, {4095, 4096}, {100, 8191, 8192, 12000}, {12287}}) {
        GeneratorTable table;
        for (std::size_t i = 0; i < 12288; ++i) {
            // A start key such as "a 63" holds a space; the others, such as "k62", do not.
            const bool start = std::find(spaced.begin(), spaced.end(), i) != spaced.end();
            table.Append(start ? "a " + std::to_string(i) : "k" + std::to_string(i), "");
        }
        // The scan's answers for every start at once, walking back from the end.
        std::vector<long long> next(table.size() + 1, -1);
        // Each entry takes its own position if the key has a space, and otherwise the answer of
        // the entry after it. With start keys at 100 and 8191, entries 101 to 8191 all hold 8191.
        // The extra slot at the end holds -1, so the last key needs no special case.
        for (std::size_t i = table.size(); i-- > 0;) {
            next[i] = table.Key(i).find(' ') != std::string_view::npos ? static_cast<long long>(i) : next[i + 1];
        }
        for (long long from = -1; from <= 12289; ++from) {
            // A negative start counts as 0, and a start at or past the size finds nothing. The
            // tests on from come before the cast, which would turn -1 into a huge index.
            const long long expected = from < 0 ? next[0] : from >= 12288 ? -1 : next[static_cast<std::size_t>(from)];
            // Stops at the first wrong answer, so one fault does not print thousands of lines.
            ASSERT_EQ(table.FirstSpacedFrom(from), expected) << from;
        }
        // Ties the answers worked out above to the plain scan used by the other tests.
        EXPECT_EQ(table.FirstSpacedFrom(0), ScanSpaced(table, 0));
    }
}

TEST(IndexEquivalence, WordChainFromBytesLoadsAsFromLinesAndSavesAsTheLines) {
    Material m(7);
    for (int round = 0; round < 20; ++round) {
        std::string bytes;
        // May be 0, so a file without any lines is loaded and saved as well.
        const std::size_t keys = m.Below(60);
        for (std::size_t i = 0; i < keys; ++i) {
            // About one line in fifteen is empty, and about one in nine of the rest lacks "=", so
            // that its key and list run together.
            bytes += m.Below(15) == 0 ? Text("") : m.Key() + (m.Below(9) ? "=" : "") + m.Successors(keys, m.Below(4));
            // CR LF stands twice to come up more often. A lone CR followed by an empty line ending
            // in LF also joins into CR LF, so the expected lines are split from the finished bytes
            // and not collected while writing them.
            const char* const breaks[] = {"\r\n", "\n", "\r", "\r\n"};
            bytes += breaks[m.Below(4)];
        }
        // The NUL is added as a string of length one, since a literal beginning with it would be
        // taken as empty.
        if (m.Below(5) == 0) bytes += std::string(1, '\0') + "ignored=1;";
        GeneratorTable fromBytes = SplitGeneratorText(bytes);
        const GeneratorTable fromLines = SplitGeneratorLines(reference::SplitLines(bytes));
        EXPECT_EQ(fromBytes.GeneratorKeys(), fromLines.GeneratorKeys());
        EXPECT_EQ(fromBytes.GeneratorValues(), fromLines.GeneratorValues());
        EXPECT_EQ(fromBytes.GeneratorStarts(), fromLines.GeneratorStarts());
        // Saving straight from the table must give the same bytes as building every line and
        // joining them. It is checked here on the unchanged table and again below once lines have
        // grown.
        EXPECT_EQ(JoinGeneratorText(fromBytes), JoinLines(BuildGeneratorLines(fromBytes)));
        // Lines grown and learned between runs of unchanged ones, which a
        // save copies from the file's bytes.
        for (std::size_t i = 0; i < fromBytes.size(); i += 1 + m.Below(7)) fromBytes.AddSuccessor(i, m.Below(90));
        fromBytes.Append(m.Key(), m.Successors(keys + 1, 2));
        EXPECT_EQ(JoinGeneratorText(fromBytes), JoinLines(BuildGeneratorLines(fromBytes)));
        testing::TempFolder folder;
        SaveGeneratorTable(folder.File("generate.ai"), fromBytes);
        EXPECT_EQ(testing::TempFolder::Read(folder.File("generate.ai")), JoinLines(BuildGeneratorLines(fromBytes)));
    }
    GeneratorTable odd;
    // A key with "=" and a line break, and a list with a break inside: text that could not come
    // from one line of a file but can be added in memory. Both ways of writing must treat it
    // alike.
    odd.Append("a=b\r", "1;\n2;");
    // The length is given because the literal would otherwise end at its NUL.
    odd.Append(std::string("c\0d", 3), "");
    EXPECT_EQ(JoinGeneratorText(odd), JoinLines(BuildGeneratorLines(odd)));
}

// A large chain (several MiB, tens of thousands of keys): long lists in its
// first part and short ones after, as a chain that has learned for long.
std::string LargeChainBytes(Material& m, const char* lineBreak, bool skippedLines) {
    std::string bytes;
    const std::size_t keys = 100000;
    for (std::size_t i = 0; i < keys; ++i) {
        // Roughly twenty such lines among 100000 keys. Each that is skipped shifts the numbers of
        // the keys after it, so the parts of a load cannot number their keys by counting lines
        // alone.
        if (skippedLines && m.Below(5000) == 0) {
            const char* const skipped[] = {"", "=x", "no sign"};
            bytes += skipped[m.Below(3)];
            bytes += lineBreak != nullptr ? lineBreak : "\n";
        }
        // The first 10000 keys get 40 to 79 pieces each and the rest none to three, so a stretch
        // of bytes near the front holds far fewer keys than one of the same size near the end.
        bytes += m.Key() + "=" + m.Successors(keys, i < keys / 10 ? 40 + m.Below(40) : m.Below(4));
        static const char* const kBreaks[] = {"\r\n", "\n", "\r"};
        bytes += lineBreak != nullptr ? lineBreak : kBreaks[m.Below(3)];
    }
    return bytes;
}

// The size is asserted first, and a mismatch leaves this helper at once, before whole tables are
// compared and printed. The expected bytes come from the table built by lines, so the table under
// test does not supply its own answer.
void ExpectSameChain(const GeneratorTable& table, const GeneratorTable& fromLines) {
    ASSERT_EQ(table.size(), fromLines.size());
    EXPECT_EQ(table.GeneratorKeys(), fromLines.GeneratorKeys());
    EXPECT_EQ(table.GeneratorValues(), fromLines.GeneratorValues());
    EXPECT_EQ(table.GeneratorStarts(), fromLines.GeneratorStarts());
    EXPECT_EQ(JoinGeneratorText(table), JoinLines(BuildGeneratorLines(fromLines)));
}

TEST(IndexEquivalence, LargeWordChainLoadsInPartsAsFromLines) {
    Material m(20261221);
    struct Case {
        const char* name;
        const char* lineBreak;  // nullptr: all three mixed
        bool skippedLines;
        bool nul;
        bool fromFile;  // also loaded from a file, and grown before its index
    } cases[] = {
        {"mixed breaks, skipped lines", nullptr, true, false, true},
        {"lone CRs only", "\r", false, false, false},
        {"CR LFs, cut at a NUL", "\r\n", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = LargeChainBytes(m, c.lineBreak, c.skippedLines);
        // Guards the test's own material: if the chain were made smaller, this would fail instead
        // of letting the test go on with too few bytes to be a large load.
        ASSERT_GT(bytes.size(), std::size_t{4} << 20);
        // Overwrites one byte three fifths of the way in, so the size stays the same and much of
        // the chain lies on either side of the NUL.
        if (c.nul) bytes[bytes.size() / 5 * 3] = '\0';
        const GeneratorTable fromLines = SplitGeneratorLines(reference::SplitLines(bytes));
        const GeneratorTable fromBytes = SplitGeneratorText(bytes);
        ExpectSameChain(fromBytes, fromLines);
        // Keys equal ignoring case lie in all parts: the first is found.
        ExpectLookUpsAgree(fromBytes, m, 30);
        // Only five starts, at the edges and inside, where ExpectChainAgrees tries every one on
        // its smaller tables.
        for (long long from : {-1LL, 0LL, 1LL, 12345LL, static_cast<long long>(fromBytes.size()) - 1}) {
            EXPECT_EQ(fromBytes.FirstSpacedFrom(from), ScanSpaced(fromBytes, from));
        }
        // Only the first case goes on to the file and to growth before the index.
        if (!c.fromFile) continue;
        // From a file, read as the program reads it.
        testing::TempFolder folder;
        testing::TempFolder::Write(folder.File("generate.ai"), bytes);
        const GeneratorTable loaded = LoadGeneratorTable(folder.File("generate.ai"));
        ExpectSameChain(loaded, fromLines);
        for (std::size_t probe = 0; probe < 200; ++probe) {
            const std::string_view key = loaded.Key(m.Below(loaded.size()));
            // The other table serves as the yardstick, since its look-ups were held against the
            // scans above. Keys that repeat must give the same first position in both.
            EXPECT_EQ(loaded.Find(key), fromBytes.Find(key)) << key;
        }
        // Grown after the load and indexed only then: learned keys are hashed
        // at the index build.
        GeneratorTable grown = SplitGeneratorText(bytes);
        // The table is made afresh because fromBytes has already answered look-ups. The random
        // words have no letter n, so these two are the only keys that fold to "nowy klucz". They
        // take the last two places, and the first of them, at size - 2, must be found.
        grown.Append("Nowy klucz", "1;");
        grown.Append("nOWY KLUCZ", "2;");
        EXPECT_EQ(grown.Find("nowy klucz"), static_cast<long long>(grown.size()) - 2);
        EXPECT_EQ(grown.Find("nowy klucz"), ScanFind(grown, "nowy klucz"));
        const auto prefixed = grown.WithPrefix("Now");
        EXPECT_EQ(std::vector<std::uint32_t>(prefixed.begin(), prefixed.end()), ScanPrefix(grown, "Now"));
    }
}

// ---- the dictionary

std::vector<Text> RandomDictionary(Material& m, std::size_t lines) {
    // Three of the eight entries are empty, so many keys carry no marker. Entries 3 to 5 must stay
    // the bare markers, because the draw of a key that is a marker alone picks from exactly those
    // places.
    static const char* const kSigns[] = {"", "", "", "$", "X", "^", "jak ", "Xjak "};
    std::vector<Text> out;
    for (std::size_t i = 0; i < lines; ++i) {
        // Four draws in twelve give lines without a usual key and answer: empty, a comment, an
        // answer with no key, and a word with no "=". The other eight give keyed lines.
        switch (m.Below(12)) {
        case 0:
            out.push_back("");
            break;
        case 1:
            out.push_back("//" + m.Word());
            break;
        case 2:
            out.push_back("=" + m.Word());
            break;
        case 3:
            out.push_back(m.Word() + (m.Below(3) ? "" : "?"));
            break;
        default: {
            Text key = Text(kSigns[m.Below(8)]) + m.Key();
            if (m.Below(25) == 0) key = kSigns[3 + m.Below(3)];  // "$", "X" or "^" alone
            // About one answer in six ends in "?", which makes the line one that the walk must
            // name even when it cannot match.
            out.push_back(key + "=" + m.Word() + (m.Below(6) ? ";" : "?;"));
        }
        }
    }
    return out;
}

// Builds an input of up to five words. Extra spaces, at the front or doubled, and a closing "?"
// are mixed in, and an input with no words comes up too.
Text RandomInput(Material& m, const Dictionary& dictionary) {
    Text input;
    const std::size_t words = m.Below(6);
    for (std::size_t w = 0; w < words; ++w) {
        if (!input.empty() || m.Below(6) == 0) input += m.Below(8) ? " " : "  ";
        if (m.Below(3) == 0 && dictionary.size() > 0) {
            const DictionaryLine& line = dictionary[m.Below(dictionary.size())];
            // Puts in a key from the dictionary without its marker. Random words alone would
            // seldom match a line, and the check on matching lines would have little to work on.
            input += WithoutMarker(line.Key());
        } else {
            input += m.Word();
        }
    }
    if (m.Below(5) == 0) input += "?";
    return input;
}

void ExpectDictionaryAgrees(const Dictionary& dictionary, Material& m, std::size_t probes) {
    for (std::size_t i = 0; i < probes; ++i) {
        const Text key = i % 2 == 0 && dictionary.size() > 0 ? Text(dictionary[m.Below(dictionary.size())].Key())
                                                             : m.Key();
        EXPECT_EQ(dictionary.FindKey(key), ScanFindKey(dictionary, key)) << key;
        // The empty key counts as known even when no line has it, so it is set apart from the
        // scan's answer.
        EXPECT_EQ(dictionary.IsKnownKey(key), key.empty() || ScanFindKey(dictionary, key) >= 0) << key;
    }
    // The walk meets, in file order, every line that matches and every keyed
    // line with "?"; whatever else it names may not match.
    for (std::size_t i = 0; i < probes; ++i) {
        const Text input = RandomInput(m, dictionary);
        std::vector<std::size_t> walked;
        std::vector<std::size_t> questions;
        dictionary.Walk(
            input, [] { return true; },
            [&](std::uint32_t id, const DictionaryLine& line, bool mayMatch) {
                // The walk names lines by id, which stays with a line while its place moves, so
                // the id is turned into the present position. The addresses must agree: the walk
                // hands over the stored line, not a copy.
                const std::size_t at = dictionary.Position(id);
                EXPECT_EQ(&dictionary[at], &line);
                if (mayMatch) walked.push_back(at);
                else questions.push_back(at);
                return true;
            });
        std::vector<std::size_t> all = walked;
        all.insert(all.end(), questions.begin(), questions.end());
        std::sort(all.begin(), all.end());
        // Both lists are joined and sorted, so equal neighbours would show a line named twice,
        // even once as a possible match and once as a question.
        EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end()) << "a line walked twice: " << input;
        std::size_t w = 0;
        std::size_t q = 0;
        // Goes through the file once with a cursor into each list, moving a cursor only when its
        // entry is the present line. Were walked {5, 3}, the 3 would already be behind when the
        // cursor reached it, so w would end at 1 and not 2.
        for (std::size_t n = 0; n < dictionary.size(); ++n) {
            const DictionaryLine& line = dictionary[n];
            // Lines without a key must not be walked. If one were, its cursor would stay stuck on
            // it and the count at the end would be short.
            if (line.keyLength == 0) continue;
            const bool matches = MatchKeyText(input, line.Key());
            const bool isWalked = w < walked.size() && walked[w] == n;
            if (isWalked) ++w;
            // Checked in one direction only: a matching line must be walked, while a walked line
            // need not match, as the walk may let through more than needed.
            if (matches) {
                EXPECT_TRUE(isWalked) << "input \"" << input << "\" key \"" << line.Key() << "\"";
            }
            // A question line that was already walked as a possible match must not be listed
            // again; any other must be the next entry in questions.
            if (line.hasQuestionMark && !isWalked) {
                EXPECT_TRUE(q < questions.size() && questions[q] == n) << line.text;
                ++q;
            }
        }
        EXPECT_EQ(w, walked.size()) << "walked lines out of order: " << input;
        EXPECT_EQ(q, questions.size());
    }
}

// Every key of the key-form tables in one dictionary, twice over (the walk
// keeps file order within a bucket): each input meets every line that
// matches it.
TEST(IndexEquivalence, TheWalkMeetsEveryLineOfTheKeyFormTablesThatMatches) {
    std::vector<Text> lines;
    for (int round = 0; round < 2; ++round) {
        for (const auto& c : testing::kKeyFormCases) lines.push_back(Text(c.key) + "=a;");
        for (const auto& c : testing::kMatchCases) lines.push_back(Text(c.key) + "=b;");
    }
    const Dictionary dictionary = BuildDictionary(lines).dictionary;
    for (const auto& c : testing::kMatchCases) {
        std::vector<std::size_t> walked;
        dictionary.Walk(
            c.input, [] { return false; },
            [&](std::uint32_t id, const DictionaryLine&, bool) {
                walked.push_back(dictionary.Position(id));
                return true;
            });
        std::vector<std::size_t> matching;
        for (std::size_t n = 0; n < dictionary.size(); ++n) {
            if (MatchKeyText(c.input, dictionary[n].Key())) matching.push_back(n);
        }
        // std::includes needs both lists sorted. matching is collected in rising order, and the
        // check at the end of the loop covers walked. Extra walked lines are allowed.
        EXPECT_TRUE(std::includes(walked.begin(), walked.end(), matching.begin(), matching.end()))
            << "input '" << c.input << "' key '" << c.key << "'";
        // The table's own verdict is a second source beside MatchKeyText, so a mistake in that
        // function cannot hide a missed line here. A result of -1 would turn into a position that
        // no line has, and the check would fail.
        if (c.matches) {
            const long long at = dictionary.FindKey(c.key);
            EXPECT_TRUE(std::find(walked.begin(), walked.end(), static_cast<std::size_t>(at)) != walked.end())
                << "input '" << c.input << "' key '" << c.key << "'";
        }
        EXPECT_TRUE(std::is_sorted(walked.begin(), walked.end())) << c.input;
    }
}

// The same checks run after loading, after learning, after edits by hand and on a copy, so each
// stage starts from indexes left behind by the one before.
TEST(IndexEquivalence, DictionaryLookUpsAndWalkAgreeWithScansOnRandomDictionaries) {
    Material m(99);
    for (int round = 0; round < 6; ++round) {
        Dictionary dictionary = BuildDictionary(RandomDictionary(m, 40 + m.Below(400))).dictionary;
        ExpectDictionaryAgrees(dictionary, m, 200);

        // Learning as a session does: many lines at one place (the order keys
        // run out of room and are spaced out again), anywhere, and answers.
        const long long spot = static_cast<long long>(m.Below(dictionary.size() + 1));
        for (int step = 0; step < 150; ++step) {
            const Text line = m.Key() + (m.Below(4) ? "=" : "");
            if (m.Below(3) == 0) dictionary.Insert(static_cast<long long>(m.Below(dictionary.size() + 1)), line);
            else if (m.Below(2) == 0) dictionary.Insert(spot, line);
            else dictionary.AppendToLine(m.Below(dictionary.size()), m.Word() + (m.Below(5) ? ";" : "?;"));
        }
        ExpectDictionaryAgrees(dictionary, m, 200);

        // Edits by hand: lines removed, put back and replaced, keys and "?"
        // coming and going, while learning goes on.
        std::vector<Text> mirror = dictionary.Lines();
        std::vector<std::uint32_t> removed;
        // Ends early if every line has been removed, since there would be no place left to draw.
        for (int step = 0; step < 150 && !mirror.empty(); ++step) {
            const std::size_t at = m.Below(mirror.size());
            switch (m.Below(5)) {
            case 0:
                // The id must be taken before the removal; afterwards this place belongs to the
                // line that followed.
                removed.push_back(dictionary.IdAt(at));
                dictionary.Remove(at);
                mirror.erase(mirror.begin() + static_cast<std::ptrdiff_t>(at));
                break;
            case 1:
                if (!removed.empty()) {
                    const std::uint32_t id = removed.back();
                    removed.pop_back();
                    const std::size_t to = m.Below(mirror.size() + 1);
                    // Puts the line back under its old id but at a freshly drawn place, which may
                    // be the very end. IndexOf must then give that new place.
                    dictionary.Restore(id, to);
                    mirror.insert(mirror.begin() + static_cast<std::ptrdiff_t>(to), Text(dictionary.LineOf(id).text));
                    EXPECT_EQ(dictionary.IndexOf(id), static_cast<long long>(to));
                }
                break;
            case 2: {
                // Two times in three the key is kept and only the answer changes, with "?" coming
                // or going; otherwise the line gets a new key. An index by key and one of
                // questions are thus changed both separately and together.
                const Text line = m.Below(3) ? Text(KeyOf(mirror[at])) + "=" + m.Word() + (m.Below(2) ? "?;" : ";")
                                             : m.Key() + (m.Below(4) ? "=" : "");
                dictionary.Replace(at, line);
                mirror[at] = line;
                break;
            }
            case 3: {
                const Text line = m.Key() + "=";
                dictionary.Insert(static_cast<long long>(at), line);
                mirror.insert(mirror.begin() + static_cast<std::ptrdiff_t>(at), line);
                break;
            }
            default: {
                const Text answer = m.Word() + (m.Below(5) ? ";" : "?;");
                dictionary.AppendToLine(at, answer);
                mirror[at] += answer;
                break;
            }
            }
        }
        EXPECT_EQ(dictionary.Lines(), mirror);
        // Ids removed and not put back must have no place, even though other lines now stand where
        // they were.
        for (std::uint32_t id : removed) EXPECT_EQ(dictionary.IndexOf(id), -1);
        ExpectDictionaryAgrees(dictionary, m, 200);

        // A copy keeps its own lines.
        Dictionary copy = dictionary;
        const std::vector<Text> before = dictionary.Lines();
        copy.AppendToLine(0, "tylko w kopii");
        // Inserted before all other lines, so the copy must find this key at 0 while the source
        // still answers from its own lines.
        copy.Insert(0, "nowy=");
        EXPECT_EQ(dictionary.Lines(), before);
        EXPECT_EQ(copy.FindKey("nowy"), 0);
        EXPECT_EQ(dictionary.FindKey("nowy"), ScanFindKey(dictionary, "nowy"));
        ExpectDictionaryAgrees(copy, m, 50);
    }
}

TEST(IndexEquivalence, DictionaryFromBytesLoadsAsFromLinesAndSavesAsTheLines) {
    Material m(3);
    for (int round = 0; round < 20; ++round) {
        std::string bytes;
        for (const Text& line : RandomDictionary(m, m.Below(80))) {
            const char* const breaks[] = {"\r\n", "\n", "\r", "\r\n"};
            bytes += line + breaks[m.Below(4)];
        }
        // Seven of the twenty rounds end with these headings, so the section positions are
        // compared both with and without them. The last heading has no line break, which also
        // tries a file that ends in the middle of a line.
        if (round % 3 == 0)
            bytes += "//Na koniec OG\xD3LNE\r\n//Przeklenstwa\r\n//pytania komputera\r\n//Dodatkowo wyuczone";
        const DictionaryFile fromBytes = BuildDictionaryText(bytes);
        const DictionaryFile fromLines = BuildDictionary(reference::SplitLines(bytes));
        EXPECT_EQ(fromBytes.dictionary.Lines(), fromLines.dictionary.Lines());
        EXPECT_EQ(fromBytes.QuestionKeys, fromLines.QuestionKeys);
        EXPECT_EQ(fromBytes.sections.GeneralSectionIndex, fromLines.sections.GeneralSectionIndex);
        EXPECT_EQ(fromBytes.sections.CurseSectionIndex, fromLines.sections.CurseSectionIndex);
        EXPECT_EQ(fromBytes.sections.BotQuestionSectionIndex, fromLines.sections.BotQuestionSectionIndex);
        EXPECT_EQ(fromBytes.sections.LearnedInsertIndex, fromLines.sections.LearnedInsertIndex);
        EXPECT_EQ(fromBytes.dictionary.Join(), JoinLines(fromBytes.dictionary.Lines()));
    }
}

// ---- saves

TEST(IndexEquivalence, SavesInPiecesWriteWhatTheLinesWrite) {
    testing::TempFolder folder;
    Material m(17);
    std::vector<Text> chain;
    std::vector<Text> lines;
    // Past a piece's size, so the bytes go out in several writes.
    for (std::size_t i = 0; i < 60000; ++i) chain.push_back(m.Key() + "=" + m.Successors(60000, m.Below(4)));
    for (const Text& line : RandomDictionary(m, 30000)) lines.push_back(line);
    GeneratorTable table = SplitGeneratorLines(chain);
    // Line breaks inside a key and a list, so the writer must handle them as JoinLines does even
    // in a save made in pieces.
    table.Append("a=b\r", "1;\n2;");
    DictionaryFile file = BuildDictionary(lines);
    file.dictionary.Insert(3, "nowy\nklucz=tak;");
    file.dictionary.AppendToLine(5, "x\0y");

    SaveGeneratorTable(folder.File("generate.ai"), table);
    SaveDictionary(folder.File("dict.ai"), file.dictionary);
    // The expected bytes come from the lines in memory, so a piece lost, repeated or cut at a
    // write would show.
    EXPECT_EQ(testing::TempFolder::Read(folder.File("generate.ai")), JoinLines(BuildGeneratorLines(table)));
    EXPECT_EQ(testing::TempFolder::Read(folder.File("dict.ai")), JoinLines(file.dictionary.Lines()));

    // A target that may not be written stays as it was.
    testing::TempFolder::Write(folder.File("kept.ai"), "old\r\n");
    ::chmod(folder.File("kept.ai").c_str(), 0444);
    EXPECT_THROW(SaveDictionary(folder.File("kept.ai"), file.dictionary), Failure);
    EXPECT_EQ(testing::TempFolder::Read(folder.File("kept.ai")), "old\r\n");
}

// ---- line files

TEST(IndexEquivalence, LinesSplitInOnePassAsOneByOne) {
    const std::vector<std::string> cases = {
        "",
        "a",
        "a\r\n",
        "a\r\nb",
        "\r\n\r\n",
        "\n\r",
        "a\rb\nc\r\nd",
        "ab\0cd\r\n",
        std::string("x\0y", 3),
        "abcdefgh\r\nabcdefghijklmnop\rq",
        "\t\x0B\x0C\x0D",
        "\r",
    };
    for (const std::string& bytes : cases) {
        EXPECT_EQ(SplitLines(bytes), reference::SplitLines(bytes)) << bytes;
        EXPECT_EQ(CountLines(TextOfBytes(bytes)), reference::SplitLines(bytes).size()) << bytes;
    }
    std::mt19937_64 rng(11);
    // Made of single characters, so there is no closing NUL and sizeof gives the number of
    // entries. '\x0D' is the same byte as '\r', which doubles the chance of a CR and so of CR LF
    // pairs.
    const char alphabet[] = {'a', 'b', '\r', '\n', '\t', ' ', '\x0D', '\x80', '\xFF', '='};
    for (int round = 0; round < 500; ++round) {
        std::string bytes;
        // Lengths from 0 to 99, so breaks fall at many offsets, at the very start and end too.
        const std::size_t n = rng() % 100;
        for (std::size_t i = 0; i < n; ++i) bytes += alphabet[rng() % sizeof alphabet];
        EXPECT_EQ(SplitLines(bytes), reference::SplitLines(bytes));
        EXPECT_EQ(CountLines(bytes), reference::SplitLines(bytes).size());
        std::string cleaned = bytes;
        // Works in place on a copy, from the first byte up to but not including the end pointer.
        // Each break or NUL becomes one space, so CR LF turns into two and the length stays the
        // same.
        CleanLineBytes(cleaned.data(), cleaned.data() + cleaned.size());
        std::string expected = bytes;
        for (char& c : expected) {
            if (c == '\r' || c == '\n' || c == '\0') c = ' ';
        }
        EXPECT_EQ(cleaned, expected);
    }
}

}  // namespace
}  // namespace velmor
