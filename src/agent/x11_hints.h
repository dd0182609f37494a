#pragma once
// What Qt's window flags do not say on X11: that the character's windows
// belong in no task bar and no pager. Set before each showing, because a
// window manager forgets a window's state when it is hidden.
class QWidget;

namespace velmor::agent {

// Does nothing on other platforms.
void KeepOffTaskbar(QWidget* window);

}  // namespace velmor::agent
