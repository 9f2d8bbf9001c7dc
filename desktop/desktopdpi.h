// SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
// SPDX-License-Identifier: BSD-3-Clause

#ifndef DESKTOPDPI_H
#define DESKTOPDPI_H

// Where the desktop asks for a logical DPI (an X11 desktop's Xft.dpi, or
// QT_FONT_DPI), makes Qt 5 scale every window by it over 96, as Qt 6 does
// of itself. Call before the QApplication exists. Does nothing on Qt 6, or
// where the desktop asks for no DPI.
void scaleToDesktopDpi();

#endif // DESKTOPDPI_H
