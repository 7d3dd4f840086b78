// pace_and_frames.cpp: the pace of the frames painted while the game plays,
// and the cost of painting one, for the game and for the bare window; prints
// "name value" lines.
#include "bare_window.h"
#include "game_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int paceSeconds = 10;
constexpr int frames = 2000;

struct Pace {
    double ticksPerSecond;
    double p50;
    double p99;
};

// Times the frames a window paints for a while, from its own event loop:
// the game's motion ticks, each drawn before it returns, or the bare
// window's timer.
class FrameClock : public QObject {
public:
    explicit FrameClock(QWidget& window) { window.installEventFilter(this); }

    // Empty when the window painted fewer than two frames.
    std::optional<Pace> measure()
    {
        clock.start();
        QEventLoop loop;
        QTimer::singleShot(paceSeconds * 1000, &loop, &QEventLoop::quit);
        loop.exec();
        if (intervals.empty())
            return std::nullopt;
        std::sort(intervals.begin(), intervals.end());
        auto percentile = [&](double p) { return intervals[static_cast<std::size_t>(p * (intervals.size() - 1))]; };
        return Pace{intervals.size() / (last / 1e9), percentile(0.5), percentile(0.99)};
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && clock.isValid()) {
            const qint64 now = clock.nsecsElapsed();
            if (last >= 0)
                intervals.push_back((now - last) / 1e6);
            last = now;
        }
        return false;
    }

private:
    std::vector<double> intervals;
    QElapsedTimer clock;
    qint64 last = -1;
};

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

// Prints a window's pace as "<who>_ticks_per_second" and its percentiles.
bool printPace(QWidget& window, const char* who)
{
    const std::optional<Pace> pace = FrameClock(window).measure();
    if (!pace) {
        std::fprintf(stderr, "pace-and-frames: the %s window painted no two frames in %d s\n", who, paceSeconds);
        return false;
    }
    const std::string name = who;
    print((name + "_ticks_per_second").c_str(), pace->ticksPerSecond);
    print((name + "_tick_p50_ms").c_str(), pace->p50);
    print((name + "_tick_p99_ms").c_str(), pace->p99);
    return true;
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

    // The game in play, its cards drifting, and the bare window, each on
    // screen alone.
    {
        GameWindow game(std::move(*pictures));
        game.show();
        print("game_title_frame_us", microsecondsPerFrame(game));
        game.titlePanel().Command1->click();
        game.form().Timer1_Timer();
        print("game_field_frame_us", microsecondsPerFrame(game));
        if (!printPace(game, "game"))
            return 1;
    }
    BareWindow bare;
    bare.show();
    if (!printPace(bare, "bare"))
        return 1;
    print("bare_frame_us", microsecondsPerFrame(bare));
    return 0;
}
