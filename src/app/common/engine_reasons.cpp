// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "app/common/engine_reasons.h"

#include <array>

namespace velmor::frontend {
namespace {

// Rewords an engine reason for the requested language, using the English text itself as the lookup
// key. English requests get the input back unchanged. Otherwise the fixed table is searched for an
// exact match, then the framed table for a matching start and end, whose middle part is carried
// over into the Polish form. A text neither table holds comes back as it was. Both tables are
// compile-time constants, so nothing is kept between calls.
struct Reason {
    std::string_view english;
    const char* polish;
};

// Every reason the engine gives as a fixed text (knowledge/folder_lock,
// knowledge/file_trust, conversation/session_journal).
constexpr std::array kReasons{
    Reason{"it is a symbolic link", "to dowiązanie symboliczne"},
    Reason{"it is no regular file", "to nie zwykły plik"},
    Reason{"it belongs to another user", "należy do innego użytkownika"},
    Reason{"it cannot be read into memory", "nie mieści się w pamięci"},
    Reason{"it is not a journal of this program", "to nie dziennik tego programu"},
    Reason{"it is damaged", "jest uszkodzony"},
    Reason{"dict.ai or generate.ai changed after it was written",
           "dict.ai lub generate.ai zmieniły się po jego zapisaniu"},
    Reason{"its changes do not fit dict.ai and generate.ai", "jego zmiany nie pasują do dict.ai i generate.ai"},
    Reason{"other users can write to it, and it holds files of theirs",
           "inni użytkownicy mogą w nim pisać i są w nim ich pliki"},
    Reason{"other users can write to it", "inni użytkownicy mogą w nim pisać"},
    Reason{"it leads through too many links", "prowadzi przez zbyt wiele dowiązań"},
    Reason{"the link is another user's", "dowiązanie należy do innego użytkownika"},
    Reason{"it leads through another user's link", "prowadzi przez dowiązanie innego użytkownika"},
    Reason{"it cannot be read", "nie da się go odczytać"},
    Reason{"it leads to no file", "nie prowadzi do żadnego pliku"},
    Reason{"it leads to something that is no regular file", "prowadzi do czegoś, co nie jest zwykłym plikiem"},
    Reason{"it leads to another user's file", "prowadzi do pliku innego użytkownika"},
    Reason{"it leads into a folder other users can write to", "prowadzi do katalogu, w którym mogą pisać inni"},
};

// Reasons with a part of their own: the English text before and after it.
struct FramedReason {
    // These two must repeat the literal parts of said's English form: matching uses them, and said
    // is used only for the output.
    std::string_view before;
    std::string_view after;
    OurText said;
};
constexpr std::array kFramedReasons{
    FramedReason{"it is larger than ", " MiB", {"it is larger than {1} MiB", "jest większy niż {1} MiB"}},
    FramedReason{"it leads to a file of another name (",
                 ")",
                 {"it leads to a file of another name ({1})", "prowadzi do pliku o innej nazwie ({1})"}},
};

}  // namespace

std::string EngineReason(std::string_view reason, Language language) {
    if (language == Language::English) return std::string(reason);
    // The comparison is byte for byte, so an entry whose English differs at all from the engine's
    // wording falls through and the reason stays in English.
    for (const Reason& known : kReasons)
        if (reason == known.english) return known.polish;
    for (const FramedReason& framed : kFramedReasons) {
        // The strict size test demands at least one character in the middle and keeps the start
        // and end from overlapping, so the subtraction below cannot wrap around.
        if (reason.size() > framed.before.size() + framed.after.size() && reason.starts_with(framed.before) &&
            reason.ends_with(framed.after)) {
            // For "it is larger than 64 MiB" the sizes are 24, 18 and 4, so this takes the 2
            // characters at 18: "64".
            const std::string_view part =
                reason.substr(framed.before.size(), reason.size() - framed.before.size() - framed.after.size());
            return Say(language, framed.said, {part});
        }
    }
    return std::string(reason);
}

}  // namespace velmor::frontend
