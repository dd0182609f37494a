// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// Where the dictionary's marker lines stand: the general, curse and bot
// question sections by the index of their marker line (-1 when the file has
// none), and the place a learned line goes (just after its marker, or 0).
#include <cstdint>

namespace velmor {

struct SectionIndexes {
    std::int32_t GeneralSectionIndex = -1;
    std::int32_t CurseSectionIndex = -1;
    std::int32_t BotQuestionSectionIndex = -1;
    std::int32_t LearnedInsertIndex = 0;
};

}  // namespace velmor
