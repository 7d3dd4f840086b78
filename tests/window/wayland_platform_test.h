// wayland_platform_test.h: Qt's Wayland clients told by their plugins' names.
#pragma once

#include <QObject>

class WaylandPlatformTest : public QObject {
    Q_OBJECT

private slots:
    void everyWaylandPluginIsTakenForWaylandAndNoOther_data();
    void everyWaylandPluginIsTakenForWaylandAndNoOther();
};
