// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// What in a line identifies a person or opens an account: phone, PESEL,
// bank account and card numbers, e-mail addresses, postal addresses and
// passwords. A line that holds any of them is answered but never learned,
// so the bot cannot repeat it to whoever talks next. The rule is told in
// docs/formats.md, "Personal data".
#include <string_view>

namespace velmor {

enum class PersonalData {
    None,
    Number,  // a run of nine or more digits: phone, PESEL, account, card
    Email,
    Address,  // a postcode with a house number, or a street with a number
    Password,
};

// The first kind of personal data the line holds. line is the normalised
// input (lower case, Polish letters folded).
PersonalData FindPersonalData(std::string_view line);

inline bool HoldsPersonalData(std::string_view line) { return FindPersonalData(line) != PersonalData::None; }

}  // namespace velmor
