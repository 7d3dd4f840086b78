// qt_timer.cpp: the game's timers, ticking at the game's own pace.
#include "qt_timer.h"

int QtTimer::realInterval(int milliseconds)
{
    if (milliseconds <= 0)
        return 0;
    return (milliseconds + systemTick - 1) / systemTick * systemTick;
}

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
