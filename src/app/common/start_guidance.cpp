// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "app/common/start_guidance.h"

#include <filesystem>
#include <system_error>

#include "app/common/our_texts.h"
#include "conversation/knowledge_files.h"
#include "text/failure.h"

namespace velmor::frontend {

// Checks the chosen folder for the two knowledge files a start needs and, if one is absent, builds
// an error line followed by advice. An empty result means there is nothing to report here, which
// covers both a complete folder and the cases left to the start itself.
std::string MissingKnowledge(const DataFolderChoice& choice, const EnvironmentLookup& lookup) {
    if (choice.userData) return {};
    const DataFolder data = ExistingDataFolder(choice);
    if (!data.error.empty()) return {};
    const char* missing = nullptr;
    for (const char* name : {kGeneratorFile, kDictionaryFile}) {
        std::error_code error;
        // exists gives false both for an absent file and for a failed check, and only the second
        // sets error. A folder that may not be searched is therefore not reported as lacking the
        // file.
        if (!std::filesystem::exists(data.folder / name, error) && !error) {
            // The first absent file ends the loop, so with both gone only the generator file is
            // named.
            missing = name;
            break;
        }
    }
    if (missing == nullptr) return {};
    const Language language = MessagesLanguage(lookup);
    const std::string folder = data.folder.string();
    // The advice depends on whether --data-dir was given: if so, it asks for a different folder
    // there; if not, the current choice came about without the option, so --user-data is offered
    // first.
    const std::string advice =
        choice.dataDir.has_value()
            ? Say(language,
                  {"Looked in {1}. Give --data-dir a folder that holds dict.ai and generate.ai, or start with "
                   "--user-data to talk on your own copy of the installed knowledge.",
                   "Szukano w katalogu {1}. Podaj w --data-dir katalog z plikami dict.ai i generate.ai albo uruchom "
                   "z --user-data, by rozmawiać na własnej kopii zainstalowanej wiedzy."},
                  {folder})
            : Say(language,
                  {"Looked in {1}. Start with --user-data to talk on your own copy of the installed knowledge (as the "
                   "menu entry does), or with --data-dir DIR for a folder that holds dict.ai and generate.ai.",
                   "Szukano w katalogu {1}. Uruchom z --user-data, by rozmawiać na własnej kopii zainstalowanej "
                   "wiedzy (tak robi skrót w menu), albo z --data-dir KATALOG, wskazując katalog z plikami dict.ai "
                   "i generate.ai."},
                  {folder});
    return ErrorBoxText(std::string("Cannot open file ") + missing) + "\n" + advice;
}

}  // namespace velmor::frontend
