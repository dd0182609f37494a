// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The console's agent: it draws nothing, but loads a character when its file
// is found (see CharacterFileCandidates), so that a missing file behaves as
// on the desktop.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ports/character.h"
#include "character/null_character.h"

namespace velmor::console {

class ConsoleAgent final : public Agent {
public:
    // folders: where character files are looked for, in order.
    explicit ConsoleAgent(std::vector<std::filesystem::path> folders);
    void Connect() override {}
    void Load(std::string_view id, std::string_view file) override;
    Character* Find(std::string_view id) override;
    void UnloadAll() override { characters_.clear(); }

private:
    std::vector<std::filesystem::path> folders_;
    std::map<std::string, std::unique_ptr<NullCharacter>> characters_;  // by folded id
};

}  // namespace velmor::console
