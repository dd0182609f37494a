// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The commands of velmor-knowledge over a knowledge folder. Each prints what it found or did on stdout (UTF-8) and
// its errors on stderr, and gives the exit status: 0 done, 1 refused or
// failed (nothing of that name, text with no Windows-1250 form, a bot
// running on the folder, a save that failed), 2 a file that cannot be read.
#include <filesystem>
#include <optional>
#include <string>

namespace velmor::knowledge {

struct CommandContext {
    std::string program = "velmor-knowledge";
    // The knowledge folder ("" for the current one).
    std::filesystem::path folder;
    // The folder holding the shipped dictionary, when the user named one.
    std::optional<std::string> shippedFolder;
};

int ListLearned(const CommandContext& context);
int ForgetEntry(const CommandContext& context, const std::string& keyUtf8);
int ForgetReply(const CommandContext& context, const std::string& replyUtf8);
// file "-": standard output or input. Paths are taken as given.
int ExportDictionary(const CommandContext& context, const std::string& file);
int ImportDictionary(const CommandContext& context, const std::string& file);
int ShowStats(const CommandContext& context);
// Merges a newer installed version onto the knowledge here (the base: the
// folder's record, or shippedFolder when given); dryRun: only shows what
// would change.
int UpgradeFolder(const CommandContext& context, bool dryRun);

}  // namespace velmor::knowledge
