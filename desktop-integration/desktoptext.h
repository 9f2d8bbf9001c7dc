// SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
// SPDX-License-Identifier: BSD-3-Clause

#ifndef DESKTOPTEXT_H
#define DESKTOPTEXT_H

class QFont;

// Qt's own application font where the desktop sets none is 9 points.
constexpr double defaultTextPoints = 9.0;

// How much larger than Qt's default font is font: its size in points (one
// given in pixels taken at its screen's DPI) against 9, never below 1.
// Points, not pixels: a DPI makes the same font more pixels, and the
// windows follow a DPI through Qt's scaling already (scaleToDesktopDpi()).
double textScale(const QFont &font);

// The desktop's text size against Qt's default: textScale() of the
// application font, which the platform theme takes from the desktop's
// font settings (KDE's, qt5ct's or qt6ct's). Windows of a fixed size grow
// by it so that their text keeps its room. Call once the application
// object exists.
double desktopTextScale();

#endif // DESKTOPTEXT_H
