// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "app/common/lock_texts.h"

#include <system_error>

#include "app/common/engine_reasons.h"

namespace velmor::frontend {

// Words the two ways a data folder's lock can stop a program: someone else holds it, or it was
// refused. Both functions fill a paired English and Polish text through Say. The first needs only
// the folder, while the second takes path and reason from the lock and passes the reason through
// EngineReason, so that the sentence stays in one language.
std::string FolderInUseText(const std::filesystem::path& folder, Language language) {
    std::string shown = folder.string();
    if (shown.empty()) {
        std::error_code error;
        // The error_code form does not throw when the current folder cannot be determined; "." is
        // shown instead.
        const std::filesystem::path here = std::filesystem::current_path(error);
        shown = error ? "." : here.string();
    }
    return Say(language,
               {"another velmor is already running on the data folder {1} ({2} is held): close that one first (its "
                "window, or velmor-console in a terminal), then try again",
                "na katalogu danych {1} działa już inny velmor ({2} jest zajęty): najpierw go zamknij (jego okno "
                "albo velmor-console w terminalu), potem spróbuj ponownie"},
               {shown, kLockFile});
}

std::string LockRefusedText(const FolderLock& lock, Language language) {
    return Say(language,
               {"cannot take the data folder's lock {1} ({2}): no velmor starts on the folder without it",
                "nie można zająć blokady katalogu danych {1} ({2}): bez niej żaden velmor nie rusza na tym katalogu"},
               {lock.path(), EngineReason(lock.refusal(), language)});
}

}  // namespace velmor::frontend
