// SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
// SPDX-License-Identifier: BSD-3-Clause

#ifndef USERLANGUAGE_H
#define USERLANGUAGE_H

#include <QLocale>
#include <QString>
#include <QStringList>

// Makes the program speak the first of the user's languages (most wanted
// first, as QLocale::uiLanguages() lists them) that it can: English, the
// language its texts are written in, or one it has a translation into, as
// program_xx.qm under directory. A translation is installed on the
// application together with Qt's own texts in that language, from the
// system's qtbase translations where they are installed. That language
// becomes the default QLocale, so that numbers are written in its digits;
// for English, which loads nothing, that is the C locale.
// Returns the language chosen.
QLocale useUserLanguage(const QString &program,
                        const QStringList &languages = QLocale::system().uiLanguages(),
                        const QString &directory = QStringLiteral(":/i18n"));

#endif // USERLANGUAGE_H
