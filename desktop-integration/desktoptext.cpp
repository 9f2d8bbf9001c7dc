// SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
// SPDX-License-Identifier: BSD-3-Clause

#include "desktoptext.h"

#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>

#include <algorithm>

// Divides a font's points by 9, so 18 gives 2.0 and 6 gives 1.0; pointSizeF() is -1 for a font set
// in pixels, hence QFontInfo.
double textScale(const QFont &font)
{
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : QFontInfo(font).pointSizeF();
    return std::max(points / defaultTextPoints, 1.0);
}

double desktopTextScale()
{
    return textScale(QGuiApplication::font());
}
