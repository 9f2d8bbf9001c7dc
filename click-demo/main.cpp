// SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
// SPDX-License-Identifier: BSD-3-Clause

#include "clickwindow.h"
#include "desktopdpi.h"
#include "programicon.h"
#include "startahead.h"
#include "userlanguage.h"

#include <QApplication>
#include <QMainWindow>
#include <QtGlobal>

int main(int argc, char *argv[])
{
    // The widgets never draw with OpenGL, yet Qt 5's X11 platform loads its GL
    // integration, and with it the system's OpenGL driver, when it starts.
    // Tell it not to, unless the user has chosen otherwise.
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    scaleToDesktopDpi();
    // The platform plugin and fontconfig start on a second thread while the
    // QApplication is made, the font database while the window is built
    // (startahead.h).
    StartAhead ahead(argc, argv);
    QApplication app(argc, argv);
    // Before any window is made, so that each is made in the user's
    // language and laid out in its direction.
    useUserLanguage(QStringLiteral("click-demo"));
    // What the desktop knows the program by: its desktop entry, which is
    // also its app id on Wayland, and the icon on its windows.
    QGuiApplication::setDesktopFileName(QStringLiteral(DEMO_APP_ID));
    QApplication::setWindowIcon(programIcon());
    ahead.fontDatabase();
    QMainWindow window;
    buildClickWindow(window);
    window.show();
    app.exec();
    return 0;
}
