// SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
// SPDX-License-Identifier: BSD-3-Clause

#include "counterwindow.h"
#include "desktoptext.h"
#include "languagetesting.h"
#include "messagebox.h"
#include "modalwatch.h"
#include "userlanguage.h"

#include <QAccessible>
#include <QAction>
#include <QDialog>
#include <QFontInfo>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace {

// QLabel::pixmap() returns a pointer in Qt 5 and a value in Qt 6.
QPixmap labelPixmap(const QLabel *label)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return label->pixmap();
#else
    // This overload gives a value, so both branches have one return type, and a label without a
    // pixmap yields a null QPixmap to ask isNull() of, not a null pointer.
    return label->pixmap(Qt::ReturnByValue);
#endif
}

// WCAG 2's contrast ratio of two colours, from their relative luminances.
double contrastRatio(const QColor &one, const QColor &other)
{
    // Worked out here a second time because the functions of messagebox.cpp sit in an unnamed
    // namespace and can't be called from this file. The tests thus measure the colours by
    // themselves, with no use of the code that chose them.
    const auto luminance = [](const QColor &color) {
        const auto linear = [](double channel) {
            // Undoes the sRGB curve for a channel from 0 to 1. For #777777 a channel is 119 / 255
            // = 0.467, which becomes 0.184; as the three weights below add up to 1, that is also
            // the grey's luminance.
            return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF())
                + 0.0722 * linear(color.blueF());
    };
    const double lighter = std::max(luminance(one), luminance(other));
    const double darker = std::min(luminance(one), luminance(other));
    // Sorting the two first makes the order of the arguments irrelevant. The 0.05 keeps the
    // divisor above zero for black: black on #777777 is (0.184 + 0.05) / 0.05, about 4.69, and two
    // equal colours give 1.
    return (lighter + 0.05) / (darker + 0.05);
}

// The x of the widget's middle, counted from the left edge of relativeTo. Both are mapped to the
// window they share, so neither has to contain the other. QRect::center() rounds down: the middle
// of a widget 100 wide is 49, not 50, which is why callers compare it with half a width to within
// 1.
int horizontalCentre(const QWidget *widget, const QWidget *relativeTo)
{
    return widget->mapTo(relativeTo->window(), widget->rect().center()).x()
            - relativeTo->mapTo(relativeTo->window(), QPoint(0, 0)).x();
}

} // namespace

// Qt Test runs the private slots as tests, in the order declared: initTestCase() once, then init()
// and cleanup() around each test, and again around each row that a slot of the same name ending in
// _data adds. A new test therefore starts from a fresh window. The tests open dialogs through
// handleNextModal(), which takes the action that opens one and a function that gets the open
// dialog.
class TestCounterDemo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void windowHasCaptionAndMinimumSize();
    void windowOwnsMenuAndAction();
    void labelCountsClicks_data();
    void labelCountsClicks();
    void labelShowsLargeCountsWhole_data();
    void labelShowsLargeCountsWhole();
    void panelStaysFixedAndCentred_data();
    void panelStaysFixedAndCentred();
    void openShowsNewModalDialogEachTime_data();
    void openShowsNewModalDialogEachTime();
    void dialogLeavesCounterAlone();

    void dialogResult_data();
    void dialogResult();
    void closedDialogGivesBackNativeWindow_data();
    void closedDialogGivesBackNativeWindow();
    void dialogLooksAsStyled();
    void messageReadsOnEveryBackground_data();
    void messageReadsOnEveryBackground();
    void closeButtonShowsKeyboardFocus_data();
    void closeButtonShowsKeyboardFocus();
    void dialogWorksWithoutIcon();
    void dialogIsReadWithItsMessage();

    void speaksUserLanguage_data();
    void speaksUserLanguage();
    void countsInUserLanguage_data();
    void countsInUserLanguage();
    void followsTheDesktopTextSize_data();
    void followsTheDesktopTextSize();

private:
    // These three look in whatever window holds at the time of the call, so they also work after a
    // test has put a window of its own there. They give null when no child has the name, and need
    // window to be set.
    [[nodiscard]] QPushButton *clickButton() const;
    [[nodiscard]] QLabel *counterLabel() const;
    [[nodiscard]] QWidget *sidePanel() const;

    // Made by init() and destroyed by cleanup(). A test may reset or replace it in between;
    // resetting it twice does no harm. It owns the dialogs made with it as parent, so pointers to
    // those end with it.
    std::unique_ptr<QMainWindow> window;
    // The application's font at the default text size, kept so that cleanup() can put it back
    // after a test that enlarges the text.
    QFont defaultFont;
};

// Qt's own font where an X11 or Wayland desktop sets none, at which the
// panel and the dialog have their own sizes; the offscreen platform's is
// 12 points.
void TestCounterDemo::initTestCase()
{
    defaultFont = QApplication::font();
    defaultFont.setPointSizeF(defaultTextPoints);
    // Set before init() builds the first window, so that the exact sizes the tests expect, such as
    // 100 x 200 for the panel, don't depend on the font the machine starts with.
    QApplication::setFont(defaultFont);
}

// Each test gets the program's window as the program shows it; the other
// program's test builds its own the same way, each reading whole on its own.
void TestCounterDemo::init()
{
    window = std::make_unique<QMainWindow>();
    buildCounterWindow(*window);
    window->show();
    // When this fails, Qt Test skips the test itself, so the tests may take a shown window for
    // granted.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestCounterDemo::cleanup()
{
    // Goes first, and takes its child dialogs with it, including those a failed test left open.
    // What is still there for the check below is then a window that nothing owned.
    window.reset();
    // The language and the font are set for the whole application, not for one window. Without
    // these two resets the next init() would build its window with what the last row chose.
    forgetUserLanguage();
    QApplication::setFont(defaultFont);
    const QStringList left = deleteLeftoverWindows();
    // Comes last because a failing check returns from the function at once: by now everything
    // above has been put back, and the next test is not affected.
    QVERIFY2(left.isEmpty(),
             qPrintable(QStringLiteral("windows left behind: ") + left.join(QLatin1Char(','))));
}

// The lookup goes by object name, not by text, so it works in each language the tests switch to.
QPushButton *TestCounterDemo::clickButton() const
{
    return window->findChild<QPushButton *>(QStringLiteral("clickButton"));
}

QLabel *TestCounterDemo::counterLabel() const
{
    return window->findChild<QLabel *>(QStringLiteral("counterLabel"));
}

QWidget *TestCounterDemo::sidePanel() const
{
    return window->findChild<QWidget *>(QStringLiteral("sidePanel"));
}

void TestCounterDemo::windowHasCaptionAndMinimumSize()
{
    QCOMPARE(window->windowTitle(), QStringLiteral("C++ Qt Example"));
    QCOMPARE(window->minimumSize(), QSize(400, 200));
    // Asks for less than the minimum in both directions; the window must stop at 400 x 200.
    window->resize(100, 50);
    QCOMPARE(window->size(), QSize(400, 200));

    // The lookups return null for a missing child, so they are checked before the lines below use
    // them.
    QVERIFY(clickButton());
    QVERIFY(counterLabel());
    QVERIFY(sidePanel());
    QCOMPARE(clickButton()->text(), QStringLiteral("Click Me!"));
    QCOMPARE(counterLabel()->text(), QStringLiteral("Clicked: 0"));
    // The panel must be the first item of the central widget's layout, with the button and the
    // label somewhere inside it, at whatever depth.
    QCOMPARE(window->centralWidget()->layout()->itemAt(0)->widget(), sidePanel());
    QVERIFY(sidePanel()->isAncestorOf(clickButton()));
    QVERIFY(sidePanel()->isAncestorOf(counterLabel()));
}

void TestCounterDemo::windowOwnsMenuAndAction()
{
    // Only direct children are asked for, so a submenu inside File would not be counted as a
    // second menu of the bar.
    const auto menus = window->menuBar()->findChildren<QMenu *>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(menus.size(), 1);
    QMenu *fileMenu = menus.first();
    QCOMPARE(fileMenu->title(), QStringLiteral("&File"));
    // Compares the whole list: the bar must hold the File menu's action and nothing beside it.
    QCOMPARE(window->menuBar()->actions(), QList<QAction *>{fileMenu->menuAction()});

    QCOMPARE(fileMenu->actions().size(), 1);
    QAction *open = fileMenu->actions().constFirst();
    QCOMPARE(open->text(), QStringLiteral("&Open"));
    // The menu as parent is what makes the action go when the menu does, which the end of this
    // test relies on.
    QCOMPARE(open->parent(), fileMenu);

    // Everything goes with the window.
    QPointer<QMenu> menuGuard(fileMenu);
    // A QPointer turns null when its object is deleted. After the reset below, fileMenu and open
    // point to nothing that exists, so only the guards may be asked.
    QPointer<QAction> actionGuard(open);
    window.reset();
    QVERIFY(menuGuard.isNull());
    QVERIFY(actionGuard.isNull());
}

void TestCounterDemo::labelCountsClicks_data()
{
    QTest::addColumn<int>("clicks");
    QTest::newRow("one") << 1;
    QTest::newRow("two") << 2;
    QTest::newRow("first two digits") << 10;
    // Past a thousand a number could come out grouped, as 1,234. The expected text is made with a
    // plain %1, which doesn't group digits, so a separator in the label would fail the row.
    QTest::newRow("no separators") << 1234;
}

void TestCounterDemo::labelCountsClicks()
{
    QFETCH(int, clicks);
    for (int i = 0; i < clicks; ++i)
        QTest::mouseClick(clickButton(), Qt::LeftButton);
    QCOMPARE(counterLabel()->text(), QStringLiteral("Clicked: %1").arg(clicks));
    // Retried because a changed text is laid out from the event loop, not within the click: the
    // label may need a moment to get its new room.
    QTRY_VERIFY(showsWholeText(counterLabel()));
}

void TestCounterDemo::labelShowsLargeCountsWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("five digits") << QStringLiteral("Clicked: 99999");
    QTest::newRow("seven digits") << QStringLiteral("Clicked: 1000000");
    QTest::newRow("nine digits") << QStringLiteral("Clicked: 123456789");
}

// Counts that take hours of clicking, set directly: only the layout is under test.
void TestCounterDemo::labelShowsLargeCountsWhole()
{
    QFETCH(QString, text);
    counterLabel()->setText(text);
    QTRY_VERIFY(showsWholeText(counterLabel()));
    // The panel may not grow to make room for a long count; the label has to show it whole within
    // the same 100 x 200.
    QCOMPARE(sidePanel()->size(), QSize(100, 200));
}

void TestCounterDemo::panelStaysFixedAndCentred_data()
{
    QTest::addColumn<QSize>("windowSize");
    // A default QSize is -1 x -1 and so not valid. The test takes it to mean that the window keeps
    // the size it opened with.
    QTest::newRow("initial") << QSize();
    QTest::newRow("wide") << QSize(900, 300);
    QTest::newRow("tall") << QSize(420, 700);
    QTest::newRow("large") << QSize(1200, 800);
}

void TestCounterDemo::panelStaysFixedAndCentred()
{
    QFETCH(QSize, windowSize);
    if (windowSize.isValid())
        window->resize(windowSize);
    QWidget *central = window->centralWidget();
    QWidget *panel = sidePanel();

    QCOMPARE(panel->size(), QSize(100, 200));
    // This line waits for the layout to follow the resize. The next needs no wait, as a widget's x
    // and y are set together. One pixel of slack covers an odd remainder, which can't be split
    // evenly on both sides.
    QTRY_VERIFY(qAbs(panel->geometry().center().x() - central->rect().center().x()) <= 1);
    QVERIFY(qAbs(panel->geometry().center().y() - central->rect().center().y()) <= 1);

    QPushButton *button = clickButton();
    QLabel *label = counterLabel();
    QVERIFY(qAbs(horizontalCentre(button, panel) - panel->width() / 2) <= 1);
    QVERIFY(qAbs(horizontalCentre(label, panel) - panel->width() / 2) <= 1);
    // The button's own height is the first y below it, so this asks that the button ends at or
    // above the label's top edge, with no overlap.
    QVERIFY(button->mapTo(panel, QPoint(0, button->height())).y() <= label->mapTo(panel, QPoint(0, 0)).y());
    QVERIFY(showsWholeText(label));
}

void TestCounterDemo::openShowsNewModalDialogEachTime_data()
{
    QTest::addColumn<bool>("byKeyboard");
    QTest::newRow("menu item") << false;
    QTest::newRow("Alt+F then O") << true;
}

void TestCounterDemo::openShowsNewModalDialogEachTime()
{
    QFETCH(bool, byKeyboard);
    QAction *open = window->menuBar()->actions().constFirst()->menu()->actions().constFirst();
    // Opens the dialog either way the row asks for. A check that fails in here leaves only this
    // lambda, not the test; a round in which no dialog came up is then reported by the check of
    // handled.
    const auto openDialog = [&] {
        if (byKeyboard) {
            // Menu mnemonics reach only the active window.
            window->activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), window.get());
            QTest::keyClick(window.get(), Qt::Key_F, Qt::AltModifier);
            // The O must go to the open menu, not to the main window, so the popup has to be there
            // before the key is sent to it.
            QTRY_VERIFY(QApplication::activePopupWidget());
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_O);
        } else {
            open->trigger();
        }
    };

    QList<QDialog *> opened;
    for (int round = 1; round <= 3; ++round) {
        // What the handler sees is copied here and compared once the dialog has closed. A failing
        // comparison inside the handler would return before dismiss() and leave the dialog open,
        // with the code that runs it still waiting. Declared within the loop, it starts empty in
        // each round.
        struct {
            QDialog *dialog = nullptr;
            QString title;
            QSize size, minimumSize, maximumSize;
            bool applicationModal = false;
        } seen;
        const bool handled = handleNextModal(openDialog, [&](QWidget *modal) {
            // Gives null for a modal widget that is not a QDialog, which the check after the
            // handler catches.
            seen.dialog = qobject_cast<QDialog *>(modal);
            seen.title = modal->windowTitle();
            seen.size = modal->size();
            seen.minimumSize = modal->minimumSize();
            seen.maximumSize = modal->maximumSize();
            seen.applicationModal = modal->windowModality() == Qt::ApplicationModal;
            dismiss(modal, Dismissal::Escape, nullptr);
        });
        QVERIFY2(handled, qPrintable(QStringLiteral("round %1 opened no dialog").arg(round)));
        QVERIFY(seen.dialog);
        // Comparing addresses is enough here: the earlier dialogs still exist as children of the
        // window, so a new one can't have been given the address of an old one.
        QVERIFY2(!opened.contains(seen.dialog), "Open showed an earlier dialog again");
        opened.append(seen.dialog);
        QCOMPARE(seen.title, QStringLiteral("Custom Message"));
        QCOMPARE(seen.size, QSize(300, 150));
        // A minimum equal to the maximum is how a fixed size shows, so the user can't resize the
        // dialog either.
        QCOMPARE(seen.minimumSize, QSize(300, 150));
        QCOMPARE(seen.maximumSize, QSize(300, 150));
        QVERIFY(seen.applicationModal);
    }

    // Closed dialogs stay, hidden, as children of the main window, without
    // a native window.
    const auto children = window->findChildren<QDialog *>(QString(), Qt::FindDirectChildrenOnly);
    // Equal counts, with each opened dialog found among the children below, mean that the window's
    // dialogs are exactly the three opened here.
    QCOMPARE(children.size(), opened.size());
    for (QDialog *dialog : opened) {
        QVERIFY(children.contains(dialog));
        QVERIFY(dialog->isHidden());
        // Retried because the dialog destroys its native window in a call queued when it is
        // hidden, so the handle outlives the closing until the event loop has run.
        QTRY_VERIFY(!dialog->windowHandle());
    }
}

void TestCounterDemo::dialogLeavesCounterAlone()
{
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(clickButton(), Qt::LeftButton);
    QAction *open = window->menuBar()->actions().constFirst()->menu()->actions().constFirst();
    QVERIFY(handleNextModal([&] { open->trigger(); },
                            [](QWidget *modal) {
                                dismiss(modal, Dismissal::Button,
                                        modal->findChild<QPushButton *>(QStringLiteral("closeButton")));
                            }));
    QCOMPARE(counterLabel()->text(), QStringLiteral("Clicked: 3"));
    // One more click must go on from three to four: opening and closing the dialog may neither
    // reset the count nor keep the button from working.
    QTest::mouseClick(clickButton(), Qt::LeftButton);
    QCOMPARE(counterLabel()->text(), QStringLiteral("Clicked: 4"));
}

void TestCounterDemo::dialogResult_data()
{
    QTest::addColumn<Dismissal>("dismissal");
    QTest::addColumn<int>("expected");
    // The Close button is connected to accept(), while Escape and the window's own close control
    // go through QDialog's reject().
    QTest::newRow("Close button") << Dismissal::Button << int(QDialog::Accepted);
    // Works although messageBox() sets no default button: a QPushButton in a dialog is
    // auto-default, so Enter clicks it.
    QTest::newRow("Enter presses Close") << Dismissal::Enter << int(QDialog::Accepted);
    QTest::newRow("Escape") << Dismissal::Escape << int(QDialog::Rejected);
    QTest::newRow("close control") << Dismissal::CloseControl << int(QDialog::Rejected);
}

void TestCounterDemo::dialogResult()
{
    QFETCH(Dismissal, dismissal);
    QFETCH(int, expected);
    QDialog *dialog = messageBox(window.get());
    QCOMPARE(dialog->parent(), window.get());
    QVERIFY(dialog->isHidden());

    // Neither Accepted, which is 1, nor Rejected, which is 0, so a result that was not assigned
    // can't pass for either.
    int result = -1;
    // exec() returns only once the dialog is closed, so the handler has to run while that call is
    // still waiting, and must close the dialog for the test to go on.
    const bool handled = handleNextModal(
            [&] { result = dialog->exec(); },
            [&](QWidget *modal) {
                dismiss(modal, dismissal, modal->findChild<QPushButton *>(QStringLiteral("closeButton")));
            });
    QVERIFY(handled);
    QCOMPARE(result, expected);
    // The dialog can still be used after exec(): closing hides it and leaves it to its parent, and
    // doesn't delete it.
    QVERIFY(dialog->isHidden());
    QCOMPARE(dialog->parent(), window.get());
}

void TestCounterDemo::closedDialogGivesBackNativeWindow_data()
{
    // The same four ways of closing. The test fetches only the first column and leaves the
    // expected result alone.
    dialogResult_data();
}

// However it is closed, a dialog gives back its native window and backing
// store, which are most of its memory, and can still be run again.
void TestCounterDemo::closedDialogGivesBackNativeWindow()
{
    QFETCH(Dismissal, dismissal);
    QDialog *dialog = messageBox(window.get());
    // The second run starts from a dialog that has already given up its native window, so it shows
    // that a new one is made, and that the size and the title, which the widget itself keeps, are
    // still right.
    for (int run = 1; run <= 2; ++run) {
        bool hadNativeWindow = false;
        QSize size;
        QString title;
        const bool handled = handleNextModal(
                [&] { dialog->exec(); },
                [&](QWidget *modal) {
                    // Asked while the dialog is open, since both must be there then; without this,
                    // a dialog that had no native window at all would pass the checks further
                    // down.
                    hadNativeWindow = modal->windowHandle() && modal->backingStore();
                    size = modal->size();
                    title = modal->windowTitle();
                    dismiss(modal, dismissal, modal->findChild<QPushButton *>(QStringLiteral("closeButton")));
                });
        QVERIFY2(handled, qPrintable(QStringLiteral("run %1 showed no dialog").arg(run)));
        QVERIFY(hadNativeWindow);
        QCOMPARE(size, QSize(300, 150));
        QCOMPARE(title, QStringLiteral("Custom Message"));
        // Waits for the queued destroy(), which also drops the backing store, so the next line
        // needs no wait. It also keeps the second run from starting before that call: finding the
        // dialog shown again, it would leave the window as it is.
        QTRY_VERIFY(!dialog->windowHandle());
        QVERIFY(!dialog->backingStore());
        QVERIFY(dialog->isHidden());
        QCOMPARE(dialog->parent(), window.get());
    }
}

void TestCounterDemo::dialogLooksAsStyled()
{
    QDialog *dialog = messageBox(window.get());
    // Shown with show(), not exec(), so that the test goes on beside the open dialog and can look
    // at it directly.
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Custom Message"));
    // A fixed size must hold against the program's own resize too, not just the user's.
    dialog->resize(600, 400);
    QCOMPARE(dialog->size(), QSize(300, 150));

    QCOMPARE(dialog->findChildren<QLabel *>().size(), 2);
    auto *icon = dialog->findChild<QLabel *>(QStringLiteral("iconLabel"));
    auto *message = dialog->findChild<QLabel *>(QStringLiteral("messageLabel"));
    QVERIFY(icon);
    QVERIFY(message);
    QCOMPARE(icon->alignment(), Qt::AlignCenter);
    QVERIFY(icon->text().isEmpty());
    QVERIFY(icon->y() < message->y());

    QCOMPARE(message->text(), QStringLiteral("This is a custom, modern message box."));
    QCOMPARE(message->alignment(), Qt::AlignCenter);
    // Read from the font and the palette the label ends up with, not from the text of its style
    // sheet, so this also shows that the sheet was understood and applied.
    QCOMPARE(message->font().pixelSize(), 16);
    QCOMPARE(message->palette().color(QPalette::WindowText), QColor(Qt::black));
    QVERIFY2(showsWholeText(message), "the message is cut off");

    auto *close = dialog->findChild<QPushButton *>(QStringLiteral("closeButton"));
    QVERIFY(close);
    QCOMPARE(close->text(), QStringLiteral("Close"));
    QCOMPARE(close->palette().color(QPalette::ButtonText), QColor(Qt::white));
    // Inside the top padding, clear of the rounded corners and the text.
    QCOMPARE(close->grab().toImage().pixelColor(close->width() / 2, 2), QColor(0x34, 0x98, 0xdb));
    QVERIFY(qAbs(horizontalCentre(close, dialog) - dialog->width() / 2) <= 1);
    QVERIFY(message->y() + message->height() <= close->y());
    dialog->accept();
}

void TestCounterDemo::messageReadsOnEveryBackground_data()
{
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("schemeText");
    QTest::addColumn<QColor>("expected");
    // Measured on the screen: Qt's default, qt5ct's "darker" and Adwaita-Dark.
    QTest::newRow("light default") << QColor(0xef, 0xef, 0xef) << QColor(Qt::black) << QColor(Qt::black);
    // Black on #222020 reaches only about 1.3:1, so the scheme's own light text colour has to be
    // taken instead.
    QTest::newRow("darker scheme") << QColor(0x22, 0x20, 0x20) << QColor(0xd3, 0xd0, 0xc8)
                                   << QColor(0xd3, 0xd0, 0xc8);
    QTest::newRow("Adwaita-Dark") << QColor(0x35, 0x35, 0x35) << QColor(0xee, 0xee, 0xec)
                                  << QColor(0xee, 0xee, 0xec);
    // Black on #777777 is 4.69:1, on #707070 4.17:1.
    QTest::newRow("grey black still reads on")
            << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << QColor(Qt::black);
    // White reaches about 4.95:1 on this grey, more than black does, so the scheme's colour wins
    // once black has dropped below 4.5:1.
    QTest::newRow("grey black no longer reads on")
            << QColor(0x70, 0x70, 0x70) << QColor(Qt::white) << QColor(Qt::white);
    // A scheme whose own text reads worse than black keeps black.
    QTest::newRow("dark scheme with dark text")
            << QColor(0x30, 0x30, 0x30) << QColor(0x20, 0x20, 0x20) << QColor(Qt::black);
}

// Compares the colour the label really has with the one messageColor() should pick. In the row
// with dark text, black reaches about 1.6:1 and the scheme's #202020 about 1.2:1: both fall short
// of 4.5:1, and black stays as the better of the two.
void TestCounterDemo::messageReadsOnEveryBackground()
{
    QFETCH(QColor, background);
    QFETCH(QColor, schemeText);
    QFETCH(QColor, expected);
    // The colour scheme is the application's: a dialog, a window of its
    // own, does not take its parent's palette.
    const QPalette before = QApplication::palette();
    // Set up before the palette changes, as a failing check returns early: the guard then still
    // puts the old palette back. It holds a reference to before, which must be declared ahead of
    // it to outlive it.
    const auto restore = qScopeGuard([&before] { QApplication::setPalette(before); });
    QPalette scheme = before;
    scheme.setColor(QPalette::Window, background);
    scheme.setColor(QPalette::WindowText, schemeText);
    // Must come before messageBox(), which reads the palette once, while it builds the dialog, and
    // writes the chosen colour into the label's style sheet.
    QApplication::setPalette(scheme);

    QDialog *dialog = messageBox(window.get());
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    const auto *message = dialog->findChild<QLabel *>(QStringLiteral("messageLabel"));
    QVERIFY(message);
    QCOMPARE(message->palette().color(QPalette::WindowText), expected);
    QCOMPARE(message->font().pixelSize(), 16);
    // Where black stays, the style sheet is the dialog's own, to the character.
    if (expected == QColor(Qt::black))
        QCOMPARE(message->styleSheet(), QStringLiteral("font-size: 16px; color: black;"));
    dialog->accept();
}

void TestCounterDemo::closeButtonShowsKeyboardFocus_data()
{
    QTest::addColumn<QColor>("background");
    // As in messageReadsOnEveryBackground; and the greys where black, then
    // white, falls just short of 3:1 against the dialog.
    QTest::newRow("light default") << QColor(0xef, 0xef, 0xef);
    QTest::newRow("darker scheme") << QColor(0x22, 0x20, 0x20);
    QTest::newRow("Adwaita-Dark") << QColor(0x35, 0x35, 0x35);
    // Black on #595959 is just under 3:1, while white gives about 7:1 there and 3.15:1 on the
    // button's face. The ring must therefore be white.
    QTest::newRow("grey too dark for black") << QColor(0x59, 0x59, 0x59);
    // Both colours would do here, and the one with the better worst case is taken: black, with
    // 4.69:1 against the dialog, before white, with 3.15:1 against the face.
    QTest::newRow("mid grey") << QColor(0x77, 0x77, 0x77);
    // White on #959595 is just under 3:1, so black must be chosen; its lower ratio is the 6.7:1
    // against the button's face.
    QTest::newRow("grey too light for white") << QColor(0x95, 0x95, 0x95);
}

// Tab shows a mark on Close, measured from the pixels it changes, at 3:1
// against the button's face and against the dialog; the button keeps its
// place and size.
void TestCounterDemo::closeButtonShowsKeyboardFocus()
{
    QFETCH(QColor, background);
    const QPalette before = QApplication::palette();
    const auto restore = qScopeGuard([&before] { QApplication::setPalette(before); });
    QPalette scheme = before;
    scheme.setColor(QPalette::Window, background);
    QApplication::setPalette(scheme);

    QDialog *dialog = messageBox(window.get());
    dialog->show();
    // Waits for an active window, not merely an exposed one, since a widget has the keyboard's
    // focus only in the active window.
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    auto *close = dialog->findChild<QPushButton *>(QStringLiteral("closeButton"));
    QVERIFY(close);
    QTRY_VERIFY(close->hasFocus());
    const QRect place = close->geometry();
    // In spite of the name, Close already has the focus here. The ring is not drawn, as it also
    // needs the state that a focus change by keyboard sets, and no Tab has been pressed yet.
    const QImage unfocused = dialog->grab().toImage();

    // Close is the dialog's only stop for Tab, so the focus comes back to it. What changes is that
    // the dialog now counts as used by keyboard, which brings up the ring.
    QTest::keyClick(dialog, Qt::Key_Tab);
    QVERIFY(close->hasFocus());
    QCOMPARE(close->geometry(), place);
    const QImage focused = dialog->grab().toImage();
    QCOMPARE(focused.size(), unfocused.size());

    const QColor face(0x34, 0x98, 0xdb);
    // Two pixels below the button's top edge lies its padding, two above it the bare dialog. This
    // makes sure that the two colours the ring is measured against are really those on its two
    // sides.
    QCOMPARE(unfocused.pixelColor(place.center().x(), place.top() + 2), face);
    QCOMPARE(unfocused.pixelColor(place.center().x(), place.top() - 2), background);
    // Counts, by colour, the pixels in the button's rectangle that Tab changed. The ring's edges
    // are smoothed and leave blends in several shades; its own colour is the one found most often.
    // The rectangle is used directly as image coordinates, which fits an image with one pixel for
    // each unit of the widget.
    QHash<QRgb, int> mark;
    for (int y = place.top(); y <= place.bottom(); ++y)
        for (int x = place.left(); x <= place.right(); ++x)
            if (focused.pixel(x, y) != unfocused.pixel(x, y))
                ++mark[focused.pixel(x, y)];
    QVERIFY2(!mark.isEmpty(), "Tab changed nothing on the button");
    // Comparing the iterators' values compares the counts, and key() then gives the colour. The
    // check above is needed first: with an empty hash there would be no entry to take a key from.
    const QColor ink = QColor::fromRgb(std::max_element(mark.cbegin(), mark.cend()).key());
    const QString what
            = QStringLiteral("the mark %1 on %2 in %3").arg(ink.name(), face.name(), background.name());
    QVERIFY2(contrastRatio(ink, face) >= 3, qPrintable(what));
    QVERIFY2(contrastRatio(ink, background) >= 3, qPrintable(what));
    dialog->accept();
}

void TestCounterDemo::dialogWorksWithoutIcon()
{
    // States what the test rests on: with a picture compiled in under this path, the pixmap below
    // would not be null.
    QVERIFY(!QFile::exists(QStringLiteral(":/path/to/your/icon.png")));
    QDialog *dialog = messageBox(window.get());
    const auto *icon = dialog->findChild<QLabel *>(QStringLiteral("iconLabel"));
    QVERIFY(icon);
    QVERIFY(labelPixmap(icon).isNull());
    int result = -1;
    QVERIFY(handleNextModal([&] { result = dialog->exec(); },
                            [](QWidget *modal) {
                                dismiss(modal, Dismissal::Button,
                                        modal->findChild<QPushButton *>(QStringLiteral("closeButton")));
                            }));
    QCOMPARE(result, int(QDialog::Accepted));
}

// Screen readers read a dialog's description with it, and, of its labels,
// those tied to nothing; Orca reads those only at three words or more. The
// message must be the description, in any words, and its label tied to
// the dialog, or it is heard twice where it has the words.
void TestCounterDemo::dialogIsReadWithItsMessage()
{
    QDialog *dialog = messageBox(window.get());
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // The first messageBox() call installs the factory that answers here, so the dialog has to be
    // built before it is asked for. The interface belongs to the toolkit and is not deleted by the
    // test.
    QAccessibleInterface *read = QAccessible::queryAccessibleInterface(dialog);
    QVERIFY(read);
    QCOMPARE(read->role(), QAccessible::AlertMessage);
    QCOMPARE(read->text(QAccessible::Name), QStringLiteral("Custom Message"));
    QCOMPARE(read->text(QAccessible::Description), QStringLiteral("This is a custom, modern message box."));

    QAccessibleInterface *message = QAccessible::queryAccessibleInterface(
            dialog->findChild<QLabel *>(QStringLiteral("messageLabel")));
    QVERIFY(message);
    // Each entry pairs an interface with its relation to the label. Labelled stands for what this
    // label names, here its buddy, so the one entry must lead to the dialog.
    const auto tied = message->relations(QAccessible::Labelled);
    QCOMPARE(tied.size(), qsizetype(1));
    QCOMPARE(tied.constFirst().first->object(), dialog);
    // Nothing labels the dialog itself: its name stays its title.
    QVERIFY(read->relations(QAccessible::Label).isEmpty());
    dialog->accept();
}

void TestCounterDemo::speaksUserLanguage_data()
{
    QTest::addColumn<QString>("language");
    // The test reads this list by position: the first five are the main window's texts, and the
    // rest, from index 5, the dialog's in the order its handler collects them. A new text has to
    // be added in both places.
    QTest::addColumn<QStringList>("texts");

    // Title, menu, its item, button, count, dialog title, message, Close.
    const QStringList english{QStringLiteral("C++ Qt Example"),
                              QStringLiteral("&File"),
                              QStringLiteral("&Open"),
                              QStringLiteral("Click Me!"),
                              QStringLiteral("Clicked: 0"),
                              QStringLiteral("Custom Message"),
                              QStringLiteral("This is a custom, modern message box."),
                              QStringLiteral("Close")};
    QTest::newRow("English") << QStringLiteral("en") << english;
    // Each language of the texts table, as the end-to-end tests read it.
    const QStringList languages = translatedLanguages();
    for (const QString &language : languages)
        QTest::newRow(qPrintable(language)) << language << translated(english, language);
}

// Every text in the language, none cut in the fixed panel and dialog at
// the window's least and first sizes, and right to left mirrored.
void TestCounterDemo::speaksUserLanguage()
{
    QFETCH(QString, language);
    QFETCH(QStringList, texts);

    // The texts are set while a window is built, so the window that init() made is still in
    // English. The language has to be chosen first and the window built anew.
    useUserLanguage(QStringLiteral("counter-demo"), {language});
    const bool rightToLeft = QLocale(language).textDirection() == Qt::RightToLeft;
    QCOMPARE(QApplication::layoutDirection(), rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);

    window = std::make_unique<QMainWindow>();
    buildCounterWindow(*window);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QCOMPARE(window->windowTitle(), texts[0]);
    auto *fileMenu = window->menuBar()->findChild<QMenu *>();
    QCOMPARE(fileMenu->title(), texts[1]);
    QCOMPARE(fileMenu->actions().constFirst()->text(), texts[2]);
    QCOMPARE(clickButton()->text(), texts[3]);
    QCOMPARE(counterLabel()->text(), texts[4]);

    const QRect fileItem = window->menuBar()->actionGeometry(fileMenu->menuAction());
    if (rightToLeft)
        QVERIFY2(fileItem.left() > window->width() / 2, "the menu is not on the right");
    else
        QVERIFY2(fileItem.right() < window->width() / 2, "the menu is not on the left");
    // Both sizes are taken before the loop's first resize, so the second is not affected by it.
    // The first pass asks for the size the window already has.
    for (const QSize &size : {window->size(), window->minimumSize()}) {
        window->resize(size);
        QTRY_COMPARE(window->size(), size);
        QTRY_COMPARE(cutTexts(window.get()), QString());
        QVERIFY(qAbs(horizontalCentre(sidePanel(), window->centralWidget())
                     - window->centralWidget()->width() / 2)
                <= 1);
    }

    QStringList seen;
    QString cut;
    const bool handled = handleNextModal([&] { fileMenu->actions().constFirst()->trigger(); },
                                         [&](QWidget *modal) {
                                             seen.append(modal->windowTitle());
                                             for (const char *name : {"messageLabel", "closeButton"}) {
                                                 auto *widget
                                                         = modal->findChild<QWidget *>(QLatin1String(name));
                                                 // Read as a property because the label and the
                                                 // button both have one called text, though no common
                                                 // class that declares it.
                                                 seen.append(widget->property("text").toString());
                                             }
                                             // Has to be looked at while the dialog is still open,
                                             // before the Escape below hides it.
                                             cut = cutTexts(modal);
                                             QTest::keyClick(modal, Qt::Key_Escape);
                                         });
    QVERIFY(handled);
    QCOMPARE(seen, texts.mid(5));
    QCOMPARE(cut, QString());
}

void TestCounterDemo::countsInUserLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<qint64>("clicks");
    QTest::addColumn<QString>("text");

    // 2147483648, the first count that a 32-bit int can't hold; cut to one, it would turn
    // negative.
    const qint64 pastInt = qint64{1} << 31;
    QTest::newRow("English") << QStringLiteral("en") << qint64{1} << QStringLiteral("Clicked: 1");
    QTest::newRow("English, past an int")
            << QStringLiteral("en") << pastInt << QStringLiteral("Clicked: 2147483648");
    // 4294967296 cut to 32 bits is 0, so the text would start again from nothing.
    QTest::newRow("C, past an unsigned int")
            << QStringLiteral("C") << (qint64{1} << 32) << QStringLiteral("Clicked: 4294967296");
    QTest::newRow("German, one") << QStringLiteral("de") << qint64{1} << QStringLiteral("Geklickt: 1");
    QTest::newRow("German, without separators")
            << QStringLiteral("de") << qint64{1234567} << QStringLiteral("Geklickt: 1234567");
    QTest::newRow("German, past an int")
            << QStringLiteral("de") << pastInt << QStringLiteral("Geklickt: 2147483648");
    QTest::newRow("Japanese") << QStringLiteral("ja") << qint64{42} << QString::fromUtf8("クリック数: 42");
    // Arabic has six forms; Egypt, Qt's default for Arabic, writes
    // Arabic-Indic digits, Morocco Latin ones.
    const auto arabic = [](const char *name, qint64 clicks, const char *text) {
        QTest::newRow(name) << QStringLiteral("ar") << clicks << QString::fromUtf8(text);
    };
    arabic("Arabic, zero", 0, "٠ نقرة");
    // This form and the next spell the number out in words and have no place for digits.
    arabic("Arabic, one", 1, "نقرة واحدة");
    arabic("Arabic, two", 2, "نقرتان");
    arabic("Arabic, few", 3, "٣ نقرات");
    arabic("Arabic, few up to ten", 10, "١٠ نقرات");
    arabic("Arabic, many", 11, "١١ نقرة");
    arabic("Arabic, many up to 99", 99, "٩٩ نقرة");
    arabic("Arabic, a hundred", 100, "١٠٠ نقرة");
    arabic("Arabic, few again past a hundred", 103, "١٠٣ نقرات");
    arabic("Arabic, few past an int", (qint64{1} << 32) + 7, "٤٢٩٤٩٦٧٣٠٣ نقرات");
    // The last two digits choose the form, here 01, which takes the same one as a hundred. Cut to
    // 32 bits the count would be 705032705, whose 05 would choose the form for few.
    arabic("Arabic, a hundred-like past an int", 5000000001, "٥٠٠٠٠٠٠٠٠١ نقرة");
    QTest::newRow("Arabic of Morocco")
            << QStringLiteral("ar-MA") << qint64{3} << QString::fromUtf8("3 نقرات");
}

void TestCounterDemo::countsInUserLanguage()
{
    QFETCH(QString, language);
    QFETCH(qint64, clicks);
    QFETCH(QString, text);

    useUserLanguage(QStringLiteral("counter-demo"), {language});
    // Static, since a message handler is a plain function pointer and its lambda can capture
    // nothing. It outlives the row, hence the clear(). Warnings matter here because QString::arg()
    // gives one for a text without a place for its number, such as the Arabic for one or two
    // clicks, while the text itself can still look right.
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &, const QString &message) { warnings.append(message); });
    const QString shown = countText(clicks);
    // Put back before the comparisons, as one that fails returns from the test and would leave the
    // handler in place for all that follows.
    qInstallMessageHandler(previous);
    QCOMPARE(shown, text);
    QCOMPARE(warnings, QStringList());
}

void TestCounterDemo::followsTheDesktopTextSize_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<double>("textSize");
    QStringList languages{QStringLiteral("en")};
    languages.append(translatedLanguages());
    for (const QString &language : std::as_const(languages)) {
        for (const double textSize : {1.0, 1.25, 1.5, 1.75, 2.0}) {
            QTest::addRow("%s at %g times", qPrintable(language), textSize) << language << textSize;
        }
    }
}

// The panel and the dialog grow by the desktop's text size, still fixed,
// their texts whole in every language, the message the dialog's largest.
void TestCounterDemo::followsTheDesktopTextSize()
{
    QFETCH(QString, language);
    QFETCH(double, textSize);

    useUserLanguage(QStringLiteral("counter-demo"), {language});
    QFont font = defaultFont;
    font.setPointSizeF(defaultTextPoints * textSize);
    // Before the window is built, since the fixed sizes are worked out from the text size at that
    // moment and do not follow a later change.
    QApplication::setFont(font);
    window = std::make_unique<QMainWindow>();
    buildCounterWindow(*window);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QSize panel(qRound(100 * textSize), qRound(200 * textSize));
    QCOMPARE(sidePanel()->minimumSize(), panel);
    QCOMPARE(sidePanel()->maximumSize(), panel);
    QTRY_COMPARE(sidePanel()->size(), panel);
    QTRY_COMPARE(cutTexts(window.get()), QString());

    QSize dialogSize;
    QSize dialogLargest;
    int messagePixels = 0;
    int largestOtherPixels = 0;
    QString cut;
    const bool handled = handleNextModal(
            [&] { window->menuBar()->findChild<QMenu *>()->actions().constFirst()->trigger(); },
            [&](QWidget *modal) {
                // Tries to double the dialog, so that the size read next shows that it is still
                // fixed at the larger text size.
                modal->resize(modal->size() * 2);
                dialogSize = modal->size();
                dialogLargest = modal->maximumSize();
                cut = cutTexts(modal);
                const auto widgets = modal->findChildren<QWidget *>();
                for (const QWidget *widget : widgets) {
                    // QFontInfo gives pixels whether a font was set in pixels, like the message's,
                    // or in points, like the application's; QFont's own pixelSize() is -1 for the
                    // latter.
                    const int pixels = QFontInfo(widget->font()).pixelSize();
                    if (widget->objectName() == QLatin1String("messageLabel"))
                        messagePixels = pixels;
                    else if (!widget->property("text").toString().isEmpty())
                        largestOtherPixels = std::max(largestOtherPixels, pixels);
                }
                QTest::keyClick(modal, Qt::Key_Escape);
            });
    QVERIFY(handled);
    // Must round as messageBox() does: at 1.25 times the height is 187.5 and becomes 188, and the
    // message's 16 pixels become 20.
    const QSize dialog(qRound(300 * textSize), qRound(150 * textSize));
    QCOMPARE(dialogSize, dialog);
    QCOMPARE(dialogLargest, dialog);
    QCOMPARE(cut, QString());
    QCOMPARE(messagePixels, qRound(16 * textSize));
    // The widgets without text, such as the empty icon label, were left out above, as the size of
    // a font that shows nothing says nothing about the message standing out.
    QVERIFY2(messagePixels > largestOtherPixels, qPrintable(QString::number(largestOtherPixels)));
}

// Makes the main() that sets up a QApplication and runs the class. The include after it brings in
// the code moc writes for a Q_OBJECT class defined in a .cpp file, and has to follow the class.
QTEST_MAIN(TestCounterDemo)
#include "tst_counterdemo.moc"
