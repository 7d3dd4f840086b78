// The window's tests: each test class in turn, in one application.
#include "game_window_test.h"
#include "monkey_test.h"
#include "pictures_test.h"
#include "scale_factors_test.h"
#include "wayland_platform_test.h"

#include <QApplication>
#include <QTest>

// Runs the test objects one after another under a single QApplication and adds up their failures.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    GameWindowTest window;
    PicturesTest pictures;
    MonkeyTest monkey;
    ScaleFactorsTest scaleFactors;
    WaylandPlatformTest waylandPlatform;
    int failed = 0;
    for (QObject* test : std::initializer_list<QObject*>{&window, &pictures, &monkey, &scaleFactors, &waylandPlatform})
        failed += QTest::qExec(test, argc, argv);
    // The sum is not returned itself: where an exit status keeps eight bits, 256 failures would
    // read as 0.
    return failed == 0 ? 0 : 1;
}
