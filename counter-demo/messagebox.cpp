// SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
// SPDX-License-Identifier: BSD-3-Clause

#include "messagebox.h"

#include <QColor>
#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMetaObject>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// WCAG 2's relative luminance and contrast ratio.
double luminance(const QColor &color)
{
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
}

double contrast(const QColor &one, const QColor &other)
{
    const double lighter = std::max(luminance(one), luminance(other));
    const double darker = std::min(luminance(one), luminance(other));
    return (lighter + 0.05) / (darker + 0.05);
}

// Once closed, the dialog stays its parent's hidden child, but without the
// native window and backing store (some 200 KiB at this size) that the
// toolkit keeps for a hidden window. Showing it again makes new ones.
// No Q_OBJECT: it adds no signals or properties, and to the toolkit, style
// sheets and screen readers it stays a plain QDialog.
class ReleasingDialog : public QDialog // clazy:exclude=missing-qobject-macro
{
public:
    using QDialog::QDialog;

protected:
    void hideEvent(QHideEvent *event) override
    {
        QDialog::hideEvent(event);
        // From the event loop, as the hide may come from an event that the
        // native window is still delivering, such as a click on Close.
        QMetaObject::invokeMethod(
                this,
                [this] {
                    if (isHidden())
                        destroy();
                },
                Qt::QueuedConnection);
    }
};

// The colour of the message on a dialog of this palette: black, unless the
// colour scheme's background is too dark for it to reach the 4.5:1 that
// WCAG 2 asks of normal text; then the scheme's own text colour, which it
// made for that background, if that reads better.
QString messageColor(const QPalette &palette)
{
    const QColor black(Qt::black);
    const QColor &background = palette.color(QPalette::Window);
    const QColor &text = palette.color(QPalette::WindowText);
    const double blackContrast = contrast(black, background);
    if (blackContrast >= 4.5 || contrast(text, background) <= blackContrast)
        return QStringLiteral("black");
    return text.name();
}

} // namespace

QDialog *messageBox(QWidget *parent)
{
    auto *dialog = new ReleasingDialog(parent);
    dialog->setWindowTitle(QCoreApplication::translate("CustomMessage", "Custom Message"));
    dialog->setFixedSize(300, 150);

    auto *layout = new QVBoxLayout;

    // Nothing is compiled in under this path, so the pixmap is null and the
    // label stays empty at the top; the dialog works all the same.
    auto *iconLabel = new QLabel;
    iconLabel->setObjectName(QStringLiteral("iconLabel"));
    const QIcon icon(QStringLiteral(":/path/to/your/icon.png"));
    iconLabel->setPixmap(icon.pixmap(64, 64, QIcon::Normal, QIcon::Off));
    iconLabel->setAlignment(Qt::AlignCenter);
    layout->addWidget(iconLabel, 0, Qt::AlignCenter);

    // At 16 px the message is wider than the dialog, so it wraps. It spans the
    // layout's width: an aligned item would be sized by its size hint rather
    // than its height for that width and could lose its last line.
    auto *messageLabel = new QLabel(
            QCoreApplication::translate("CustomMessage", "This is a custom, modern message box."));
    messageLabel->setObjectName(QStringLiteral("messageLabel"));
    messageLabel->setAlignment(Qt::AlignCenter);
    messageLabel->setStyleSheet(
            QStringLiteral("font-size: 16px; color: %1;").arg(messageColor(dialog->palette())));
    messageLabel->setWordWrap(true);
    layout->addWidget(messageLabel);

    auto *buttonRow = new QHBoxLayout;
    auto *closeButton = new QPushButton(QCoreApplication::translate("CustomMessage", "Close"));
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->setStyleSheet(
            QStringLiteral("background-color: #3498db; color: white; padding: 4px 8px; border-radius: 4px;"));
    QObject::connect(closeButton, &QPushButton::clicked, dialog, &QDialog::accept);
    buttonRow->addWidget(closeButton, 0, Qt::AlignCenter);
    layout->addLayout(buttonRow);

    dialog->setLayout(layout);
    return dialog;
}
