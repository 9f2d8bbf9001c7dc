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
    layout->addWidget(button);
    central->setLayout(layout);

    // No parent: the box is application-modal rather than tied to the window.
    QObject::connect(button, &QPushButton::clicked, button, [] {
        QMessageBox::information(nullptr, QStringLiteral("Message"), QStringLiteral("Hello from C++!"),
                                 QMessageBox::Ok, QMessageBox::Ok);
    });
}
