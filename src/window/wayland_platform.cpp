// wayland_platform.cpp: Qt's Wayland clients, told by their plugins' names.
#include "wayland_platform.h"

#include <QGuiApplication>

bool isWaylandPlugin(QStringView pluginName)
{
    // NB from Qt 6.5, QNativeInterface::QWaylandApplication tells it without
    // names; Qt 6.4, Debian 12's, has none.
    return pluginName == u"wayland" || pluginName.startsWith(u"wayland-");
}

bool onWayland()
{
    return isWaylandPlugin(QGuiApplication::platformName());
}
