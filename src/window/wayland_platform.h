// wayland_platform.h: whether Qt speaks to a Wayland compositor.
#pragma once

#include <QStringView>

// Whether a platform plugin, named as Qt names it, is one of Qt's Wayland
// clients: "wayland", or a variant for another kind of buffer, such as
// "wayland-egl", which a user or a distribution may choose with
// QT_QPA_PLATFORM. Qt names the plugin in lower case, whatever was asked.
bool isWaylandPlugin(QStringView pluginName);

// Whether this program's Qt runs on one.
bool onWayland();
