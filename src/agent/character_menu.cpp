// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "agent/character_menu.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>

#include "agent/voice.h"

namespace velmor::agent {

CharacterMenu::CharacterMenu(const AgentServices& services) : services_(services) {}

CharacterMenu::~CharacterMenu() = default;

void CharacterMenu::Popup(QPoint global, bool fromKeyboard) {
    if (!menu_) {
        menu_ = std::make_unique<QMenu>();
        QMenu* menu = menu_.get();
        QAction* voice = menu->addAction(QCoreApplication::translate("velmor", "Mów na głos"));
        voice->setCheckable(true);
        QObject::connect(voice, &QAction::toggled, menu, [this](bool on) {
            if (services_.setVoiceOn) services_.setVoiceOn(on);
            if (!on && services_.voice) services_.voice->Cancel();
        });
        QAction* mild = menu->addAction(QCoreApplication::translate("velmor", "Bez przekleństw"));
        mild->setCheckable(true);
        QObject::connect(mild, &QAction::toggled, menu, [this](bool on) {
            if (services_.setNoSwearing) services_.setNoSwearing(on);
        });
        // Each window is opened from the event loop, once the menu has closed.
        const auto opens = [this, menu](const QString& text, std::function<void()> AgentServices::*what) {
            QAction* item = menu->addAction(text);
            QObject::connect(item, &QAction::triggered, menu, [this, menu, what] {
                if (services_.*what) QMetaObject::invokeMethod(menu, services_.*what, Qt::QueuedConnection);
            });
            return item;
        };
        opens(QCoreApplication::translate("velmor", "Co wiem"), &AgentServices::showKnowledge)
            ->setShortcut(QKeySequence(Qt::Key_F2));
        menu->addSeparator();
        opens(QCoreApplication::translate("velmor", "Pomoc"), &AgentServices::showHelp)
            ->setShortcut(QKeySequence(Qt::Key_F1));
        opens(QCoreApplication::translate("velmor", "O programie"), &AgentServices::showAbout);
    }
    // The settings may have changed elsewhere (another character's menu).
    const QList<QAction*> items = menu_->actions();
    // Without espeak-ng (only recommended by the package) there is no voice to turn on.
    const bool voiceHeard = services_.voice == nullptr || services_.voice->Available();
    items[0]->setEnabled(voiceHeard);
    items[0]->setText(voiceHeard ? QCoreApplication::translate("velmor", "Mów na głos")
                                 : QCoreApplication::translate("velmor", "Mów na głos (brak pakietu libespeak-ng1)"));
    const bool states[] = {services_.voiceOn && services_.voiceOn(), services_.noSwearing && services_.noSwearing()};
    for (int i = 0; i < 2; ++i) {
        const QSignalBlocker quiet(items[i]);
        items[i]->setChecked(states[i]);
    }
    // Off the pointer, so letting go of the button does not pick an item.
    menu_->popup(global + QPoint(8, 8));
    // From the keyboard: the first item ready to be picked with the arrows.
    if (fromKeyboard) menu_->setActiveAction(items.front());
}

}  // namespace velmor::agent
