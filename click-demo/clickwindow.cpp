// SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
// SPDX-License-Identifier: BSD-3-Clause

#include "clickwindow.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

void buildClickWindow(QMainWindow &window)
{
    window.setWindowTitle(QCoreApplication::translate("ClickWindow", "C++ Qt Example"));
    window.setMinimumSize(400, 200);

    auto *central = new QWidget;
    window.setCentralWidget(central);

    auto *layout = new QVBoxLayout;
    auto *button = new QPushButton(QCoreApplication::translate("ClickWindow", "Click Me!"));
    button->setObjectName(QStringLiteral("clickButton"));
    layout->addWidget(button);
    central->setLayout(layout);

    // One box, made at the first click and shown again at every later one:
    // Qt 5 gives a destroyed box's accessibility id to the next box made,
    // and a screen reader that remembers the old one then reads the new box
    // without its text. Without a parent the box is application-modal and
    // is not placed over the main window; it lives as long as the handler.
    QObject::connect(button, &QPushButton::clicked, button, [box = std::unique_ptr<QMessageBox>()]() mutable {
        if (!box) {
            box = std::make_unique<QMessageBox>(
                    QMessageBox::Information, QCoreApplication::translate("HelloMessage", "Message"),
                    QCoreApplication::translate("HelloMessage", "Hello from C++!"), QMessageBox::Ok);
            box->setDefaultButton(QMessageBox::Ok);
        }
        box->exec();
    });
}
