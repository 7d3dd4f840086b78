// Qt's Wayland plugins by name, without a compositor: the workarounds for
// Wayland hold under whichever of them a user or a distribution chose.
#include "wayland_platform_test.h"

#include "wayland_platform.h"

#include <QTest>

void WaylandPlatformTest::everyWaylandPluginIsTakenForWaylandAndNoOther_data()
{
    QTest::addColumn<QString>("plugin");
    QTest::addColumn<bool>("wayland");
    QTest::newRow("Qt's own Wayland client") << QStringLiteral("wayland") << true;
    QTest::newRow("the EGL one Debian ships beside it") << QStringLiteral("wayland-egl") << true;
    QTest::newRow("one for another buffer") << QStringLiteral("wayland-xcomposite-glx") << true;
    QTest::newRow("X11") << QStringLiteral("xcb") << false;
    QTest::newRow("the tests' own") << QStringLiteral("offscreen") << false;
    QTest::newRow("straight to the screen, through EGL") << QStringLiteral("eglfs") << false;
    QTest::newRow("a name that only starts alike") << QStringLiteral("waylandish") << false;
    QTest::newRow("none yet") << QString() << false;
}

void WaylandPlatformTest::everyWaylandPluginIsTakenForWaylandAndNoOther()
{
    QFETCH(QString, plugin);
    QFETCH(bool, wayland);
    QCOMPARE(isWaylandPlugin(plugin), wayland);
}
