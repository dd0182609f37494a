// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "knowledge/dictionary.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "knowledge/hash.h"
#include "knowledge/line_file.h"
#include "knowledge/line_stretches.h"
#include "knowledge/name_search.h"
#include "knowledge/parallel.h"
#include "text/case_fold.h"
#include "text/failure.h"

namespace velmor {
namespace {

constexpr std::uint32_t kNone = 0xFFFFFFFFu;

// An anchor: its bytes (up to eight, little-endian) with its place and
// length, multiplied out; the filter takes its top bits, the table a mix.
std::uint64_t AnchorOf(AnchorPlace place, std::uint64_t word, std::size_t length) {
    const auto kind = static_cast<std::uint64_t>(place);
    const std::uint64_t a = word * 0x9E3779B97F4A7C15ULL ^ (kind << 4 | length) * 0xC2B2AE3D27D4EB4FULL;
    return a == 0 ? 1 : a;
}

static_assert(kMostAnchorBytes <= 8, "an anchor's bytes fit the word loaded at its place");

std::uint64_t LowBytes(std::uint64_t word, std::size_t length) {
    return length >= 8 ? word : word & ((std::uint64_t{1} << (8 * length)) - 1);
}

std::uint64_t KeyAnchorHash(std::string_view key, KeyForm form) {
    // Word keys come to a walk from their own index: their bucket is one
    // that no input's anchors name, so a walk passes over none of them, and
    // a look-up by key still finds them.
    if (form == KeyForm::Words) return AnchorOf(AnchorPlace::Never, 0, 0);
    const KeyAnchor anchor = AnchorOfKey(key, form);
    std::uint64_t word = 0;
    if (!anchor.bytes.empty()) std::memcpy(&word, anchor.bytes.data(), anchor.bytes.size());
    return AnchorOf(anchor.place, word, anchor.bytes.size());
}

}  // namespace

std::string_view DictionaryLine::ReplyList() const { return ReplyListOf(text); }

Dictionary::Dictionary(const std::vector<Text>& lines) {
    // The lines side by side in one text, each taken whole whatever it holds.
    std::size_t total = 0;
    for (const Text& line : lines) total += line.size();
    std::string joined;
    joined.reserve(total);
    for (const Text& line : lines) joined += line;
    file_ = FileBytes(std::move(joined));
    records_.reserve(lines.size());
    order_.reserve(lines.size());
    orderKey_.reserve(lines.size());
    std::size_t at = 0;
    for (const Text& line : lines) {
        AddRecord(file_.view().substr(at, line.size()), DictionaryLine::kInFile);
        at += line.size();
    }
    fileIsClean_ = !HoldsBreakOrNul(file_.view());
    fileLines_ = records_.size();
    ReadAllWordKeys();
}

Dictionary::Dictionary(const Dictionary& other)
    : file_(other.file_),
      fileIsClean_(other.fileIsClean_),
      own_(other.own_),
      ownLoaded_(other.ownLoaded_),
      ownStamp_(other.ownStamp_),
      changes_(other.changes_),
      fileLines_(other.fileLines_),
      records_(other.records_),
      order_(other.order_),
      orderKey_(other.orderKey_),
      questions_(other.questions_),
      wordKeys_(other.wordKeys_),
      lexicon_(other.lexicon_),
      wordIndex_(other.wordIndex_),
      tied_(other.tied_),
      inTied_(other.inTied_),
      indexed_(other.indexed_),
      grams_(other.grams_),
      anchors_(other.anchors_),
      buckets_(other.buckets_),
      filter_(other.filter_),
      filterShift_(other.filterShift_),
      filterFor_(other.filterFor_) {
    // Lines of the own store are views into this copy's store.
    for (DictionaryLine& record : records_) {
        if (record.own != DictionaryLine::kInFile) record.text = own_[record.own];
    }
}

Dictionary& Dictionary::operator=(const Dictionary& other) {
    if (this != &other) {
        Dictionary copy(other);
        *this = std::move(copy);
    }
    return *this;
}

namespace {

// A big dictionary is split by workers a stretch of its bytes each, and its
// index worked out a run of this many lines each.
constexpr std::size_t kLinesPerRun = std::size_t{1} << 14;

DictionaryLine RecordOf(std::string_view text, std::uint32_t own) {
    DictionaryLine record;
    record.text = text;
    record.own = own;
    const std::size_t eq = text.find('=');
    record.keyLength = eq == std::string_view::npos ? 0 : static_cast<std::uint32_t>(eq);
    record.hasQuestionMark = text.find('?') != std::string_view::npos;
    if (record.keyLength != 0) record.form = KeyFormOf(record.Key());
    return record;
}

// Room for the lines a conversation learns besides those read, so the first
// one moves none of the arrays.
std::size_t WithRoom(std::size_t lines) { return lines + lines / 8 + 1024; }

}  // namespace

void Dictionary::AdoptFile(FileBytes bytes) {
    const std::string_view text = TextOfBytes(bytes.view());
    file_ = std::move(bytes);
    const std::size_t workers = WorkersFor(text.size(), kBytesForWorkers);
    if (workers > 1) {
        AdoptInStretches(text, workers);
    } else {
        const std::size_t lines = LinesToReserve(text);
        records_.reserve(lines);
        order_.reserve(lines);
        orderKey_.reserve(lines);
        ForEachLine(text, [&](std::string_view line) { AddRecord(line, DictionaryLine::kInFile); });
    }
    fileIsClean_ = true;
    fileLines_ = records_.size();
    ReadAllWordKeys();
}

// The lines of each stretch worked out on their own, then put one after
// another: what reading them one by one gives (ids in file order, the
// question list in file order).
void Dictionary::AdoptInStretches(std::string_view text, std::size_t workers) {
    struct Stretch {
        std::vector<DictionaryLine> records;
        std::vector<std::uint32_t> questions;  // by place in records
    };
    const std::vector<std::size_t> starts = StretchStarts(text);
    std::vector<Stretch> stretches(starts.size());
    ForEachPart(stretches.size(), workers, [&](std::size_t s) {
        const std::size_t to = s + 1 < starts.size() ? starts[s + 1] : text.size();
        const std::string_view bytes = text.substr(starts[s], to - starts[s]);
        Stretch& stretch = stretches[s];
        stretch.records.reserve(LinesToReserve(bytes));
        ForEachLine(bytes, [&](std::string_view line) {
            const DictionaryLine record = RecordOf(line, DictionaryLine::kInFile);
            if (record.keyLength != 0 && record.hasQuestionMark) {
                stretch.questions.push_back(static_cast<std::uint32_t>(stretch.records.size()));
            }
            stretch.records.push_back(record);
        });
    });
    std::size_t lines = 0;
    for (const Stretch& stretch : stretches) lines += stretch.records.size();
    if (lines >= DictionaryLine::kInFile) throw std::length_error("dictionary over 4 billion lines");
    records_.reserve(WithRoom(lines));
    order_.reserve(WithRoom(lines));
    orderKey_.reserve(WithRoom(lines));
    for (Stretch& stretch : stretches) {
        const auto first = static_cast<std::uint32_t>(records_.size());
        records_.insert(records_.end(), stretch.records.begin(), stretch.records.end());
        for (const std::uint32_t q : stretch.questions) questions_.push_back(first + q);
        stretch = Stretch{};
    }
    for (std::uint32_t id = 0; id < lines; ++id) {
        order_.push_back(id);
        orderKey_.push_back(static_cast<std::uint64_t>(id + 1) << 32);
    }
}

// A line read at the end, or (with order still to be set) one inserted.
void Dictionary::AddRecord(std::string_view text, std::uint32_t own) {
    const DictionaryLine record = RecordOf(text, own);
    const auto id = static_cast<std::uint32_t>(records_.size());
    records_.push_back(record);
    if (own == DictionaryLine::kInFile) {
        order_.push_back(id);
        orderKey_.push_back(static_cast<std::uint64_t>(id + 1) << 32);
        Index(id, true);
    } else {
        orderKey_.push_back(0);
    }
}

std::uint64_t Dictionary::AnchorSlot::HashOf(const Entry& entry) { return MixHash(entry.anchor); }

std::uint32_t Dictionary::BucketOf(std::uint64_t anchor) const {
    const AnchorSlot::Entry* entry =
        anchors_.Find(MixHash(anchor), [anchor](const AnchorSlot::Entry& e) { return e.anchor == anchor; });
    return entry ? entry->bucket : kNone;
}

// Sixteen bits of filter per anchor keep most probes of an input that has no
// such anchor off the table; sized again whenever the table grows.
void Dictionary::FillFilter() const {
    filterFor_ = anchors_.capacity();
    filter_.assign(std::max<std::size_t>(1, filterFor_ / 8), 0);
    filterShift_ = 64;
    for (std::size_t bits = filter_.size() * 64; bits > 1; bits /= 2) --filterShift_;
}

// The bucket of anchor, added empty when there is none.
std::uint32_t Dictionary::AddBucket(std::uint64_t anchor) const {
    const auto [entry, made] = anchors_.FindOrAdd(MixHash(anchor),
                                                  [anchor](const AnchorSlot::Entry& e) { return e.anchor == anchor; },
                                                  {anchor, static_cast<std::uint32_t>(buckets_.size())});
    if (made) {
        buckets_.Add();
        if (anchors_.capacity() != filterFor_) {
            FillFilter();
            anchors_.ForEach([this](const AnchorSlot::Entry& e) { SetFilter(e.anchor); });
        } else {
            SetFilter(anchor);
        }
    }
    return entry->bucket;
}

void Dictionary::BuildIndexesNow() const {
    // Every line here is one read at load, in file order: a change builds
    // the index before it is made.
    const std::size_t lines = records_.size();
    // Each keyed line's anchor and pattern pieces first, runs of lines side
    // by side in a large dictionary (each line's own work, reading its key
    // alone); then the table and the buckets in file order. 0 stands for no
    // key: an anchor is never 0.
    std::vector<std::uint64_t> anchorOfLine(lines, 0);
    // With the records' room for learned lines, so the first one moves nothing.
    grams_.reserve(records_.capacity());
    grams_.assign(lines, kNoGrams);
    const std::size_t runs = (lines + kLinesPerRun - 1) / kLinesPerRun;
    ForEachPart(runs, WorkersFor(lines, kLinesForWorkers), [&](std::size_t run) {
        const std::size_t end = std::min(lines, (run + 1) * kLinesPerRun);
        for (auto id = static_cast<std::uint32_t>(run * kLinesPerRun); id < end; ++id) {
            const DictionaryLine& record = records_[id];
            if (record.keyLength == 0) continue;
            SampleLine(id);
            anchorOfLine[id] = KeyAnchorHash(record.Key(), record.form);
        }
    });
    std::vector<std::uint32_t> sizes;
    auto bucketOf = [&](std::uint64_t anchor) {
        return anchors_.FindOrAdd(MixHash(anchor), [anchor](const AnchorSlot::Entry& e) { return e.anchor == anchor; },
                                  {anchor, static_cast<std::uint32_t>(sizes.size())});
    };
    // Room for an anchor per line (lines share anchors, so it is rarely grown).
    anchors_.Reserve(lines + 1024);
    // Each line's bucket is kept from the counting pass, so that filling
    // the flat buckets looks up no anchor a second time.
    constexpr std::uint32_t kNoBucket = UINT32_MAX;
    std::vector<std::uint32_t> bucketOfLine(lines, kNoBucket);
    for (std::uint32_t id = 0; id < lines; ++id) {
        if (anchorOfLine[id] == 0) continue;
        const auto [entry, made] = bucketOf(anchorOfLine[id]);
        if (made) sizes.push_back(0);
        ++sizes[entry->bucket];
        bucketOfLine[id] = entry->bucket;
    }
    buckets_.Layout(sizes);
    for (std::uint32_t id = 0; id < lines; ++id) {
        if (bucketOfLine[id] != kNoBucket) buckets_.Fill(bucketOfLine[id], id);
    }
    FillFilter();
    anchors_.ForEach([this](const AnchorSlot::Entry& e) { SetFilter(e.anchor); });
    indexed_ = true;
}

void Dictionary::InsertOrdered(std::vector<std::uint32_t>& ids, std::uint32_t id) {
    const std::uint64_t key = orderKey_[id];
    const auto at = std::upper_bound(ids.begin(), ids.end(), key,
                                     [this](std::uint64_t k, std::uint32_t other) { return k < orderKey_[other]; });
    ids.insert(at, id);
}

void Dictionary::SampleLine(std::uint32_t id) const {
    const DictionaryLine& record = records_[id];
    grams_[id] = SampleGrams(HeldPattern(record.Key(), record.form));
}

// A line read at load (atEnd) joins the question list; one inserted or
// replaced later joins its bucket too, in file order, with its key sampled
// afresh.
void Dictionary::Index(std::uint32_t id, bool atEnd) {
    const DictionaryLine& record = records_[id];
    if (record.keyLength == 0) return;
    if (!atEnd) {
        if (grams_.size() < records_.size()) grams_.resize(records_.size(), kNoGrams);
        SampleLine(id);
        InsertOrdered(buckets_.Edit(AddBucket(KeyAnchorHash(record.Key(), record.form))), id);
    }
    if (record.hasQuestionMark) {
        if (atEnd) questions_.push_back(id);
        else InsertOrdered(questions_, id);
    }
}

void Dictionary::RenumberOrder() {
    for (std::size_t i = 0; i < order_.size(); ++i) orderKey_[order_[i]] = static_cast<std::uint64_t>(i + 1) << 32;
}

std::size_t Dictionary::Position(std::uint32_t id) const {
    const std::uint64_t key = orderKey_[id];
    const auto at = std::lower_bound(order_.begin(), order_.end(), key,
                                     [this](std::uint32_t other, std::uint64_t k) { return orderKey_[other] < k; });
    return static_cast<std::size_t>(at - order_.begin());
}

std::vector<std::uint32_t> Dictionary::Candidates(std::string_view input) const {
    std::vector<std::uint32_t> candidates;
    BuildIndexes();
    std::vector<std::uint32_t> seenBuckets;
    const auto grams = std::make_unique<InputGrams>();
    auto probe = [&](std::uint64_t anchor) {
        if (!InFilter(anchor)) return;
        const std::uint32_t bucket = BucketOf(anchor);
        if (bucket == kNone) return;
        if (std::find(seenBuckets.begin(), seenBuckets.end(), bucket) != seenBuckets.end()) return;
        seenBuckets.push_back(bucket);
        // Only the lines whose pattern pieces the input holds may match.
        for (const std::uint32_t id : buckets_[bucket]) {
            if (grams->MayHold(grams_[id]) && !InTiedSection(id)) candidates.push_back(id);
        }
    };
    if (!anchors_.empty()) {
        grams->Mark(input);
        // The input with eight zero bytes after it, so each place's next eight
        // bytes load as one word.
        const std::size_t n = input.size();
        std::string padded(input);
        padded.resize(n + 8, '\0');
        auto wordAt = [&](std::size_t p) {
            std::uint64_t word;
            std::memcpy(&word, padded.data() + p, 8);
            return word;
        };
        // The anchors of one place come one after another: its word loads once.
        std::size_t wordPlace = n;
        std::uint64_t word = 0;
        ForEachInputAnchor(input, [&](AnchorPlace place, std::size_t at, std::size_t length) {
            if (at != wordPlace) {
                word = wordAt(at);
                wordPlace = at;
            }
            probe(AnchorOf(place, LowBytes(word, length), length));
        });
    }
    const std::size_t fromBuckets = candidates.size();
    AddWordKeyCandidates(input, candidates);
    if (seenBuckets.size() > 1 || candidates.size() > fromBuckets) {
        std::sort(candidates.begin(), candidates.end(),
                  [this](std::uint32_t a, std::uint32_t b) { return orderKey_[a] < orderKey_[b]; });
        // A word key two words of the input name comes twice.
        candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    }
    return candidates;
}

void Dictionary::AddWordKeyCandidates(std::string_view input, std::vector<std::uint32_t>& candidates) const {
    if (wordKeys_.empty()) return;
    auto add = [&](std::uint32_t id) {
        if (orderKey_[id] != 0) candidates.push_back(id);
    };
    const InputWords words(input);
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string_view word = words.Folded(i);
        if (const auto found = wordIndex_.byWord.find(std::string(word)); found != wordIndex_.byWord.end()) {
            for (const std::uint32_t id : found->second) add(id);
        }
        if (word.size() < 2) continue;
        if (const auto found = wordIndex_.byStart.find(std::string(word.substr(0, 2)));
            found != wordIndex_.byStart.end()) {
            for (const auto& [start, id] : found->second) {
                if (BeginsWith(word, start)) add(id);
            }
        }
    }
    for (const std::uint32_t id : wordIndex_.always) add(id);
}

std::vector<Text> Dictionary::Lines() const {
    std::vector<Text> out;
    out.reserve(size());
    for (std::uint32_t id : order_) out.emplace_back(records_[id].text);
    return out;
}

std::string Dictionary::Join() const {
    std::size_t total = 0;
    for (std::uint32_t id : order_) total += records_[id].text.size() + 2;
    std::string out;
    out.reserve(total);
    for (std::size_t i = 0; i < size(); ++i) AppendLine(out, i);
    return out;
}

void Dictionary::AppendLine(std::string& out, std::size_t i) const {
    const DictionaryLine& line = (*this)[i];
    // Lines split from a whole file hold no break and no NUL.
    if (fileIsClean_ && line.own == DictionaryLine::kInFile) {
        out += line.text;
        out += "\r\n";
    } else {
        AppendJoinedLine(out, line.text);
    }
}

void Dictionary::Insert(long long index, Text line) {
    if (index < 0 || index > static_cast<long long>(size())) FailListIndex(index);
    BuildIndexes();
    own_.push_back(std::move(line));
    ownLoaded_.emplace_back();
    ownStamp_.push_back(++changes_);
    const auto id = static_cast<std::uint32_t>(records_.size());
    AddRecord(own_.back(), static_cast<std::uint32_t>(own_.size() - 1));
    Place(id, static_cast<std::size_t>(index));
    ReadWordKey(id);
}

namespace {

bool DefinesWords(const DictionaryLine& line) {
    return line.keyLength != 0 && line.form == KeyForm::Words && IsLexiconKey(line.Key());
}

}  // namespace

// Gives id an order key between the neighbours it gets at index, and indexes it.
void Dictionary::Place(std::uint32_t id, std::size_t at) {
    // When the neighbours' keys leave no room, all are spaced out again.
    auto bounds = [&] {
        const std::uint64_t low = at > 0 ? orderKey_[order_[at - 1]] : 0;
        const std::uint64_t high = at < order_.size() ? orderKey_[order_[at]] : low + (std::uint64_t{2} << 32);
        return std::pair{low, high};
    };
    auto [low, high] = bounds();
    if (high - low < 2) {
        RenumberOrder();
        std::tie(low, high) = bounds();
    }
    orderKey_[id] = low + (high - low) / 2;
    order_.insert(order_.begin() + static_cast<std::ptrdiff_t>(at), id);
    Index(id, false);
}

std::uint32_t Dictionary::OwnSlot(DictionaryLine& line) {
    if (line.own == DictionaryLine::kInFile) {
        own_.emplace_back(line.text);
        ownLoaded_.push_back(line.text);
        ownStamp_.push_back(0);
        line.own = static_cast<std::uint32_t>(own_.size() - 1);
    }
    return line.own;
}

void Dictionary::AppendToLine(std::size_t index, std::string_view text) {
    const std::uint32_t id = order_.at(index);
    DictionaryLine& line = records_[id];
    const std::uint32_t slot = OwnSlot(line);
    Text& stored = own_[slot];
    stored += text;
    line.text = stored;
    ownStamp_[slot] = ++changes_;
    if (!line.hasQuestionMark && text.find('?') != std::string_view::npos) {
        line.hasQuestionMark = true;
        if (line.keyLength != 0) InsertOrdered(questions_, id);
    }
    if (DefinesWords(line)) ReadLexicon();
}

void Dictionary::Unindex(std::uint32_t id) {
    const DictionaryLine& record = records_[id];
    if (record.keyLength == 0) return;
    auto drop = [id](std::vector<std::uint32_t>& ids) {
        const auto at = std::find(ids.begin(), ids.end(), id);
        if (at != ids.end()) ids.erase(at);
    };
    const std::uint32_t bucket = BucketOf(KeyAnchorHash(record.Key(), record.form));
    if (bucket != kNone) drop(buckets_.Edit(bucket));
    if (record.hasQuestionMark) drop(questions_);
}

void Dictionary::Remove(std::size_t index) {
    if (index >= size()) FailListIndex(static_cast<long long>(index));
    BuildIndexes();
    const std::uint32_t id = order_[index];
    Unindex(id);
    order_.erase(order_.begin() + static_cast<std::ptrdiff_t>(index));
    orderKey_[id] = 0;
    if (DefinesWords(records_[id])) ReadLexicon();
}

void Dictionary::Restore(std::uint32_t id, std::size_t index) {
    if (id >= records_.size() || orderKey_[id] != 0) return;
    BuildIndexes();
    Place(id, std::min(index, order_.size()));
    if (DefinesWords(records_[id])) ReadLexicon();
}

void Dictionary::Replace(std::size_t index, Text text) {
    if (index >= size()) FailListIndex(static_cast<long long>(index));
    BuildIndexes();
    const std::uint32_t id = order_[index];
    Unindex(id);
    DictionaryLine& line = records_[id];
    const std::uint32_t slot = OwnSlot(line);
    own_[slot] = std::move(text);
    const std::string_view stored = own_[slot];
    const std::size_t eq = stored.find('=');
    line.text = stored;
    line.keyLength = eq == std::string_view::npos ? 0 : static_cast<std::uint32_t>(eq);
    line.hasQuestionMark = stored.find('?') != std::string_view::npos;
    line.form = line.keyLength != 0 ? KeyFormOf(line.Key()) : KeyForm::Plain;
    Index(id, false);
    ForgetWordKey(id);
    ReadWordKey(id);
}

const WordKey* Dictionary::WordKeyOf(std::uint32_t id) const {
    const auto found = wordKeys_.find(id);
    return found == wordKeys_.end() ? nullptr : &found->second;
}

void Dictionary::ReadWordKey(std::uint32_t id) {
    const DictionaryLine& line = records_[id];
    if (line.keyLength == 0 || line.form != KeyForm::Words) return;
    WordKey& key = wordKeys_[id] = ParseWordKey(line.Key());
    if (IsLexiconKey(line.Key())) {
        ReadLexicon();
    } else {
        ReadAgainst(key, lexicon_);
        IndexWordKeys();
    }
}

void Dictionary::ForgetWordKey(std::uint32_t id) {
    const auto found = wordKeys_.find(id);
    if (found == wordKeys_.end()) return;
    const bool lexiconLine = found->second.role != WordKey::Role::Entry;
    wordKeys_.erase(found);
    if (lexiconLine) ReadLexicon();
    else IndexWordKeys();
}

void Dictionary::ReadAllWordKeys() {
    for (std::uint32_t id = 0; id < records_.size(); ++id) {
        const DictionaryLine& line = records_[id];
        if (line.keyLength == 0 || line.form != KeyForm::Words) continue;
        wordKeys_[id] = ParseWordKey(line.Key());
    }
    FindTiedSections();
    ReadLexicon();
}

void Dictionary::FindTiedSections() {
    tied_.clear();
    inTied_.assign(records_.size(), false);
    bool inside = false;
    for (const std::uint32_t id : order_) {
        const DictionaryLine& line = records_[id];
        if (line.keyLength == 0 && BeginsWith(line.text, "//")) {
            if (BeginsWith(line.text, "//-- ")) continue;
            inside = true;
            if (EqualsIgnoreCase(line.text, kFollowUpMarker)) {
                tied_.push_back({true, {}, {}});
            } else if (const std::optional<std::string_view> after = RejoinderText(line.text)) {
                tied_.push_back({false, FoldWord(*after), {}});
            } else {
                inside = false;
            }
            continue;
        }
        if (inside && line.keyLength != 0) {
            tied_.back().lines.push_back(id);
            inTied_[id] = true;
        }
    }
}

// Only the lines in the list count: a removed set line defines nothing.
void Dictionary::ReadLexicon() {
    lexicon_ = Lexicon{};
    for (const std::uint32_t id : order_) {
        const DictionaryLine& line = records_[id];
        if (line.keyLength != 0 && line.form == KeyForm::Words && IsLexiconKey(line.Key())) {
            AddToLexicon(lexicon_, line.Key(), line.ReplyList());
        }
    }
    IndexSets(lexicon_);
    // What a key's first words can be follows the sets and forms.
    for (auto& [id, key] : wordKeys_) ReadAgainst(key, lexicon_);
    IndexWordKeys();
}

namespace {

// How often inputs hold one of these words, roughly: short words are in
// most lines ("a", "co", "w", "na"), so a key filed under them is looked at
// for most lines; word starts stand for many words.
std::size_t Commonness(const FirstWords& words) {
    std::size_t cost = 0;
    for (const std::string& word : words.words) cost += word.size() <= 2 ? 100 : word.size() == 3 ? 10 : 1;
    for (const std::string& start : words.starts) cost += start.size() <= 3 ? 50 : 5;
    return cost;
}

// The words a phrase is filed under: those of its rarest word, since every
// input it stands in holds that word too.
FirstWords IndexWordsOf(const KeyPhrase& phrase, const Lexicon& lexicon) {
    std::optional<FirstWords> best;
    for (const KeyWord& word : phrase) {
        FirstWords words = WordsFor(word, lexicon);
        if (words.anyWord) continue;
        if (!best || Commonness(words) < Commonness(*best)) best = std::move(words);
    }
    if (!best) {
        FirstWords any;
        any.anyWord = true;
        return any;
    }
    return *best;
}

}  // namespace

void Dictionary::IndexWordKeys() {
    wordIndex_ = WordKeyIndex{};
    for (const auto& [id, key] : wordKeys_) {
        if (key.role != WordKey::Role::Entry || InTiedSection(id)) continue;
        std::optional<FirstWords> best;
        for (const KeyClause& clause : key.clauses) {
            if (clause.absent) continue;
            FirstWords first;
            for (const KeyPhrase& phrase : clause.alternatives) {
                FirstWords more = IndexWordsOf(phrase, lexicon_);
                first.anyWord = first.anyWord || more.anyWord;
                first.words.insert(first.words.end(), more.words.begin(), more.words.end());
                first.starts.insert(first.starts.end(), more.starts.begin(), more.starts.end());
            }
            if (!first.anyWord && (!best || Commonness(first) < Commonness(*best))) best = std::move(first);
        }
        if (!best) {
            wordIndex_.always.push_back(id);
            continue;
        }
        for (const std::string& word : best->words) wordIndex_.byWord[word].push_back(id);
        for (const std::string& start : best->starts) wordIndex_.byStart[start.substr(0, 2)].emplace_back(start, id);
    }
}

long long Dictionary::IndexOf(std::uint32_t id) const {
    if (id >= records_.size() || orderKey_[id] == 0) return -1;
    return static_cast<long long>(Position(id));
}

std::string_view Dictionary::LoadedText(std::uint32_t id) const {
    if (id >= fileLines_) return {};
    const DictionaryLine& line = records_[id];
    if (line.own == DictionaryLine::kInFile) return line.text;
    return ownLoaded_[line.own];
}

std::uint64_t Dictionary::ChangeStamp(std::uint32_t id) const {
    const DictionaryLine& line = records_[id];
    return line.own == DictionaryLine::kInFile ? 0 : ownStamp_[line.own];
}

std::uint32_t Dictionary::FindId(std::string_view key) const {
    BuildIndexes();
    const std::uint32_t bucket = BucketOf(KeyAnchorHash(key, KeyFormOf(key)));
    if (bucket == kNone) return kNone;
    for (std::uint32_t id : buckets_[bucket]) {
        if (records_[id].Key() == key) return id;
    }
    return kNone;
}

bool Dictionary::IsKnownKey(std::string_view key) const { return key.empty() || FindId(key) != kNone; }

long long Dictionary::FindKey(std::string_view key) const {
    if (key.empty()) return -1;
    const std::uint32_t id = FindId(key);
    return id == kNone ? -1 : static_cast<long long>(Position(id));
}

namespace {

DictionaryFile Finish(Dictionary dictionary) {
    DictionaryFile file;
    std::int32_t markers[4] = {-1, -1, -1, -1};
    const std::string_view names[4] = {kGeneralMarker, kCurseMarker, kBotQuestionMarker, kLearnedMarker};
    for (std::size_t i = 0; i < dictionary.size(); ++i) {
        const DictionaryLine& line = dictionary[i];
        // A key with "?" is in a line with one: most lines are passed at a glance.
        // A set or forms line is never asked (it would learn answers as words).
        if (line.keyLength != 0 && line.hasQuestionMark && line.Key().find('?') != std::string_view::npos &&
            !IsLexiconKey(line.Key())) {
            file.QuestionKeys.emplace_back(line.Key());
        }
        if (line.keyLength == 0 && !line.text.empty() && line.text[0] == '/') {
            for (int m = 0; m < 4; ++m) {
                if (markers[m] < 0 && EqualsIgnoreCase(line.text, names[m])) markers[m] = static_cast<std::int32_t>(i);
            }
        }
    }
    file.sections.GeneralSectionIndex = markers[0];
    file.sections.CurseSectionIndex = markers[1];
    file.sections.BotQuestionSectionIndex = markers[2];
    file.sections.LearnedInsertIndex = markers[3] + 1;
    file.dictionary = std::move(dictionary);
    return file;
}

}  // namespace

DictionaryFile BuildDictionary(const std::vector<Text>& lines) { return Finish(Dictionary(lines)); }

DictionaryFile BuildDictionaryText(std::string bytes) { return BuildDictionaryText(FileBytes(std::move(bytes))); }

DictionaryFile BuildDictionaryText(FileBytes bytes) {
    Dictionary dictionary;
    dictionary.AdoptFile(std::move(bytes));
    return Finish(std::move(dictionary));
}

DictionaryFile LoadDictionary(const NamedFile& file) { return BuildDictionaryText(FileBytes::Read(file)); }

void SaveDictionary(const NamedFile& file, const Dictionary& dictionary) {
    WriteWholeFileInPieces(file, [&](SaveBuffer& buffer) {
        for (std::size_t i = 0; i < dictionary.size(); ++i) {
            dictionary.AppendLine(buffer.text, i);
            buffer.Spill();
        }
    });
}

constexpr std::size_t kNameRun = 1024;

KnownName FindKnownName(std::string_view input, const NamedFile& file) {
    const std::string bytes = ReadWholeFile(file);
    NameSearch search(input);
    // The names go to the search in runs, in file order.
    std::vector<std::string_view> run;
    run.reserve(kNameRun);
    KnownName known;
    auto tryRun = [&] {
        if (const std::size_t at = search.FirstBeginningAWord(run); at < run.size()) known = {true, Text(run[at])};
        run.clear();
    };
    ForEachLine(TextOfBytes(bytes), [&](std::string_view name) {
        if (known.found) return;
        run.push_back(name);
        if (run.size() == kNameRun) tryRun();
    });
    if (!known.found) tryRun();
    return known;
}

}  // namespace velmor
