// SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
// SPDX-License-Identifier: BSD-3-Clause

#include "userlanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace {

// Qt lays its widgets out right to left when this string's translation,
// in any installed translator, is "RTL". The programs' own translations
// carry it, so that Arabic mirrors without the system's Qt translations.
[[maybe_unused]] constexpr const char *layoutDirection
        = QT_TRANSLATE_NOOP("QGuiApplication", "QT_LAYOUT_DIRECTION");

QString qtTranslationsPath()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#else
    return QLibraryInfo::location(QLibraryInfo::TranslationsPath);
#endif
}

// Qt lists the C locale after each code it cannot place ("xx", "C", "de"
// for LANGUAGE=xx:de), since that is the locale such a code gives. Such a
// "C" stands for the code before it, which is no language to speak: only
// the user's own C, or English, means the program's source language.
bool isSourceLanguage(const QStringList &languages, int index)
{
    const QString &language = languages.at(index);
    if (language != QLatin1String("C") && language != QLatin1String("POSIX"))
        return QLocale(language).language() == QLocale::English;
    return index == 0 || QLocale(languages.at(index - 1)).language() != QLocale::C;
}

// The application owns the translators it uses.
void install(std::unique_ptr<QTranslator> translator)
{
    translator->setParent(QCoreApplication::instance());
    QCoreApplication::installTranslator(translator.release());
}

} // namespace

QLocale useUserLanguage(const QString &program, const QStringList &languages, const QString &directory)
{
    for (int index = 0; index < languages.size(); ++index) {
        // Taken in order, so English ends the search: a user who lists it
        // before German reads English, though a German translation exists.
        if (isSourceLanguage(languages, index))
            break;
        const QLocale locale(languages.at(index));
        auto own = std::make_unique<QTranslator>();
        if (!own->load(locale, program, QStringLiteral("_"), directory))
            continue;
        auto qt = std::make_unique<QTranslator>();
        if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), qtTranslationsPath()))
            install(std::move(qt));
        // Installed last, so looked up first: its texts win over Qt's.
        install(std::move(own));
        QLocale::setDefault(locale);
        return locale;
    }
    QLocale::setDefault(QLocale::c());
    return QLocale::c();
}
