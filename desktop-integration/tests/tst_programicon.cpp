// SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
// SPDX-License-Identifier: BSD-3-Clause

#include "programicon.h"

#include <QImage>
#include <QTest>

// programIcon() with click-demo's icon compiled in: each size in the
// colours of click-demo.svg, whose background is #2a7ab8 (red and blue
// apart, so that pixels read in another byte order show other colours)
// and whose corners are transparent.
class TestProgramIcon : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsTheIconsColours_data();
    void showsTheIconsColours();
};

void TestProgramIcon::showsTheIconsColours_data()
{
    QTest::addColumn<int>("size");

    const auto sizes = programIcon().availableSizes();
    QVERIFY(!sizes.isEmpty());
    for (const QSize size : sizes) {
        QVERIFY(size.width() == size.height());
        QTest::addRow("%d", size.width()) << size.width();
    }
}

void TestProgramIcon::showsTheIconsColours()
{
    QFETCH(int, size);
    const QImage image = programIcon().pixmap(size).toImage();
    QCOMPARE(image.size(), QSize(size, size));
    // On the background, left of the speech bubble, at any size.
    QCOMPARE(QColor::fromRgba(image.pixel(size / 12, size / 2)),
             QColor::fromRgba(qRgba(0x2a, 0x7a, 0xb8, 0xff)));
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
}

QTEST_MAIN(TestProgramIcon)
#include "tst_programicon.moc"
