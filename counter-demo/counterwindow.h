// SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
// SPDX-License-Identifier: BSD-3-Clause

#ifndef COUNTERWINDOW_H
#define COUNTERWINDOW_H

class QMainWindow;

// Turns an empty main window into the counter demo: a File > Open menu that
// shows the custom message dialog, and a fixed 100 x 200 panel, centred,
// whose "Click Me!" button counts its clicks in a label.
void buildCounterWindow(QMainWindow &window);

#endif // COUNTERWINDOW_H
