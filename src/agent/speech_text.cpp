// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "agent/speech_text.h"

#include <algorithm>
#include <string>
#include <vector>

#include "text/utf8.h"

namespace velmor::agent {
namespace {

bool IsTagName(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Only a is folded to lower case, so b must be given in lower case already.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (x != b[i]) return false;
    }
    return true;
}

// The value of a numeric tag, clamped so a silly number cannot overflow.
int TagNumber(std::string_view value) {
    long long number = 0;
    bool any = false;
    for (char c : value) {
        if (c == ' ') continue;
        if (c < '0' || c > '9') return -1;
        any = true;
        // Clamping after each digit keeps the product below about ten million, however many digits
        // follow. Spaces are skipped even between digits, so "1 0" is 10, while a minus sign makes
        // the whole value -1.
        number = std::min<long long>(number * 10 + (c - '0'), 1000000);
    }
    return any ? static_cast<int>(number) : -1;
}

}  // namespace

SpeechLine PrepareSpeech(std::string_view windows1250, Random* draw) {
    std::vector<std::string_view> alternatives;
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = windows1250.find('|', start);
        // Empty alternatives are kept: "a||b" gives three, the middle one empty. The list
        // therefore has at least one entry, which front() below relies on.
        alternatives.push_back(windows1250.substr(start, bar == std::string_view::npos ? bar : bar - start));
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    std::string_view chosen = alternatives.front();
    if (alternatives.size() > 1 && draw) {
        const int n = static_cast<int>(alternatives.size());
        // The clamp keeps the index valid whatever the draw answers.
        chosen = alternatives[std::clamp(draw->Draw(n), 0, n - 1)];
    }

    SpeechLine line;
    std::string plain;
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        if (chosen[i] != '\\') {
            plain.push_back(chosen[i]);
            continue;
        }
        const std::size_t close = chosen.find('\\', i + 1);
        if (close == std::string_view::npos) continue;  // a stray backslash is never shown
        const std::string_view body = chosen.substr(i + 1, close - i - 1);
        const std::size_t equals = body.find('=');
        const std::string_view name = body.substr(0, equals);
        // The loop goes on right after the dropped backslash, so the closing one is next tried as
        // the opening of another tag.
        if (name.empty() || !std::all_of(name.begin(), name.end(), IsTagName)) {
            continue;  // not a tag: drop the backslash, keep the text
        }
        const std::string_view value = equals == std::string_view::npos ? std::string_view() : body.substr(equals + 1);
        // A later tag of the same name wins, and one without a number sets -1 again. Tags of other
        // names are removed without effect.
        if (SameName(name, "vol")) line.volume = TagNumber(value);
        else if (SameName(name, "spd")) line.speed = TagNumber(value);
        i = close;
        // The space keeps the words on both sides of a tag apart: "one\Pau\two" becomes "one two".
        // Surplus spaces vanish in the split below.
        plain.push_back(' ');
    }

    const QString text = QString::fromUtf8(ToUtf8(plain));
    line.words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    line.text = line.words.join(QLatin1Char(' '));
    return line;
}

// Counts the joining space before each word but the first, so the result is the length of a prefix
// of line.text: for "Ala ma kota", two words give 3 + 1 + 2 = 6. Lengths are in UTF-16 units, as
// QString counts them.
int VisibleLength(const SpeechLine& line, int words) {
    int length = 0;
    const int shown = std::clamp(words, 0, static_cast<int>(line.words.size()));
    for (int i = 0; i < shown; ++i) length += static_cast<int>(line.words[i].size()) + (i > 0 ? 1 : 0);
    return length;
}

int CountWords(const QString& text) {
    int words = 0;
    bool inWord = false;
    for (const QChar c : text) {
        const bool space = c.isSpace();
        // A word is counted at its first character, so runs of spaces and spaces at either end add
        // nothing.
        if (!space && !inWord) ++words;
        inWord = !space;
    }
    return words;
}

SpeechLine ShortenForBalloon(SpeechLine line, int longest) {
    if (line.text.size() <= longest) return line;
    const QString ellipsis = QStringLiteral("...");
    // Room is left for the three dots and the space that join puts before them. With longest 10,
    // room is 6: "Ala ma kota" keeps "Ala ma" and becomes "Ala ma ...", exactly 10.
    const int room = std::max(0, longest - static_cast<int>(ellipsis.size()) - 1);
    QStringList kept;
    int length = 0;
    for (const QString& word : line.words) {
        const int needed = length + (kept.isEmpty() ? 0 : 1) + static_cast<int>(word.size());
        if (needed > room) {
            if (kept.isEmpty()) {
                // One word too long for the balloon: cut it, never between
                // the halves of a surrogate pair.
                int cut = room;
                if (cut > 0 && word.at(cut - 1).isHighSurrogate()) --cut;
                kept << word.left(cut);
            }
            // Stops at the first word that does not fit, even if a later one would, so what is
            // kept stays the unbroken start of the line.
            break;
        }
        kept << word;
        length = needed;
    }
    kept << ellipsis;
    // Words and text are replaced together, since VisibleLength measures the words as they stand
    // in the text.
    line.words = kept;
    line.text = kept.join(QLatin1Char(' '));
    return line;
}

}  // namespace velmor::agent
