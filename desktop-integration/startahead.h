// SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
// SPDX-License-Identifier: BSD-3-Clause

#ifndef STARTAHEAD_H
#define STARTAHEAD_H

#include <functional>
#include <thread>

// Parts of Qt's start that it would do one after the other on the main
// thread, done ahead of it on a second thread: loading the X11 platform
// plugin's libraries and fontconfig reading its configuration and caches (a
// sixth of a start) while the main thread makes the QApplication, and then
// Qt's font database taking in the fonts while the main thread builds the
// first window. Qt then finds them done, and nothing it does or shows
// changes.
//
// Make one in main, with main's arguments, after the program's own changes
// to the environment and before the QApplication; call fontDatabase() once
// the QApplication exists and before the first window is built.
class StartAhead
{
public:
    StartAhead(int argc, char **argv);
    ~StartAhead();
    StartAhead(const StartAhead &) = delete;
    StartAhead &operator=(const StartAhead &) = delete;

    // Waits for the first part, then starts the font database. Qt's first
    // use of fontconfig comes with the first window, and two threads reading
    // a cold font cache at once are slower than one; from here on, the main
    // thread waits for the font database's lock instead.
    void fontDatabase();

private:
    void start(std::function<void()> work);
    void wait();

    std::thread m_thread;
    void *m_platformPlugin = nullptr;
};

#endif // STARTAHEAD_H
