// SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
// SPDX-License-Identifier: BSD-3-Clause

// What a Qt program takes from its environment and home: its locale's
// digits and languages, its screen's font DPI and scale, the height of
// its text, and whether its logging rules turn debug output on. A line
// each, on standard output.
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLocale>
#include <QLoggingCategory>
#include <QScreen>
#include <QTextStream>

Q_LOGGING_CATEGORY(probe, "demo.probe", QtInfoMsg)

int main(int argc, char *argv[])
{
    const QGuiApplication application(argc, argv);
    const QScreen *screen = QGuiApplication::primaryScreen();
    QTextStream(stdout) << "digits: " << QLocale().toString(1234567890) << '\n'
                        << "languages: " << QLocale().uiLanguages().join(QLatin1Char(',')) << '\n'
                        << "font dpi: " << screen->logicalDotsPerInch() << '\n'
                        << "pixel ratio: " << screen->devicePixelRatio() << '\n'
                        << "text height: " << QFontMetrics(QGuiApplication::font()).height() << '\n'
                        << "debug output: " << probe().isDebugEnabled() << '\n';
    return 0;
}
