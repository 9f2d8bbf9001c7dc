// SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
// SPDX-License-Identifier: BSD-3-Clause

#include "clickwindow.h"

#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

void buildClickWindow(QMainWindow &window)
{
    window.setWindowTitle(QStringLiteral("C++ Qt Example"));
    window.setMinimumSize(400, 200);

    auto *central = new QWidget;
    window.setCentralWidget(central);

    auto *layout = new QVBoxLayout;
    auto *button = new QPushButton(QStringLiteral("Click Me!"));
    button->setObjectName(QStringLiteral("clickButton"));
    layout->addWidget(button);
    central->setLayout(layout);

    // The box is application-modal with or without a parent; without one it
    // is not placed over the main window and does not belong to it.
    QObject::connect(button, &QPushButton::clicked, button, [] {
        QMessageBox::information(nullptr, QStringLiteral("Message"), QStringLiteral("Hello from C++!"),
                                 QMessageBox::Ok, QMessageBox::Ok);
    });
}
