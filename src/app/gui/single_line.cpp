// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "app/gui/single_line.h"

#include <algorithm>

namespace velmor::gui {
namespace {

bool IsLineBreak(QChar c) {
    switch (c.unicode()) {
    case u'\n':
    case u'\r':
    case u'\v':
    case u'\f':
    case 0x0085:  // next line
    case 0x2028:  // line separator
    case 0x2029:  // paragraph separator
        return true;
    default:
        return false;
    }
}

}  // namespace

void KeepFirstLine(QString& text, int& cursor) {
    const auto first = std::find_if(text.cbegin(), text.cend(), IsLineBreak);
    if (first == text.cend()) return;
    const int cut = static_cast<int>(first - text.cbegin());
    // The line had no break before this change, so the first break is in
    // what was just inserted, which ends at the cursor.
    const int resume = std::clamp(cursor, cut, static_cast<int>(text.size()));
    text.remove(cut, resume - cut);
    // A piece inserted with the cursor left before its end could still hold
    // breaks after it: the first line is all that is kept then.
    if (const auto more = std::find_if(text.cbegin() + cut, text.cend(), IsLineBreak); more != text.cend())
        text.truncate(static_cast<int>(more - text.cbegin()));
    cursor = cut;
}

QValidator::State SingleLine::validate(QString& text, int& cursor) const {
    KeepFirstLine(text, cursor);
    return Acceptable;
}

}  // namespace velmor::gui
