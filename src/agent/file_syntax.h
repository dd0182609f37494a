// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The syntax of character files: lines of a word followed by values, with
// blocks in braces. Knows nothing of what the words mean (character_file
// does); it only turns text into a bounded tree or rejects it. Every limit is
// checked before memory is spent, so a hostile file costs a rejected load.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmor::agent {

struct SyntaxValue {
    enum class Kind { Number, String, Colour, Word };
    Kind kind = Kind::Number;
    double number = 0;
    std::string text;  // String (UTF-8), Word, or Colour digits without '#'
};

struct SyntaxNode {
    std::string name;
    std::vector<SyntaxValue> values;
    std::vector<SyntaxNode> children;
    bool hasBlock = false;
    int line = 0;
};

struct SyntaxLimits {
    std::size_t maxBytes = 1 << 20;
    int maxDepth = 6;
    std::size_t maxNodes = 20000;
    std::size_t maxValuesPerNode = 2048;
    std::size_t maxValues = 400000;
    std::size_t maxStringBytes = 4096;
    std::size_t maxWordBytes = 64;
    double maxMagnitude = 1e6;
};

// The top-level nodes of text, or nothing with a reason in *error.
std::optional<std::vector<SyntaxNode>> ParseSyntax(std::string_view text, const SyntaxLimits& limits,
                                                   std::string* error = nullptr);

}  // namespace velmor::agent
