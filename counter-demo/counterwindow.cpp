// SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
// SPDX-License-Identifier: BSD-3-Clause

#include "counterwindow.h"

#include "desktoptext.h"
#include "messagebox.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QFontMetricsF>
#include <QLabel>
#include <QLocale>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtMath>

#include <algorithm>
#include <limits>

namespace {

// The count as screen readers take it: a notification, which they read out
// whenever it is shown, so that each new count is heard while the focus
// stays on the button. To them a plain label is read only when focused.
class CountAccessible : public QAccessibleWidget
{
public:
    explicit CountAccessible(QLabel *label)
        : QAccessibleWidget(label, QAccessible::Notification)
    {
    }

    [[nodiscard]] QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return static_cast<const QLabel *>(widget())->text();
        return QAccessibleWidget::text(kind);
    }

    [[nodiscard]] QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        return state;
    }
};

QAccessibleInterface *countAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("QLabel") && object->objectName() == QLatin1String("counterLabel"))
        return new CountAccessible(static_cast<QLabel *>(object));
    return nullptr;
}

// The least width in which the toolkit's elision leaves text whole.
int unelidedWidth(const QFontMetricsF &metrics, const QString &text)
{
    const int flags = Qt::TextShowMnemonic | Qt::TextSingleLine;
    int least = 0;
    int most = 2 * qCeil(metrics.horizontalAdvance(text)) + 1;
    while (least < most) {
        const int middle = (least + most) / 2;
        if (metrics.elidedText(text, Qt::ElideMiddle, middle + 0.5, flags) == text)
            most = middle;
        else
            least = middle + 1;
    }
    return least;
}

// Fusion, Qt's default style here, elides a menu item's text to the room
// right of a check column 0.79 of the item's height wide, but sizes the
// menu for a column of 21 pixels; and its elision takes a text that falls
// back on another font for some letters (Japanese) for wider than the
// menu measured it. At Qt's default text size the menu's margins hold
// both; at 1.75 times it, "Öffnen" and "開く(O)" were cut in the middle.
// So the menu is made wider by both. Other styles lose a few pixels of
// screen at large text at most.
void keepItemsWhole(QMenu *menu)
{
    constexpr double checkColumnPerHeight = 0.79;
    constexpr int sizedCheckColumn = 21;
    const QFontMetricsF metrics(menu->font());
    int missing = 0;
    const auto actions = menu->actions();
    for (QAction *action : actions) {
        const QString text = action->text();
        const int measured = qCeil(
                metrics.boundingRect(QRectF(), Qt::TextShowMnemonic | Qt::TextSingleLine, text).width());
        const auto checkColumn
                = static_cast<int>(menu->actionGeometry(action).height() * checkColumnPerHeight);
        missing = std::max(missing,
                           std::max(checkColumn - sizedCheckColumn, 0)
                                   + std::max(unelidedWidth(metrics, text) - measured, 0));
    }
    if (missing > 0)
        menu->setMinimumWidth(menu->sizeHint().width() + missing);
}

} // namespace

QString countText(qint64 clicks)
{
    // The plural form is chosen from an int. Past its range the count is
    // given by a stand-in with the same last nine digits, over a billion:
    // plural rules look at no more than the last three digits and at
    // whether the number is small.
    constexpr qint64 period = 1000000000;
    const int form = clicks <= std::numeric_limits<int>::max() ? static_cast<int>(clicks)
                                                               : static_cast<int>(period + clicks % period);
    // A count, not an amount: no group separators, as in "Clicked: 1000".
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // Not arg(): some forms say the number in words (Arabic's one and two)
    // and have no %1, for which arg() warns.
    //: The count of clicks on the button so far; %1 is the number.
    return QCoreApplication::translate("CounterWindow", "Clicked: %1", nullptr, form)
            .replace(QLatin1String("%1"), locale.toString(clicks));
}

void buildCounterWindow(QMainWindow &window)
{
    window.setWindowTitle(QCoreApplication::translate("CounterWindow", "C++ Qt Example"));
    window.setMinimumSize(400, 200);

    auto *central = new QWidget;
    window.setCentralWidget(central);
    auto *windowLayout = new QVBoxLayout;

    // These overloads parent the menu to the menu bar and the action to the
    // menu, so the window owns both.
    QMenu *fileMenu = window.menuBar()->addMenu(QCoreApplication::translate("CounterWindow", "&File"));
    QAction *openAction = fileMenu->addAction(QCoreApplication::translate("CounterWindow", "&Open"));
    QObject::connect(openAction, &QAction::triggered, &window,
                     [mainWindow = &window] { messageBox(mainWindow)->exec(); });
    keepItemsWhole(fileMenu);

    // 100 x 200 at Qt's default text size, and larger by the desktop's
    // text size, so that its texts keep their room; a DPI scales it as
    // every window.
    const double textSize = desktopTextScale();
    auto *sidePanel = new QWidget;
    sidePanel->setObjectName(QStringLiteral("sidePanel"));
    sidePanel->setFixedHeight(qRound(200 * textSize));
    sidePanel->setFixedWidth(qRound(100 * textSize));
    auto *panelLayout = new QVBoxLayout;
    sidePanel->setLayout(panelLayout);

    // The panel is narrow for a growing count: the layouts inside it keep no
    // margins, and a count too wide for one line wraps below "Clicked:"
    // instead of being cut off at both ends.
    auto *content = new QWidget;
    auto *contentLayout = new QVBoxLayout;
    panelLayout->setContentsMargins(QMargins());
    contentLayout->setContentsMargins(QMargins());

    // The label is named before it gets its text: with a screen reader on,
    // setting the text already makes the label's accessible interface, which
    // the toolkit then keeps. Installing the factory again changes nothing.
    QAccessible::installFactory(countAccessible);
    auto *counterLabel = new QLabel;
    counterLabel->setObjectName(QStringLiteral("counterLabel"));
    counterLabel->setText(countText(0));
    counterLabel->setAlignment(Qt::AlignCenter);
    counterLabel->setWordWrap(true);
    // As wide as the panel, so that the height the layouts give it, taken
    // from its size hint, holds all its lines.
    counterLabel->setFixedWidth(sidePanel->width());
    auto *button = new QPushButton(QCoreApplication::translate("CounterWindow", "Click Me!"));
    button->setObjectName(QStringLiteral("clickButton"));

    // The count lives in the handler, so it lasts exactly as long as the connection.
    QObject::connect(button, &QPushButton::clicked, counterLabel,
                     [counterLabel, clicks = qint64{0}]() mutable {
                         ++clicks;
                         counterLabel->setText(countText(clicks));
                         // Shown anew, so that screen readers read the new count out.
                         QAccessibleEvent shown(counterLabel, QAccessible::ObjectShow);
                         QAccessible::updateAccessibility(&shown);
                     });

    contentLayout->addWidget(button, 0, Qt::AlignCenter);
    contentLayout->addWidget(counterLabel, 0, Qt::AlignCenter);
    content->setLayout(contentLayout);
    panelLayout->addWidget(content, 0, Qt::AlignCenter);
    windowLayout->addWidget(sidePanel, 0, Qt::AlignCenter);
    central->setLayout(windowLayout);
}
