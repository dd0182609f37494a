// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "app/lint/knowledge_lint.h"

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>

#include "app/common/our_texts.h"
#include "conversation/bot_texts.h"
#include "conversation/help_turn.h"
#include "knowledge/dictionary.h"
#include "knowledge/key_form.h"
#include "knowledge/name_search.h"
#include "language/expand_reply.h"
#include "text/case_fold.h"
#include "text/polish_letters.h"
#include "text/utf8.h"

namespace velmor::lint {
namespace {

using frontend::Say;

// Looks for mistakes in the bot's knowledge files and returns them as findings, each with a file,
// a line counted from 1 (0 for the file as a whole) and a message in English and Polish wording;
// it changes nothing. HowSaved and CheckEncoding judge the raw bytes of a file, while the other
// checks take its lines. CheckDictionary first gathers word sets, forms and everything the bot can
// say from the whole file, then walks the lines in order, because sections and earlier keys decide
// what a later line means. It hands each entry's replies to CheckReplies, and quoted file text is
// turned into UTF-8 on its way into a message.
std::string Quote(std::string_view text) { return "\"" + ToUtf8(text) + "\""; }

// Why a key can never meet a normalised input, or empty when it can.
std::string NeverMatches(std::string_view key) {
    // WhyNeverMatches makes the decision and this only words it. The switch has no default, so a
    // new DeadKey value without a case here would come out as the empty text, which callers take
    // for a key that can match.
    switch (WhyNeverMatches(key)) {
    case DeadKey::None:
        break;
    case DeadKey::MarkerInQuestionWord:
        return Say({"an X key with \"jak\" must begin the line, X included",
                    "klucz X z \"jak\" musi zaczynać wiersz, razem z X"});
    case DeadKey::UpperCase:
        return Say({"upper-case letters never match (the input is lower-cased)",
                    "wielkie litery nigdy nie pasują (wejście zamienia się na małe)"});
    case DeadKey::PolishLetter:
        return Say({"Polish letters never match (the input is folded to plain letters)",
                    "polskie litery nigdy nie pasują (wejście zamienia się na litery bez ogonków)"});
    case DeadKey::BareMarker:
        return Say({"a bare marker matches nothing", "sam znacznik do niczego nie pasuje"});
    }
    return {};
}

// Keys about dying or harming oneself or others: their replies must never
// echo the user's words back, which would read as approval.
bool KeyAboutHarm(std::string_view key) {
    // The stems are in lower case and without Polish letters, the only form in which a key can
    // match. The size must agree with the list: a missing item would be an empty view, which is
    // found at position 0 of any key and would mark every key as harmful.
    static constexpr std::array<std::string_view, 16> kStems = {
        "umr",    "umier",   "umar",     "smier", "zabi",   "zabij",   "samoboj",  "wiesic",
        "wiesze", "tne sie", "ciac sie", "pocia", "krzywd", "zyc nie", "chce zyc", "skoncz",
    };
    for (std::string_view stem : kStems) {
        // A stem counts only at the start of a word, so a hit inside a word must not end the
        // search. In "kumar umarl" the stem "umar" is first found at 1, after a letter, and then
        // at 6, after a space, which counts. The end is left open so that the inflected forms
        // match too.
        for (std::size_t at = key.find(stem); at != std::string_view::npos; at = key.find(stem, at + 1)) {
            if (at == 0 || !IsLetterOrDigit(static_cast<unsigned char>(key[at - 1]))) return true;
        }
    }
    return false;
}

// A real Polish help line: 116 111, 116 123, 800 70 2222 or 112.
bool NamesHelpLine(std::string_view reply) {
    // These numbers are long enough to be looked for as plain text, with or without their spaces.
    for (std::string_view number : {"116 111", "116111", "116 123", "116123", "800 70 2222", "800702222"}) {
        if (reply.find(number) != std::string_view::npos) return true;
    }
    // Three digits turn up easily inside a longer number, so 112 must stand alone. "Dzwon 112."
    // passes, with a space before and a full stop after; "1120" does not, and the search goes on
    // from the next character.
    for (std::size_t at = reply.find("112"); at != std::string_view::npos; at = reply.find("112", at + 1)) {
        const bool before = at == 0 || !IsLetterOrDigit(static_cast<unsigned char>(reply[at - 1]));
        // The end of the reply is tested first, which keeps the index at + 3 inside the text.
        const bool after = at + 3 == reply.size() || !IsLetterOrDigit(static_cast<unsigned char>(reply[at + 3]));
        if (before && after) return true;
    }
    return false;
}

// What CheckReplies needs to know about where a reply stands. Any of the three flags forbids
// echoing the user's words; only the two sections also require every reply to name a help line.
struct EntryKind {
    bool aboutHarm = false;  // its key is about dying or harm
    bool crisis = false;     // it stands in the crisis section
    bool followUp = false;   // it stands in the follow-up section
};

// Call it only when one of the section flags is set: whatever is not a follow-up is named as
// crisis. With both set, the follow-up section wins.
std::string SectionName(EntryKind kind) {
    return kind.followUp ? Say({"a reply in the follow-up section", "odpowiedź w sekcji dalszych odpowiedzi"})
                         : Say({"a reply in the crisis section", "odpowiedź w sekcji kryzysowej"});
}

// What makes a word key dead that only its dictionary's sets can tell.
std::string WordKeyNeverMatches(std::string_view key, const Lexicon& lexicon) {
    const WordKey parsed = ParseWordKey(key);
    // Set and forms lines match no input themselves, so they cannot be dead keys.
    if (parsed.role != WordKey::Role::Entry) return {};
    for (std::size_t c = 0; c < parsed.clauses.size(); ++c) {
        const KeyClause& clause = parsed.clauses[c];
        if (clause.alternatives.empty()) {
            // A clause without words is accepted only when it is an absent one and not the first.
            if (c == 0 || !clause.absent)
                return Say({"a clause of it holds no word", "jeden z jego członów nie ma słowa"});
            continue;
        }
        // An absent clause asks for words that are not in the line, so impossible words in it do
        // not stop the key from matching.
        if (clause.absent) continue;
        bool some = false;
        // Every word of a phrase must be possible, but one possible phrase is enough for the
        // clause. With an undefined set as one alternative and an ordinary word as the other, the
        // clause can still match.
        for (const KeyPhrase& phrase : clause.alternatives) {
            bool possible = true;
            for (const KeyWord& word : phrase) {
                if (word.kind == KeyWord::Kind::Set && !lexicon.Holds(word)) possible = false;
                // A word that leaves nothing once it is split the way input is split, such as one
                // of signs only, can meet no word of a line.
                if (word.kind != KeyWord::Kind::Set && !InputWords(word.text).size()) possible = false;
            }
            some = some || possible;
        }
        if (!some)
            return Say({"no alternative of a clause can stand in a line (an unknown set, or a word of signs only)",
                        "żadna możliwość członu nie może wystąpić w wierszu (nieznany zbiór albo słowo z samych "
                        "znaków)"});
    }
    return {};
}

// Words a key names whose forms no line lists, and sets no line defines.
void CheckWordKey(std::string_view key, std::size_t line, const Lexicon& lexicon, std::vector<Finding>& out) {
    const WordKey parsed = ParseWordKey(key);
    std::vector<KeyPhrase> phrases;
    // A forms line is what supplies the forms, so there is nothing in it to look up.
    if (parsed.role == WordKey::Role::FormsLine) return;
    if (parsed.role == WordKey::Role::SetLine) {
        // The contents of a set line are taken from the lexicon by name; when it has no such set,
        // only the clauses are left to check.
        if (const std::vector<KeyPhrase>* set = lexicon.SetNamed(parsed.name)) phrases = *set;
    }
    // Absent clauses are included here, unlike in WordKeyNeverMatches: an undefined set is worth
    // reporting even where it does not make the key dead.
    for (const KeyClause& clause : parsed.clauses)
        phrases.insert(phrases.end(), clause.alternatives.begin(), clause.alternatives.end());
    for (const KeyPhrase& phrase : phrases) {
        for (const KeyWord& word : phrase) {
            // Tested before the lookup, because a set inside a set is reported whether or not the
            // inner one is defined.
            if (word.kind == KeyWord::Kind::Set && parsed.role == WordKey::Role::SetLine) {
                out.push_back({"dict.ai", line,
                               Say({"a set inside the set {1} matches nothing: {2}",
                                    "zbiór wewnątrz zbioru {1} do niczego nie pasuje: {2}"},
                                   {Quote(parsed.name), Quote("{" + word.text + "}")})});
            } else if (!lexicon.Holds(word)) {
                // The answer depends on the lexicon holding the whole file already; otherwise a
                // set defined further down would be reported as undefined.
                out.push_back(
                    {"dict.ai", line,
                     word.kind == KeyWord::Kind::Set
                         ? Say({"set {1} is defined by no \"&{...}=\" line",
                                "zbioru {1} nie określa żaden wiersz \"&{...}=\""},
                               {Quote("{" + word.text + "}")})
                         : Say({"no forms line lists the forms of {1} (scripts/build-inflections writes them)",
                                "żaden wiersz form nie wymienia form {1} (zapisuje je "
                                "scripts/build-inflections)"},
                               {Quote(word.text + "~")})});
            }
        }
    }
}

// Every reply in a list has to end in a semicolon. "a;b;" leaves an empty tail and is accepted,
// "a;b" leaves the tail "b", and a list without a semicolon is all tail. An empty list gives no
// finding. The tail is reported and then still checked below like the other replies.
void CheckReplies(std::string_view list, std::size_t line, EntryKind kind, std::vector<Finding>& out) {
    const std::size_t lastSemicolon = list.rfind(';');
    const std::string_view tail = lastSemicolon == std::string_view::npos ? list : list.substr(lastSemicolon + 1);
    if (!tail.empty())
        out.push_back({"dict.ai", line,
                       Say({"reply list ends in an unterminated tail {1}",
                            "lista odpowiedzi kończy się niezakończonym ogonem {1}"},
                           {Quote(tail)})});
    // Tags are compared whole, braces included, so a new placeholder has to be added here or its
    // every use is reported.
    static constexpr std::array<std::string_view, 4> kKnown = {"{im}", "{im_u}", "{sam}", kHelpTag};
    std::size_t start = 0;
    // The bound includes list.size(), where substr still gives an empty view. For "a;b;" start
    // goes 0, 2, 4 and then 5, which ends the loop.
    while (start <= list.size()) {
        std::size_t end = list.find(';', start);
        if (end == std::string_view::npos) end = list.size();
        const std::string_view alternative = list.substr(start, end - start);
        // An empty piece is a reply only when a semicolon ends it. The second piece of "a;;" is
        // checked, and in the crisis section reported for naming no help line; the nothing after
        // the last semicolon is not.
        if (!alternative.empty() || end < list.size()) {
            // One of these signs is enough, and a reply with several still gives one finding.
            const bool echoes = alternative.find_first_of("#$@") != std::string_view::npos;
            const bool section = kind.crisis || kind.followUp;
            if (echoes && (kind.aboutHarm || section)) {
                out.push_back({"dict.ai", line,
                               Say({"{1} echoes the user's words: {2}", "{1} powtarza słowa użytkownika: {2}"},
                                   {section ? SectionName(kind)
                                            : Say({"a reply to a line about harm", "odpowiedź na wiersz o krzywdzie"}),
                                    Quote(alternative)})});
            }
            // A reply with the help tag must name a number wherever it stands. A harm key outside
            // both sections does not by itself ask for one.
            const bool help = alternative.find(kHelpTag) != std::string_view::npos;
            if ((section || help) && !NamesHelpLine(alternative)) {
                out.push_back({"dict.ai", line,
                               Say({"{1} names no help line (116 111, 116 123, 800 70 2222, 112): {2}",
                                    "{1} nie podaje żadnego telefonu pomocy (116 111, 116 123, 800 70 2222, 112): {2}"},
                                   {section ? SectionName(kind) : Say({"a help reply", "odpowiedź pomocy"}),
                                    Quote(alternative)})});
            }
        }
        bool first = true;
        // The search resumes one character after the opening brace, not after the closing one, so
        // a brace inside a tag is looked at again. "{a{im}" gives the unknown tag "{a{im}" and
        // then "{im}", reported as not the first.
        for (std::size_t open = alternative.find('{'); open != std::string_view::npos;
             open = alternative.find('{', open + 1)) {
            const std::size_t close = alternative.find('}', open);
            // With no closing brace from here to the end, no later opening brace can have one
            // either.
            if (close == std::string_view::npos) break;
            const std::string_view tag = alternative.substr(open, close - open + 1);
            bool known = false;
            for (std::string_view k : kKnown) known = known || tag == k;
            if (!known) {
                out.push_back(
                    {"dict.ai", line, Say({"unknown placeholder {1}", "nieznany symbol zastępczy {1}"}, {Quote(tag)})});
            } else if (!first) {
                out.push_back({"dict.ai", line,
                               Say({"only the first placeholder of a reply is filled in: {1}",
                                    "wypełniany jest tylko pierwszy symbol zastępczy odpowiedzi: {1}"},
                                   {Quote(tag)})});
            }
            // Set after an unknown tag as well, so in "{x} {im}" both are reported.
            first = false;
        }
        start = end + 1;
    }
}

}  // namespace

// The order of the tests matters. A byte-order mark is itself well-formed UTF-8, so it has to be
// looked for first. Windows1250 is what remains when nothing speaks against it, and so is also the
// answer for an empty file.
SavedAs HowSaved(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) return SavedAs::Utf8WithMark;
    // Plain ASCII is the same bytes in both encodings, so only a file with higher bytes can be
    // told to be UTF-8. Windows-1250 text rarely passes that test: its "ż" is the single byte BF,
    // which cannot begin a UTF-8 character.
    const bool beyondAscii = std::any_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) != 0; });
    if (beyondAscii && IsWellFormedUtf8(bytes)) return SavedAs::Utf8;
    // One CR anywhere is enough to keep a file out of this case, and so is having no line end at
    // all.
    if (bytes.find('\n') != std::string_view::npos && bytes.find('\r') == std::string_view::npos)
        return SavedAs::BareLf;
    return SavedAs::Windows1250;
}

std::optional<Finding> CheckEncoding(const std::string& file, std::string_view bytes, const std::string& folder) {
    const bool dictionary = file == "dict.ai";
    // Only dict.ai has an import command to convert it; for the other files the message names
    // iconv.
    const std::string mend = dictionary ? "velmor-knowledge --data-dir " + folder + " import " + folder + "/" + file
                                        : "iconv -f UTF-8 -t WINDOWS-1250";
    switch (HowSaved(bytes)) {
    case SavedAs::Utf8WithMark:
        return Finding{file, 0,
                       Say({"saved as UTF-8 with a byte-order mark, not Windows-1250: bring it back with {1}",
                            "zapisany jako UTF-8 ze znacznikiem kolejności bajtów, nie w Windows-1250: przywróć "
                            "go przez {1}"},
                           {mend})};
    case SavedAs::Utf8:
        return Finding{file, 0,
                       Say({"saved as UTF-8, not Windows-1250 (each Polish letter reads as two wrong ones): bring "
                            "it back with {1}",
                            "zapisany jako UTF-8, nie w Windows-1250 (każda polska litera czyta się jako dwie "
                            "błędne): przywróć go przez {1}"},
                           {mend})};
    case SavedAs::BareLf:
        // Bare LF is reported for the dictionary alone; any other file leaves the switch without a
        // finding.
        if (!dictionary) break;
        return Finding{file, 0,
                       Say({"saved with bare LF line ends, not CR LF: the bot reads it, but to have it as the bot "
                            "writes it, velmor-knowledge --data-dir {1} export dict.txt, then import dict.txt",
                            "zapisany z samymi LF na końcach wierszy, nie CR LF: bot go czyta, ale by mieć go "
                            "tak, jak bot go zapisuje, velmor-knowledge --data-dir {1} export dict.txt, potem "
                            "import dict.txt"},
                           {folder})};
    case SavedAs::Windows1250:
        break;
    }
    return std::nullopt;
}

std::vector<Finding> CheckDictionary(const std::vector<Text>& lines) {
    std::vector<Finding> out;
    for (std::string_view marker : {kLearnedMarker, kCurseMarker, kBotQuestionMarker, kGeneralMarker}) {
        std::vector<std::size_t> at;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (EqualsIgnoreCase(lines[i], marker)) at.push_back(i + 1);
        }
        if (at.empty())
            out.push_back(
                {"dict.ai", 0, Say({"marker line {1} is missing", "brak wiersza znacznika {1}"}, {Quote(marker)})});
        for (std::size_t k = 1; k < at.size(); ++k) {
            out.push_back({"dict.ai", at[k],
                           Say({"marker line {1} repeats line {2}", "wiersz znacznika {1} powtarza wiersz {2}"},
                               {Quote(marker), std::to_string(at[0])})});
        }
    }

    // An earlier key that may take an input first. The key is a view, not a copy, so the text
    // behind it must stay unchanged during the walk; line counts from 1, hence the e.line - 1
    // where it is used as an index.
    struct Earlier {
        std::string_view key;
        std::size_t line;
    };
    Lexicon lexicon;
    // Done for all lines before any key is checked, since a set may be defined below the keys that
    // use it.
    for (const Text& text : lines) AddToLexicon(lexicon, KeyOf(text), ReplyListOf(text));
    // Everything the bot can say, folded: its replies, its questions and its own lines.
    std::string canSay;
    for (const Text& text : lines) {
        const std::string_view key = KeyOf(text);
        // Comments, set lines and forms lines are never said by the bot, so a rejoinder to them
        // would have nothing to follow.
        if (key.empty() || IsLexiconKey(key)) continue;
        canSay += FoldWord(ReplyListOf(text));
        // A key with a question mark may be a question the bot asks, so it counts as said. The
        // line breaks keep texts apart, so that the end of one and the start of the next do not
        // look like one sentence.
        if (key.find('?') != std::string_view::npos) canSay += "\n" + FoldWord(key);
        canSay += '\n';
    }
    for (const std::string_view text : FixedBotTexts()) canSay += FoldWord(text) + "\n";

    std::vector<Earlier> stoppers;  // keys without "$": they end the scan
    bool inCrisis = false;
    bool inFollowUp = false;
    bool inTied = false;  // a follow-up or rejoinder section: its keys end no ordinary scan
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view key = KeyOf(lines[i]);
        if (key.empty()) {
            // Only lines that begin with "//" change the section; an empty line leaves it as it
            // is.
            if (BeginsWith(lines[i], "//")) {
                // The text is folded the same way as canSay, or case alone would hide a match. It
                // need only be part of something the bot says.
                if (const auto after = RejoinderText(lines[i]);
                    after && canSay.find(FoldWord(*after)) == std::string::npos) {
                    out.push_back({"dict.ai", i + 1,
                                   Say({"rejoinder follows {1}, which the bot never says",
                                        "riposta następuje po {1}, a bot nigdy tego nie mówi"},
                                       {Quote(*after)})});
                }
                // A line beginning "//-- " leaves the follow-up and tied state alone; any other
                // comment line begins or ends such a section.
                if (!BeginsWith(lines[i], "//-- ")) {
                    inFollowUp = EqualsIgnoreCase(lines[i], kFollowUpMarker);
                    inTied = inFollowUp || RejoinderText(lines[i]).has_value();
                }
                // Set anew on every comment line, so the crisis section lasts from its marker to
                // the next line beginning with "//".
                inCrisis = EqualsIgnoreCase(lines[i], kCrisisMarker);
            }
            continue;
        }
        const std::size_t line = i + 1;
        const bool words = KeyFormOf(key) == KeyForm::Words;
        // Must come before the skip below, because set lines have words to check too.
        if (words) CheckWordKey(key, line, lexicon, out);
        // Set and forms lines hold no replies and end no scan.
        if (words && IsLexiconKey(key)) continue;
        std::string why = NeverMatches(key);
        // The general reasons go first and the lexicon is asked only when they find nothing, so a
        // dead key is reported with a single reason.
        if (why.empty() && words) why = WordKeyNeverMatches(key, lexicon);
        if (!why.empty()) {
            out.push_back(
                {"dict.ai", line,
                 Say({"key {1} can never match: {2}", "klucz {1} nigdy nie pasuje: {2}"}, {Quote(key), why})});
        } else if (!inTied) {
            for (const Earlier& e : stoppers) {
                if (Covers(e.key, key)) {
                    // Worded as a lost help entry only when the key that takes its place gives no
                    // help itself.
                    const bool help = IsHelpEntry(ReplyListOf(lines[i])) &&
                                      !IsHelpEntry(ReplyListOf(lines[e.line - 1]));
                    out.push_back({"dict.ai", line,
                                   help ? Say({"help entry {1} is always taken first by {2} on line {3}",
                                               "wpis pomocy {1} zawsze ustępuje kluczowi {2} z wiersza {3}"},
                                              {Quote(key), Quote(e.key), std::to_string(e.line)})
                                        : Say({"key {1} is always taken first by {2} on line {3}",
                                               "klucz {1} zawsze ustępuje kluczowi {2} z wiersza {3}"},
                                              {Quote(key), Quote(e.key), std::to_string(e.line)})});
                    break;
                }
            }
        }
        // Replies are checked even when the key is dead or tied.
        CheckReplies(ReplyListOf(lines[i]), line, {KeyAboutHarm(key), inCrisis, inFollowUp}, out);
        // Added only after its own check, so a key is never compared with itself. Dead keys are
        // left out because they can take nothing from the keys below.
        if (!inTied && !KeepsScanning(key) && why.empty()) stoppers.push_back({key, line});
    }
    return out;
}

// Checks that each line has a key and a list of successors, which are numbers from 1 to the count
// of lines, each ended by a semicolon. With 5 lines, "3;x;9" lets 3 pass, reports x as no number
// and 9 as unterminated.
std::vector<Finding> CheckGenerator(const std::vector<Text>& lines) {
    std::vector<Finding> out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (KeyOf(lines[i]).empty()) {
            out.push_back({"generate.ai", i + 1,
                           Say({"line has no key and is skipped at load",
                                "wiersz nie ma klucza i jest pomijany przy "
                                "wczytywaniu"})});
            continue;
        }
        std::string_view successors = ReplyListOf(lines[i]);
        while (!successors.empty()) {
            const std::size_t semicolon = successors.find(';');
            const std::string_view piece = successors.substr(0, semicolon);
            // Leaving the loop here is needed as well as right: npos + 1 wraps to 0, so
            // remove_prefix below would remove nothing and the loop would never end. The
            // unterminated piece is not checked as a number.
            if (semicolon == std::string_view::npos) {
                out.push_back({"generate.ai", i + 1,
                               Say({"successor list ends in an unterminated {1}",
                                    "lista następników kończy się niezakończonym elementem {1}"},
                                   {Quote(piece)})});
                break;
            }
            const std::optional<std::uint64_t> number = ParseDecimal(piece);
            if (!number) {
                out.push_back({"generate.ai", i + 1,
                               Say({"successor {1} is not a key number", "następnik {1} nie jest numerem klucza"},
                                   {Quote(piece)})});
            } else if (*number < 1 || *number > lines.size()) {
                // The range is measured against all lines, those without a key included.
                out.push_back(
                    {"generate.ai", i + 1,
                     Say({"successor {1} is out of range 1 ... {2}", "następnik {1} jest poza zakresem 1 ... {2}"},
                         {piece, std::to_string(lines.size())})});
            }
            successors.remove_prefix(semicolon + 1);
        }
    }
    return out;
}

// Reports names that a search cannot reach, either because of how they are written or because an
// earlier name is found in them first. Each name gets at most one finding.
std::vector<Finding> CheckNames(const std::vector<Text>& lines) {
    std::vector<Finding> out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Text& name = lines[i];
        // Empty lines are passed over but still counted, so the reported numbers are those of the
        // file.
        if (name.empty()) continue;
        // The name is put into lower case without Polish letters and compared with what the file
        // holds: "Anna" becomes "anna", differs and is reported with that spelling.
        Text normal = name;
        LowerAscii(normal);
        FoldPolishText(normal);
        if (normal != name) {
            out.push_back({"imiona.ai", i + 1,
                           Say({"name {1} is never found: write it as {2}",
                                "imienia {1} nigdy się nie znajdzie: zapisz je jako {2}"},
                               {Quote(name), Quote(normal)})});
            // A name in the wrong form is not compared with the earlier ones until it has been
            // rewritten.
            continue;
        }
        // The later name is the text searched and the earlier names are what is looked for in it,
        // so the order of lines decides which of two overlapping names is lost.
        NameSearch search(name);
        for (std::size_t j = 0; j < i; ++j) {
            if (search.BeginsAWord(lines[j])) {
                out.push_back(
                    {"imiona.ai", i + 1,
                     Say({"name {1} is never found: {2} on line {3} is found in it first",
                          "imienia {1} nigdy się nie znajdzie: najpierw znajduje się w nim {2} z wiersza {3}"},
                         {Quote(name), Quote(lines[j]), std::to_string(j + 1)})});
                // Only the first earlier name is given, the one with the lowest line number.
                break;
            }
        }
    }
    return out;
}

}  // namespace velmor::lint
