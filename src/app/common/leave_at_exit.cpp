// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "app/common/leave_at_exit.h"

#include <utility>

namespace velmor::frontend {

void LeaveAtExit(Knowledge& knowledge) {
#if defined(VELMOR_FREE_AT_EXIT)
    (void)knowledge;
#else
    // Deliberately never deleted: the process ends right after.
    new Knowledge(std::move(knowledge));
    knowledge = Knowledge{};
#endif
}

}  // namespace velmor::frontend
