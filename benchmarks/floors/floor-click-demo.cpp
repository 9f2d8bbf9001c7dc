// SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
// SPDX-License-Identifier: BSD-3-Clause

// click-demo's widgets and nothing else: no handler, no message box.
// Each floor stands alone, like the other's first lines though it is: code
// shared between them could add to what they measure.
#include <QApplication>
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("C++ Qt Example"));
    window.setMinimumSize(400, 200);
    auto *central = new QWidget;
    window.setCentralWidget(central);
    auto *layout = new QVBoxLayout(central);
    layout->addWidget(new QPushButton(QStringLiteral("Click Me!")));
    window.show();
    return app.exec();
}
