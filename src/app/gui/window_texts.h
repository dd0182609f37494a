// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The window's own texts beyond its controls' captions: the About box, the
// help window, the first run's question, and the names screen readers give
// the controls.
#include <QString>

namespace velmor::gui {

struct FormWidgets;

QString AboutTitle();
QString AboutText();
QString HelpTitle();
QString HelpText();

// The first run's question: whether the bot may swear when insulted.
QString SwearingQuestion();
QString NoSwearingButton();  // the default answer
QString SwearingAllowedButton();

// After an error of the start: the folder the knowledge was read from and
// what to do.
QString StartErrorHint(const QString& folder);

// After a failed save, a second close asks whether to leave without saving.
QString CloseWithoutSavingQuestion();
QString CloseWithoutSavingButton();
QString SaveAgainButton();

// A notice of the journal as the status line shows it: the engine's
// sentence put in the user's language (its technical reason, the system's
// words, stays as given); a sentence of another form is shown as it is.
QString StatusLine(const QString& notice);

// Names and descriptions for every control of the window.
void NameForScreenReaders(const FormWidgets& widgets);

}  // namespace velmor::gui
