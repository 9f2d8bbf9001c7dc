// SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
// SPDX-License-Identifier: BSD-3-Clause

// In-process benchmarks: building the windows, one click through the counter,
// the custom dialog, and how the costs of clicks and dialogs grow.
#include "clickwindow.h"
#include "counterwindow.h"
#include "messagebox.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <utility>

namespace {

// Resident memory in KiB from the VmRSS line of Linux's /proc, or -1 where that file cannot be
// opened or has no such line.
long residentKib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // Files in /proc report a size of 0, so the loop goes by what it reads, not by the size. A
    // blank line still holds its newline, so only the end gives an empty array.
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        // From "VmRSS:   51200 kB" the label goes, then the spaces, and the first word left is
        // 51200.
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').constFirst().toLong();
    }
    return -1;
}

// The fallback stands in for a variable that is unset or not an integer; a 0 or a negative number
// is passed on as it is.
int fromEnvironment(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

} // namespace

class BenchWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void buildClickWindow();
    void buildCounterWindow();
    void counterClick();
    void customDialogBuildShowAccept();
    void clickCostAndMemoryStayFlat();
    void memoryPerRetainedDialog();
};

void BenchWindows::buildClickWindow()
{
    // Each round also pays for destroying the window. The :: is needed because this method's own
    // name hides the free function.
    QBENCHMARK {
        QMainWindow window;
        ::buildClickWindow(window);
    }
}

void BenchWindows::buildCounterWindow()
{
    QBENCHMARK {
        QMainWindow window;
        ::buildCounterWindow(window);
    }
}

void BenchWindows::counterClick()
{
    QMainWindow window;
    ::buildCounterWindow(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *button = window.centralWidget()->findChild<QPushButton *>();
    // No events are processed between rounds, so this times the handler and its label update, not
    // the repaint.
    QBENCHMARK {
        button->click();
    }
}

void BenchWindows::customDialogBuildShowAccept()
{
    QMainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QBENCHMARK {
        // Deleted here, unlike in the program, so that the rounds stay alike.
        std::unique_ptr<QDialog> dialog(messageBox(&window));
        dialog->show();
        dialog->accept();
    }
}

void BenchWindows::clickCostAndMemoryStayFlat()
{
    const int clicks = fromEnvironment("BENCH_CLICKS", 100000);
    const int blocks = 10;
    // Rounded down: 105 clicks would make 10 blocks of 10, and the 5 left over are never clicked.
    const int perBlock = clicks / blocks;
    QMainWindow window;
    ::buildCounterWindow(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *button = window.centralWidget()->findChild<QPushButton *>();
    auto *label = window.centralWidget()->findChild<QLabel *>();

    // One click before the first reading, so that what is set up only once does not count as
    // growth.
    button->click();
    QCoreApplication::processEvents();
    const long firstKib = residentKib();
    QList<double> nsPerClick;
    QElapsedTimer timer;
    for (int block = 0; block < blocks; ++block) {
        timer.start();
        for (int i = 0; i < perBlock; ++i)
            button->click();
        // Inside the timed span, so each block pays for its own pending layout and painting.
        QCoreApplication::processEvents();
        nsPerClick.append(double(timer.nsecsElapsed()) / perBlock);
    }
    const long lastKib = residentKib();
    // The 1 is the click before the blocks: with the default, 1 + 10000 * 10 = 100001.
    QCOMPARE(label->text(), QStringLiteral("Clicked: %1").arg(1 + perBlock * blocks));

    QString costs;
    for (double cost : std::as_const(nsPerClick))
        costs += QStringLiteral(" %1").arg(cost, 0, 'f', 0);
    qInfo("clicks: ns per click in each tenth of %d clicks:%s", clicks, qPrintable(costs));
    qInfo("clicks: resident memory %ld KiB after the 1st click, %ld KiB after click %d", firstKib, lastKib,
          perBlock * blocks + 1);
}

// Closed dialogs stay children of the window, so the growth over many of them, divided by their
// number, is what each one keeps.
void BenchWindows::memoryPerRetainedDialog()
{
    const int dialogs = fromEnvironment("BENCH_DIALOGS", 100);
    QMainWindow window;
    ::buildCounterWindow(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto openAndClose = [&window] {
        QDialog *dialog = messageBox(&window);
        dialog->show();
        QCoreApplication::processEvents();
        dialog->accept();
        // Where a closed dialog gives back its native window and pixels.
        QCoreApplication::processEvents();
    };
    // The first dialog's one-time costs fall before the reading that the others are measured from.
    openAndClose();
    const long beforeKib = residentKib();
    for (int i = 0; i < dialogs; ++i)
        openAndClose();
    const long afterKib = residentKib();
    // Growth from 50000 to 52000 KiB over 100 dialogs prints as 20.0 KiB each.
    qInfo("dialogs: resident memory %ld KiB before and %ld KiB after %d retained dialogs: %.1f KiB each",
          beforeKib, afterKib, dialogs, double(afterKib - beforeKib) / dialogs);
}

QTEST_MAIN(BenchWindows)
#include "bench_windows.moc"
