// pace_and_frames.cpp: the motion timer's real pace and the cost of painting
// one frame, for the game and for the bare window; prints "name value" lines.
#include "bare_window.h"
#include "game_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int paceSeconds = 10;
constexpr int frames = 2000;

struct Pace {
    double ticksPerSecond;
    double p50;
    double p99;
};

// Counts the ticks of a running timer for a while, from its own event loop.
Pace measurePace(const std::function<void(std::function<void()>)>& startTicking)
{
    std::vector<double> intervals;
    QElapsedTimer clock;
    qint64 last = -1;
    startTicking([&] {
        const qint64 now = clock.nsecsElapsed();
        if (last >= 0)
            intervals.push_back((now - last) / 1e6);
        last = now;
    });
    clock.start();
    QEventLoop loop;
    QTimer::singleShot(paceSeconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    std::sort(intervals.begin(), intervals.end());
    auto percentile = [&](double p) { return intervals[static_cast<std::size_t>(p * (intervals.size() - 1))]; };
    return {intervals.size() / (last / 1e9), percentile(0.5), percentile(0.99)};
}

double microsecondsPerFrame(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_RGB32);
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < frames; ++i)
        widget.render(&image);
    return clock.nsecsElapsed() / 1e3 / frames;
}

void print(const char* name, double value)
{
    std::printf("%s %.3f\n", name, value);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QString error;
    std::optional<Pictures> pictures = Pictures::load(error);
    if (!pictures) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }

    {
        std::unique_ptr<QtTimer> motion;
        const Pace game = measurePace([&](std::function<void()> tick) {
            motion = std::make_unique<QtTimer>(std::move(tick));
            motion->setInterval(1);  // as Timer1 asks
        });
        print("game_ticks_per_second", game.ticksPerSecond);
        print("game_tick_p50_ms", game.p50);
        print("game_tick_p99_ms", game.p99);
    }
    {
        QTimer bare;
        const Pace pace = measurePace([&](std::function<void()> tick) {
            bare.setTimerType(Qt::PreciseTimer);
            QObject::connect(&bare, &QTimer::timeout, tick);
            bare.start(16);
        });
        print("bare_ticks_per_second", pace.ticksPerSecond);
        print("bare_tick_p50_ms", pace.p50);
        print("bare_tick_p99_ms", pace.p99);
    }

    GameWindow game(std::move(*pictures));
    game.show();
    print("game_title_frame_us", microsecondsPerFrame(game));
    game.titlePanel().Command1->click();
    game.form().Timer1_Timer();
    print("game_field_frame_us", microsecondsPerFrame(game));
    BareWindow bare;
    bare.show();
    print("bare_frame_us", microsecondsPerFrame(bare));
    return 0;
}
