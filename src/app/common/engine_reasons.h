// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The engine gives its reasons in English ("it belongs to another user"):
// a file or lock it refuses, a journal it sets aside. A front end that
// shows one inside a sentence of its own words the reason in the same
// language. A reason the table does not know (the system's error texts
// among them) is shown as it is.
#include <string>
#include <string_view>

#include "app/common/our_texts.h"

namespace velmor::frontend {

std::string EngineReason(std::string_view reason, Language language = MessagesLanguage());

}  // namespace velmor::frontend
