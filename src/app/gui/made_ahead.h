// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// Something the window needs once it is being made, made on a worker while
// Qt and the form are set up. It must need nothing of the GUI thread's (no
// widget, no pixmap): an image, a file's contents.
#include <future>
#include <system_error>

namespace velmor::gui {

template <class T>
class MadeAhead {
public:
    explicit MadeAhead(T (*make)()) : make_(make) {
        try {
            made_ = std::async(std::launch::async, make);
        } catch (const std::system_error&) {
            // No worker to be had: Take makes it.
        }
    }

    // What the worker made, waited for; made here when there was no worker,
    // or again when it was taken before.
    T Take() { return made_.valid() ? made_.get() : make_(); }

private:
    T (*make_)();
    std::future<T> made_;
};

}  // namespace velmor::gui
