// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "app/common/knowledge_upgrade.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "app/common/base_record.h"
#include "app/common/version_text.h"
#include "app/common/our_texts.h"
#include "conversation/knowledge_files.h"
#include "knowledge/knowledge_merge.h"
#include "knowledge/line_file.h"
#include "text/failure.h"
#include "text/utf8.h"

namespace velmor::frontend {
namespace fs = std::filesystem;

namespace {

// Merges shipped knowledge files into the user's copy in two phases. UpgradeKnowledge reads the
// shipped, base and own files, merges them in memory and writes the results to a staging folder,
// ending with the ready file. FinishUpgrade then moves the staged files to their targets, either
// straight away or in a later run. The two phases share nothing but that folder on disk, so both
// take the file names from one placement table. UpgradeNotice puts the outcome into words for the
// user.
constexpr const char* kStagingFolder = "upgrade";
constexpr const char* kReadyFile = "ready";
constexpr const char* kBeforeUpgrade = ".before-upgrade";

// What base/upgrade/ holds and where each goes, in the order they are put
// in place: the user's files first, the record last, its version line last
// of all.
struct Placement {
    const char* staged;
    const char* target;  // under the data folder
};
// UpgradeKnowledge indexes this table: 0 to 2 are the user's files, 3 to 5 the base copies in the
// same dictionary, generator, names order, and 6 the version. Adding or moving an entry means
// changing those indices too.
constexpr Placement kPlacements[] = {
    {"dict.ai", "dict.ai"},           {"generate.ai", "generate.ai"},           {"imiona.ai", "imiona.ai"},
    {"base-dict.ai", "base/dict.ai"}, {"base-generate.ai", "base/generate.ai"}, {"base-imiona.ai", "base/imiona.ai"},
    {"base-version", "base/version"},
};

fs::path StagingFolder(const fs::path& dataFolder) { return BaseFolder(dataFolder) / kStagingFolder; }

// Links are not followed, so a dangling link counts as there. A folder counts as well, which
// FinishUpgrade relies on when it asks about the staging folder.
bool IsFile(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// The file's bytes; nullopt when it is not there. Raises the open error when
// it is there and cannot be read.
std::optional<std::string> BytesIfThere(const fs::path& folder, const char* name) {
    if (!IsFile(folder / name)) return std::nullopt;
    return ReadWholeFile(NamedFile(folder, name));
}

// A file that is not there enters a merge as an empty list of lines.
std::vector<Text> LinesOf(const std::optional<std::string>& bytes) {
    return bytes ? SplitLines(*bytes) : std::vector<Text>();
}

// A folder that already stands is fine. Only one level is made, so the base folder has to be made
// before the staging folder inside it.
void MakeFolder(const fs::path& folder) {
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) FailCannotCreate(folder.string());
}

void Stage(const fs::path& staging, const char* name, std::string_view bytes) {
    WriteWholeFile(NamedFile(staging, name), bytes);
}

}  // namespace

std::string FinishUpgrade(const fs::path& dataFolder) {
    const fs::path staging = StagingFolder(dataFolder);
    // Done before the early return, so leftovers go even when no upgrade was staged.
    RemoveLeftoverSaves(BaseFolder(dataFolder));
    if (!IsFile(staging)) return {};
    RemoveLeftoverSaves(staging);
    std::error_code ec;
    if (!IsFile(staging / kReadyFile)) {
        // Never committed: the copy is as it was, and the merge is made anew.
        fs::remove_all(staging, ec);
        return {};
    }
    try {
        for (const Placement& placement : kPlacements) {
            const fs::path staged = staging / placement.staged;
            // Either the merge left this file unchanged and it was not staged, or an earlier
            // attempt already placed it. Skipping it lets an interrupted run start the loop again
            // from the top.
            if (!IsFile(staged)) continue;
            // The merge read the user's files through a trusted link, and
            // so writes them back through it.
            WriteWholeFile(NamedFile(dataFolder, placement.target).ThroughTrustedLink(),
                           ReadWholeFile(staged.string()));
            // A file that is already gone is no error. A real one stops here with ready still
            // standing, so the next call can resume.
            if (!fs::remove(staged, ec) && ec) FailCannotCreate(staged.string());
        }
    } catch (const Failure& failure) {
        return Say({"cannot finish bringing the knowledge in {1} onto the new version: {2}",
                    "nie można dokończyć przenoszenia wiedzy z {1} na nową wersję: {2}"},
                   {dataFolder.string(), ToUtf8(failure.what())});
    }
    // The ready file goes only after the whole loop is through. Were it removed earlier, a kill
    // would make the next call throw away files not yet placed.
    fs::remove(staging / kReadyFile, ec);
    fs::remove(staging, ec);
    return {};
}

KnowledgeUpgrade UpgradeKnowledge(const fs::path& dataFolder, const fs::path& shippedFolder, bool dryRun,
                                  const std::optional<fs::path>& baseFolder) {
    KnowledgeUpgrade upgrade;
    const std::optional<std::string> recorded = BaseVersion(dataFolder);
    if (!baseFolder && !recorded) return upgrade;
    const fs::path base = baseFolder ? *baseFolder : BaseFolder(dataFolder);
    upgrade.toVersion = std::string(PackageVersion());
    try {
        // All the three-element arrays below share one order: dictionary, generator, names.
        const std::optional<std::string> shipped[] = {BytesIfThere(shippedFolder, kDictionaryFile),
                                                      BytesIfThere(shippedFolder, kGeneratorFile),
                                                      BytesIfThere(shippedFolder, kNamesFile)};
        const std::optional<std::string> was[] = {BytesIfThere(base, kDictionaryFile),
                                                  BytesIfThere(base, kGeneratorFile), BytesIfThere(base, kNamesFile)};
        // A shipped set without its dictionary or chain is none to merge.
        if (!shipped[0] || !shipped[1]) return upgrade;
        // Names that are no longer installed leave the user's list as it is.
        if (shipped[0] == was[0] && shipped[1] == was[1] && (!shipped[2] || shipped[2] == was[2])) return upgrade;
        // Set before the user's files are read, so a failure to read them is reported as an
        // upgrade that was needed.
        upgrade.needed = true;
        const std::optional<std::string> own[] = {BytesIfThere(dataFolder, kDictionaryFile),
                                                  BytesIfThere(dataFolder, kGeneratorFile),
                                                  BytesIfThere(dataFolder, kNamesFile)};
        // Unlike the names, these two must exist: a missing one would otherwise be merged as
        // though the user had emptied it.
        if (!own[0]) FailCannotOpen(kDictionaryFile);
        if (!own[1]) FailCannotOpen(kGeneratorFile);

        upgrade.dictionaryBefore = LinesOf(own[0]);
        DictionaryMerge dictionary = MergeDictionary(LinesOf(was[0]), upgrade.dictionaryBefore, LinesOf(shipped[0]));
        upgrade.dictionaryAfter = std::move(dictionary.lines);
        upgrade.conflicts = std::move(dictionary.conflicts);
        upgrade.keptChanges = dictionary.keptChanges;
        upgrade.chainBefore = LinesOf(own[1]);
        upgrade.chainAfter = MergeChain(LinesOf(was[1]), upgrade.chainBefore, LinesOf(shipped[1]));
        // A copy without names (none were installed when it was made) takes
        // the new list as it is.
        upgrade.namesBefore = LinesOf(own[2]);
        upgrade.namesAfter = !shipped[2] ? upgrade.namesBefore
                             : !own[2]   ? LinesOf(shipped[2])
                                         : MergeNames(LinesOf(was[2]), upgrade.namesBefore, LinesOf(shipped[2]));
        // Up to here files were only read, so a dry run returns the full before and after without
        // touching the disk.
        if (dryRun) return upgrade;

        MakeFolder(BaseFolder(dataFolder));
        const fs::path staging = StagingFolder(dataFolder);
        std::error_code ec;
        // Stale files must go, since FinishUpgrade places whatever listed file it finds. This
        // drops a committed upgrade as well, so FinishUpgrade has to run before this function.
        fs::remove_all(staging, ec);
        MakeFolder(staging);
        // The copy as it was, once, beside the record.
        const char* names[] = {kDictionaryFile, kGeneratorFile, kNamesFile};
        for (int i = 0; i < 3; ++i) {
            if (own[i])
                WriteWholeFile(NamedFile(BaseFolder(dataFolder), std::string(names[i]) + kBeforeUpgrade), *own[i]);
        }
        const std::vector<Text>* after[] = {&upgrade.dictionaryAfter, &upgrade.chainAfter, &upgrade.namesAfter};
        for (int i = 0; i < 3; ++i) {
            // With no names before and none after, staging would give the user an empty file they
            // never had.
            if (i == 2 && !own[2] && upgrade.namesAfter.empty()) continue;
            const std::string bytes = JoinLines(*after[i]);
            // A file the merge left byte for byte the same is not staged and so not rewritten. An
            // absent one differs from any text, even the empty one.
            if (own[i] != bytes) Stage(staging, kPlacements[i].staged, bytes);
        }
        for (int i = 0; i < 3; ++i) {
            // The shipped files become the next upgrade's common ancestor. When no names are
            // shipped, the base keeps its old list.
            if (shipped[i]) Stage(staging, kPlacements[3 + i].staged, *shipped[i]);
        }
        Stage(staging, kPlacements[6].staged, upgrade.toVersion + "\r\n");
        // The commit: from here on the merge is finished, now or at the next start.
        Stage(staging, kReadyFile, "");
    } catch (const Failure& failure) {
        std::error_code ec;
        // Without ready the staged files are only part of a set and are dropped; with it they are
        // kept for FinishUpgrade.
        if (!IsFile(StagingFolder(dataFolder) / kReadyFile)) fs::remove_all(StagingFolder(dataFolder), ec);
        upgrade.error = ToUtf8(failure.what());
        return upgrade;
    }
    // Set before finishing, so an error from FinishUpgrade can be told from one raised before the
    // commit.
    upgrade.committed = true;
    upgrade.error = FinishUpgrade(dataFolder);
    return upgrade;
}

// The needed flag is not looked at here, so callers ask for a notice only when there was an
// upgrade to tell of.
std::string UpgradeNotice(const KnowledgeUpgrade& upgrade, bool polish) {
    if (!upgrade.error.empty()) {
        return polish ? "nie uaktualniono wiedzy: " + upgrade.error + "; bot rozmawia z dotychczasową kopią"
                      : "the knowledge was not upgraded: " + upgrade.error + "; the bot talks with the copy as it was";
    }
    std::string text = polish ? "wiedzę uaktualniono do wersji " + upgrade.toVersion +
                                    ", zachowano Twoich zmian: " + std::to_string(upgrade.keptChanges)
                              : "the knowledge was upgraded to version " + upgrade.toVersion + ", " +
                                    std::to_string(upgrade.keptChanges) + " of your changes kept";
    if (!upgrade.conflicts.empty()) {
        constexpr std::size_t kNamed = 3;
        std::string keys;
        for (std::size_t i = 0; i < upgrade.conflicts.size() && i < kNamed; ++i)
            keys += (i > 0 ? ", \"" : "\"") + ToUtf8(upgrade.conflicts[i]) + "\"";
        // Five conflicts name the first three and then say "and 2 more".
        if (upgrade.conflicts.size() > kNamed) {
            const std::string more = std::to_string(upgrade.conflicts.size() - kNamed);
            keys += polish ? " i " + more + " innych" : " and " + more + " more";
        }
        text += polish ? "; zmienione też w nowej wersji, zostały w Twojej: " + keys
                       : "; changed in the new version too, yours kept: " + keys;
    }
    return text;
}

}  // namespace velmor::frontend
