// qt_timer.cpp: the game's timers, ticking at the game's own pace.
#include "qt_timer.h"

QtTimer::QtTimer(std::function<void()> onTick)
{
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, std::move(onTick));
}

void QtTimer::setInterval(int milliseconds)
{
    const int real = realInterval(milliseconds);
    if (real == 0)
        timer.stop();
    else
        timer.start(real);
}
