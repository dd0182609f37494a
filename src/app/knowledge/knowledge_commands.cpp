// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "app/knowledge/knowledge_commands.h"

#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <iterator>
#include <vector>

#include "app/common/base_record.h"
#include "app/common/knowledge_upgrade.h"
#include "app/common/our_texts.h"
#include "app/common/program.h"
#include "app/common/shared_data.h"
#include "app/common/shipped_knowledge.h"
#include "app/common/terminal_text.h"
#include "app/knowledge/dictionary_text.h"
#include "app/knowledge/folder_guard.h"
#include "knowledge/knowledge_edits.h"
#include "knowledge/knowledge_merge.h"
#include "conversation/session.h"
#include "knowledge/line_file.h"
#include "text/failure.h"
#include "text/utf8.h"

namespace velmor::knowledge {
namespace {

// Carries out the commands that list, forget, export, import, count and upgrade the knowledge in a
// folder, and returns a process status for each. Each command builds a FolderGuard before it reads
// the folder and keeps it until it returns. Commands that change files stop when the guard
// refuses; those that look print its note and go on. Load gathers the dictionary and its
// comparison with the shipped one for listing, forgetting and counting. Status 1 stands for a
// refused or failed command, 2 for needed files that cannot be found or read.
constexpr std::size_t kProblemsShown = 20;

// Load fills this in a fixed order, because learned is worked out from both the dictionary and
// shipped. Without a shipped dictionary, learned is built from a null pointer and cannot tell what
// was learned.
struct Folder {
    Knowledge knowledge;
    std::optional<std::vector<Text>> shipped;
    // Kept after the search for the error texts: path names the dictionary that was compared,
    // tried the places searched in vain.
    frontend::ShippedDictionary where;
    LearnedKnowledge learned;  // compared with the shipped dictionary, when there is one that fits
};

using frontend::Say;

void Error(const CommandContext& context, const std::string& text) {
    frontend::ReportProgramError(context.program, text);
}

// A knowledge file that could not be read: the error, and when the file is
// not there at all, the folder looked in and how to name another.
void FileError(const CommandContext& context, const Failure& failure, const char* name) {
    std::error_code error;
    const std::filesystem::path folder = context.folder.empty() ? std::filesystem::current_path(error) : context.folder;
    // symlink_status does not follow a link, so a link that leads nowhere counts as present and
    // gets the plain error, without the advice about folders. The same happens when the current
    // folder cannot be found out, as there is then no place to name.
    if (std::filesystem::exists(std::filesystem::symlink_status(folder / name, error)) || folder.empty()) {
        Error(context, failure.what());
        return;
    }
    Error(context, ErrorBoxText(failure.what()) + " " +
                       Say({"Looked in {1}: name the knowledge folder with --data-dir DIR, or use --user-data for "
                            "your own copy.",
                            "Szukano w katalogu {1}: wskaż katalog wiedzy w --data-dir KATALOG albo użyj "
                            "--user-data, by sięgnąć do własnej kopii."},
                           {folder.string()}));
}

// Takes Windows-1250, as the dictionary holds its texts. A text from the command line is UTF-8
// already and goes into messages without this step.
std::string Quoted(std::string_view windows1250) { return "\"" + ToUtf8(windows1250) + "\""; }

// Reads dict.ai (status 2 when it cannot be read) and, when asked, the
// shipped dictionary (status 2 when there is none to compare with).
std::optional<int> Load(const CommandContext& context, Folder& folder, bool needShipped) {
    try {
        DictionaryFile file = LoadDictionary(NamedFile(context.folder, kDictionaryFile));
        folder.knowledge.dictionary = std::move(file.dictionary);
        folder.knowledge.QuestionKeys = std::move(file.QuestionKeys);
        folder.knowledge.sections = file.sections;
    } catch (const Failure& failure) {
        FileError(context, failure, kDictionaryFile);
        return 2;
    }
    // The shipped dictionary is looked for even when the caller can do without it: ShowStats
    // counts what was learned when there is something to compare with, and says that it is unknown
    // otherwise.
    folder.where = frontend::FindComparedDictionary(context.folder, context.shippedFolder);
    folder.shipped = frontend::ReadShippedDictionary(folder.where);
    folder.learned = LearnedKnowledge(folder.knowledge.dictionary, folder.shipped ? &*folder.shipped : nullptr);
    if (!needShipped || folder.learned.ComparedWithShipped()) return std::nullopt;
    // Two different failures need different advice: a shipped dictionary was read but this one did
    // not grow from it, or there was none to read. The first names the dictionary compared, the
    // second the places tried.
    if (folder.learned.ShippedUnrelated()) {
        Error(context, Say({"cannot tell what was learned: the dictionary here did not grow from {1} (it holds less "
                            "than half of its entries); name the folder of the one it came from with --shipped DIR",
                            "nie da się odróżnić wyuczonego: tutejszy słownik nie wyrósł z {1} (ma mniej niż połowę "
                            "jego wpisów); wskaż katalog tego, z którego pochodzi, w --shipped KATALOG"},
                           {folder.where.path}));
    } else {
        Error(context,
              Say({"cannot tell what was learned: {1}; name its folder with --shipped DIR",
                   "nie da się odróżnić wyuczonego: {1}; wskaż jego katalog w --shipped KATALOG"},
                  {frontend::NotFoundText(Say({"the shipped dictionary (dict.ai)", "dostarczony słownik (dict.ai)"}),
                                          folder.where.tried)}));
    }
    return 2;
}

// A change may go ahead: no bot runs on the folder and no journal waits.
std::optional<int> Refusal(const CommandContext& context, const FolderGuard& guard) {
    // An empty refusal gives no status, which lets the caller go on; it must ask before it changes
    // anything.
    if (const std::string why = guard.RefusalText(); !why.empty()) {
        Error(context, why);
        return 1;
    }
    return std::nullopt;
}

void Note(const FolderGuard& guard) {
    // Goes to stderr, so that a list or an export sent through a pipe holds nothing but the data.
    if (const std::string note = guard.NoteText(); !note.empty()) frontend::WriteShown(stderr, note + "\n");
}

int Save(const CommandContext& context, const Dictionary& dictionary) {
    try {
        // A failed save is status 1, unlike the 2 that Load gives for a dictionary it cannot read.
        SaveDictionary(NamedFile(context.folder, kDictionaryFile).ThroughTrustedLink(), dictionary);
    } catch (const Failure& failure) {
        Error(context, failure.what());
        return 1;
    }
    return 0;
}

using frontend::OurText;

// A text from the command line that no line of the dictionary can hold.
constexpr OurText kKeyHasNoForm{"the key \"{1}\" {2}, so no line of the dictionary holds it",
                                "klucz \"{1}\" {2}, więc nie ma go w żadnym wierszu słownika"};
constexpr OurText kReplyHasNoForm{"the reply \"{1}\" {2}, so no line of the dictionary holds it",
                                  "odpowiedź \"{1}\" {2}, więc nie ma jej w żadnym wierszu słownika"};

// The Windows-1250 form of a text from the command line; status 1 (and why)
// when it has none, since no line of the dictionary can then hold it.
std::optional<int> CommandText(const CommandContext& context, const std::string& utf8, const OurText& what, Text& out) {
    const Windows1250Form form = ExactWindows1250(utf8);
    if (form.complete) {
        out = form.text;
        return std::nullopt;
    }
    // The reason becomes {2} of the outer text. The key "я" gives: the key "я" holds "я", which
    // has no Windows-1250 form, so no line of the dictionary holds it. out is left as it was.
    Error(context, form.illFormed ? Say(what, {utf8, Say({"is not UTF-8 text", "to nie tekst w UTF-8"})})
                                  : Say(what, {utf8, Say({"holds \"{1}\", which has no Windows-1250 form",
                                                          "zawiera \"{1}\", które nie ma postaci w Windows-1250"},
                                                         {Utf8Of(form.character)})}));
    return 1;
}

// What the knowledge holds is anyone's text: on a terminal its control
// characters are shown, not obeyed.
bool WriteOut(const std::string& bytes) { return frontend::WriteShown(stdout, bytes) && std::fflush(stdout) == 0; }

std::string ReadInput(const std::string& file) {
    if (file != "-") return ReadWholeFile(file);
    std::string bytes;
    char buffer[1 << 16];
    while (true) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, stdin);
        bytes.append(buffer, got);
        // fread gives less than a full buffer at the end of the input or on an error, so both
        // leave the loop here. ferror then tells them apart, so that a text cut off by an error is
        // not taken for a whole one.
        if (got < sizeof buffer) break;
    }
    if (std::ferror(stdin)) FailCannotOpen("-");
    return bytes;
}

}  // namespace

int ListLearned(const CommandContext& context) {
    const FolderGuard guard(context.folder);
    Folder folder;
    // The comparison is required here: without it no line could be told as learned or shipped.
    if (auto status = Load(context, folder, true)) return *status;
    Note(guard);
    const Dictionary& dictionary = folder.knowledge.dictionary;
    const LearnedKnowledge& learned = folder.learned;
    std::string out;
    for (const LearnedEntry& entry : learned.List(dictionary)) {
        const std::string kind = entry.wholeEntry ? "entry\t" : "reply\t";
        const std::string key = ToUtf8(entry.key) + "\t";
        // An entry without replies still gets one line, with its key followed by a tab and nothing
        // more. One with two replies gets two lines that repeat the kind and the key, so every
        // line can be read by itself.
        if (entry.replies.empty()) out += kind + key + "\n";
        for (const Text& reply : entry.replies) out += kind + key + ToUtf8(reply) + "\n";
    }
    // WriteOut flushes as well as writes, so a failure such as a full disk shows up here and
    // reaches the status, not after the command has already reported success.
    if (!WriteOut(out)) {
        Error(context, Say({"cannot write the list: {1}", "nie można wypisać listy: {1}"}, {ErrorText(errno)}));
        return 1;
    }
    return 0;
}

namespace {

// A forget command: the folder's lock, the loads, the text from the command
// line; forget removes what it names through the editor and says what it
// removed; nothing removed is told by nothing(), status 1.
template <class Forget, class Nothing>
int ForgetCommand(const CommandContext& context, const std::string& utf8, const OurText& what, Forget forget,
                  Nothing nothing) {
    // Declared first and so destroyed last: the guard covers the load, the edits and the save as
    // one piece. Moving it into a narrower scope would let the files change between the read and
    // the write.
    const FolderGuard guard(context.folder);
    if (auto status = Refusal(context, guard)) return *status;
    Folder folder;
    if (auto status = Load(context, folder, true)) return *status;
    Text text;
    // Comes after the load, so a dictionary that cannot be read is status 2 even when the text
    // from the command line has no Windows-1250 form.
    if (auto status = CommandText(context, utf8, what, text)) return *status;
    Dictionary& dictionary = folder.knowledge.dictionary;
    KnowledgeEditor editor(folder.knowledge, folder.learned);
    std::string told;
    // The list is made once, before the first removal, and its ids are used throughout the loop.
    // It therefore relies on a removal leaving the ids of the entries still to come valid.
    for (const LearnedEntry& entry : folder.learned.List(dictionary)) forget(entry, text, editor, told);
    // With no change the file is not written at all. The dictionary that nothing() gets is then
    // still as it was loaded, so it can tell why there was no match.
    if (editor.Changes() == 0) {
        Error(context, nothing(dictionary, text));
        return 1;
    }
    // The user is told after the save, so no text is reported as forgotten when the file could not
    // be written. The result of WriteOut does not alter the status, because the change is already
    // on disk.
    if (const int status = Save(context, dictionary); status != 0) return status;
    WriteOut(told);
    return 0;
}

// From the last, so that the places of the others stay.
void ForgetReplies(const LearnedEntry& entry, const Text* only, KnowledgeEditor& editor, std::string& told) {
    // The test comes before the decrement takes effect in the body: with three replies r is 2, 1,
    // 0, and with none the body does not run, so the unsigned r is never used after wrapping
    // round.
    for (std::size_t r = entry.replies.size(); r-- > 0;) {
        // A null only takes all the learned replies. Otherwise the loop goes on after a match, so
        // a reply that stands twice in the entry is removed twice and told twice.
        if (only != nullptr && entry.replies[r] != *only) continue;
        editor.RemoveReply(entry.id, r);
        told += Say({"forgot the reply {1} of {2}", "zapomniano odpowiedź {1} wpisu {2}"},
                    {Quoted(entry.replies[r]), Quoted(entry.key)}) +
                "\n";
    }
}

}  // namespace

int ForgetEntry(const CommandContext& context, const std::string& keyUtf8) {
    return ForgetCommand(
        context, keyUtf8, kKeyHasNoForm,
        [](const LearnedEntry& entry, const Text& key, KnowledgeEditor& editor, std::string& told) {
            if (entry.key != key) return;
            // An entry that came with the shipped dictionary stays, and so do its shipped replies;
            // forgetting its key takes away just the replies learned under it.
            if (!entry.wholeEntry) return ForgetReplies(entry, nullptr, editor, told);
            editor.RemoveEntry(entry.id);
            told += Say({"forgot the entry {1}", "zapomniano wpis {1}"}, {Quoted(entry.key)}) + "\n";
        },
        [&](const Dictionary& dictionary, const Text& key) {
            // Reached when nothing was removed, so a known key here belongs to an entry without
            // anything learned. An empty key is told as not found whatever IsKnownKey says of it.
            return dictionary.IsKnownKey(key) && !key.empty()
                       ? Say({"the entry \"{1}\" came with the shipped dictionary and holds nothing learned",
                              "wpis \"{1}\" przyszedł z dostarczonym słownikiem i nie ma w nim nic wyuczonego"},
                             {keyUtf8})
                       : Say({"no entry has the key \"{1}\"", "żaden wpis nie ma klucza \"{1}\""}, {keyUtf8});
        });
}

// The reply is named without its key, so all entries are searched: one learned under three keys is
// forgotten in all three, with a single save. Whether the entry itself was learned makes no
// difference.
int ForgetReply(const CommandContext& context, const std::string& replyUtf8) {
    return ForgetCommand(
        context, replyUtf8, kReplyHasNoForm,
        [](const LearnedEntry& entry, const Text& reply, KnowledgeEditor& editor, std::string& told) {
            ForgetReplies(entry, &reply, editor, told);
        },
        [&](const Dictionary&, const Text&) {
            return Say({"no learned reply is \"{1}\"", "żadna wyuczona odpowiedź nie brzmi \"{1}\""}, {replyUtf8});
        });
}

int ExportDictionary(const CommandContext& context, const std::string& file) {
    const FolderGuard guard(context.folder);
    std::vector<Text> lines;
    try {
        // Reads the plain lines and not the parsed dictionary, so lines without a key are exported
        // too and no shipped dictionary is needed.
        lines = ReadLineFile(NamedFile(context.folder, kDictionaryFile));
    } catch (const Failure& failure) {
        FileError(context, failure, kDictionaryFile);
        return 2;
    }
    Note(guard);
    const std::string text = ExportText(lines);
    if (file == "-") {
        if (WriteOut(text)) return 0;
        Error(context,
              Say({"cannot write the dictionary: {1}", "nie można wypisać słownika: {1}"}, {ErrorText(errno)}));
        return 1;
    }
    try {
        // A named file gets the text unaltered; the showing of control characters that WriteOut
        // does is meant for a terminal and would spoil a text to be imported again.
        WriteWholeFile(file, text);
    } catch (const Failure& failure) {
        Error(context, failure.what());
        return 1;
    }
    return 0;
}

int ImportDictionary(const CommandContext& context, const std::string& file) {
    const FolderGuard guard(context.folder);
    // Asked before any input is read, so that a refused import does not first wait for someone to
    // type or pipe in a whole dictionary.
    if (auto status = Refusal(context, guard)) return *status;
    std::string text;
    try {
        text = ReadInput(file);
    } catch (const Failure& failure) {
        Error(context, failure.what());
        return 2;
    }
    const ImportedLines imported = ImportText(text);
    if (!imported.problems.empty()) {
        const std::string name = file == "-" ? "<stdin>" : file;
        // A file in quite another encoding can have a problem on nearly every line, so the list is
        // cut. With 27 problems, 20 are shown and the line after them says 7 more.
        for (std::size_t i = 0; i < imported.problems.size() && i < kProblemsShown; ++i) {
            const ImportProblem& p = imported.problems[i];
            frontend::WriteShown(stderr, name + ":" + std::to_string(p.line) + ":" + std::to_string(p.column) + ": " +
                                             p.message + "\n");
        }
        if (imported.problems.size() > kProblemsShown)
            frontend::WriteShown(stderr, name + ": " +
                                             Say({"{1} more lines like these", "jeszcze {1} takich wierszy"},
                                                 {std::to_string(imported.problems.size() - kProblemsShown)}) +
                                             "\n");
        Error(context, Say({"nothing imported: dict.ai is as it was", "nic nie zaimportowano: dict.ai jest jak był"}));
        return 1;
    }
    const std::string bytes = JoinLines(imported.lines);
    try {
        // The comparison is made on the joined bytes, the very form that would be written. An
        // import that changes nothing leaves the file untouched and still succeeds.
        if (ReadWholeFile(NamedFile(context.folder, kDictionaryFile)) == bytes) return 0;
    } catch (const Failure&) {
        // No dictionary yet: the import makes one.
    }
    try {
        WriteWholeFile(NamedFile(context.folder, kDictionaryFile).ThroughTrustedLink(), bytes);
    } catch (const Failure& failure) {
        Error(context, failure.what());
        return 1;
    }
    return 0;
}

int ShowStats(const CommandContext& context) {
    const FolderGuard guard(context.folder);
    Folder folder;
    if (auto status = Load(context, folder, false)) return *status;
    std::size_t chainKeys = 0;
    try {
        // The whole table is loaded just for its number of keys. A generator file that cannot be
        // read ends the command with status 2 before any figure is printed, even though the
        // dictionary was read.
        chainKeys = LoadGeneratorTable(NamedFile(context.folder, kGeneratorFile)).size();
    } catch (const Failure& failure) {
        FileError(context, failure, kGeneratorFile);
        return 2;
    }
    Note(guard);
    const Dictionary& dictionary = folder.knowledge.dictionary;
    std::size_t entries = 0;
    std::size_t alternatives = 0;
    for (std::size_t i = 0; i < dictionary.size(); ++i) {
        const DictionaryLine& line = dictionary[i];
        // Lines without a key are part of the file but are not entries, so neither they nor their
        // text are counted.
        if (line.keyLength == 0) continue;
        ++entries;
        // The replies begin one byte after the end of the key: with a keyLength of 5 the key takes
        // offsets 0 to 4, offset 5 is passed over and splitting starts at 6.
        alternatives += SplitReplyPieces(line.text, line.keyLength + 1).size();
    }
    std::string out = Say({"entries: {1}\nalternatives: {2}\n", "wpisy: {1}\nodpowiedzi: {2}\n"},
                          {std::to_string(entries), std::to_string(alternatives)});
    if (folder.learned.ComparedWithShipped()) {
        std::size_t learnedEntries = 0;
        std::size_t learnedReplies = 0;
        for (const LearnedEntry& entry : folder.learned.List(dictionary)) {
            // The two figures overlap on purpose of the count: a learned entry with two replies
            // and a shipped entry with one learned reply give 1 learned entry and 3 learned
            // replies.
            learnedEntries += entry.wholeEntry ? 1 : 0;
            learnedReplies += entry.replies.size();
        }
        out += Say({"learned entries: {1}\nlearned replies: {2}\n", "wyuczone wpisy: {1}\nwyuczone odpowiedzi: {2}\n"},
                   {std::to_string(learnedEntries), std::to_string(learnedReplies)});
    } else {
        out += Say({"learned: unknown ({1}; name its folder with --shipped DIR)\n",
                    "wyuczone: nie wiadomo ({1}; wskaż jego katalog w --shipped KATALOG)\n"},
                   {folder.learned.ShippedUnrelated()
                        ? Say({"the dictionary here did not grow from the shipped one",
                               "tutejszy słownik nie wyrósł z dostarczonego"})
                        : Say({"no shipped dictionary to compare with", "brak dostarczonego słownika do porównania"})});
    }
    out += Say({"chain keys: {1}\n", "klucze łańcucha: {1}\n"}, {std::to_string(chainKeys)});
    // A missing record is an ordinary answer here, unlike in UpgradeFolder, which cannot go on
    // without either a record or a named folder.
    const std::optional<std::string> base = frontend::BaseVersion(context.folder);
    out += Say({"base version: {1}\n", "wersja bazowa: {1}\n"},
               {base ? *base
                     : Say({"none (no record of the shipped files copied here)",
                            "brak (nie zapisano, z jakich dostarczonych plików skopiowano tę wiedzę)"})});
    if (!WriteOut(out)) {
        Error(context, Say({"cannot write the figures: {1}", "nie można wypisać liczb: {1}"}, {ErrorText(errno)}));
        return 1;
    }
    return 0;
}

}  // namespace velmor::knowledge

namespace velmor::knowledge {
namespace {

// A changed line adds one to changed but two lines to the listing, so the listing can be longer
// than the three counts together.
struct LineChanges {
    std::size_t added = 0, removed = 0, changed = 0;
    std::string listing;  // "-old" and "+new" lines, UTF-8
};

// What turns before into after, line by line, paired by key (or text).
LineChanges Compare(const std::vector<Text>& before, const std::vector<Text>& after) {
    LineChanges changes;
    // pairs[i] is the place in after of the line paired with before[i], or negative when it has
    // none. The walk below needs these places to rise, since j moves forward only.
    const std::vector<long long> pairs = PairLinesByIdentity(before, after);
    std::size_t j = 0;
    const auto line = [&](char sign, const Text& text) { changes.listing += sign + ToUtf8(text) + "\n"; };
    // With before A, B, C and after A, X, C2, where C2 has the key of C, the pairs are 0, -1, 2. A
    // is passed in silence, B is removed, X is added on the way to place 2 and C is changed: one
    // of each, listed as -B, +X, -C, +C2.
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (pairs[i] < 0) {
            ++changes.removed;
            line('-', before[i]);
            continue;
        }
        for (; j < static_cast<std::size_t>(pairs[i]); ++j) {
            ++changes.added;
            line('+', after[j]);
        }
        if (before[i] != after[j]) {
            ++changes.changed;
            line('-', before[i]);
            line('+', after[j]);
        }
        // Steps over the paired line whether it changed or not; otherwise the next round would
        // list it as added.
        ++j;
    }
    // Lines after the last pair are still untold here. When before is empty, this loop alone lists
    // the whole of after as added.
    for (; j < after.size(); ++j) {
        ++changes.added;
        line('+', after[j]);
    }
    return changes;
}

std::string Counted(const char* file, const LineChanges& changes) {
    return Say({"{1}: {2} added, {3} removed, {4} changed\n", "{1}: dodane {2}, usunięte {3}, zmienione {4}\n"},
               {file, std::to_string(changes.added), std::to_string(changes.removed), std::to_string(changes.changed)});
}

}  // namespace

int UpgradeFolder(const CommandContext& context, bool dryRun) {
    const FolderGuard guard(context.folder);
    // A real upgrade needs the guard's leave. A dry run compares and reports, so a running bot or
    // a waiting journal brings a note and does not stop it.
    if (!dryRun) {
        if (auto status = Refusal(context, guard)) return *status;
    } else {
        Note(guard);
    }
    std::optional<std::filesystem::path> base;
    // A folder named on the command line comes before the record. When base stays empty, there is
    // a record for UpgradeKnowledge to go by; with neither, the user's own changes could not be
    // told from lines of the old version.
    if (context.shippedFolder) base = *context.shippedFolder;
    else if (!frontend::BaseVersion(context.folder)) {
        Error(context, Say({"no record of the shipped files the knowledge here was copied from ({1}/); name their "
                            "folder with --shipped DIR",
                            "nie zapisano, z jakich dostarczonych plików skopiowano tę wiedzę ({1}/); wskaż ich "
                            "katalog w --shipped KATALOG"},
                           {frontend::kBaseFolder}));
        return 1;
    }
    // Finds the new version to move to. The folder given by --shipped plays the other part, the
    // old version the knowledge was copied from, and is not looked in here.
    const frontend::SharedFolder installed = frontend::FindSharedFolder(
        frontend::InstalledDataCandidates(std::getenv("XDG_DATA_DIRS")), "data", kDictionaryFile);
    if (installed.folder.empty()) {
        Error(context, frontend::NotFoundText(frontend::InstalledKnowledgeName(), installed.tried));
        return 2;
    }
    const frontend::KnowledgeUpgrade upgrade =
        frontend::UpgradeKnowledge(context.folder, installed.folder, dryRun, base);
    // Checked before needed, so that a failed comparison is not reported as knowledge that is up
    // to date.
    if (!upgrade.error.empty()) {
        Error(context, upgrade.error);
        return 1;
    }
    if (!upgrade.needed) {
        std::string out = Say({"the knowledge here is up to date with the installed version\n",
                               "tutejsza wiedza jest aktualna względem zainstalowanej wersji\n"});
        // A copy made before records were kept, named as made from the
        // installed files: from now on it has its record.
        if (base && !dryRun && !frontend::BaseVersion(context.folder)) {
            if (const std::string error = frontend::RecordBase(context.folder, installed.folder); !error.empty()) {
                Error(context, error);
                return 1;
            }
            out += Say({"recorded {1} as what it was copied from\n", "zapisano {1} jako to, z czego ją skopiowano\n"},
                       {installed.folder});
        }
        return WriteOut(out) ? 0 : 1;
    }
    std::string out;
    if (dryRun) {
        const LineChanges dictionary = Compare(upgrade.dictionaryBefore, upgrade.dictionaryAfter);
        const LineChanges chain = Compare(upgrade.chainBefore, upgrade.chainAfter);
        const LineChanges names = Compare(upgrade.namesBefore, upgrade.namesAfter);
        out += Counted(kDictionaryFile, dictionary) + dictionary.listing;
        // The generator file gets its counts alone, while the dictionary and the names also list
        // their lines.
        out += Counted(kGeneratorFile, chain);
        out += Counted(kNamesFile, names) + names.listing;
        for (const Text& key : upgrade.conflicts)
            out += Say({"conflict: {1} changed in the new version too; yours would be kept\n",
                        "konflikt: {1} zmieniono też w nowej wersji; zostałby Twój\n"},
                       {Quoted(key)});
        out += Say({"{1} of your changes would be kept; nothing was written\n",
                    "Twoich zmian, które by zostały: {1}; niczego nie zapisano\n"},
                   {std::to_string(upgrade.keptChanges)});
    } else {
        out = frontend::UpgradeNotice(upgrade, frontend::MessagesLanguage() == frontend::Language::Polish) + "\n";
    }
    // After a real upgrade the files are already changed at this point, so a status 1 from here
    // speaks of the output and does not mean that the upgrade was undone.
    if (!WriteOut(out)) {
        Error(context, Say({"cannot write what changes: {1}", "nie można wypisać zmian: {1}"}, {ErrorText(errno)}));
        return 1;
    }
    return 0;
}

}  // namespace velmor::knowledge
