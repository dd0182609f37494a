// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The main window: the chat log, the input line and the check boxes over one
// Session. It adapts clicks, keys, the idle timer and the character's events
// to the engine's entry points, and shows the engine's errors; what to say
// and what to save is the engine's business.
#include <filesystem>
#include <QWidget>
#include <string>
#include <deque>
#include <functional>
#include <memory>

#include "app/gui/character_placement.h"
#include "app/gui/dialogs.h"
#include "app/gui/form_layout.h"
#include "app/gui/nested_loop_waits.h"
#include "app/gui/window_controls.h"
#include "character/stage.h"
#include "character/window_follow.h"
#include "conversation/session.h"
#include "ports/agent_events.h"

class QLabel;

namespace velmor {
class KnowledgeCare;
}

namespace velmor::gui {

class KnowledgeDialog;

struct WindowPorts {
    Random& random;
    Agent& agent;
    Waits& waits;  // the real pause, or a test's recorder
    Dialogs& dialogs;
    RequestObserver* observer = nullptr;
    bool journal = false;               // keep velmor.journal (see Session)
    std::filesystem::path folder = {};  // the knowledge folder (see SessionPorts)
    // The size of a character's picture, so that it is placed clear of the
    // controls and on the screen; empty: every character counts as small.
    CharacterPlacement::SizeOf figureSize = {};
    // The picture beside the chat log, painted ahead (MadeAhead);
    // empty: painted when the window is made.
    std::function<QImage()> picture = {};
    // Runs when the user sends a line, before its turn: the agent drops what
    // the turns before left to say, so the character keeps up. Empty: nothing.
    std::function<void()> turnBegins = {};
    // Opens the character's menu (Shift+F10, the menu key, a right click on
    // the bare window); global: where, when no character is in sight.
    std::function<void(QPoint global)> openCharacterMenu = {};
    // Added on a line of its own to an error the start raises: where the
    // knowledge was looked for and what to do. Empty: nothing.
    QString startErrorHint = {};
};

class TFMain final : public QWidget, public AgentEvents {
    Q_OBJECT
public:
    explicit TFMain(WindowPorts ports, QWidget* parent = nullptr);
    ~TFMain() override;

    // Reads the knowledge and brings the character in. After an error it has
    // shown the error, let the character go and returns false; the window
    // stays hidden. A load begun earlier (LoadKnowledgeAhead) gives the
    // knowledge; without one the files are read here.
    bool Start(KnowledgeLoad* load = nullptr);
    // Opens the window centred on its screen.
    void ShowCentred();
    // Where ShowCentred puts the window's top-left corner.
    QPoint CentredPosition() const;
    // A close the user asked for where Qt would drop it (while a message
    // box is open): carried out as soon as the bot is free.
    void RequestClose();
    // True once a close has saved and let the character leave.
    bool IsClosed() const { return closed_; }
    // Whether the last close failed to save.
    bool SaveFailed() const { return saveFailed_; }
    // A close asked for by a signal: after a failed save it shows no box,
    // and when the save fails again gives the error text instead (the
    // program then ends without saving); "" when the window closed or the
    // close is on its way.
    std::string CloseFromSignal();
    // The line under the log that tells of the journal (never in the log).
    QString StatusText() const;
    // Shows a notice of the start's own (the knowledge brought onto a new
    // version) in that line.
    void ShowStatus(const QString& text);

    // The shipped dictionary the "Co wiem" window tells learning apart from
    // (read when the window first opens); empty: there is none.
    void SetShippedDictionary(std::string path) { shippedPath_ = std::move(path); }
    // The "Co wiem" window, when it was opened.
    KnowledgeDialog* KnowledgeWindow() const { return knowledgeDialog_; }

    // "Bez przekleństw": from here on an angry bot uses mild words.
    void SetNoSwearing(bool on) { controls_.SetNoSwearing(on); }

    Session& session() { return *session_; }
    const WindowMemory& memory() const { return memory_; }
    const FormWidgets& widgets() const { return widgets_; }

public slots:
    // Opens "Co wiem" (F2, or the character's menu) beside the chat.
    void OpenKnowledge();
    // The About box and the help window (the character's menu, F1).
    void ShowAbout();
    void ShowHelp();
    void AgentClicked() override;
    void AgentDragCompleted() override;

signals:
    // The close went through: the program may end.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Whether the knowledge's indexes were asked for after the first paint.
    bool indexesAsked_ = false;
    enum class Pending { IdleTick, AgentClick, AgentDrag, Close };

    void Turn();
    void IdleTick();
    void CharacterChosen(int index);
    void FollowStep();
    FormPlace CurrentPlace() const;
    void Defer(Pending event);
    void ScheduleDeferred();
    void RunDeferred();
    void Run(Pending event);
    // Runs one engine entry point; shows any error it raises (with an empty
    // text when it has none) and gives false. Afterwards, the journal's
    // notices go to the status line.
    bool RunEngine(const std::function<void()>& call);
    // The close once it has saved (or the user chose not to).
    void FinishClose(QCloseEvent* event);
    void ShowNotices();
    // An edit from "Co wiem", run only between the bot's own events.
    bool RunKnowledgeEdit(const std::function<void()>& edit);

    Dialogs& dialogs_;
    FormWidgets widgets_;
    WindowControls controls_;
    WaitGate waits_;
    CharacterPlacement placement_;
    AgentStage stage_;
    std::unique_ptr<Session> session_;
    WindowMemory memory_;
    std::deque<Pending> pending_;
    bool deferredQueued_ = false;
    int engineDepth_ = 0;
    bool pressedForClick_ = false;
    bool closed_ = false;
    bool saveFailed_ = false;
    QLabel* status_ = nullptr;
    std::string shippedPath_;
    std::unique_ptr<KnowledgeCare> care_;
    std::function<void()> turnBegins_;
    std::function<void(QPoint)> openCharacterMenu_;
    QString startErrorHint_;
    bool starting_ = false;
    KnowledgeDialog* knowledgeDialog_ = nullptr;
};

}  // namespace velmor::gui
