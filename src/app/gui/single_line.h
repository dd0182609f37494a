// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// Keeps the input line one line: text that arrives holding line breaks (a
// paste, a drop, an input method) keeps only the part before its first
// break, as a single-line edit does; the text around it stays as it was.
#include <QValidator>

namespace velmor::gui {

class SingleLine final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& text, int& cursor) const override;
};

// text with the inserted piece that ends at cursor cut at its first line
// break; cursor moves to the cut. Text without a break is left alone.
void KeepFirstLine(QString& text, int& cursor);

}  // namespace velmor::gui
