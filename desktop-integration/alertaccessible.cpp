// SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
// SPDX-License-Identifier: BSD-3-Clause

#include "alertaccessible.h"

#include <QWidget>

// Presents a window to assistive tools as an alert, passing on the base class's relations except
// those that make a widget inside the window its label.
AlertAccessible::AlertAccessible(QWidget *window)
    : QAccessibleWidget(window, QAccessible::AlertMessage)
{
}

QVector<QPair<QAccessibleInterface *, QAccessible::Relation>>
AlertAccessible::relations(QAccessible::Relation match) const
{
    QVector<QPair<QAccessibleInterface *, QAccessible::Relation>> kept;
    const auto related = QAccessibleWidget::relations(match);
    for (const auto &each : related) {
        auto *label = qobject_cast<QWidget *>(each.first->object());
        // qobject_cast gives null for an object that is no widget, and such a relation is kept.
        if (!(each.second.testFlag(QAccessible::Label) && label && widget()->isAncestorOf(label)))
            kept.append(each);
    }
    return kept;
}
