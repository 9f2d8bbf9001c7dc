// SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
// SPDX-License-Identifier: BSD-3-Clause

#ifndef MESSAGEBOX_H
#define MESSAGEBOX_H

class QDialog;
class QWidget;

// Builds a new "Custom Message" dialog owned by parent, not yet shown.
// The caller runs it; once closed it stays a hidden child of parent, and
// gives back its native window and backing store.
QDialog *messageBox(QWidget *parent);

#endif // MESSAGEBOX_H
