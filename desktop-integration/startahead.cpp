// SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
// SPDX-License-Identifier: BSD-3-Clause

#include "startahead.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <fontconfig/fontconfig.h>

#include <dlfcn.h>
#include <pthread.h>
#include <sched.h>

#include <cstring>
#include <system_error>
#include <utility>

namespace {

QString pluginsPath()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return QLibraryInfo::path(QLibraryInfo::PluginsPath);
#else
    return QLibraryInfo::location(QLibraryInfo::PluginsPath);
#endif
}

// The X11 platform plugin, where Qt will take that one from its own plugin
// folder; otherwise nothing. Whatever asks for another platform or other
// folders (the command line, the environment, a Wayland session, on which
// Qt 6 takes Wayland) leaves the plugin to Qt: loading one it does not take
// would only cost memory.
QByteArray x11PlatformPlugin(int argc, char **argv)
{
    for (int index = 1; index < argc; ++index) {
        // Qt takes these options with one dash or two.
        const char *option = std::strncmp(argv[index], "--", 2) == 0 ? argv[index] + 1 : argv[index];
        if (std::strcmp(option, "-platform") == 0 || std::strcmp(option, "-platformpluginpath") == 0)
            return {};
    }
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() ? qgetenv("XDG_SESSION_TYPE") == "wayland"
                           : platform != "xcb" && !platform.startsWith("xcb:"))
        return {};
    if (qEnvironmentVariableIsSet("QT_PLUGIN_PATH")
        || qEnvironmentVariableIsSet("QT_QPA_PLATFORM_PLUGIN_PATH"))
        return {};
    return QFile::encodeName(pluginsPath() + QStringLiteral("/platforms/libqxcb.so"));
}

} // namespace

StartAhead::StartAhead(int argc, char **argv)
{
    // fontconfig reads the environment, and glibc's getenv() may miss a
    // variable while another thread changes it: Qt changes it while the
    // QApplication is made only to take DESKTOP_STARTUP_ID out.
    if (qEnvironmentVariableIsSet("DESKTOP_STARTUP_ID"))
        return;
    // The plugin first: Qt needs it a millisecond or two into the
    // QApplication, fontconfig only with the first window.
    start([this, plugin = x11PlatformPlugin(argc, argv)] {
        if (!plugin.isEmpty())
            m_platformPlugin = dlopen(plugin.constData(), RTLD_LAZY | RTLD_LOCAL);
        FcInit();
    });
}

StartAhead::~StartAhead()
{
    wait();
}

void StartAhead::fontDatabase()
{
    wait();
    start([] {
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
        QFontDatabase::families();
#else
        QFontDatabase().families();
#endif
    });
    // The font database goes with the QApplication, which goes before this
    // object: a program that quits at once must not take it away from under
    // the thread.
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                     QCoreApplication::instance(), [this] { wait(); });
}

void StartAhead::start(std::function<void()> work)
{
    // Linux often starts a thread on the CPU of the thread that made it and
    // moves it only later, after this one's few milliseconds: until then the
    // two take turns on one CPU and the start gains nothing (measured here).
    // So the thread goes to the process's other CPUs; with no other, it
    // would only take turns, and Qt is left to do the work itself.
    cpu_set_t others;
    const int mainCpu = sched_getcpu();
    if (mainCpu < 0 || sched_getaffinity(0, sizeof others, &others) != 0)
        return;
    CPU_CLR(mainCpu, &others);
    if (CPU_COUNT(&others) == 0)
        return;
    try {
        m_thread = std::thread(std::move(work));
    } catch (const std::system_error &) {
        // No thread to be had: Qt does the work itself, as it would anyway.
        return;
    }
    pthread_setaffinity_np(m_thread.native_handle(), sizeof others, &others);
}

void StartAhead::wait()
{
    if (m_thread.joinable())
        m_thread.join();
    // By now Qt holds the plugin itself, if it took it.
    if (m_platformPlugin != nullptr) {
        dlclose(m_platformPlugin);
        m_platformPlugin = nullptr;
    }
}
