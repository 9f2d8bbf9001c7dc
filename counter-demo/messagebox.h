// SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
// SPDX-License-Identifier: BSD-3-Clause

#ifndef MESSAGEBOX_H
#define MESSAGEBOX_H

class QDialog;
class QPalette;
class QString;
class QWidget;

// Builds a new "Custom Message" dialog owned by parent, not yet shown.
// The caller runs it; once closed it stays a hidden child of parent, and
// gives back its native window and backing store.
QDialog *messageBox(QWidget *parent);

// The colour of the dialog's message on a dialog of this palette: black
// wherever the background is light enough for it.
QString messageColor(const QPalette &palette);

#endif // MESSAGEBOX_H
