// SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
// SPDX-License-Identifier: BSD-3-Clause

#include "clickwindow.h"

#include "alertaccessible.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// The interface Qt 5 gives a message box, an alert named by its title,
// on every Qt (AlertAccessible): the text's label is tied to the box
// (readTextWithTheBox()).
QAccessibleInterface *messageBoxAccessible(const QString &className, QObject *object)
{
    auto *box = qobject_cast<QMessageBox *>(object);
    return box && className == QLatin1String("QMessageBox") ? new AlertAccessible(box) : nullptr;
}

// A message box's text is selectable with the mouse, and Qt lets a click
// give it the focus for that. Here it takes none: screen readers that
// leave out a dialog's labels that can take the focus, to read them once
// focused (Orca 51 does), would never read it, as the keyboard never gives
// it the focus. Ctrl+C, with which a label that has the focus copies its
// selection, is then the box's.
void readTextWithTheBox(QMessageBox &box)
{
    auto *text = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    if (!text)
        return;
    text->setFocusPolicy(Qt::NoFocus);
    // The text is also the box's description, which Orca 48 and later
    // read with the box whatever its words: a box's labels tied to nothing
    // they read only at three words or more, and Japanese sets no blanks.
    // Tied to the box, the label is not read as well: Orca 43 reads such
    // loose labels of an alert, then the description again. Without a
    // mnemonic in its text the tie takes no keys.
    box.setAccessibleDescription(text->text());
    text->setBuddy(&box);
    auto *copy = new QAction(&box);
    copy->setShortcut(QKeySequence::Copy);
    QObject::connect(copy, &QAction::triggered, text, [text] {
        if (text->hasSelectedText())
            QGuiApplication::clipboard()->setText(text->selectedText());
    });
    box.addAction(copy);
}

} // namespace

void buildClickWindow(QMainWindow &window)
{
    static const bool readAsMessage = [] {
        QAccessible::installFactory(messageBoxAccessible);
        return true;
    }();
    Q_UNUSED(readAsMessage)
    window.setWindowTitle(QCoreApplication::translate("ClickWindow", "C++ Qt Example"));
    window.setMinimumSize(400, 200);

    auto *central = new QWidget;
    window.setCentralWidget(central);

    auto *layout = new QVBoxLayout;
    auto *button = new QPushButton(QCoreApplication::translate("ClickWindow", "Click Me!"));
    button->setObjectName(QStringLiteral("clickButton"));
    layout->addWidget(button);
    central->setLayout(layout);

    // A new box at every click, so that a screen reader meets a new window
    // each time: Orca 48 takes a box closed and shown again before it has
    // caught up for one that never closed, and reads only its button. The
    // box before stays until the new one has been shown: Qt 5 gives the
    // next object the accessibility id it gave last, once that object is
    // gone, and a screen reader that remembers the old object then reads
    // the new box without its text; the ids of the boxes before are behind
    // that counter. Without a parent a box is application-modal and is not
    // placed over the main window; the two live as long as the handler.
    QObject::connect(
            button, &QPushButton::clicked, button,
            [shown = std::unique_ptr<QMessageBox>(), before = std::unique_ptr<QMessageBox>()]() mutable {
                before = std::move(shown);
                shown = std::make_unique<QMessageBox>(
                        QMessageBox::Information, QCoreApplication::translate("HelloMessage", "Message"),
                        QCoreApplication::translate("HelloMessage", "Hello from C++!"), QMessageBox::Ok);
                shown->setDefaultButton(QMessageBox::Ok);
                // Named by its title from the start: Qt 6.11 names a box by
                // its text until its native window is made, and a screen
                // reader that learns that name reads the text as the box's
                // name, and again once it hears of the title.
                shown->setAccessibleName(shown->windowTitle());
                readTextWithTheBox(*shown);
                shown->exec();
            });
}
