// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "app/gui/tfmain.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <algorithm>

#include <QShortcut>

#include "app/common/our_texts.h"
#include "app/gui/image1.h"
#include "app/gui/knowledge_dialog.h"
#include "app/gui/window_texts.h"
#include "character/switching.h"
#include "conversation/knowledge_care.h"
#include "knowledge/line_file.h"
#include "text/failure.h"

namespace velmor::gui {

TFMain::TFMain(WindowPorts ports, QWidget* parent)
    : QWidget(parent),
      dialogs_(ports.dialogs),
      widgets_(BuildForm(*this, ports.picture ? ports.picture() : PaintImage1())),
      controls_(widgets_, ports.dialogs, *this),
      waits_(ports.waits, [this] { ScheduleDeferred(); }),
      placement_(
          ports.agent, [this] { return CurrentPlace(); }, std::move(ports.figureSize)),
      stage_(placement_, waits_, ports.observer),
      session_(std::make_unique<Session>(SessionPorts{ports.random, controls_, stage_, ports.journal, ports.folder})),
      turnBegins_(std::move(ports.turnBegins)),
      openCharacterMenu_(std::move(ports.openCharacterMenu)),
      startErrorHint_(std::move(ports.startErrorHint)) {
    // Below the log, left of the check boxes: where the journal's notices show.
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("status"));
    status_->setGeometry(8, 378, 450, 17);
    status_->setStyleSheet(QStringLiteral("color: rgb(202, 223, 247)"));
    connect(widgets_.CBUcz, &QCheckBox::toggled, this, [this] { RunEngine([this] { session_->LearnToggled(); }); });
    connect(widgets_.Pisz, &InputLine::enterPressed, this, &TFMain::Turn);
    connect(widgets_.BNapisz, &QPushButton::clicked, this, &TFMain::Turn);
    connect(widgets_.TIdle, &QTimer::timeout, this, &TFMain::IdleTick);
    connect(widgets_.CBChar, &QComboBox::activated, this, &TFMain::CharacterChosen);
    // F2: the input line's own keys leave it free.
    auto* knowledgeKey = new QShortcut(QKeySequence(Qt::Key_F2), this);
    connect(knowledgeKey, &QShortcut::activated, this, &TFMain::OpenKnowledge);
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this, &TFMain::ShowHelp);
    // A close as the title bar's button makes it: saved as the learn box says.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this), &QShortcut::activated, this,
            &TFMain::RequestClose);
    // The character's menu from the keyboard, beside the character.
    for (const QKeySequence& key : {QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)}) {
        connect(new QShortcut(key, this), &QShortcut::activated, this, [this] {
            if (openCharacterMenu_) openCharacterMenu_(mapToGlobal(widgets_.Pisz->geometry().topLeft()));
        });
    }
    NameForScreenReaders(widgets_);
    setAccessibleName(QStringLiteral("Velmor"));
    status_->setAccessibleName(QCoreApplication::translate("velmor", "Stan"));
    status_->setAccessibleDescription(
        QCoreApplication::translate("velmor", "Wiadomości dziennika: co odzyskano albo czego nie da się zapisać"));
}

void TFMain::ShowAbout() { dialogs_.ShowText(this, AboutTitle(), AboutText()); }

void TFMain::ShowHelp() { dialogs_.ShowText(this, HelpTitle(), HelpText()); }

// A right click on the bare window: the form's click is the left button's
// alone, so the right one is free for the menu.
void TFMain::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    if (openCharacterMenu_) openCharacterMenu_(event->globalPos());
}

TFMain::~TFMain() {
    // "Co wiem" goes before the session and the care it shows.
    delete knowledgeDialog_;
}

bool TFMain::Start(KnowledgeLoad* load) {
    // The character comes in beside the window where it is going to open.
    move(CentredPosition());
    memory_.LastFormLeft = kDesignLeft;
    memory_.LastFormTop = kDesignTop;
    starting_ = true;
    const bool started = RunEngine([&] { load != nullptr ? session_->Start(*load) : session_->Start(); });
    starting_ = false;
    if (!started) {
        // The character came on before the failing file was read: it leaves
        // with the program.
        if (stage_.HasCharacter()) stage_.UnloadAll();
        return false;
    }
    ShowNotices();
    widgets_.TIdle->start();
    return true;
}

QPoint TFMain::CentredPosition() const {
    const QScreen* screen = this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return pos();
    const QRect area = screen->availableGeometry();
    return {area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2};
}

void TFMain::ShowCentred() {
    move(CentredPosition());
    show();
    // Said once, before the user has taught the bot anything.
    if (!session_->WriteProblem().empty()) dialogs_.ShowError(this, ToQString(session_->WriteProblem()));
}

void TFMain::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (indexesAsked_) return;
    // The knowledge's indexes are built once the window has first painted
    // (queued, so after this paint reaches the screen): the window shows at
    // the speed of the read, and a line typed sooner builds them itself.
    indexesAsked_ = true;
    QMetaObject::invokeMethod(
        this, [this] { RunEngine([this] { session_->BuildIndexes(); }); }, Qt::QueuedConnection);
}

QString TFMain::StatusText() const { return status_->text(); }

void TFMain::ShowStatus(const QString& text) { status_->setText(text); }

void TFMain::ShowNotices() {
    // After each call into the session, before the next key is taken.
    session_->WriteJournal();
    for (const std::string& notice : session_->TakeNotices()) status_->setText(StatusLine(ToQString(notice)));
}

FormPlace TFMain::CurrentPlace() const {
    FormPlace place;
    place.form = pos();
    place.remembered = QPoint(memory_.LastFormLeft, memory_.LastFormTop);
    // Before the window is shown its client area starts at its corner.
    const QPoint client = isVisible() ? mapToGlobal(QPoint(0, 0)) : pos();
    place.beside = QRect(client, size());
    // From the input line down: the line and the check boxes beneath it.
    const int bandTop = widgets_.Pisz->geometry().top();
    place.keepClear = QRect(client + QPoint(0, bandTop), QSize(width(), height() - bandTop));
    const QScreen* screen = this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
    if (screen != nullptr) place.screen = screen->availableGeometry();
    return place;
}

bool TFMain::RunEngine(const std::function<void()>& call) {
    ++engineDepth_;
    bool ok = true;
    try {
        call();
    } catch (const std::exception& error) {
        ok = false;
        QString text = ToQString(ErrorBoxText(error.what()));
        if (starting_ && !startErrorHint_.isEmpty()) text += QLatin1Char('\n') + startErrorHint_;
        dialogs_.ShowError(isVisible() ? this : nullptr, text);
    } catch (...) {
        ok = false;
        dialogs_.ShowError(isVisible() ? this : nullptr, QString());
    }
    ShowNotices();
    --engineDepth_;
    if (engineDepth_ == 0) {
        controls_.GiveBackKeptKeys();
        ScheduleDeferred();
        // What the bot learned shows in "Co wiem" at once.
        if (knowledgeDialog_ != nullptr && knowledgeDialog_->isVisible()) knowledgeDialog_->Refresh();
    }
    return ok;
}

void TFMain::OpenKnowledge() {
    if (closed_ || !session_) return;
    if (!care_) {
        std::optional<std::vector<Text>> shipped;
        if (!shippedPath_.empty()) {
            try {
                shipped = ReadLineFile(shippedPath_);
            } catch (const Failure&) {
                // Without it, what is learned from now on still shows.
            }
        }
        care_ = std::make_unique<KnowledgeCare>(*session_, shipped ? &*shipped : nullptr);
        knowledgeDialog_ = new KnowledgeDialog(
            KnowledgeDialogPorts{*care_, [this](const std::function<void()>& edit) { return RunKnowledgeEdit(edit); },
                                 [this] { return widgets_.CBUcz->isChecked(); }},
            this);
        connect(widgets_.CBUcz, &QCheckBox::toggled, knowledgeDialog_, &KnowledgeDialog::Refresh);
        // Beside the chat, not over it, where the screen leaves room.
        const QScreen* screen = this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
        if (screen != nullptr && isVisible()) {
            const QRect area = screen->availableGeometry();
            const QRect chat = frameGeometry();
            const QSize size = knowledgeDialog_->size();
            const int top = std::clamp(chat.top(), area.top(), std::max(area.top(), area.bottom() - size.height()));
            if (chat.right() + 8 + size.width() <= area.right()) knowledgeDialog_->move(chat.right() + 8, top);
            else if (chat.left() - 8 - size.width() >= area.left())
                knowledgeDialog_->move(chat.left() - 8 - size.width(), top);
        }
    }
    knowledgeDialog_->show();
    knowledgeDialog_->raise();
    knowledgeDialog_->activateWindow();
}

bool TFMain::RunKnowledgeEdit(const std::function<void()>& edit) {
    // Never in the middle of a turn: its places in the dictionary would move.
    if (closed_ || waits_.Waiting() || engineDepth_ > 0) return false;
    RunEngine(edit);
    return true;
}

void TFMain::Turn() {
    const Text typed = controls_.InputText();
    if (turnBegins_) turnBegins_();
    RunEngine([&] { session_->BNapiszClick(typed); });
}

void TFMain::IdleTick() {
    if (waits_.Waiting()) return Defer(Pending::IdleTick);
    Run(Pending::IdleTick);
}

void TFMain::AgentClicked() {
    if (waits_.Waiting()) return Defer(Pending::AgentClick);
    Run(Pending::AgentClick);
}

void TFMain::AgentDragCompleted() {
    if (waits_.Waiting()) return Defer(Pending::AgentDrag);
    Run(Pending::AgentDrag);
}

void TFMain::CharacterChosen(int index) {
    RunEngine([&] { CBCharChange(stage_, index); });
    // The chooser was only a detour: the user goes on typing.
    widgets_.Pisz->setFocus(Qt::OtherFocusReason);
}

void TFMain::FollowStep() {
    placement_.BeginFollow();
    FollowWindow(stage_, x(), y(), memory_);
    placement_.EndFollow();
}

void TFMain::RequestClose() {
    if (closed_) return;
    if (waits_.Waiting() || engineDepth_ > 0) {
        Defer(Pending::Close);
        return;
    }
    close();
}

void TFMain::Run(Pending event) {
    if (closed_) return;
    switch (event) {
    case Pending::IdleTick:
        RunEngine([this] { session_->TIdleTimer(); });
        break;
    case Pending::AgentClick:
        RunEngine([this] { session_->AgentClick(); });
        break;
    case Pending::AgentDrag:
        RunEngine([this] {
            session_->AgentDragComplete();
            FollowStep();
        });
        break;
    case Pending::Close:
        close();
        break;
    }
}

void TFMain::Defer(Pending event) {
    if (closed_) return;
    // A second tick while one waits would only repeat the prompt.
    const bool once = event == Pending::IdleTick || event == Pending::Close;
    if (once && std::find(pending_.begin(), pending_.end(), event) != pending_.end()) return;
    pending_.push_back(event);
}

void TFMain::ScheduleDeferred() {
    if (pending_.empty() || deferredQueued_) return;
    deferredQueued_ = true;
    // From the event loop, so that an event kept during a pause runs after
    // the code that paused has moved on, never in the middle of it.
    QMetaObject::invokeMethod(this, &TFMain::RunDeferred, Qt::QueuedConnection);
}

void TFMain::RunDeferred() {
    deferredQueued_ = false;
    // Inside a later pause: that pause's end brings us back.
    while (!pending_.empty() && !waits_.Waiting()) {
        const Pending event = pending_.front();
        // The close waits for every engine call to finish.
        if (event == Pending::Close && engineDepth_ > 0) return;
        pending_.pop_front();
        Run(event);
    }
}

void TFMain::closeEvent(QCloseEvent* event) {
    if (closed_) {
        event->accept();
        return;
    }
    if (waits_.Waiting() || engineDepth_ > 0) {
        // A close asked for during a pause or a message runs when the engine is done.
        event->ignore();
        Defer(Pending::Close);
        return;
    }
    // After a failed save the user may leave without saving.
    if (saveFailed_ &&
        dialogs_.AskYesNo(this, CloseWithoutSavingQuestion(), CloseWithoutSavingButton(), SaveAgainButton())) {
        FinishClose(event);
        return;
    }
    if (!RunEngine([this] { session_->FormCloseQuery(); })) {
        saveFailed_ = true;
        event->ignore();
        return;
    }
    FinishClose(event);
}

void TFMain::FinishClose(QCloseEvent* event) {
    closed_ = true;
    if (knowledgeDialog_ != nullptr) knowledgeDialog_->close();
    pending_.clear();
    widgets_.TIdle->stop();
    if (event != nullptr) event->accept();
    else hide();
    emit closed();
}

std::string TFMain::CloseFromSignal() {
    if (closed_) return {};
    if (!saveFailed_ || waits_.Waiting() || engineDepth_ > 0) {
        close();
        return {};
    }
    // Once more, without a box that nobody may be there to close.
    try {
        session_->FormCloseQuery();
    } catch (const std::exception& error) {
        return ErrorBoxText(error.what());
    } catch (...) {
        return frontend::Say({"the close failed.", "zamknięcie się nie udało."});
    }
    FinishClose(nullptr);
    return {};
}

void TFMain::mousePressEvent(QMouseEvent* event) {
    pressedForClick_ = event->button() == Qt::LeftButton;
    event->accept();
}

void TFMain::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressedForClick_ && event->button() == Qt::LeftButton && rect().contains(event->pos());
    pressedForClick_ = false;
    event->accept();
    if (click) FollowStep();
}

void TFMain::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click is not a click of its own.
    pressedForClick_ = false;
    event->accept();
    if (event->button() != Qt::LeftButton) return;
    widgets_.CBChar->show();
    widgets_.CBin->show();
}

}  // namespace velmor::gui
