// SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
// SPDX-License-Identifier: BSD-3-Clause

#include "programicon.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QResource>
#include <QStringList>
#include <QtGlobal>

// The sizes are stored as raw pixels, :/icons/SIZE.rgba, a byte each of red,
// green, blue and alpha in that order: QImage::Format_RGBA8888 on every
// machine, whatever its byte order. Unlike PNG they need no image decoder,
// so nothing makes the toolkit look through its image and icon plugins
// while the program starts. They are stored uncompressed
// (add_embedded_files), so the pixels are read where they lie in the
// program, with no decompressor and no copy on the heap.
QIcon programIcon()
{
    QIcon icon;
    const QString folder = QStringLiteral(":/icons/");
    // Listed without a name filter, which the toolkit would match with a
    // regular expression compiled for the purpose; the folder holds the
    // icons alone.
    const QStringList names = QDir(folder).entryList(QDir::Files, QDir::NoSort);
    for (const QString &name : names) {
        const int size = name.section(QLatin1Char('.'), 0, 0).toInt();
        const QResource pixels(folder + name);
        if (size <= 0 || !name.endsWith(QLatin1String(".rgba"))
            || pixels.compressionAlgorithm() != QResource::NoCompression
            || pixels.size() != qint64{size} * size * 4) {
            // A fault of the build: say so, where the tests look.
            qWarning("programIcon: %s is not a square icon of 32-bit pixels, stored uncompressed",
                     qPrintable(pixels.fileName()));
            continue;
        }
        // The pixels stay in the program's image for as long as it runs,
        // so the image may refer to them.
        icon.addPixmap(QPixmap::fromImage(QImage(pixels.data(), size, size, QImage::Format_RGBA8888)));
    }
    return icon;
}
