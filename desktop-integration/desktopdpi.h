// SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
// SPDX-License-Identifier: BSD-3-Clause

#ifndef DESKTOPDPI_H
#define DESKTOPDPI_H

#include <QByteArray>

// The logical DPIs the programs follow; a desktop's DPI outside them is
// taken as the nearer one. 48 is GNOME's smallest text scale (0.5), and
// 288 the largest scale GNOME and KDE offer (3), at which the 400 x 200
// window still fits a 1280 x 800 screen; far past it lie only mistakes,
// and windows the X server cannot make.
constexpr int leastDesktopDpi = 48;
constexpr int mostDesktopDpi = 288;

// Xft.dpi as Qt's X11 platform reads it from a resource database (the
// RESOURCE_MANAGER property of an X11 desktop's root window): the last
// "Xft.dpi:<tab>" line whose value is a number, a fraction rounded; 0 when
// there is none.
int xftDpiFromResources(const QByteArray &resources);

// Makes the windows follow the logical DPI the desktop asks for (Xft.dpi,
// or QT_FONT_DPI over it), within the bounds above: a DPI outside them is
// set in QT_FONT_DPI as the nearer bound, for Qt 5 and Qt 6 alike. Over 96,
// Qt 5 is asked to scale every window by it, unrounded, as Qt 6 does of
// itself; neither scales below 1. Call before the QApplication exists.
void scaleToDesktopDpi();

#endif // DESKTOPDPI_H
