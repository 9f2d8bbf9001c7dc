// SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
// SPDX-License-Identifier: BSD-3-Clause

// counter-demo's widgets and nothing else: no handlers, no dialog.
// Each floor stands alone, like the other's first lines though it is: code
// shared between them could add to what they measure.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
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
    window.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("&Open"));

    auto *panel = new QWidget;
    panel->setFixedSize(100, 200);
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(QMargins());
    auto *content = new QWidget;
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(QMargins());
    auto *label = new QLabel(QStringLiteral("Clicked: 0"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setFixedWidth(100);
    contentLayout->addWidget(new QPushButton(QStringLiteral("Click Me!")), 0, Qt::AlignCenter);
    contentLayout->addWidget(label, 0, Qt::AlignCenter);
    panelLayout->addWidget(content, 0, Qt::AlignCenter);
    auto *windowLayout = new QVBoxLayout(central);
    windowLayout->addWidget(panel, 0, Qt::AlignCenter);
    window.show();
    return app.exec();
}
