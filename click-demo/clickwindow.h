// SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
// SPDX-License-Identifier: BSD-3-Clause

#ifndef CLICKWINDOW_H
#define CLICKWINDOW_H

class QMainWindow;

// Turns an empty main window into the click demo: one "Click Me!" button
// whose every click shows the "Message" box.
void buildClickWindow(QMainWindow &window);

#endif // CLICKWINDOW_H
