// SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
// SPDX-License-Identifier: BSD-3-Clause

#include "programicon.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QStringList>

// The sizes are stored as raw pixels, :/icons/SIZE.bgra, 32-bit BGRA (the
// in-memory order of QImage::Format_ARGB32 on x86-64): unlike PNG they need
// no image decoder, so nothing makes the toolkit look through its image and
// icon plugins while the program starts.
QIcon programIcon()
{
    QIcon icon;
    const QDir icons(QStringLiteral(":/icons"));
    const QStringList names = icons.entryList({QStringLiteral("*.bgra")});
    for (const QString &name : names) {
        const int size = name.section(QLatin1Char('.'), 0, 0).toInt();
        QFile file(icons.filePath(name));
        if (size <= 0 || !file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray pixels = file.readAll();
        if (pixels.size() != size * size * 4)
            continue;
        const QImage image(reinterpret_cast<const uchar *>(pixels.constData()), size, size,
                           QImage::Format_ARGB32);
        icon.addPixmap(QPixmap::fromImage(image.copy()));
    }
    return icon;
}
