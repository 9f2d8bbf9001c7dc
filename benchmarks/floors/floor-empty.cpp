// SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
// SPDX-License-Identifier: BSD-3-Clause

// The floor of both programs: an empty main window with their caption and
// minimum size.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("C++ Qt Example"));
    window.setMinimumSize(400, 200);
    window.show();
    return app.exec();
}
