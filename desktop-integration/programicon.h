// SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
// SPDX-License-Identifier: BSD-3-Clause

#ifndef PROGRAMICON_H
#define PROGRAMICON_H

#include <QIcon>

// The program's own icon, at each size compiled into it by add_desktop_identity().
QIcon programIcon();

#endif // PROGRAMICON_H
