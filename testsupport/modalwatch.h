#ifndef MODALWATCH_H
#define MODALWATCH_H

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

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

#endif // MODALWATCH_H
