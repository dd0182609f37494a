// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// A program that ends frees nothing the system is about to take back: the
// tables of a large knowledge are millions of small blocks, and freeing them
// one by one is a noticeable part of a run. Builds that look for leaks (the
// sanitizers, VELMOR_FREE_AT_EXIT) free them as usual.
#include "knowledge/knowledge.h"

namespace velmor::frontend {

// Takes the tables out of knowledge (left empty) and never frees them; call
// it only once the session is over and saved.
void LeaveAtExit(Knowledge& knowledge);

}  // namespace velmor::frontend
