// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The dictionary: every line of "dict.ai" in file order (entries, markers,
// blank and other lines), with the keys that hold "?", the four section
// indexes, and an index of keys for IsKnownKey and for the scan.
//
// A loaded dictionary keeps the file's bytes whole and its lines are views
// into them; a line learned, extended or edited lives in a store of its own.
//
// Every line has an id that stays with it while it lives: the lines read at
// load hold the ids 0 ... FileLineCount() - 1 in file order, lines inserted
// later the ids after them. A removed line keeps its id, so that an undo can
// put the same line back.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "knowledge/bucket_lists.h"
#include "knowledge/file_bytes.h"
#include "knowledge/gram_filter.h"
#include "knowledge/key_form.h"
#include "knowledge/markers.h"
#include "knowledge/named_file.h"
#include "knowledge/open_table.h"
#include "knowledge/section_indexes.h"
#include "knowledge/word_key.h"
#include "text/text.h"

namespace velmor {

struct TiedSection {
    bool followUp = false;
    std::string after;                 // a rejoinder's text, folded as word keys are
    std::vector<std::uint32_t> lines;  // its keyed lines as read at load, in file order
};

// One line as read, with what the scan needs of it worked out once.
struct DictionaryLine {
    std::string_view text;
    std::uint32_t keyLength = 0;    // 0: inert line (no "=", or "=" first)
    std::uint32_t own = kInFile;    // where the line is kept: the file, or this slot of the own store
    bool hasQuestionMark = false;   // "?" anywhere in the line
    KeyForm form = KeyForm::Plain;  // KeyFormOf(Key())

    static constexpr std::uint32_t kInFile = 0xFFFFFFFFu;
    std::string_view Key() const { return text.substr(0, keyLength); }
    std::string_view ReplyList() const;
};

class Dictionary {
public:
    Dictionary() = default;
    explicit Dictionary(const std::vector<Text>& lines);
    Dictionary(const Dictionary& other);
    Dictionary& operator=(const Dictionary& other);
    Dictionary(Dictionary&&) noexcept = default;
    Dictionary& operator=(Dictionary&&) noexcept = default;

    std::size_t size() const { return order_.size(); }
    const DictionaryLine& operator[](std::size_t i) const { return records_[order_[i]]; }
    std::vector<Text> Lines() const;
    // JoinLines(Lines()) in one pass, and line i as it appends it.
    std::string Join() const;
    void AppendLine(std::string& out, std::size_t i) const;

    // Inserts line so that it lands at index; raises "List index out of
    // bounds (index)" when index lies outside 0 ... size.
    void Insert(long long index, Text line);
    // Appends text at the end of line index (its key stays as it was).
    void AppendToLine(std::size_t index, std::string_view text);
    // Edits by hand. Removing takes line index out of the list (it keeps its
    // id); restoring puts a removed line back so that it lands at index (or
    // at the end); replacing puts text in the place of line index, keeping
    // its id. Removing and replacing raise "List index out of bounds (index)"
    // when there is no such line. None of them counts as learning: the lines
    // keep their change stamps.
    void Remove(std::size_t index);
    void Restore(std::uint32_t id, std::size_t index);
    void Replace(std::size_t index, Text text);

    std::size_t FileLineCount() const { return fileLines_; }
    std::uint32_t IdAt(std::size_t index) const { return order_[index]; }
    const DictionaryLine& LineOf(std::uint32_t id) const { return records_[id]; }
    // The index of the line with this id; -1 while it is removed.
    long long IndexOf(std::uint32_t id) const;
    // What a line read at load held then (empty for a line inserted later).
    std::string_view LoadedText(std::uint32_t id) const;
    // Each insert and each append raises a count; a line's stamp is the
    // count at its latest one, 0 for a line learned nothing into since load.
    std::uint64_t ChangeStamp(std::uint32_t id) const;
    // The count itself: how many inserts and appends since the load.
    std::uint64_t LearnedChanges() const { return changes_; }

    // The sets and forms that the file's "&{name}" and "&~word" lines define,
    // and a word key read once (null for a line of another form).
    const Lexicon& Words() const { return lexicon_; }
    const WordKey* WordKeyOf(std::uint32_t id) const;
    // The follow-up and rejoinder sections as read at load, in file order;
    // the scan passes over their lines.
    const std::vector<TiedSection>& TiedSections() const { return tied_; }
    bool InTiedSection(std::uint32_t id) const { return id < inTied_.size() && inTied_[id]; }

    bool IsKnownKey(std::string_view key) const;
    // Index of the first entry whose key equals key exactly; -1 when none.
    long long FindKey(std::string_view key) const;

    // The lines a scan of input in file order has to look at, in file order:
    // every keyed line with "?" while questionsOpen() holds, and every line
    // whose key may match input (a superset of those that do: the others
    // cannot), but for the lines of the tied sections, which answer only
    // after what the bot said. visit(id, line, mayMatch) returns false to
    // stop the walk.
    template <class QuestionsOpen, class Visit>
    void Walk(std::string_view input, QuestionsOpen questionsOpen, Visit visit) const;
    // The index of the line a walk named by id.
    std::size_t Position(std::uint32_t id) const;

    // Takes the bytes of a whole file (up to its first NUL) and its lines;
    // a large file is split by several threads, all ended on return.
    void AdoptFile(FileBytes bytes);

    // The index of keys a load leaves unbuilt; the first look-up or change
    // builds it, or this does beforehand (on a worker or while nobody
    // waits). Not to be called while another thread uses the dictionary.
    void BuildIndexes() const {
        if (!indexed_) BuildIndexesNow();
    }
    bool Indexed() const { return indexed_; }

private:
    void BuildIndexesNow() const;
    void AddRecord(std::string_view text, std::uint32_t own);
    void AdoptInStretches(std::string_view text, std::size_t workers);
    void Index(std::uint32_t id, bool atEnd);
    void SampleLine(std::uint32_t id) const;
    std::uint32_t FindId(std::string_view key) const;
    std::uint32_t BucketOf(std::uint64_t anchor) const;
    std::uint32_t AddBucket(std::uint64_t anchor) const;
    void InsertOrdered(std::vector<std::uint32_t>& ids, std::uint32_t id);
    void RenumberOrder();
    void Unindex(std::uint32_t id);
    void Place(std::uint32_t id, std::size_t index);
    // Moves a line read from the file into the own store; gives its slot.
    std::uint32_t OwnSlot(DictionaryLine& line);
    // The lines a walk of input looks at, in file order.
    std::vector<std::uint32_t> Candidates(std::string_view input) const;
    void AddWordKeyCandidates(std::string_view input, std::vector<std::uint32_t>& candidates) const;
    void FillFilter() const;
    // Reads the word key of a line, and the lexicon again when the line is one of its.
    void ReadWordKey(std::uint32_t id);
    void ReadAllWordKeys();
    void ForgetWordKey(std::uint32_t id);
    void ReadLexicon();
    void FindTiedSections();
    void IndexWordKeys();

    FileBytes file_;
    bool fileIsClean_ = false;  // no CR, LF or NUL in the file's lines
    std::deque<Text> own_;
    std::vector<std::string_view> ownLoaded_;  // beside own_: a file line as read (in file_), empty for new lines
    std::vector<std::uint64_t> ownStamp_;      // beside own_: change stamps
    std::uint64_t changes_ = 0;
    std::size_t fileLines_ = 0;
    std::vector<DictionaryLine> records_;                  // by id, in the order they came
    std::vector<std::uint32_t> order_;                     // ids in file order
    std::vector<std::uint64_t> orderKey_;                  // by id; rises along order_
    std::vector<std::uint32_t> questions_;                 // keyed lines with "?", in file order
    std::unordered_map<std::uint32_t, WordKey> wordKeys_;  // by id, the word keys' lines
    Lexicon lexicon_;
    // The word keys (but the tied sections') by the words one clause of each,
    // the one with the fewest, can begin with: the walk takes those its
    // input's words name instead of every word key. byStart holds word
    // starts by their first two letters; always the keys no clause narrows.
    struct WordKeyIndex {
        std::unordered_map<std::string, std::vector<std::uint32_t>> byWord;
        std::unordered_map<std::string, std::vector<std::pair<std::string, std::uint32_t>>> byStart;
        std::vector<std::uint32_t> always;
    };
    WordKeyIndex wordIndex_;
    std::vector<TiedSection> tied_;
    std::vector<bool> inTied_;  // by id
    // Keyed lines by anchor (a hash of the few bytes of the key an input must
    // hold for it to match), each bucket in file order: a cache of the lines,
    // so built from a const dictionary.
    struct AnchorEntry {
        std::uint64_t anchor;  // 0: a free slot
        std::uint32_t bucket;
        bool operator==(const AnchorEntry&) const = default;
    };
    struct AnchorSlot {
        using Entry = AnchorEntry;
        static constexpr Entry kFree{0, 0};
        static std::uint64_t HashOf(const Entry& entry);
    };
    mutable bool indexed_ = false;
    mutable std::vector<GramSample> grams_;  // by id, with the index: pieces of each key's pattern
    mutable OpenTable<AnchorSlot, 50> anchors_;
    mutable BucketLists buckets_;
    mutable std::vector<std::uint64_t> filter_;  // one bit per anchor hash, to skip most probes
    mutable unsigned filterShift_ = 64;
    mutable std::size_t filterFor_ = 0;  // the anchors' capacity the filter was sized for
    void SetFilter(std::uint64_t anchor) const {
        filter_[(anchor >> filterShift_) / 64] |= 1ULL << ((anchor >> filterShift_) % 64);
    }
    bool InFilter(std::uint64_t anchor) const {
        return filter_[(anchor >> filterShift_) / 64] >> ((anchor >> filterShift_) % 64) & 1;
    }
};

struct DictionaryFile {
    Dictionary dictionary;
    std::vector<Text> QuestionKeys;
    SectionIndexes sections;
};

DictionaryFile BuildDictionary(const std::vector<Text>& lines);
// Reads file (raising "Cannot open file <name>") and builds it.
DictionaryFile LoadDictionary(const NamedFile& file);
// The same from a file's bytes, kept by the dictionary.
DictionaryFile BuildDictionaryText(std::string bytes);
DictionaryFile BuildDictionaryText(FileBytes bytes);
// WriteLineFile(file, dictionary.Lines()) without the copies, written a
// piece at a time.
void SaveDictionary(const NamedFile& file, const Dictionary& dictionary);

// The first line of the names file (in file order) that begins a word of
// input; the file is read afresh at every call (raising "Cannot open file
// <name>").
struct KnownName {
    bool found = false;
    Text name;
};
KnownName FindKnownName(std::string_view input, const NamedFile& file);

// ---- the walk

template <class QuestionsOpen, class Visit>
void Dictionary::Walk(std::string_view input, QuestionsOpen questionsOpen, Visit visit) const {
    // The walk's own list: visit may call back into the dictionary.
    const std::vector<std::uint32_t> candidates = Candidates(input);
    std::size_t qi = 0;
    std::size_t ci = 0;
    constexpr std::uint64_t kEnd = ~std::uint64_t{0};
    while (true) {
        const bool questions = qi < questions_.size() && questionsOpen();
        const std::uint64_t qk = questions ? orderKey_[questions_[qi]] : kEnd;
        const std::uint64_t ck = ci < candidates.size() ? orderKey_[candidates[ci]] : kEnd;
        if (qk == kEnd && ck == kEnd) return;
        std::uint32_t id;
        bool mayMatch;
        if (ck <= qk) {
            id = candidates[ci++];
            mayMatch = true;
            if (ck == qk) ++qi;
        } else {
            id = questions_[qi++];
            mayMatch = false;
        }
        if (!visit(id, records_[id], mayMatch)) return;
    }
}

}  // namespace velmor
