// SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
// SPDX-License-Identifier: BSD-3-Clause

#ifndef COUNTERWINDOW_H
#define COUNTERWINDOW_H

#include <QString>
#include <QtGlobal>

class QMainWindow;

// Turns an empty main window into the counter demo: a File > Open menu that
// shows the custom message dialog, and a panel of fixed size, centred, whose
// "Click Me!" button counts its clicks in a label: 100 x 200 at Qt's
// default text size, larger by the desktop's (desktopTextScale()).
void buildCounterWindow(QMainWindow &window);

// The label's text after clicks clicks, in the language the program speaks
// (see useUserLanguage()), with the default locale's digits.
QString countText(qint64 clicks);

#endif // COUNTERWINDOW_H
