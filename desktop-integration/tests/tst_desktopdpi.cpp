// SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
// SPDX-License-Identifier: BSD-3-Clause

#include "desktopdpi.h"

#include <QCoreApplication>
#include <QTest>

// Without an application object: scaleToDesktopDpi() runs before one exists.
class TestDesktopDpi : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this slot by its name after every test function and every data row, so no row
    // inherits another's settings.
    void cleanup();

    // Qt Test pairs a test with the slot of the same name plus _data, which fills its table;
    // renaming one means renaming both.
    void readsXftDpiAsQtDoes_data();
    void readsXftDpiAsQtDoes();
    void boundsTheDesktopDpi_data();
    void boundsTheDesktopDpi();
};

void TestDesktopDpi::cleanup()
{
    qunsetenv("QT_FONT_DPI");
#if QT_VERSION_MAJOR < 6
    // scaleToDesktopDpi() only ever turns this on: left set by the 192 row, it would make the next
    // row, 48, look scaled.
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, false);
#endif
}

void TestDesktopDpi::readsXftDpiAsQtDoes_data()
{
    QTest::addColumn<QByteArray>("resources");
    QTest::addColumn<int>("dpi");

    QTest::newRow("none") << QByteArray() << 0;
    QTest::newRow("other resources") << QByteArray("Xft.antialias:\t1\nXft.rgba:\trgb\n") << 0;
    QTest::newRow("120") << QByteArray("Xft.antialias:\t1\nXft.dpi:\t120\n") << 120;
    QTest::newRow("no final newline") << QByteArray("Xft.dpi:\t72") << 72;
    QTest::newRow("a line with no value") << QByteArray("Xft.dpi:\t\n") << 0;
    // xrdb writes a tab; Qt looks for nothing else.
    QTest::newRow("a blank for the tab") << QByteArray("Xft.dpi: 120\n") << 0;
    QTest::newRow("twice: the last") << QByteArray("Xft.dpi:\t120\nXft.dpi:\t144\n") << 144;
    QTest::newRow("twice, the last not a number") << QByteArray("Xft.dpi:\t120\nXft.dpi:\tlarge\n") << 120;
    QTest::newRow("twice, the last 0") << QByteArray("Xft.dpi:\t120\nXft.dpi:\t0\n") << 0;
    QTest::newRow("not a number") << QByteArray("Xft.dpi:\tabc\n") << 0;
    // toInt() accepts -96, and the closing std::max() turns it into 0.
    QTest::newRow("negative") << QByteArray("Xft.dpi:\t-96\n") << 0;
    QTest::newRow("a fraction, rounded") << QByteArray("Xft.dpi:\t96.6\n") << 97;
    QTest::newRow("not finite") << QByteArray("Xft.dpi:\tinf\n") << 0;
    // Too big for toInt(), the value is read as a double and clamped to 289, one past the bound,
    // so scaleToDesktopDpi() would still see it as out of range and write 288.
    QTest::newRow("past int: past the bound") << QByteArray("Xft.dpi:\t99999999999\n") << mostDesktopDpi + 1;
    QTest::newRow("after a megabyte of others")
            << QByteArray("Xterm.foo:\t").append(1 << 20, 'x').append("\nXft.dpi:\t192\n") << 192;
}

void TestDesktopDpi::readsXftDpiAsQtDoes()
{
    QFETCH(QByteArray, resources);
    QFETCH(int, dpi);
    QCOMPARE(xftDpiFromResources(resources), dpi);
}

// Through QT_FONT_DPI: the tests run on the offscreen platform, which has
// no root window to read Xft.dpi from.
void TestDesktopDpi::boundsTheDesktopDpi_data()
{
    QTest::addColumn<QByteArray>("asked");
    QTest::addColumn<QByteArray>("taken");
    // Whether Qt 5 is asked to scale, which starts above 96; under Qt 6 this column is not
    // checked.
    QTest::addColumn<bool>("scaled");

    QTest::newRow("72") << QByteArray("72") << QByteArray("72") << false;
    QTest::newRow("96") << QByteArray("96") << QByteArray("96") << false;
    QTest::newRow("97") << QByteArray("97") << QByteArray("97") << true;
    QTest::newRow("192") << QByteArray("192") << QByteArray("192") << true;
    QTest::newRow("the least") << QByteArray("48") << QByteArray("48") << false;
    // Raised to 48, which is still not over 96: the variable changes but scaling stays off.
    QTest::newRow("below the least") << QByteArray("1") << QByteArray("48") << false;
    QTest::newRow("the most") << QByteArray("288") << QByteArray("288") << true;
    QTest::newRow("9600") << QByteArray("9600") << QByteArray("288") << true;
    QTest::newRow("1000000000") << QByteArray("1000000000") << QByteArray("288") << true;
    // What Qt ignores is left alone.
    QTest::newRow("0") << QByteArray("0") << QByteArray("0") << false;
    // Like 0, this is not positive, so with no X11 platform to ask, scaleToDesktopDpi() returns
    // before it writes anything.
    QTest::newRow("negative") << QByteArray("-96") << QByteArray("-96") << false;
    QTest::newRow("not a number") << QByteArray("abc") << QByteArray("abc") << false;
    QTest::newRow("empty") << QByteArray("") << QByteArray("") << false;
}

void TestDesktopDpi::boundsTheDesktopDpi()
{
    QFETCH(QByteArray, asked);
    QFETCH(QByteArray, taken);
    QFETCH(bool, scaled);
    qputenv("QT_FONT_DPI", asked);
    scaleToDesktopDpi();
    QCOMPARE(qgetenv("QT_FONT_DPI"), taken);
#if QT_VERSION_MAJOR < 6
    QCOMPARE(QCoreApplication::testAttribute(Qt::AA_EnableHighDpiScaling), scaled);
#else
    Q_UNUSED(scaled)
#endif
}

// QTEST_APPLESS_MAIN, written out: Qt 6.11's passes the macro it expands
// to no argument for its '...', which clang 21 reports as a C++20 extension.
int main(int argc, char *argv[])
{
    TestDesktopDpi test;
    // qExec() returns nonzero when a test fails, and that becomes the exit status.
    return QTest::qExec(&test, argc, argv);
}
#include "tst_desktopdpi.moc"
