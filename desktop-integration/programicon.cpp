// SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
// SPDX-License-Identifier: BSD-3-Clause

#include "programicon.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QStringList>
#include <QtGlobal>

// The sizes are stored as raw pixels, :/icons/SIZE.rgba, a byte each of red,
// green, blue and alpha in that order: QImage::Format_RGBA8888 on every
// machine, whatever its byte order. Unlike PNG they need no image decoder,
// so nothing makes the toolkit look through its image and icon plugins
// while the program starts.
QIcon programIcon()
{
    QIcon icon;
    const QDir icons(QStringLiteral(":/icons"));
    const QStringList names = icons.entryList({QStringLiteral("*.rgba")});
    for (const QString &name : names) {
        const int size = name.section(QLatin1Char('.'), 0, 0).toInt();
        QFile file(icons.filePath(name));
        const QByteArray pixels = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        if (size <= 0 || pixels.size() != qsizetype{size} * size * 4) {
            // A fault of the build: say so, where the tests look.
            qWarning("programIcon: %s is not a square icon of 32-bit pixels", qPrintable(file.fileName()));
            continue;
        }
        const QImage image(reinterpret_cast<const uchar *>(pixels.constData()), size, size,
                           QImage::Format_RGBA8888);
        icon.addPixmap(QPixmap::fromImage(image.copy()));
    }
    return icon;
}
