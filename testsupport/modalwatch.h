// SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
// SPDX-License-Identifier: BSD-3-Clause

#ifndef MODALWATCH_H
#define MODALWATCH_H

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QList>
#include <QMetaType>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>

// Runs trigger, which is expected to open a modal window and stay in that
// window's event loop, and calls handle with the window once it is active.
// handle must dismiss it; one that does not is closed after timeoutMs, and a
// window that never appears stops the watch after timeoutMs, so a test fails
// rather than hangs. Returns whether a modal window was handled.
inline bool handleNextModal(const std::function<void()> &trigger,
                            const std::function<void(QWidget *)> &handle, int timeoutMs = 5000)
{
    bool handled = false;
    QElapsedTimer clock;
    clock.start();
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible()) {
            poll.stop();
            handled = true;
            QTimer::singleShot(timeoutMs, modal, &QWidget::close);
            handle(modal);
        } else if (clock.elapsed() > timeoutMs) {
            poll.stop();
        }
    });
    poll.start();
    trigger();
    poll.stop();
    return handled;
}

// The ways a person dismisses a modal window.
enum class Dismissal : std::uint8_t { Button, Enter, Return, Escape, CloseControl };
Q_DECLARE_METATYPE(Dismissal)

// Dismisses modal the given way; button is the one that Dismissal::Button clicks.
inline void dismiss(QWidget *modal, Dismissal how, QAbstractButton *button)
{
    switch (how) {
    case Dismissal::Button:
        QTest::mouseClick(button, Qt::LeftButton);
        break;
    case Dismissal::Enter:
        QTest::keyClick(modal, Qt::Key_Enter);
        break;
    case Dismissal::Return:
        QTest::keyClick(modal, Qt::Key_Return);
        break;
    case Dismissal::Escape:
        QTest::keyClick(modal, Qt::Key_Escape);
        break;
    case Dismissal::CloseControl:
        modal->close();
        break;
    }
}

// Deletes the top-level windows that are still there and returns their class
// names: a test should leave none behind for the next.
inline QStringList deleteLeftoverWindows()
{
    // A window may own another (a menu, a dialog), which goes with it.
    QList<QPointer<QWidget>> windows;
    const auto topLevels = QApplication::topLevelWidgets();
    for (QWidget *window : topLevels)
        windows.append(window);
    QStringList left;
    for (const QPointer<QWidget> &window : windows) {
        if (window) {
            left.append(QString::fromLatin1(window->metaObject()->className()));
            delete window.data();
        }
    }
    return left;
}

#endif // MODALWATCH_H
