// SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
// SPDX-License-Identifier: BSD-3-Clause

#include "desktopdpi.h"

#include <QtGlobal>

#if QT_VERSION_MAJOR < 6

#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

// Xft.dpi as Qt 5's X11 platform reads it, from the resource database that
// X11 desktops keep on the screen's root window; 0 when there is none.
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
    const xcb_get_property_cookie_t cookie
            = xcb_get_property(connection.get(), 0, screens.data->root, XCB_ATOM_RESOURCE_MANAGER,
                               XCB_ATOM_STRING, 0, 1U << 20U);
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(connection.get(), cookie, nullptr), std::free);
    if (!reply)
        return 0;
    const QByteArray resources(static_cast<const char *>(xcb_get_property_value(reply.get())),
                               xcb_get_property_value_length(reply.get()));
    // The same line, and the same number, that Qt takes.
    const QByteArray key("Xft.dpi:\t");
    const QList<QByteArray> lines = resources.split('\n');
    for (const QByteArray &line : lines) {
        if (!line.startsWith(key))
            continue;
        bool ok = false;
        const int dpi = line.mid(key.size()).toInt(&ok);
        return ok && dpi > 0 ? dpi : 0;
    }
    return 0;
}

bool onX11()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    return platform.isEmpty() || platform.startsWith("xcb");
}

} // namespace

// Qt 5 scales by the logical DPI too, once asked to, but where the desktop
// sets none it takes the screen's physical DPI, which would change the
// windows on every screen that does not report 96 (Xvfb's own 1280 x 800
// reads as 100). So it is asked only where the desktop sets a DPI, and
// then scales by exactly that, unrounded, as Qt 6 does.
void scaleToDesktopDpi()
{
    const bool asked = qEnvironmentVariableIntValue("QT_FONT_DPI") > 0 || (onX11() && xftDpi() > 0);
    if (!asked)
        return;
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    if (!qEnvironmentVariableIsSet("QT_SCALE_FACTOR_ROUNDING_POLICY"))
        QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
                Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}

#else

void scaleToDesktopDpi()
{
}

#endif
