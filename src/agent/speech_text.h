// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// A line as the character shows and says it: one of its "|" alternatives,
// picked by the given draw, with speech tags (\Name\ or \Name=value\)
// taken out and the ones we understand kept as settings. Windows-1250 in,
// UTF-8 QString out.
#include <QString>
#include <QRegularExpression>
#include <QStringList>

#include <string_view>

#include "ports/random.h"

namespace velmor::agent {

struct SpeechLine {
    QString text;       // as shown: tags removed, spaces tidied
    QStringList words;  // text split at spaces, in order
    int volume = -1;    // \Vol=n\; -1 when not given
    int speed = -1;     // \Spd=n\ in words per minute; -1 when not given
    bool IsEmpty() const { return words.isEmpty(); }
};

// draw is asked only when there are alternatives; without one the first is taken.
SpeechLine PrepareSpeech(std::string_view windows1250, Random* draw);

// The characters of text shown once `words` words have appeared.
int VisibleLength(const SpeechLine& line, int words);

// The words of a shown text (separated by spaces).
int CountWords(const QString& text);

// The most characters a balloon shows (some 45 s of words appearing):
// a longer line is cut after its last whole word within it and "..." ends it.
inline constexpr int kLongestBalloonText = 1000;

// line as a balloon shows it: at most longest characters with the "...".
// A single word longer than that is cut inside.
SpeechLine ShortenForBalloon(SpeechLine line, int longest = kLongestBalloonText);

}  // namespace velmor::agent
