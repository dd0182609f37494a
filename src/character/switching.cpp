// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "character/switching.h"

namespace velmor {

// Plays the old character out, unloads it and brings in the chosen one. Index 1 loads robby.acs;
// -1 or 4 loads nothing, so the closing requests find no character.
void CBCharChange(Stage& stage, int index) {
    stage.Play("DoMagic1");
    stage.Wait(5000);
    stage.Hide();
    stage.Wait(3000);
    stage.UnloadAll();
    if (index >= 0 && index < static_cast<int>(kCharacterChoices.size())) {
        const CharacterChoice& choice = kCharacterChoices[static_cast<std::size_t>(index)];
        stage.Load(choice.id, choice.file);
        stage.UseCharacter(choice.id);
    }
    // Placed before Show, so it appears already in position.
    stage.MoveToXY(850, 500, false);
    stage.Show();
    stage.SetSoundEffectsOn(true);
}

}  // namespace velmor
