// SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
// SPDX-License-Identifier: BSD-3-Clause

#include "desktopdpi.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QList>
#include <QtGlobal>

#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

// The DPI that Qt's own X11 platform computes from the root window's
// resources, where the desktop keeps them; 0 when there are none.
int xftDpi()
{
    int screenNumber = 0;
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
            xcb_connect(nullptr, &screenNumber), xcb_disconnect);
    if (xcb_connection_has_error(connection.get()))
        return 0;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection.get()));
    for (; screens.rem > 0 && screenNumber > 0; --screenNumber)
        xcb_screen_next(&screens);
    if (screens.rem == 0)
        return 0;
    // Up to 4 MiB: far more than any desktop keeps there.
    const xcb_get_property_cookie_t cookie
            = xcb_get_property(connection.get(), 0, screens.data->root, XCB_ATOM_RESOURCE_MANAGER,
                               XCB_ATOM_STRING, 0, 1U << 20U);
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(connection.get(), cookie, nullptr), std::free);
    if (!reply || reply->format != 8)
        return 0;
    return xftDpiFromResources(QByteArray(static_cast<const char *>(xcb_get_property_value(reply.get())),
                                          xcb_get_property_value_length(reply.get())));
}

bool onX11()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    return platform.isEmpty() || platform.startsWith("xcb");
}

} // namespace

int xftDpiFromResources(const QByteArray &resources)
{
    const QByteArray key("Xft.dpi:\t");
    int dpi = 0;
    const QList<QByteArray> lines = resources.split('\n');
    for (const QByteArray &line : lines) {
        if (!line.startsWith(key))
            continue;
        const QByteArray value = line.mid(key.size());
        bool ok = false;
        const int whole = value.toInt(&ok);
        if (ok) {
            dpi = whole;
            continue;
        }
        // A fraction, as some GNOME versions wrote it, or a number past int,
        // which is absurd and bounded as such. Qt takes what is not finite
        // for no DPI.
        const double fraction = value.toDouble(&ok);
        if (ok)
            dpi = std::isfinite(fraction)
                    ? static_cast<int>(std::lround(std::clamp(fraction, -1.0, mostDesktopDpi + 1.0)))
                    : 0;
    }
    return std::max(dpi, 0);
}

// Qt takes QT_FONT_DPI over Xft.dpi where it is a positive number, and
// ignores it otherwise. Qt 5 scales by the logical DPI too, once asked to,
// but where the desktop sets none it takes the screen's physical DPI, which
// would change the windows on every screen that does not report 96
// (Xvfb's own 1280 x 800 reads as 100). So it is asked only where the
// desktop sets a DPI over 96, and then scales by exactly that, unrounded.
void scaleToDesktopDpi()
{
    int dpi = qEnvironmentVariableIntValue("QT_FONT_DPI");
    if (dpi <= 0 && onX11())
        dpi = xftDpi();
    if (dpi <= 0)
        return;
    const int bounded = std::clamp(dpi, leastDesktopDpi, mostDesktopDpi);
    if (bounded != dpi)
        qputenv("QT_FONT_DPI", QByteArray::number(bounded));
#if QT_VERSION_MAJOR < 6
    if (bounded <= 96)
        return;
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    if (!qEnvironmentVariableIsSet("QT_SCALE_FACTOR_ROUNDING_POLICY"))
        QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
                Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
#endif
}
