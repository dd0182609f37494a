#pragma once
// A line as the character shows and says it: one of its "|" alternatives,
// picked by the injected draw, with speech tags (\Name\ or \Name=value\)
// taken out and the ones we understand kept as settings. Windows-1250 in,
// UTF-8 QString out.
#include <QString>
#include <QRegularExpression>
#include <QStringList>

#include <functional>
#include <string_view>

namespace velmor::agent {

struct SpeechLine {
    QString text;            // as shown: tags removed, spaces tidied
    QStringList words;       // text split at spaces, in order
    int volume = -1;         // \Vol=n\; -1 when not given
    int speed = -1;          // \Spd=n\ in words per minute; -1 when not given
    bool IsEmpty() const { return words.isEmpty(); }
};

// draw(n) gives an integer in [0, n); asked only when there are alternatives.
SpeechLine PrepareSpeech(std::string_view windows1250, const std::function<int(int)>& draw);

// The characters of text shown once `words` words have appeared.
int VisibleLength(const SpeechLine& line, int words);

}  // namespace velmor::agent
