// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "agent/character_menu.h"

#include <QAction>
#include <QMenu>

#include "agent/voice.h"

namespace velmor::agent {

CharacterMenu::CharacterMenu(const AgentServices& services) : services_(services) {}

CharacterMenu::~CharacterMenu() = default;

void CharacterMenu::Popup(QPoint global) {
    if (!menu_) {
        menu_ = std::make_unique<QMenu>();
        QMenu* menu = menu_.get();
        QAction* voice = menu->addAction(QString::fromUtf8("Mów na głos"));
        voice->setCheckable(true);
        QObject::connect(voice, &QAction::toggled, menu, [this](bool on) {
            if (services_.setVoiceOn) services_.setVoiceOn(on);
            if (!on && services_.voice) services_.voice->Cancel();
        });
        QAction* mild = menu->addAction(QString::fromUtf8("Bez przekleństw"));
        mild->setCheckable(true);
        QObject::connect(mild, &QAction::toggled, menu, [this](bool on) {
            if (services_.setNoSwearing) services_.setNoSwearing(on);
        });
        QAction* knowledge = menu->addAction(QString::fromUtf8("Co wiem"));
        // Opened from the event loop, once the menu has closed.
        QObject::connect(knowledge, &QAction::triggered, menu, [this, menu] {
            if (services_.showKnowledge) QMetaObject::invokeMethod(menu, services_.showKnowledge, Qt::QueuedConnection);
        });
    }
    // The settings may have changed elsewhere (another character's menu).
    const QList<QAction*> items = menu_->actions();
    const bool states[] = {services_.voiceOn && services_.voiceOn(), services_.noSwearing && services_.noSwearing()};
    for (int i = 0; i < 2; ++i) {
        const QSignalBlocker quiet(items[i]);
        items[i]->setChecked(states[i]);
    }
    // Off the pointer, so letting go of the button does not pick an item.
    menu_->popup(global + QPoint(8, 8));
}

}  // namespace velmor::agent
