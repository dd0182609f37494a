#pragma once
// The main window: the chat log, the input line and the check boxes over one
// Session. It adapts clicks, keys, the idle timer and the character's events
// to the engine's entry points, and shows the engine's errors; what to say
// and what to save is the engine's business.
#include <QWidget>
#include <deque>
#include <functional>
#include <memory>

#include "app/gui/dialogs.h"
#include "app/gui/form_layout.h"
#include "app/gui/nested_loop_waits.h"
#include "app/gui/window_controls.h"
#include "character/window_follow.h"
#include "conversation/session.h"

namespace velmor::gui {

struct WindowPorts {
    Random& random;
    Agent& agent;
    Waits& waits;  // the real pause, or a test's recorder
    Dialogs& dialogs;
    RequestObserver* observer = nullptr;
};

class TFMain final : public QWidget {
    Q_OBJECT
public:
    explicit TFMain(WindowPorts ports, QWidget* parent = nullptr);
    ~TFMain() override;

    // Reads the knowledge and brings the character in. After an error it has
    // shown the error, let the character go and returns false; the window
    // stays hidden.
    bool Start();
    // Opens the window centred on its screen.
    void ShowCentred();
    // True once a close has saved and let the character leave.
    bool IsClosed() const { return closed_; }

    // "Bez przekleństw": from here on an angry bot uses mild words.
    void SetNoSwearing(bool on) { controls_.SetNoSwearing(on); }

    Session& session() { return *session_; }
    const WindowMemory& memory() const { return memory_; }
    const FormWidgets& widgets() const { return widgets_; }

public slots:
    void AgentClicked();
    void AgentDragCompleted();
    void AgentMoved();

signals:
    // The close went through: the program may end.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    enum class Pending { IdleTick, AgentClick, AgentDrag, Close };

    void Turn();
    void IdleTick();
    void CharacterChosen(int index);
    void FollowStep();
    void Defer(Pending event);
    void ScheduleDeferred();
    void RunDeferred();
    void Run(Pending event);
    // Runs one engine entry point; shows its Failure and gives false.
    bool RunEngine(const std::function<void()>& call);

    Dialogs& dialogs_;
    FormWidgets widgets_;
    WindowControls controls_;
    WaitGate waits_;
    std::unique_ptr<Session> session_;
    WindowMemory memory_;
    std::deque<Pending> pending_;
    bool deferredQueued_ = false;
    int engineDepth_ = 0;
    bool pressedForClick_ = false;
    bool closed_ = false;
};

}  // namespace velmor::gui
