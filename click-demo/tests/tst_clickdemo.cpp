// SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
// SPDX-License-Identifier: BSD-3-Clause

#include "clickwindow.h"
#include "languagetesting.h"
#include "modalwatch.h"
#include "userlanguage.h"

#include <QAccessible>
#include <QClipboard>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <memory>

// Runs the click window from buildClickWindow() as a user or a screen reader meets it, and checks
// its layout, its message box and its translations. Qt Test wraps each test, and each row of a
// test's table, in init() and cleanup(), so every run starts from a freshly shown window and must
// leave none behind. A click on the button does not return while its box is open, so the tests
// hand handleNextModal() one function that clicks and another that looks at the box and closes it.
// What the second one sees is stored in locals and compared after the click has returned.
class TestClickDemo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void windowHasCaptionAndMinimumSize();
    // Qt Test pairs a slot ending in _data with the test of the same name and calls it first to
    // fill the table; the test then runs once per row.
    void buttonSpansCentralWidget_data();
    void buttonSpansCentralWidget();
    void everyClickShowsOneMessageBox_data();
    void everyClickShowsOneMessageBox();
    void boxIsNamedByItsTitle();
    void messageIsReadWithTheBox();
    void selectedMessageIsCopied();
    void speaksUserLanguage_data();
    void speaksUserLanguage();

private:
    // Null when the window has no button of that name, so callers check it before use.
    [[nodiscard]] QPushButton *button() const;

    // Set by init() and destroyed by cleanup(); the handler on its button owns the message boxes,
    // so they go with it.
    std::unique_ptr<QMainWindow> window;
};

// Each test gets the program's window as the program shows it; the other
// program's test builds its own the same way, each reading whole on its own.
void TestClickDemo::init()
{
    window = std::make_unique<QMainWindow>();
    buildClickWindow(*window);
    window->show();
    // When this fails, Qt Test skips the test itself but still calls cleanup().
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestClickDemo::cleanup()
{
    // The window goes before the search for leftovers: it is a top-level window itself, and the
    // click handler keeps up to two closed boxes alive until its button is destroyed.
    window.reset();
    forgetUserLanguage();
    const QStringList left = deleteLeftoverWindows();
    QVERIFY2(left.isEmpty(),
             qPrintable(QStringLiteral("windows left behind: ") + left.join(QLatin1Char(','))));
}

QPushButton *TestClickDemo::button() const
{
    return window->findChild<QPushButton *>(QStringLiteral("clickButton"));
}

void TestClickDemo::windowHasCaptionAndMinimumSize()
{
    QCOMPARE(window->windowTitle(), QStringLiteral("C++ Qt Example"));
    QCOMPARE(window->minimumSize(), QSize(400, 200));
    // Below the minimum on purpose: resize() bounds the size by minimumSize(), so 100 x 50 has to
    // end as 400 x 200.
    window->resize(100, 50);
    QCOMPARE(window->size(), QSize(400, 200));

    QPushButton *onlyButton = button();
    QVERIFY(onlyButton);
    // The search goes through all descendants, so an equal list shows both that there is just one
    // button and that it is the one found by name.
    QCOMPARE(window->centralWidget()->findChildren<QPushButton *>(), QList<QPushButton *>{onlyButton});
    QCOMPARE(onlyButton->text(), QStringLiteral("Click Me!"));
    QVERIFY(onlyButton->isVisible());
}

void TestClickDemo::buttonSpansCentralWidget_data()
{
    QTest::addColumn<QSize>("windowSize");
    // No row goes below the window's 400 x 200 minimum, or resize() would change the size asked
    // for.
    QTest::newRow("minimum") << QSize(400, 200);
    QTest::newRow("wide") << QSize(1000, 250);
    QTest::newRow("tall") << QSize(450, 700);
}

void TestClickDemo::buttonSpansCentralWidget()
{
    QFETCH(QSize, windowSize);
    window->resize(windowSize);
    QWidget *central = window->centralWidget();
    QPushButton *onlyButton = button();
    QVERIFY(onlyButton);

    const QMargins margins = central->layout()->contentsMargins();
    // The layout may place the button only once events are handled, so the width is polled. With
    // margins of 9 on each side, say, a central widget 1000 wide needs a button of 982.
    QTRY_COMPARE(onlyButton->width(), central->width() - margins.left() - margins.right());
    QCOMPARE(onlyButton->x(), margins.left());
}

void TestClickDemo::everyClickShowsOneMessageBox_data()
{
    QTest::addColumn<Dismissal>("dismissal");
    QTest::newRow("Enter") << Dismissal::Enter;
    QTest::newRow("Return") << Dismissal::Return;
    QTest::newRow("Escape") << Dismissal::Escape;
    QTest::newRow("OK button") << Dismissal::Button;
}

void TestClickDemo::everyClickShowsOneMessageBox()
{
    QFETCH(Dismissal, dismissal);
    QPushButton *onlyButton = button();
    QVERIFY(onlyButton);

    // The second click matters as much as the first: the handler then holds two boxes, the closed
    // one in "before" and the new one in "shown".
    for (int click = 1; click <= 2; ++click) {
        // Made anew for each click, with defaults that differ from what is expected, so neither a
        // callback that returned early nor values of the first click can pass the comparisons
        // below.
        struct {
            QString title, text;
            QMessageBox::Icon icon = QMessageBox::NoIcon;
            QMessageBox::StandardButtons buttons;
            bool okIsDefault = false;
            bool applicationModal = false;
            qsizetype openBoxes = 0;
        } seen;

        // The checks wait until after this call: a failing QCOMPARE inside the callback would
        // return from the callback alone, leaving the box open and the click stuck in exec().
        const bool handled = handleNextModal(
                [&] { QTest::mouseClick(onlyButton, Qt::LeftButton); },
                [&](QWidget *modal) {
                    auto *box = qobject_cast<QMessageBox *>(modal);
                    if (!box)
                        return;
                    seen.title = box->windowTitle();
                    seen.text = box->text();
                    seen.icon = box->icon();
                    seen.buttons = box->standardButtons();
                    seen.okIsDefault = box->defaultButton() == box->button(QMessageBox::Ok);
                    seen.applicationModal = box->windowModality() == Qt::ApplicationModal;
                    const auto topLevels = QApplication::topLevelWidgets();
                    // Each term adds 0 or 1. On the second click both boxes are top-level widgets,
                    // but the first is hidden, so the sum is still 1.
                    for (QWidget *topLevel : topLevels)
                        seen.openBoxes += qobject_cast<QMessageBox *>(topLevel) && topLevel->isVisible();
                    dismiss(box, dismissal, box->button(QMessageBox::Ok));
                });

        QVERIFY2(handled, qPrintable(QStringLiteral("click %1 opened no modal box").arg(click)));
        QCOMPARE(seen.title, QStringLiteral("Message"));
        QCOMPARE(seen.text, QStringLiteral("Hello from C++!"));
        QCOMPARE(seen.icon, QMessageBox::Information);
        QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(seen.okIsDefault);
        QVERIFY(seen.applicationModal);
        QCOMPARE(seen.openBoxes, qsizetype(1));
        // The click returns only once the box is gone.
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }
}

// A screen reader may learn the box's name as soon as its native window
// is made, before it is shown: the name must be the title then too, or the
// text is read as the name and again with the box.
void TestClickDemo::boxIsNamedByItsTitle()
{
    QPushButton *onlyButton = button();
    QVERIFY(onlyButton);

    // No Q_OBJECT: an event filter only, with no signals or properties.
    class NameWatch : public QObject // clazy:exclude=missing-qobject-macro
    {
    public:
        // The box's accessible name at each event watched for, in the order they came; repeats are
        // kept.
        QStringList names;

    protected:
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            const auto type = event->type();
            // A filter on the application sees events of all its objects, so the cast picks out
            // the boxes. PlatformSurface and WinIdChange come with the native window, before the
            // box is seen.
            if (qobject_cast<QMessageBox *>(watched)
                && (type == QEvent::PlatformSurface || type == QEvent::WinIdChange || type == QEvent::Show))
                names.append(QAccessible::queryAccessibleInterface(watched)->text(QAccessible::Name));
            // False passes the event on; true would swallow it, and the box would miss its own
            // Show.
            return false;
        }
    } watch;
    // Set on the application because the box does not exist until the click makes it.
    qApp->installEventFilter(&watch);
    QString shownName;
    const bool handled = handleNextModal([&] { QTest::mouseClick(onlyButton, Qt::LeftButton); },
                                         [&](QWidget *modal) {
                                             shownName = QAccessible::queryAccessibleInterface(modal)->text(
                                                     QAccessible::Name);
                                             modal->close();
                                         });
    // Removed before the checks, since a failing one leaves the function at once.
    qApp->removeEventFilter(&watch);

    QVERIFY(handled);
    QCOMPARE(shownName, QStringLiteral("Message"));
    QStringList otherNames = watch.names;
    // removeAll() returns how many it took out: above zero shows that the filter saw the box at
    // all. From "Hello from C++!", "Message", "Message" it takes two and leaves one, which fails
    // the next check.
    QVERIFY(otherNames.removeAll(QStringLiteral("Message")) > 0);
    QVERIFY2(otherNames.isEmpty(),
             qPrintable(QStringLiteral("named ") + watch.names.join(QStringLiteral(", "))));
}

// Screen readers read out, with a dialog, the labels in it that have no
// relation to a widget; Orca 51 leaves out those that can take the focus,
// which it reads once they have it. The box's text must be none of them,
// or it is never heard, as the keyboard never gives it the focus; it still
// may be selected with the mouse.
void TestClickDemo::messageIsReadWithTheBox()
{
    QPushButton *onlyButton = button();
    QVERIFY(onlyButton);

    // The interfaces are asked only while the box is open; after that just their number is used.
    QList<QAccessibleInterface *> readAsText;
    const QString message = QStringLiteral("Hello from C++!");
    bool selectable = false;
    QAccessible::State state;
    QString description;
    bool tiedToTheBox = false;
    const bool handled = handleNextModal(
            [&] { QTest::mouseClick(onlyButton, Qt::LeftButton); },
            [&](QWidget *modal) {
                description = QAccessible::queryAccessibleInterface(modal)->text(QAccessible::Description);
                QList<QAccessibleInterface *> pending{QAccessible::queryAccessibleInterface(modal)};
                // Walks the whole accessible tree without recursion: the first entry is taken off
                // and its children are added at the end, starting with the box itself.
                while (!pending.isEmpty()) {
                    QAccessibleInterface *each = pending.takeFirst();
                    if (each->role() == QAccessible::StaticText && each->text(QAccessible::Name) == message)
                        readAsText.append(each);
                    for (int i = 0; i < each->childCount(); ++i)
                        pending.append(each->child(i));
                }
                // With none or several matches the values below keep their defaults, and the check
                // of the size reports it first.
                if (readAsText.size() == 1) {
                    state = readAsText.first()->state();
                    // The relation comes from setBuddy() in readTextWithTheBox(); it must name one
                    // object, the box.
                    const auto tied = readAsText.first()->relations(QAccessible::Labelled);
                    tiedToTheBox = tied.size() == 1 && tied.constFirst().first->object() == modal;
                    // Taking the focus away from the label must not take away selection with the
                    // mouse.
                    if (auto *label = qobject_cast<QLabel *>(readAsText.first()->object()))
                        selectable = label->textInteractionFlags().testFlag(Qt::TextSelectableByMouse);
                }
                modal->close();
            });

    QVERIFY(handled);
    QCOMPARE(readAsText.size(), qsizetype(1));
    QVERIFY(!state.focusable);
    QVERIFY(selectable);
    // Read with the box in any words, as its description, and not again as
    // one of its labels that are tied to nothing, which Orca reads with a
    // box where they have three words or more.
    QCOMPARE(description, message);
    QVERIFY2(tiedToTheBox, "the text is not tied to the box alone");
}

// A person selects the message with the mouse and copies it with Ctrl+C,
// the keyboard's focus staying where it is.
void TestClickDemo::selectedMessageIsCopied()
{
    QPushButton *onlyButton = button();
    QVERIFY(onlyButton);
    // Emptied so that text left from earlier cannot pass for the copy.
    QApplication::clipboard()->clear();

    QString selected;
    bool active = false;
    const bool handled = handleNextModal(
            [&] { QTest::mouseClick(onlyButton, Qt::LeftButton); },
            [&](QWidget *modal) {
                // As a person types into the window in front.
                active = QTest::qWaitForWindowActive(modal);
                auto *text = modal->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
                if (!active || !text)
                    return;
                // From one pixel inside the left edge to one before the right, at half height: in
                // a label of 120 x 20, from (1, 10) to (119, 10), which covers a text of one line
                // whole.
                const QPoint start(1, text->height() / 2);
                const QPoint end(text->width() - 1, start.y());
                QTest::mousePress(text, Qt::LeftButton, {}, start);
                // A drag is a move with a button held: the move itself presses nothing, hence
                // NoButton, but the left button must be among those held or the label selects
                // nothing.
                QMouseEvent drag(QEvent::MouseMove, end, text->mapToGlobal(end), Qt::NoButton, Qt::LeftButton,
                                 Qt::NoModifier);
                QApplication::sendEvent(text, &drag);
                QTest::mouseRelease(text, Qt::LeftButton, {}, end);
                selected = text->selectedText();
                // Sent to the widget with the focus, not to the label, so it is the box's own copy
                // action that has to answer. Without an active window there might be no such
                // widget, hence the wait above.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
                modal->close();
            });

    QVERIFY(handled);
    QVERIFY(active);
    // Checked before the clipboard, as an empty selection would equal an empty clipboard.
    QCOMPARE(selected, QStringLiteral("Hello from C++!"));
    QCOMPARE(QApplication::clipboard()->text(), selected);
}

void TestClickDemo::speaksUserLanguage_data()
{
    QTest::addColumn<QStringList>("languages");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("buttonText");
    QTest::addColumn<QString>("boxTitle");
    QTest::addColumn<QString>("boxText");
    QTest::addColumn<QString>("okText");
    QTest::addColumn<Qt::LayoutDirection>("direction");

    // The order counts: row() takes these texts by index, as window title, button, box title, box
    // text and OK.
    const QStringList english{QStringLiteral("C++ Qt Example"), QStringLiteral("Click Me!"),
                              QStringLiteral("Message"), QStringLiteral("Hello from C++!"),
                              QStringLiteral("OK")};
    // As the end-to-end tests read them, from the program's texts table.
    const QStringList german = translated(english, QStringLiteral("de"));
    const QStringList arabic = translated(english, QStringLiteral("ar"));
    const QStringList japanese = translated(english, QStringLiteral("ja"));
    const auto row = [](const char *name, const QStringList &languages, const QStringList &texts,
                        Qt::LayoutDirection direction = Qt::LeftToRight) {
        QTest::newRow(name) << languages << texts[0] << texts[1] << texts[2] << texts[3] << texts[4]
                            << direction;
    };
    row("German", {QStringLiteral("de")}, german);
    row("German of Austria, as German", {QStringLiteral("de-AT")}, german);
    row("Arabic, right to left", {QStringLiteral("ar")}, arabic, Qt::RightToLeft);
    row("Japanese", {QStringLiteral("ja-JP"), QStringLiteral("ja")}, japanese);
    // Languages the programs do not speak, whatever po/LINGUAS holds.
    const QString untranslated = QStringLiteral(UNTRANSLATED_LANGUAGE);
    const QString otherUntranslated = QStringLiteral(OTHER_UNTRANSLATED_LANGUAGE);
    // A language without a translation is passed over for the next in the list.
    row("a language not translated, then Japanese", {untranslated, QStringLiteral("ja")}, japanese);
    // As Qt lists LANGUAGE=xx:de: the C locale after a code it cannot place.
    row("an unknown code, then German", {QStringLiteral("xx"), QStringLiteral("C"), QStringLiteral("de")},
        german);
    // English is the language of the source texts, so it ends the search and German is not
    // reached.
    row("English before German", {QStringLiteral("en-GB"), QStringLiteral("de")}, english);
    row("an unknown code, then English before German",
        {QStringLiteral("xx"), QStringLiteral("C"), QStringLiteral("en"), QStringLiteral("de")}, english);
    row("the C locale", {QStringLiteral("C")}, english);
    // Here the plain locale comes first and means English, whereas the "C" after an unknown code
    // above is passed over.
    row("POSIX before German", {QStringLiteral("POSIX"), QStringLiteral("de")}, english);
    row("none translated", {untranslated, otherUntranslated}, english);
    row("none at all", {}, english);
}

void TestClickDemo::speaksUserLanguage()
{
    QFETCH(QStringList, languages);
    QFETCH(QString, title);
    QFETCH(QString, buttonText);
    QFETCH(QString, boxTitle);
    QFETCH(QString, boxText);
    QFETCH(QString, okText);
    QFETCH(Qt::LayoutDirection, direction);

    // Set before the window is built, since its texts are translated once, while it is made. The
    // window from init() keeps the texts it has, so a second one is built here.
    useUserLanguage(QStringLiteral("click-demo"), languages);
    QCOMPARE(QApplication::layoutDirection(), direction);
    QMainWindow speaking;
    buildClickWindow(speaking);
    speaking.show();
    QVERIFY(QTest::qWaitForWindowExposed(&speaking));
    QCOMPARE(speaking.windowTitle(), title);
    // button() would search the window from init(), not this one.
    auto *onlyButton = speaking.findChild<QPushButton *>(QStringLiteral("clickButton"));
    QCOMPARE(onlyButton->text(), buttonText);
    QCOMPARE(cutTexts(&speaking), QString());

    QString seenTitle, seenText, seenOk;
    QString seenCut;
    bool iconOnTheLeading = false;
    const bool handled = handleNextModal(
            [&] { QTest::mouseClick(onlyButton, Qt::LeftButton); },
            [&](QWidget *modal) {
                auto *box = qobject_cast<QMessageBox *>(modal);
                if (!box)
                    return;
                seenTitle = box->windowTitle();
                seenText = box->text();
                seenOk = box->button(QMessageBox::Ok)->text();
                seenCut = cutTexts(box);
                auto *icon = box->findChild<QLabel *>(QStringLiteral("qt_msgboxex_icon_label"));
                auto *text = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
                // right() is x + width - 1, so an icon at 10 and 48 wide ends at 57 and the text
                // must start beyond that; from right to left the two change places.
                iconOnTheLeading = direction == Qt::LeftToRight ? icon->geometry().right() < text->x()
                                                                : icon->x() > text->geometry().right();
                box->accept();
            });
    QVERIFY(handled);
    QCOMPARE(seenTitle, boxTitle);
    QCOMPARE(seenText, boxText);
    QCOMPARE(seenOk, okText);
    QCOMPARE(seenCut, QString());
    QVERIFY2(iconOnTheLeading, "the icon is not on the side the text starts on");
}

// Makes the main() that creates the application and runs the slots. The include after it brings in
// moc's code for the Q_OBJECT class, which is needed here because the class is defined in a source
// file.
QTEST_MAIN(TestClickDemo)
#include "tst_clickdemo.moc"
