// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "app/gui/character_placement.h"

#include <algorithm>

#include "app/gui/form_layout.h"

namespace velmor::gui {
namespace {

// A figure whose size the agent does not tell is placed as a small one.
constexpr QSize kUnknownSize(32, 32);

QPoint OntoScreen(QPoint topLeft, QSize size, const QRect& screen) {
    if (screen.isEmpty()) return topLeft;
    // Wider or taller than the screen: its top-left corner stays in view.
    const int x = std::max(screen.left(), std::min(topLeft.x(), screen.right() + 1 - size.width()));
    const int y = std::max(screen.top(), std::min(topLeft.y(), screen.bottom() + 1 - size.height()));
    return {x, y};
}

}  // namespace

QPoint FitFigure(QPoint topLeft, QSize size, const FormPlace& place) {
    QRect figure(OntoScreen(topLeft, size, place.screen), size);
    if (!place.keepClear.isEmpty() && figure.intersects(place.keepClear)) {
        QRect lifted = figure;
        lifted.moveBottom(place.keepClear.top() - 1);
        if (place.screen.isEmpty() || lifted.top() >= place.screen.top()) {
            figure = lifted;
        } else {
            // No room above the band: beside the window, on the side with room.
            QRect right = figure, left = figure;
            right.moveLeft(place.beside.right() + 1);
            left.moveRight(place.beside.left() - 1);
            if (right.right() <= place.screen.right()) figure = right;
            else if (left.left() >= place.screen.left()) figure = left;
        }
    }
    return OntoScreen(figure.topLeft(), size, place.screen);
}

// The engine's character, placed on the screen. The engine reads back the
// position it would have had without the placement, so that its follow step
// asks for the same moves as ever.
class PlacedCharacter final : public Character {
public:
    PlacedCharacter(CharacterPlacement& placement, Character& inner) : placement_(placement), inner_(inner) {}

    void Show() override { inner_.Show(); }
    void Hide() override { inner_.Hide(); }
    void Play(std::string_view animation) override { inner_.Play(animation); }
    void Speak(std::string_view text) override { inner_.Speak(text); }
    void Think(std::string_view text) override { inner_.Think(text); }
    void Stop() override { inner_.Stop(); }
    void MoveToXY(int x, int y, bool showFirst) override { placement_.MoveFor(*this, x, y, showFirst); }
    void SetSoundEffectsOn(bool on) override { inner_.SetSoundEffectsOn(on); }
    int GetLeft() override { return inner_.GetLeft() - shift.x(); }
    int GetTop() override { return inner_.GetTop() - shift.y(); }

    Character& inner() { return inner_; }
    QPoint Screen() { return {inner_.GetLeft(), inner_.GetTop()}; }

    // Where the character stands on the screen minus where the engine thinks it is.
    QPoint shift;

private:
    CharacterPlacement& placement_;
    Character& inner_;
};

CharacterPlacement::CharacterPlacement(Agent& agent, PlaceSource place, SizeOf sizeOf)
    : agent_(agent), place_(std::move(place)), sizeOf_(std::move(sizeOf)) {}

CharacterPlacement::~CharacterPlacement() = default;

void CharacterPlacement::Connect() { agent_.Connect(); }

void CharacterPlacement::Load(std::string_view id, std::string_view file) {
    // A load replaces whatever stood under the id, so its stand-in goes too.
    if (Character* old = agent_.Find(id)) {
        for (auto it = placed_.begin(); it != placed_.end(); ++it) {
            if (&it->second->inner() != old) continue;
            if (followed_ == it->second.get()) followed_ = nullptr;
            placed_.erase(it);
            break;
        }
    }
    agent_.Load(id, file);
}

Character* CharacterPlacement::Find(std::string_view id) {
    Character* inner = agent_.Find(id);
    if (inner == nullptr) return nullptr;
    for (auto& [key, placed] : placed_)
        if (&placed->inner() == inner) return placed.get();
    auto& slot = placed_[std::string(id)];
    slot = std::make_unique<PlacedCharacter>(*this, *inner);
    return slot.get();
}

void CharacterPlacement::UnloadAll() {
    followed_ = nullptr;
    placed_.clear();
    agent_.UnloadAll();
}

QSize CharacterPlacement::SizeFor(Character& inner) const {
    const QSize size = sizeOf_ ? sizeOf_(inner) : QSize();
    return size.isEmpty() ? kUnknownSize : size;
}

void CharacterPlacement::MoveFor(PlacedCharacter& character, int x, int y, bool showFirst) {
    const FormPlace place = place_();
    const QSize size = SizeFor(character.inner());
    const QPoint asked(x, y);
    QPoint screen;
    if (following_) {
        // By the window's move from where the character stands; the part of
        // that move the design place already made is not made twice.
        screen = OntoScreen(asked + character.shift - pending_, size, place.screen);
        character.shift -= pending_;
        pending_ = {};
        followMoved_ = true;
    } else {
        const QPoint design(kDesignLeft, kDesignTop);
        screen = FitFigure(asked + place.form - design, size, place);
        character.shift = screen - asked;
        pending_ = place.form - place.remembered;
    }
    followed_ = &character;
    character.inner().MoveToXY(screen.x(), screen.y(), showFirst);
}

void CharacterPlacement::BeginFollow() {
    following_ = true;
    followMoved_ = false;
}

void CharacterPlacement::EndFollow() {
    following_ = false;
    // The window went back to where the engine last saw it: the engine asks
    // for nothing, but the character stood beside the window's other place.
    if (!followMoved_ && pending_ != QPoint() && followed_ != nullptr) {
        const FormPlace place = place_();
        const QPoint screen = OntoScreen(followed_->Screen() - pending_, SizeFor(followed_->inner()), place.screen);
        followed_->shift -= pending_;
        followed_->inner().MoveToXY(screen.x(), screen.y(), true);
    }
    pending_ = {};
}

}  // namespace velmor::gui
