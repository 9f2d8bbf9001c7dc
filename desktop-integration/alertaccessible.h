// SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
// SPDX-License-Identifier: BSD-3-Clause

#ifndef ALERTACCESSIBLE_H
#define ALERTACCESSIBLE_H

#include <QAccessibleWidget>

// A window that shows a message and a button to dismiss it, as screen
// readers are to take it: an alert, named by its title alone. The window's
// message label is tied to the window (its buddy) so that Orca 43 does not
// read it beside the window's description; Qt 6.11 reports a label so
// tied as the window's own label, which Orca then reads before the title
// and again as the message, so labels inside the window are left out of
// its label relations.
class AlertAccessible : public QAccessibleWidget
{
public:
    explicit AlertAccessible(QWidget *window);

    [[nodiscard]] QVector<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match = QAccessible::AllRelations) const override;
};

#endif // ALERTACCESSIBLE_H
