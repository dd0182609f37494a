// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// The plain knowledge tables: the dictionary and the word chain as lists,
// the line files and the dictionary scan written the straightforward way,
// every look-up a scan in list order (the scans of support/reference). Built
// with the engine's other sources into the benchmarks' baseline engine (see
// bench/CMakeLists.txt), whose include path puts knowledge/ here first.
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "conversation/dictionary_scan.h"
#include "knowledge/dictionary.h"
#include "knowledge/generator_table.h"
#include "knowledge/line_file.h"
#include "language/alternatives.h"
#include "language/expand_reply.h"
#include "knowledge/key_form.h"
#include "language/mood.h"
#include "text/case_fold.h"
#include "text/failure.h"
#include "../dictionary_scan.h"
#include "../line_split.h"
#include "../name_search.h"
#include "../table_scans.h"

namespace velmor {

// ---- line files: a string per line, joined through a list of lines

std::vector<Text> SplitLines(std::string_view bytes) { return reference::SplitLines(bytes); }

std::string JoinLines(const std::vector<Text>& lines) { return reference::JoinLines(lines); }

// Reads until end of file into one string, with no change to the bytes. An empty file gives an
// empty string, while a failure to open, inspect or read goes to FailCannotOpen with the file's
// name, not its path.
std::string ReadWholeFile(const NamedFile& file) {
    const std::string& path = file.path;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) FailCannotOpen(file.name);
    struct stat info {};
    // Opening a directory read-only succeeds, so it has to be turned away here; the descriptor is
    // closed first because the failure call is the last step on this path.
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        FailCannotOpen(file.name);
    }
    std::string bytes;
    // The reported size only saves reallocations. The loop below decides how much is read, so a
    // file that grows, shrinks or reports size 0 is still read to its end.
    if (info.st_size > 0) bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[1 << 16];
    while (true) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            // A signal arriving before any byte was read is no error; the same read is simply
            // tried again.
            if (errno == EINTR) continue;
            ::close(fd);
            FailCannotOpen(file.name);
        }
        if (got == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return bytes;
}

std::vector<Text> ReadLineFile(const NamedFile& file) { return SplitLines(ReadWholeFile(file)); }

namespace {

// The folder part of a path, for placing the temporary file beside its target: "data/a.txt" gives
// "data", "a.txt" gives "." and "/a.txt" gives "/", where a plain cut at the slash would leave an
// empty string.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// write may take fewer bytes than offered, so the view is shortened by what was taken and the rest
// offered again: 100 bytes with 60 taken leaves 40 for the next round. Empty input succeeds
// without a call.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

}  // namespace

// Replaces the file through a temporary one: write, set the mode, sync, close, then rename over
// the target. Until the rename the old content stays in place, so a failed save leaves it as it
// was.
void WriteWholeFile(const NamedFile& file, std::string_view bytes) {
    const std::string& path = file.path;
    struct stat old {};
    const bool exists = ::stat(path.c_str(), &old) == 0;
    // The rename needs write permission on the folder only, so a write-protected target would be
    // replaced without this test. The mode bits are looked at besides access because access grants
    // root writing even when no write bit is set.
    if (exists && (S_ISDIR(old.st_mode) || (old.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0)) {
        FailCannotCreate(file.name);
    }
    const std::string folder = FolderOf(path);
    // The temporary file must lie in the target's own folder, since rename cannot move a file
    // between file systems. mkstemp fills in the six X's in place, so temp then holds the real
    // name.
    std::string temp = folder + "/.velmor-save-XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) FailCannotCreate(file.name);
    bool ok = WriteAll(fd, bytes);
    if (ok) {
        // mkstemp creates the file readable and writable by its owner alone, so the mode has to be
        // set. An existing file passes on its permission bits; a new one gets what an ordinary
        // create would give, for example 0666 with mask 022 becomes 0644.
        mode_t mode = 0666;
        if (exists) {
            mode = old.st_mode & 07777;
        } else {
            // The mask can be read only by setting it, so it is set to 0 and put back at once.
            const mode_t mask = ::umask(0);
            ::umask(mask);
            mode &= ~mask;
        }
        ok = ::fchmod(fd, mode) == 0;
    }
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    ok = ok && ::fsync(fd) == 0;
    // close stands on the left so that it runs even when an earlier step failed; with ok first,
    // the short circuit would leak the descriptor.
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        FailCannotCreate(file.name);
    }
    // Syncing the folder makes the rename itself durable. The new file is already in place by now,
    // so a failure here is not reported.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

void WriteLineFile(const NamedFile& file, const std::vector<Text>& lines) { WriteWholeFile(file, JoinLines(lines)); }

// ---- the dictionary: known keys by scanning every line

DictionaryLine::DictionaryLine(Text line) : text(std::move(line)) {
    // The key is what stands before the first '=': "HI=a=b" has keyLength 2. A line without '='
    // and one that begins with it both get 0, and so an empty key and the Plain form.
    const std::size_t eq = text.find('=');
    keyLength = eq == Text::npos ? 0 : static_cast<std::uint32_t>(eq);
    // The whole line is searched, reply list included, not the key alone.
    hasQuestionMark = text.find('?') != Text::npos;
    if (keyLength != 0) form = KeyFormOf(Key());
}

std::string_view DictionaryLine::ReplyList() const { return ReplyListOf(text); }

Dictionary::Dictionary(const std::vector<Text>& lines) {
    lines_.reserve(lines.size());
    for (const Text& line : lines) lines_.emplace_back(line);
    // Runs over the stored lines in file order, those with an empty key too.
    for (const DictionaryLine& line : lines_) AddToLexicon(lexicon_, line.Key(), ReplyListOf(line.text));
}

std::vector<Text> Dictionary::Lines() const {
    std::vector<Text> out;
    out.reserve(lines_.size());
    for (const DictionaryLine& line : lines_) out.push_back(line.text);
    return out;
}

void Dictionary::Insert(long long index, Text line) {
    // An index equal to the size is allowed and appends: with three lines, 0 to 3 are accepted.
    // Replace and Remove stop at 2.
    if (index < 0 || index > static_cast<long long>(lines_.size())) FailListIndex(index);
    lines_.insert(lines_.begin() + index, DictionaryLine(std::move(line)));
}

void Dictionary::AppendToLine(std::size_t index, std::string_view text) {
    DictionaryLine& line = lines_.at(index);
    line.text += text;
    // Appending cannot take a '?' away, so the flag is only ever raised and the old text need not
    // be searched again.
    if (text.find('?') != std::string_view::npos) line.hasQuestionMark = true;
}

void Dictionary::Replace(std::size_t index, Text line) {
    if (index >= lines_.size()) FailListIndex(static_cast<long long>(index));
    lines_[index] = DictionaryLine(std::move(line));
}

void Dictionary::Remove(std::size_t index) {
    if (index >= lines_.size()) FailListIndex(static_cast<long long>(index));
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(index));
}

std::string Dictionary::Join() const { return JoinLines(Lines()); }

// Goes through JoinLines with a list of one, so that a single line is formed by the same code as
// the whole text in Join.
void Dictionary::AppendLine(std::string& out, std::size_t i) const { out += JoinLines({lines_.at(i).text}); }

// Builds a new dictionary and assigns it over this one, so earlier lines and the lexicon read from
// them are both replaced.
void Dictionary::AdoptFile(FileBytes bytes) { *this = Dictionary(SplitLines(bytes.view())); }

DictionaryFile BuildDictionaryText(FileBytes bytes) { return BuildDictionary(SplitLines(bytes.view())); }

// The empty key counts as known here, although FindKey answers -1 for it.
bool Dictionary::IsKnownKey(std::string_view key) const { return key.empty() || FindKey(key) >= 0; }

long long Dictionary::FindKey(std::string_view key) const {
    // Lines without a key have an empty Key(), and an empty key is refused before the scan begins,
    // so they can never be the answer. Of duplicate keys the first in file order wins.
    return reference::FindExactKey(
        lines_.size(), [this](std::size_t i) { return lines_[i].Key(); }, key);
}

DictionaryFile BuildDictionary(const std::vector<Text>& lines) {
    DictionaryFile file;
    file.dictionary = Dictionary(lines);
    for (const Text& line : lines) {
        const std::string_view key = KeyOf(line);
        // Question keys are kept in file order with repeats; keys that define lexicon entries are
        // left out even when they hold a '?'.
        if (key.find('?') != std::string_view::npos && !IsLexiconKey(key)) file.QuestionKeys.emplace_back(key);
    }
    // The first line that equals the marker as a whole, ignoring letter case, or -1 when there is
    // none.
    auto find = [&](std::string_view marker) -> std::int32_t {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (EqualsIgnoreCase(lines[i], marker)) return static_cast<std::int32_t>(i);
        }
        return -1;
    };
    file.sections.GeneralSectionIndex = find(kGeneralMarker);
    file.sections.CurseSectionIndex = find(kCurseMarker);
    file.sections.BotQuestionSectionIndex = find(kBotQuestionMarker);
    // The place just after the marker: a marker at index 7 gives 8. Without a marker, -1 + 1 gives
    // 0, the top of the list.
    file.sections.LearnedInsertIndex = find(kLearnedMarker) + 1;
    return file;
}

DictionaryFile LoadDictionary(const NamedFile& file) { return BuildDictionary(ReadLineFile(file)); }

// Saving as described: the lines collected in a list, then written whole.
void SaveDictionary(const NamedFile& file, const Dictionary& dictionary) {
    WriteLineFile(file, dictionary.Lines());
}

// Every name tried at every place of the input where it begins a word.
KnownName FindKnownName(std::string_view input, const NamedFile& file) {
    // The file is read afresh on every call, so a changed names file takes effect at the next one.
    const std::vector<Text> names = ReadLineFile(file);
    // The pointer leads into the local list, so the name is copied into the result before that
    // list is gone.
    if (const Text* name = reference::FindNameAtWordStart(names, input)) return {true, *name};
    return {};
}

// ---- the word chain: every look-up a scan

void GeneratorTable::Append(std::string_view key, std::string_view value) {
    // Keys and values are parallel lists and must grow together. A start is not recorded here; the
    // caller does that with MarkStart.
    keys_.emplace_back(key);
    values_.emplace_back(value);
}

namespace {

// The returned function refers to the list without copying it, so it must not outlive the list,
// and the list must not change while a scan uses it.
auto KeysOf(const std::vector<Text>& keys) {
    return [&keys](std::size_t i) -> std::string_view { return keys[i]; };
}

}  // namespace

long long GeneratorTable::Find(std::string_view key) const {
    return reference::FindIgnoringCase(keys_.size(), KeysOf(keys_), key);
}

std::vector<std::uint32_t> GeneratorTable::WithPrefix(std::string_view prefix3) const {
    return reference::KeysWithPrefix(keys_.size(), KeysOf(keys_), prefix3);
}

long long GeneratorTable::FirstSpacedFrom(long long from) const {
    return reference::FirstSpacedFrom(keys_.size(), KeysOf(keys_), from);
}

bool GeneratorTable::HoldsSuccessor(std::size_t i, std::uint64_t number) const {
    return reference::HoldsKeyNumber(values_[i], number);
}

void GeneratorTable::AddSuccessor(std::size_t i, std::uint64_t number) {
    // The list must be empty or end in ';' already: "3;" with 12 becomes "3;12;", but "3" would
    // become "312;". The closing ';' is needed because HoldsSuccessor sees only terminated pieces.
    // A number already present is added again.
    values_[i] += std::to_string(number);
    values_[i] += ';';
}

int GeneratorTable::SuccessorSeparators(std::size_t i) const { return CountSeparators(values_[i], ';'); }

std::optional<std::string_view> GeneratorTable::SuccessorAlternative(std::size_t i, long long index) const {
    return ExtractAlternative(values_[i], index);
}


namespace {

Text Renumber(std::string_view successors, const std::vector<long long>& newNumber) {
    Text out;
    while (true) {
        const std::size_t semicolon = successors.find(';');
        if (semicolon == std::string_view::npos) {
            // Text after the last ';' is no complete piece and is carried over unchanged.
            out += successors;
            return out;
        }
        const std::string_view piece = successors.substr(0, semicolon);
        std::uint64_t number = 0;
        const auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), number);
        // The number must fill the whole piece: "12x" stops early, and an empty or overflowing
        // piece fails too. Such pieces are kept as they are.
        const bool decimal = !piece.empty() && ec == std::errc() && ptr == piece.data() + piece.size();
        // Numbers count from 1, so 0 and those beyond the last line name no line; they fall to the
        // else branch and stay in the list.
        if (decimal && number >= 1 && number <= newNumber.size()) {
            const long long mapped = newNumber[number - 1];
            if (mapped > 0) {
                out += std::to_string(mapped);
                out += ';';
            }
        } else {
            out += piece;
            out += ';';
        }
        successors.remove_prefix(semicolon + 1);
    }
}

}  // namespace

// Takes two passes, because a successor may point to a later line: every new number must be known
// before the first list is rewritten.
GeneratorTable SplitGeneratorLines(const std::vector<Text>& lines) {
    GeneratorTable table;
    std::vector<long long> newNumber(lines.size(), 0);
    bool skipped = false;
    std::vector<std::size_t> accepted;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (KeyOf(lines[i]).empty()) {
            skipped = true;
            continue;
        }
        accepted.push_back(i);
        // The size after the push is the line's new number, counted from 1; dropped lines keep the
        // 0 set at the start.
        newNumber[i] = static_cast<long long>(accepted.size());
    }
    for (std::size_t i : accepted) {
        const std::string_view line = lines[i];
        const std::string_view key = KeyOf(line);
        const std::string_view successors = ReplyListOf(line);
        // Taken before Append, so it is the position, counted from 0, that the new entry is about
        // to get.
        const auto index = static_cast<std::uint32_t>(table.size());
        // If no line was dropped the old numbers still hold, and the list is taken over byte for
        // byte.
        table.Append(key, skipped ? Renumber(successors, newNumber) : Text(successors));
        if (key.find(' ') != std::string_view::npos) table.MarkStart(index);
    }
    return table;
}

GeneratorTable LoadGeneratorTable(const NamedFile& file) { return SplitGeneratorLines(ReadLineFile(file)); }

GeneratorTable SplitGeneratorText(std::string bytes) { return SplitGeneratorLines(SplitLines(bytes)); }

void GeneratorTable::AdoptFile(FileBytes bytes) {
    *this = SplitGeneratorLines(SplitLines(bytes.view()));
}

std::string JoinGeneratorText(const GeneratorTable& table) { return JoinLines(BuildGeneratorLines(table)); }

void GeneratorTable::AppendLine(std::string& out, std::size_t i) const {
    Text line = keys_.at(i);
    // The '=' added next must be the first in the line, as it ends the key: "A=B" is written as
    // "A-B". The table's own key keeps its '='. BuildGeneratorLines does the same, and the two
    // must stay alike.
    std::replace(line.begin(), line.end(), '=', '-');
    out += JoinLines({line + "=" + values_[i]});
}

void SaveGeneratorTable(const NamedFile& file, const GeneratorTable& table) {
    WriteLineFile(file, BuildGeneratorLines(table));
}

// One line per entry in table order, with none left out, since the successor lists refer to
// entries by position. Starts are not written; SplitGeneratorLines marks them again from the keys
// that hold a space.
std::vector<Text> BuildGeneratorLines(const GeneratorTable& table) {
    std::vector<Text> lines;
    lines.reserve(table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        Text line = table.Key(i);
        std::replace(line.begin(), line.end(), '=', '-');
        line += '=';
        line += table.Value(i);
        lines.push_back(std::move(line));
    }
    return lines;
}

// ---- the dictionary scan: every line tried in file order

Text DictionaryScan(ConversationState& state, const Knowledge& knowledge, const Controls& controls, Random& random,
                    std::string_view input) {
    const Dictionary& dictionary = knowledge.dictionary;
    // Both settings are read once, before the scan begins, and stay fixed for it.
    const reference::ScanKnowledge scanned{knowledge.QuestionKeys, knowledge.sections,
                                           controls.RandomQuestionsChecked(), controls.NoSwearingChosen()};
    return reference::DictionaryScan(
        dictionary.size(),
        [&dictionary](std::size_t n) {
            const DictionaryLine& line = dictionary[n];
            return reference::ScanLine{line.text, line.Key(), line.hasQuestionMark};
        },
        scanned, state, random, input);
}

namespace {

// Indexes without a range check, so n must be below dictionary.size(), which the callers pass
// along as the count.
reference::ScanLine ScanLineAt(const Dictionary& dictionary, std::size_t n) {
    const DictionaryLine& line = dictionary[n];
    return reference::ScanLine{line.text, line.Key(), line.hasQuestionMark};
}

}  // namespace

std::optional<std::size_t> FirstMatchingLine(const Knowledge& knowledge, std::string_view input, LinesPart part,
                                             std::string_view lastSaid) {
    const Dictionary& dictionary = knowledge.dictionary;
    return reference::FirstMatchingLine(
        dictionary.size(), [&dictionary](std::size_t n) { return ScanLineAt(dictionary, n); }, input,
        static_cast<int>(part), lastSaid);
}

Text ReplyOfLine(ConversationState& state, const Knowledge& knowledge, const Controls& controls, Random& random,
                 std::string_view input, std::size_t index) {
    const Dictionary& dictionary = knowledge.dictionary;
    const reference::ScanKnowledge scanned{knowledge.QuestionKeys, knowledge.sections,
                                           controls.RandomQuestionsChecked(), controls.NoSwearingChosen()};
    return reference::ReplyOfLine(
        dictionary.size(), [&dictionary](std::size_t n) { return ScanLineAt(dictionary, n); }, index, scanned,
        state, random, input);
}

}  // namespace velmor
