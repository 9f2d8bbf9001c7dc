// SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
// SPDX-License-Identifier: BSD-3-Clause

#include "desktoptext.h"

#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QTest>

class TestDesktopText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    void followsTheApplicationFont_data();
    void followsTheApplicationFont();
};

void TestDesktopText::cleanup()
{
    QGuiApplication::setFont(QFont());
}

void TestDesktopText::followsTheApplicationFont_data()
{
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("inPixels");
    QTest::addColumn<double>("expected");

    QTest::newRow("Qt's default") << defaultTextPoints << false << 1.0;
    QTest::newRow("KDE's default, 10 points") << 10.0 << false << 10 / 9.0;
    QTest::newRow("1.25 times") << 11.25 << false << 1.25;
    QTest::newRow("1.75 times") << 15.75 << false << 1.75;
    QTest::newRow("twice") << 18.0 << false << 2.0;
    QTest::newRow("three times") << 27.0 << false << 3.0;
    // Smaller text keeps the windows' sizes, as a DPI below 96 does.
    QTest::newRow("smaller") << 7.0 << false << 1.0;
    QTest::newRow("1 point") << 1.0 << false << 1.0;
    // A font given in pixels: as many as Qt makes of these points.
    QTest::newRow("in pixels, twice") << 18.0 << true << 2.0;
    QTest::newRow("in pixels, four times") << 36.0 << true << 4.0;
}

void TestDesktopText::followsTheApplicationFont()
{
    QFETCH(double, points);
    QFETCH(bool, inPixels);
    QFETCH(double, expected);
    QFont font = QGuiApplication::font();
    font.setPointSizeF(points);
    if (inPixels) {
        const int pixels = QFontInfo(font).pixelSize();
        font.setPixelSize(pixels);
        QGuiApplication::setFont(font);
        // Within the pixel that the size in pixels is rounded to.
        const double scale = desktopTextScale();
        QVERIFY2(qAbs(scale - expected) <= expected / pixels,
                 qPrintable(QStringLiteral("%1 pixels: %2").arg(pixels).arg(scale)));
    } else {
        QGuiApplication::setFont(font);
        QCOMPARE(desktopTextScale(), expected);
    }
}

QTEST_MAIN(TestDesktopText)
#include "tst_desktoptext.moc"
