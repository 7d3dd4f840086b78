// monkey_test.cpp: random presses and keys through the platform, over whole games.
#include "monkey_test.h"

#include "invariants.h"
#include "window_helpers.h"

#include <QApplication>
#include <QKeySequence>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <deque>
#include <iterator>
#include <random>

namespace {

constexpr unsigned seed = 20261218;
constexpr int gamesToPlay = 8;
constexpr int mostEvents = 8000;

GameView viewOf(const GameWindow& window)
{
    GameView view{const_cast<GameWindow&>(window).form(), {}, window.timer(2).isRunning(),
                  window.timer(3).isRunning()};
    const Pictures& pictures = window.allPictures();
    for (int i = 0; i < cardCount; ++i) {
        const Sprite& card = window.card(i);
        int picture = CardView::noPicture;
        if (card.pixmap() && &card.picture() == &pictures.back)
            picture = CardView::back;
        for (int k = 0; k < faceCount; ++k)
            if (card.pixmap() && &card.picture() == &pictures.faces[k])
                picture = k;
        view.cards[i] = {card.isVisible(), card.isEnabled(), picture, card.rect().left(), card.rect().top()};
    }
    return view;
}

// What the window has actually put on screen, with every repaint it asked for done.
QImage onScreen(GameWindow& window)
{
    QCoreApplication::sendPostedEvents(&window, QEvent::UpdateRequest);
    return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// Every card in view is drawn where its sprite stands, the topmost where they
// overlap; nothing else is drawn on the field below the status lines.
std::string screenDisagrees(GameWindow& window, std::mt19937& random)
{
    if (window.titlePanel().isVisible())
        return "";
    const QImage screen = onScreen(window);
    if (screen.size() != GameWindow::fieldSize)
        return "the screen holds no picture of the window";
    const QRect field(0, 0, screen.width(), screen.height());
    for (int i = 0; i < cardCount; ++i) {
        const Sprite& card = window.card(i);
        if (!card.isVisible() || !card.pixmap())
            continue;
        const QImage picture = card.pixmap()->toImage().convertToFormat(QImage::Format_RGB32);
        const QRect shown = card.rect() & field;
        for (int y = shown.top(); y <= shown.bottom(); ++y)
            for (int x = shown.left(); x <= shown.right(); ++x)
                if (window.cardAt({x, y}) == i && screen.pixel(x, y) != picture.pixel(QPoint(x, y) - card.rect().topLeft()))
                    return "card " + std::to_string(i) + " is not drawn where it stands";
    }
    std::uniform_int_distribution<int> across(0, screen.width() - 1), down(26, screen.height() - 1);
    for (int n = 0; n < 300; ++n) {
        const QPoint p(across(random), down(random));
        if (window.cardAt(p) < 0 && screen.pixel(p) != GameWindow::background.rgb())
            return "something is drawn at " + std::to_string(p.x()) + "," + std::to_string(p.y())
                 + " where no card is in view";
    }
    return "";
}

} // namespace

void MonkeyTest::keepsTheRulesAndTheScreenInStepThroughManyGames()
{
    qInfo("seed %u", seed);
    std::mt19937 random(seed);
    auto pick = [&](int least, int most) { return std::uniform_int_distribution<int>(least, most)(random); };
    auto window = newWindow();
    PlatformMouse mouse(*window);
    const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
    const Qt::Key keys[] = {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape,
                            Qt::Key_Tab,   Qt::Key_Backtab, Qt::Key_A,    Qt::Key_S};
    std::string broken;
    auto check = [&](const char* after) {
        if (broken.empty())
            broken = brokenInvariant(viewOf(*window));
        if (broken.empty())
            broken = screenDisagrees(*window, random);
        if (!broken.empty())
            broken += std::string(" (after ") + after + ")";
    };

    // A key through the platform, to whatever has the focus: it must change nothing.
    auto anyKey = [&] { return keys[pick(0, int(std::size(keys)) - 1)]; };
    auto pressAKey = [&](Qt::Key key) {
        const QString before = stateOf(*window);
        pressKey(*window->windowHandle(), key);
        if (stateOf(*window) != before && broken.empty())
            broken = "a key changed the game";
    };

    // Each game-over message is checked, pressed past and closed.
    int gamesOver = 0;
    const MessageWatcher watcher([&](QMessageBox& box) {
        check("the message opened");
        const int picksBefore = window->form().picks;
        mouse.click(window->card(pick(0, 9)).rect().center(), buttons[pick(0, 2)], 1);
        if (window->form().picks != picksBefore && broken.empty())
            broken = "a press reached a card while the message was open";
        pressAKey(anyKey());
        switch (gamesOver++ % 3) {
        case 0: box.button(QMessageBox::Ok)->click(); break;
        case 1: QTest::keyClick(&box, Qt::Key_Return); break;
        default: QTest::keyClick(&box, Qt::Key_Escape); break;
        }
    });

    // The real timers tick between events, so the seed alone cannot replay a
    // failure: the last events thrown, each with the state it found, can.
    std::deque<QString> lastEvents;
    auto thrown = [&](int event, const QString& what, const QString& stateBefore) {
        if (lastEvents.size() == 8)
            lastEvents.pop_front();
        lastEvents.push_back(QStringLiteral("event %1, %2, thrown at:\n%3").arg(event).arg(what, stateBefore));
    };
    auto at = [](QPoint p) { return QStringLiteral("%1,%2").arg(p.x()).arg(p.y()); };

    int events = 0;
    while (gamesOver < gamesToPlay && events < mostEvents && broken.empty()) {
        ++events;
        const QString before = stateOf(*window);
        const int action = pick(0, 99);
        const QPoint anyCard = window->card(pick(0, 9)).rect().topLeft() + QPoint(pick(0, 31), pick(0, 31));
        if (action < 40) {
            // Any card: face down, face up, found, or under another.
            const Qt::MouseButton button = buttons[pick(0, 2)];
            thrown(events, QStringLiteral("a press of button %1 at %2").arg(int(button)).arg(at(anyCard)), before);
            mouse.click(anyCard, button, pick(300, 1000));
            check("a press on a card");
        } else if (action < 50) {
            // Quick enough for the second to come as a double-click.
            const QPoint second = anyCard + QPoint(pick(-3, 3), pick(-3, 3));
            thrown(events, QStringLiteral("a double press at %1 and %2").arg(at(anyCard), at(second)), before);
            mouse.click(anyCard, Qt::LeftButton, pick(300, 1000));
            mouse.click(second, Qt::LeftButton, pick(20, 200));
            check("a double press");
        } else if (action < 56) {
            // The status lines, the bare field, the title panel.
            const QPoint anywhere(pick(0, 343), pick(0, 277));
            const Qt::MouseButton button = buttons[pick(0, 2)];
            thrown(events, QStringLiteral("a press of button %1 at %2").arg(int(button)).arg(at(anywhere)), before);
            mouse.click(anywhere, button, pick(300, 1000));
            check("a press anywhere");
        } else if (action < 62) {
            const Qt::Key key = anyKey();
            thrown(events, QStringLiteral("the key %1").arg(QKeySequence(key).toString()), before);
            pressAKey(key);
            check("a key");
        } else if (action < 66) {
            thrown(events, QStringLiteral("a press on START"), before);
            QPushButton* start = window->titlePanel().Command1;
            mouse.click(start->mapTo(window.get(), start->rect().center()), Qt::LeftButton, pick(300, 1000));
            check("a press on START");
        } else {
            const int ms = pick(5, 40);
            thrown(events, QStringLiteral("a wait of %1 ms").arg(ms), before);
            QTest::qWait(ms);
            check("the timers ticked");
        }
    }
    qInfo("%d events, %d games over", events, gamesOver);
    if (!broken.empty())
        for (const QString& event : lastEvents)
            qInfo("%s", qPrintable(event));
    QVERIFY2(broken.empty(), broken.c_str());
    QCOMPARE(gamesOver, gamesToPlay);
}
