// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "language/personal_data.h"

#include <array>
#include <cstddef>
#include <vector>

#include "text/case_fold.h"

namespace velmor {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return IsLetterOrDigit(static_cast<unsigned char>(c)) && !IsDigit(c); }
// What may stand between the digit groups of one written number.
bool IsGroupSeparator(char c) { return c == ' ' || c == '-' || c == '.' || c == '(' || c == ')'; }

std::size_t DigitsFrom(std::string_view s, std::size_t at) {
    std::size_t end = at;
    while (end < s.size() && IsDigit(s[end])) ++end;
    return end - at;
}

unsigned NumberAt(std::string_view s, std::size_t at, std::size_t length) {
    unsigned value = 0;
    for (std::size_t i = 0; i < length; ++i) value = value * 10 + static_cast<unsigned>(s[at + i] - '0');
    return value;
}

// The end of a date that starts at at ("3.01.2027", "03-01-27",
// "3/1/2027", "2027-01-03"), or 0 when none does.
std::size_t DateEnd(std::string_view s, std::size_t at) {
    const std::size_t first = DigitsFrom(s, at);
    std::size_t i = at + first;
    if (i >= s.size() || (s[i] != '.' && s[i] != '-' && s[i] != '/')) return 0;
    const char separator = s[i];
    const std::size_t secondAt = i + 1;
    const std::size_t second = DigitsFrom(s, secondAt);
    i = secondAt + second;
    if (second < 1 || second > 2 || i >= s.size() || s[i] != separator) return 0;
    const std::size_t thirdAt = i + 1;
    const std::size_t third = DigitsFrom(s, thirdAt);
    const unsigned month = NumberAt(s, secondAt, second);
    if (month < 1 || month > 12) return 0;
    if (first == 4 && third >= 1 && third <= 2) {
        const unsigned day = NumberAt(s, thirdAt, third);
        return day >= 1 && day <= 31 ? thirdAt + third : 0;
    }
    if (first >= 1 && first <= 2 && (third == 2 || third == 4)) {
        const unsigned day = NumberAt(s, at, first);
        return day >= 1 && day <= 31 ? thirdAt + third : 0;
    }
    return 0;
}

bool WordAt(std::string_view s, std::size_t at, std::string_view word) { return s.substr(at, word.size()) == word; }

// A sum of money is no one's number, however long.
bool CurrencyFollows(std::string_view s, std::size_t at) {
    if (at < s.size() && s[at] == ' ') ++at;
    if (at < s.size() && (s[at] == '$' || static_cast<unsigned char>(s[at]) == 0x80)) return true;
    for (std::string_view unit : {"zl", "pln", "gr", "eur", "usd", "dolar", "funt", "frank", "mln", "mld"}) {
        if (WordAt(s, at, unit)) return true;
    }
    return false;
}

// Nine or more digits written as one number: digit groups joined by at most
// two of " -.()", every group after the first of two to six digits (so
// "+48 601 234 567", "22 123-45-67", "pl61 1090 1014 ...", "4111 1111 1111
// 1111" and "85010112345" are runs, while "1 2 3 4 5 6 7 8 9" is not).
// Dates are no part of a run, and a run followed by a currency is a price.
bool HoldsLongNumber(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        if (!IsDigit(s[i]) || (i > 0 && IsDigit(s[i - 1]))) {
            ++i;
            continue;
        }
        if (const std::size_t date = DateEnd(s, i); date != 0) {
            i = date;
            continue;
        }
        std::size_t digits = DigitsFrom(s, i);
        std::size_t end = i + digits;
        while (true) {
            std::size_t next = end;
            while (next < s.size() && next - end < 2 && IsGroupSeparator(s[next])) ++next;
            if (next == end || next >= s.size() || !IsDigit(s[next])) break;
            const std::size_t group = DigitsFrom(s, next);
            if (group < 2 || group > 6 || DateEnd(s, next) != 0) break;
            digits += group;
            end = next + group;
        }
        if (digits >= 9 && !CurrencyFollows(s, end)) return true;
        i = end;
    }
    return false;
}

bool IsLocalPartChar(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'z') || c == '.' || c == '_' || c == '%' || c == '+' || c == '-';
}
bool IsLabelChar(char c) { return IsDigit(c) || (c >= 'a' && c <= 'z') || c == '-'; }

// name@host.domain: something before the "@", and at least two labels after
// it, the last of two or more characters.
bool HoldsEmail(std::string_view s) {
    for (std::size_t at = s.find('@'); at != std::string_view::npos; at = s.find('@', at + 1)) {
        if (at == 0 || !IsLocalPartChar(s[at - 1])) continue;
        std::size_t i = at + 1;
        int labels = 0;
        std::size_t lastLabel = 0;
        while (true) {
            const std::size_t start = i;
            while (i < s.size() && IsLabelChar(s[i])) ++i;
            if (i == start) break;
            ++labels;
            lastLabel = i - start;
            if (i + 1 < s.size() && s[i] == '.' && IsLabelChar(s[i + 1])) {
                ++i;
            } else {
                break;
            }
        }
        if (labels >= 2 && lastLabel >= 2) return true;
    }
    return false;
}

struct Word {
    std::size_t begin;
    std::size_t end;  // one past its last letter or digit
};

// The line cut into words of letters and digits, with "/" inside a word kept
// so that "12/4" is one house number.
std::vector<Word> WordsOf(std::string_view s) {
    std::vector<Word> words;
    std::size_t i = 0;
    while (i < s.size()) {
        if (!IsLetterOrDigit(static_cast<unsigned char>(s[i]))) {
            ++i;
            continue;
        }
        const std::size_t begin = i;
        while (i < s.size() && (IsLetterOrDigit(static_cast<unsigned char>(s[i])) ||
                                (s[i] == '/' && i + 1 < s.size() && IsDigit(s[i + 1])))) {
            ++i;
        }
        words.push_back({begin, i});
    }
    return words;
}

// "12", "12a", "12/4", "7b/10": one to four digits, perhaps a letter, perhaps
// "/" and a flat number.
bool IsHouseNumber(std::string_view w) {
    std::size_t i = 0;
    while (i < w.size() && IsDigit(w[i])) ++i;
    if (i < 1 || i > 4) return false;
    if (i < w.size() && IsLetter(w[i])) ++i;
    if (i < w.size() && w[i] == '/') {
        const std::size_t flat = DigitsFrom(w, i + 1);
        if (flat < 1) return false;
        i += 1 + flat;
    }
    return i == w.size();
}

bool IsPostcodeAt(std::string_view s, std::size_t at) {
    if (at > 0 && (IsDigit(s[at - 1]) || s[at - 1] == '-')) return false;
    if (DigitsFrom(s, at) != 2 || at + 6 > s.size() || s[at + 2] != '-' || DigitsFrom(s, at + 3) != 3) return false;
    return at + 6 == s.size() || (!IsDigit(s[at + 6]) && s[at + 6] != '-');
}

// A postcode ("00-950") with a house number elsewhere in the line, or a
// street ("ul. polna 12", "ulicy kwiatowej 5/3") with a house number after at
// most three words of its name. The full words "ulica", "aleja", "osiedle"
// and their forms need a number that can only be a house's: one with a
// letter or a flat, or one that ends the line or a clause.
bool HoldsAddress(std::string_view s) {
    const std::vector<Word> words = WordsOf(s);
    auto text = [&](const Word& w) { return s.substr(w.begin, w.end - w.begin); };
    std::size_t postcode = std::string_view::npos;
    for (std::size_t i = 0; i + 6 <= s.size(); ++i) {
        if (IsPostcodeAt(s, i)) {
            postcode = i;
            break;
        }
    }
    if (postcode != std::string_view::npos) {
        for (const Word& w : words) {
            if (w.end <= postcode || w.begin >= postcode + 6) {
                if (IsHouseNumber(text(w))) return true;
            }
        }
    }
    static constexpr std::array<std::string_view, 3> kAbbreviations = {"ul", "al", "os"};
    static constexpr std::array<std::string_view, 11> kStreets = {
        "ulica", "ulicy", "ulice", "aleja", "alei", "aleje", "osiedle", "osiedlu", "osiedla", "plac", "placu"};
    for (std::size_t m = 0; m < words.size(); ++m) {
        const std::string_view marker = text(words[m]);
        const bool dotted = words[m].end < s.size() && s[words[m].end] == '.';
        bool abbreviation = false;
        for (std::string_view a : kAbbreviations) abbreviation |= marker == a && (dotted || a == "ul");
        bool street = false;
        for (std::string_view w : kStreets) street |= marker == w;
        if (!abbreviation && !street) continue;
        for (std::size_t n = m + 2; n < words.size() && n <= m + 4; ++n) {
            const std::string_view number = text(words[n]);
            if (!IsHouseNumber(number)) continue;
            if (abbreviation) return true;
            const bool marked = !IsDigit(number.back()) || number.find('/') != std::string_view::npos;
            std::size_t after = words[n].end;
            while (after < s.size() && s[after] == ' ') ++after;
            const bool closes =
                after == s.size() || s[after] == ',' || s[after] == '.' ||
                (n + 1 < words.size() && words[n + 1].begin == after &&
                 (text(words[n + 1]) == "m" || text(words[n + 1]) == "lok" || text(words[n + 1]) == "w"));
            if (marked || closes) return true;
        }
    }
    return false;
}

// Any form of "haslo" (and "hasel"), "password", and a PIN that is being told
// ("pin to ...", "pin: ...", "pin 1234").
bool HoldsPassword(std::string_view s) {
    const std::vector<Word> words = WordsOf(s);
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string_view w = s.substr(words[i].begin, words[i].end - words[i].begin);
        if (w.substr(0, 4) == "hasl" || w.substr(0, 5) == "hasel" || w.substr(0, 6) == "passwo" || w == "passwd") {
            return true;
        }
        if (w != "pin") continue;
        std::size_t after = words[i].end;
        while (after < s.size() && s[after] == ' ') ++after;
        if (after < s.size() && (s[after] == ':' || s[after] == '=' || IsDigit(s[after]))) return true;
        if (i + 1 < words.size() && words[i + 1].begin == after) {
            const std::string_view next = s.substr(words[i + 1].begin, words[i + 1].end - words[i + 1].begin);
            if (next == "to" || next == "jest" || next == "kod") return true;
        }
    }
    return false;
}

}  // namespace

PersonalData FindPersonalData(std::string_view line) {
    if (HoldsLongNumber(line)) return PersonalData::Number;
    if (HoldsEmail(line)) return PersonalData::Email;
    if (HoldsAddress(line)) return PersonalData::Address;
    if (HoldsPassword(line)) return PersonalData::Password;
    return PersonalData::None;
}

}  // namespace velmor
