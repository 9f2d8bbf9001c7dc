// SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
// SPDX-License-Identifier: BSD-3-Clause

#include "messagebox.h"

#include "alertaccessible.h"
#include "desktoptext.h"

#include <QAccessible>
#include <QColor>
#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMetaObject>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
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

// The colour of the ring that shows the keyboard's focus on a button of
// this face in a dialog of this background: black or white, whichever
// stands out more against both. On the Close button's face one of the two
// always reaches the 3:1 that WCAG 2 asks of what a person must see of a
// control: black on dialogs from #5a5a5a up, white from #949494 down.
QColor focusRingColor(const QColor &face, const QColor &background)
{
    const auto least
            = [&](const QColor &ring) { return std::min(contrast(ring, face), contrast(ring, background)); };
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return least(black) >= least(white) ? black : white;
}

// The Close button, which marks the keyboard's focus with a ring of its
// own along its edge, between its face and the dialog: the style's mark
// (Fusion's, a line of the highlight's blue around the text) is all but
// lost on a blue face. The ring shows, as Fusion's mark does, once the
// keyboard has moved the focus in the dialog (Tab), and lies over the
// face's outer pixels, so that the button keeps its size and place, and
// looks as before without it. No Q_OBJECT, as for ReleasingDialog.
class CloseButton : public QPushButton // clazy:exclude=missing-qobject-macro
{
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPushButton::paintEvent(event);
        QStyleOptionButton option;
        initStyleOption(&option);
        const QStyle::State keyboardFocus = QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
        if ((option.state & keyboardFocus) != keyboardFocus)
            return;
        // Two pixels wide, round at the style sheet's 4-pixel corners; the
        // face is the colour the style sheet gives the button.
        constexpr qreal width = 2;
        constexpr qreal radius = 4;
        const qreal middle = width / 2;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(focusRingColor(palette().color(QPalette::Button),
                                           window()->palette().color(QPalette::Window)),
                            width));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(middle, middle, -middle, -middle), radius - middle,
                                radius - middle);
    }
};

// To screen readers the dialog is what it shows: a message with a button
// that dismisses it, as a message box is, and so it is read the same way,
// its title, then its message. As a plain dialog, Orca 43 reads with it
// only those of its labels that hold three or more words set apart by
// blanks, and never the message in Japanese, which has none; it reads an
// alert's message whatever its words. The same interface the toolkit
// gives every dialog, with the role of a message box, named by its title
// alone (AlertAccessible).
QAccessibleInterface *messageDialogAccessible(const QString &className, QObject *object)
{
    Q_UNUSED(className)
    auto *dialog = dynamic_cast<ReleasingDialog *>(object);
    return dialog ? new AlertAccessible(dialog) : nullptr;
}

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
    static const bool readAsMessage = [] {
        QAccessible::installFactory(messageDialogAccessible);
        return true;
    }();
    Q_UNUSED(readAsMessage)
    // 300 x 150 and a 16-pixel message at Qt's default text size; with the
    // desktop's text larger, both by as much, so that the message stays the
    // largest text and keeps its room.
    const double textSize = desktopTextScale();
    auto *dialog = new ReleasingDialog(parent);
    dialog->setWindowTitle(QCoreApplication::translate("CustomMessage", "Custom Message"));
    dialog->setFixedSize(qRound(300 * textSize), qRound(150 * textSize));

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
    messageLabel->setStyleSheet(QStringLiteral("font-size: %1px; color: %2;")
                                        .arg(qRound(16 * textSize))
                                        .arg(messageColor(dialog->palette())));
    messageLabel->setWordWrap(true);
    layout->addWidget(messageLabel);
    // The message is also the dialog's description, which Orca 48 and
    // later read with it whatever its words: a dialog's labels tied to
    // nothing they read only at three words or more, and Japanese sets no
    // blanks. Tied to the dialog, the label is not read as well: Orca 43
    // reads such loose labels of an alert, then the description again.
    // Without a mnemonic in its text the tie takes no keys.
    dialog->setAccessibleDescription(messageLabel->text());
    messageLabel->setBuddy(dialog);

    auto *buttonRow = new QHBoxLayout;
    auto *closeButton = new CloseButton(QCoreApplication::translate("CustomMessage", "Close"));
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->setStyleSheet(
            QStringLiteral("background-color: #3498db; color: white; padding: 4px 8px; border-radius: 4px;"));
    QObject::connect(closeButton, &QPushButton::clicked, dialog, &QDialog::accept);
    buttonRow->addWidget(closeButton, 0, Qt::AlignCenter);
    layout->addLayout(buttonRow);

    dialog->setLayout(layout);
    return dialog;
}
