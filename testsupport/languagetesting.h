// SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
// SPDX-License-Identifier: BSD-3-Clause

#ifndef LANGUAGETESTING_H
#define LANGUAGETESTING_H

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFile>
#include <QFontMetrics>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QStringList>
#include <QTranslator>
#include <QWidget>

#ifdef PROGRAM_TEXTS
// The program's texts table (PROGRAM_TEXTS: its tests/texts.json, which
// its end-to-end tests read too), by language code and source text; read
// once. A table that cannot be read fails the test run.
inline const QJsonObject &textsTable()
{
    static const QJsonObject table = [] {
        QFile file(QStringLiteral(PROGRAM_TEXTS));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read the texts table %s", PROGRAM_TEXTS);
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
        if (!document.isObject())
            qFatal("the texts table %s is no JSON object: %s at %d", PROGRAM_TEXTS,
                   qPrintable(error.errorString()), error.offset);
        return document.object();
    }();
    return table;
}

// What the program shows for each of sources in language, from its texts
// table. A text the table lacks fails the test run.
inline QStringList translated(const QStringList &sources, const QString &language)
{
    const QJsonObject texts = textsTable().value(language).toObject();
    QStringList shown;
    for (const QString &source : sources) {
        const QJsonValue text = texts.value(source);
        if (!text.isString())
            qFatal("%s has no text for \"%s\" in %s", PROGRAM_TEXTS, qPrintable(source),
                   qPrintable(language));
        shown.append(text.toString());
    }
    return shown;
}

// The languages of the program's texts table.
inline QStringList translatedLanguages()
{
    return textsTable().keys();
}
#endif

// Takes back what useUserLanguage() did: its translators, and with them
// the right-to-left layout, and the default locale.
inline void forgetUserLanguage()
{
    const auto translators = QCoreApplication::instance()->findChildren<QTranslator *>();
    for (QTranslator *translator : translators)
        delete translator;
    QLocale::setDefault(QLocale::system());
}

// Whether label's text fits its contents, its lines whole and no word
// wider than the label, and the label lies inside its window.
inline bool showsWholeText(const QLabel *label)
{
    const QRect contents = label->contentsRect();
    const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    const QRect needed = label->fontMetrics().boundingRect(contents, flags, label->text());
    const QRect inWindow(label->mapTo(label->window(), QPoint(0, 0)), label->size());
    return contents.contains(needed) && label->window()->rect().contains(inWindow);
}

// The texts of window's visible labels, buttons and menu bar that do not
// fit the room they have, each with the room it needs and the room it has,
// joined by "; ": empty where every text fits.
inline QString cutTexts(QWidget *window)
{
    QStringList cut;
    const auto report = [&cut](const QString &text, QSize needed, QSize has) {
        cut.append(QStringLiteral("cut: \"%1\" needs %2x%3, has %4x%5")
                           .arg(text)
                           .arg(needed.width())
                           .arg(needed.height())
                           .arg(has.width())
                           .arg(has.height()));
    };
    const auto labels = window->findChildren<QLabel *>();
    for (QLabel *label : labels) {
        if (!label->isVisible() || label->text().isEmpty())
            continue;
        if (!showsWholeText(label)) {
            const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
            report(label->text(),
                   label->fontMetrics().boundingRect(label->contentsRect(), flags, label->text()).size(),
                   label->contentsRect().size());
        }
    }
    const auto buttons = window->findChildren<QAbstractButton *>();
    for (QAbstractButton *button : buttons) {
        const QSize needed = button->sizeHint();
        if (button->isVisible() && (needed.width() > button->width() || needed.height() > button->height()))
            report(button->text(), needed, button->size());
    }
    const auto menuBars = window->findChildren<QMenuBar *>();
    for (QMenuBar *menuBar : menuBars) {
        const auto actions = menuBar->actions();
        for (QAction *action : actions) {
            const QRect item = menuBar->actionGeometry(action);
            if (!menuBar->rect().contains(item))
                report(action->text(), item.size(), menuBar->size());
        }
    }
    return cut.join(QLatin1String("; "));
}

#endif // LANGUAGETESTING_H
