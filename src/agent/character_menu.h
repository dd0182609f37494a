// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The menu behind a held button on a figure (and the window's menu key):
// "Mów na głos", "Bez przekleństw", "Co wiem", then "Pomoc" and "O programie". It keeps no settings of its own: it shows the
// agent's as they are when it opens and hands every change back.
#include <QPoint>

#include <memory>

#include "agent/agent_services.h"

class QMenu;

namespace velmor::agent {

class CharacterMenu {
public:
    explicit CharacterMenu(const AgentServices& services);
    ~CharacterMenu();

    // Opens beside global, made on first use; opened from the keyboard, its
    // first item is ready to be picked with the arrow keys.
    void Popup(QPoint global, bool fromKeyboard = false);
    // Once opened; nullptr before.
    QMenu* Menu() const { return menu_.get(); }

private:
    const AgentServices& services_;
    std::unique_ptr<QMenu> menu_;
};

}  // namespace velmor::agent
