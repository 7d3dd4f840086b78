// The game window: its frame, the title panel's drawing, presses, the
// game-over message and the timers' pace, on the offscreen platform.
#include "game_window_test.h"

#include "game_window.h"
#include "window_helpers.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>
#include <qpa/qwindowsysteminterface.h>

#include <algorithm>
#include <memory>

namespace {

QImage snapshot(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

bool isGreen(QRgb c)
{
    return qGreen(c) > 220 && qRed(c) < 40 && qBlue(c) < 40;
}

bool isDarkGreen(QRgb c)
{
    return qGreen(c) > 110 && qGreen(c) < 150 && qRed(c) < 20 && qBlue(c) < 20;
}

bool isWhite(QRgb c)
{
    return qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) > 200;
}

// The lowest row of the image in which some pixel passes the test, or -1.
int lowestRow(const QImage& image, bool (*test)(QRgb))
{
    for (int y = image.height() - 1; y >= 0; --y)
        for (int x = 0; x < image.width(); ++x)
            if (test(image.pixel(x, y)))
                return y;
    return -1;
}

bool anyIn(const QImage& image, QRect area, bool (*test)(QRgb))
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (test(image.pixel(x, y)))
                return true;
    return false;
}

// Stops every card and lines them up, apart, one row of ten.
void lineUpCards(GameWindow& window)
{
    Form1& f = window.form();
    for (int i = 0; i < cardCount; ++i) {
        f.x[i] = 2 + 34 * i;
        f.y[i] = 120;
        f.dx[i] = f.dy[i] = 0;
    }
    f.Timer1_Timer();
}

// A new window after START, its cards lined up.
std::unique_ptr<GameWindow> windowInPlay()
{
    auto window = newWindow();
    QTest::mouseClick(window->titlePanel().Command1, Qt::LeftButton);
    lineUpCards(*window);
    return window;
}

QPoint centreOf(const GameWindow& window, int card)
{
    return window.card(card).rect().center();
}

// Counts the events of one type that reach the watched object.
class EventCounter : public QObject {
public:
    EventCounter(QEvent::Type type, int& count) : type(type), count(count) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == type;
        return false;
    }

private:
    QEvent::Type type;
    int& count;
};

// One of the offscreen platform's own functions, which its native interface
// hands out by name.
template <typename Function>
Function offscreenFunction(const char* name)
{
    const auto function = reinterpret_cast<Function>(
        QGuiApplication::platformNativeInterface()->nativeResourceForIntegration(name));
    if (!function)
        qFatal("the offscreen platform has no function %s", name);
    return function;
}

// The offscreen platform's screens, arranged for a while as a case needs.
// Its first screen, the primary one, stays the first: it is moved where the
// case wants the primary screen.
class OffscreenScreens {
public:
    explicit OffscreenScreens(const QList<QRect>& arranged)
    {
        QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
        before = offscreenFunction<QJsonObject (*)(QPlatformNativeInterface*)>("configuration")(native);
        const QString primary = before["screens"].toArray().first()["name"].toString();
        QJsonArray screens;
        for (const QRect& area : arranged) {
            const QString name = screens.isEmpty() ? primary : QStringLiteral("screen %1").arg(screens.size());
            screens.append(QJsonObject{{"name", name}, {"x", area.x()}, {"y", area.y()},
                                       {"width", area.width()}, {"height", area.height()}});
        }
        QJsonObject configuration = before;
        configuration["screens"] = screens;
        set(configuration);
    }
    ~OffscreenScreens() { set(before); }

private:
    static void set(const QJsonObject& configuration)
    {
        using Set = void (*)(const QJsonObject&, QPlatformNativeInterface*);
        offscreenFunction<Set>("setConfiguration")(configuration, QGuiApplication::platformNativeInterface());
        // A screen that stays is moved and sized by a queued event.
        QWindowSystemInterface::flushWindowSystemEvents();
    }

    QJsonObject before;
};

} // namespace

void GameWindowTest::opensWholeOnOneScreenCentredOnIt_data()
{
    QTest::addColumn<QList<QRect>>("screens");  // the primary one first
    const QRect left(0, 0, 1280, 1024), right(1280, 0, 1280, 1024);
    QTest::newRow("one screen") << QList<QRect>{left};
    QTest::newRow("two side by side, the primary on the left") << QList<QRect>{left, right};
    QTest::newRow("two side by side, the primary on the right") << QList<QRect>{right, left};
    QTest::newRow("a larger one beside") << QList<QRect>{left, QRect(1280, -56, 1920, 1080)};
    QTest::newRow("one above the other") << QList<QRect>{left, QRect(0, 1024, 1280, 1024)};
}

void GameWindowTest::opensWholeOnOneScreenCentredOnIt()
{
    QFETCH(QList<QRect>, screens);
    const OffscreenScreens arranged(screens);
    QCOMPARE(QGuiApplication::screens().size(), screens.size());
    auto window = newWindow();
    const QRect placed = window->geometry();
    const QScreen* on = QGuiApplication::screenAt(placed.center());
    QVERIFY(on);
    QVERIFY2(on->availableGeometry().contains(placed), "across the seam between two screens");
    QCOMPARE(placed.center(), on->availableGeometry().center());
}

void GameWindowTest::isAFixedCyanWindowWithACloseButtonOnly()
{
    auto window = newWindow();
    QCOMPARE(window->windowTitle(), QStringLiteral("もけぴそろえ ver1.00"));
    QCOMPARE(window->size(), QSize(344, 278));
    QCOMPARE(window->minimumSize(), window->size());
    QCOMPARE(window->maximumSize(), window->size());
    const Qt::WindowFlags flags = window->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    const QList<QSize> iconSizes{{32, 32}, {64, 64}, {128, 128}};
    QCOMPARE(window->windowIcon().availableSizes(), iconSizes);

    QTest::mouseClick(window->titlePanel().Command1, Qt::LeftButton);
    lineUpCards(*window);
    const QImage field = snapshot(*window);
    for (QPoint p : {QPoint(200, 40), QPoint(343, 277), QPoint(100, 200)})
        QCOMPARE(field.pixel(p), qRgb(0, 255, 255));
}

void GameWindowTest::titlePanelShowsTheTitleItsShadowAndTheHowTo()
{
    auto window = newWindow();
    const QImage panel = snapshot(*window);
    const QRect button = window->titlePanel().Command1->geometry();
    QCOMPARE(window->titlePanel().geometry(), QRect(-1, -1, 360, 310));
    QCOMPARE(button, QRect(144, 200, 73, 33));

    // Black everywhere the drawing leaves alone, to the window's very edges.
    for (QPoint p : {QPoint(0, 0), QPoint(343, 0), QPoint(0, 277), QPoint(343, 277), QPoint(5, 120)})
        QCOMPARE(panel.pixel(p), qRgb(0, 0, 0));

    // The title, 64 px high, and its dark shadow exactly three pixels lower.
    const QImage title = panel.copy(0, 0, 344, 110);
    const int greenBottom = lowestRow(title, isGreen);
    QVERIFY(greenBottom > 60);
    QCOMPARE(lowestRow(title, isDarkGreen), greenBottom + 3);
    QVERIFY(!anyIn(panel, QRect(0, 0, 344, 27), isGreen));

    // White text in its three rows, and none between them and the title.
    QVERIFY(anyIn(panel, QRect(14, 139, 80, 16), isWhite));   // あそびかた
    QVERIFY(anyIn(panel, QRect(11, 159, 330, 16), isWhite));  // the how-to
    QVERIFY(anyIn(panel, QRect(16, 259, 300, 19), isWhite));  // the footer
    QVERIFY(!anyIn(panel, QRect(0, 110, 344, 28), isWhite));
    // The how-to fits the window.
    QVERIFY(!anyIn(panel, QRect(340, 159, 4, 16), isWhite));
}

void GameWindowTest::pressesBeforeStartNeverReachACard()
{
    auto window = newWindow();
    // Undealt cards sit in the top-left corner, under the panel.
    window->form().Timer1_Timer();
    for (QPoint p : {QPoint(5, 5), QPoint(20, 20), QPoint(300, 250)})
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, p);
    QCOMPARE(window->form().picks, 0);
    QVERIFY(window->titlePanel().isVisible());
}

void GameWindowTest::startHidesThePanelAndDeals()
{
    auto window = newWindow();
    const Picture& back = window->allPictures().back;
    QTest::mouseClick(window->titlePanel().Command1, Qt::LeftButton);
    QVERIFY(!window->titlePanel().isVisible());
    QCOMPARE(window->form().rest, 10);
    for (int i = 0; i < cardCount; ++i) {
        QVERIFY(window->card(i).isVisible());
        QVERIFY(window->card(i).isEnabled());
        QCOMPARE(&window->card(i).picture(), &back);
    }
}

void GameWindowTest::aPressTurnsTheCardDrawnOnTopOnly()
{
    auto window = windowInPlay();
    const Picture& back = window->allPictures().back;

    // Card 7 lies over the right half of card 2.
    Form1& f = window->form();
    f.x[7] = f.x[2] + 16;
    f.y[7] = f.y[2];
    f.Timer1_Timer();
    const QPoint overlap = window->card(2).rect().topLeft() + QPoint(24, 16);
    const QPoint card2Only = window->card(2).rect().topLeft() + QPoint(4, 16);

    QTest::mouseClick(window.get(), Qt::RightButton, {}, overlap);
    QVERIFY(&window->card(7).picture() != &back);
    QCOMPARE(&window->card(2).picture(), &back);
    QCOMPARE(f.sel[0], 7);

    // Face up and deaf, card 7 still takes the press where it covers card 2.
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, overlap);
    QCOMPARE(&window->card(2).picture(), &back);
    QCOMPARE(f.picks, 1);

    // Past the window's edge a card is not drawn, and not pressed either.
    f.x[9] = 330;
    f.y[9] = 260;
    f.Timer1_Timer();
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(350, 270));
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(340, 285));
    QCOMPARE(f.picks, 1);

    QTest::mouseClick(window.get(), Qt::MiddleButton, {}, card2Only);
    QCOMPARE(f.sel[1], 2);
    QCOMPARE(f.busy, 1);
    QVERIFY(window->timer(3).isRunning());
}

void GameWindowTest::aQuickSecondPressOnANearbyCardCountsOnce()
{
    auto window = windowInPlay();
    Form1& f = window->form();
    f.x[4] = f.x[3] + 2;
    f.y[4] = f.y[3];
    f.Timer1_Timer();

    // Two clicks 3 px apart and 50 ms apart, through the platform's input
    // queue: Qt hands the second to the window as a double-click.
    int doubleClicks = 0;
    EventCounter counter(QEvent::MouseButtonDblClick, doubleClicks);
    window->installEventFilter(&counter);
    const QPoint first = window->card(3).rect().topLeft() + QPoint(1, 10);
    {
        PlatformMouse mouse(*window);
        mouse.click(first);
        mouse.click(first + QPoint(3, 0), Qt::LeftButton, 50);
    }
    QCOMPARE(doubleClicks, 1);
    QCOMPARE(f.sel[0], 3);
    QCOMPARE(f.sel[1], 4);
    QCOMPARE(f.picks, 0);
    QCOMPARE(f.busy, 1);
    QVERIFY(window->timer(2).isRunning());
}

void GameWindowTest::noKeyChangesTheGame_data()
{
    QTest::addColumn<int>("cardsPicked");  // -1: the title panel, never started
    QTest::newRow("on the title") << -1;
    QTest::newRow("in play") << 0;
    QTest::newRow("one card picked") << 1;
}

void GameWindowTest::noKeyChangesTheGame()
{
    QFETCH(int, cardsPicked);
    auto window = newWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    {
        // Pressed as a player would, so whatever takes the focus from a
        // press has it now.
        PlatformMouse mouse(*window);
        if (cardsPicked >= 0) {
            QPushButton* start = window->titlePanel().Command1;
            mouse.click(start->mapTo(window.get(), start->rect().center()));
            lineUpCards(*window);
        }
        if (cardsPicked == 1)
            mouse.click(centreOf(*window, 0));
    }
    const QString before = stateOf(*window);
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Tab, Qt::Key_Space, Qt::Key_A,
                        Qt::Key_Escape, Qt::Key_Backtab, Qt::Key_Return})
        pressKey(*window->windowHandle(), key);
    QCOMPARE(stateOf(*window), before);
}

void GameWindowTest::statusLinesAreDrawnInBlackInTheCorner()
{
    auto window = windowInPlay();
    QCOMPARE(window->statusLines().lineAt({0, 0}), QStringLiteral("SCORE 0"));
    QCOMPARE(window->statusLines().lineAt({0, 12}), QStringLiteral("あと 10  "));
    const QImage field = snapshot(*window);
    QVERIFY(anyIn(field, QRect(0, 0, 60, 12), [](QRgb c) { return qGray(c) < 60; }));
    QVERIFY(anyIn(field, QRect(0, 12, 40, 12), [](QRgb c) { return qGray(c) < 60; }));
    QVERIFY(!anyIn(field, QRect(0, 26, 100, 60), [](QRgb c) { return qGray(c) < 60; }));
    // Their strokes' full colour is the one the page draws them in too.
    QRgb darkest = qRgb(255, 255, 255);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 60; ++x)
            if (qGray(field.pixel(x, y)) < qGray(darkest))
                darkest = field.pixel(x, y);
    QCOMPARE(darkest, toQColor(fieldText).rgb());
}

void GameWindowTest::cardsStayCrispWhenScaledUp()
{
    auto window = windowInPlay();
    QImage doubled(window->size() * 2, QImage::Format_RGB32);
    doubled.setDevicePixelRatio(2);
    window->render(&doubled);

    const QImage back = window->card(0).pixmap()->toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint origin = window->card(0).rect().topLeft() * 2;
    for (int y = 0; y < cardSize; ++y)
        for (int x = 0; x < cardSize; ++x)
            for (QPoint d : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)})
                QCOMPARE(doubled.pixel(origin + QPoint(2 * x, 2 * y) + d), back.pixel(x, y));
}

void GameWindowTest::aLostGameShowsTheScoreAndBringsThePanelBackAsItWas()
{
    auto window = newWindow();
    const QImage atStartUp = snapshot(window->titlePanel());
    QTest::mouseClick(window->titlePanel().Command1, Qt::LeftButton);

    QString text;
    QString caption;
    QStringList buttons;
    int width = 0;
    Qt::WindowFlags flags;
    bool pairFaceDown = false;
    bool pressedWhileOpen = true;
    bool maximizeRefused = false;
    bool returnClosedIt = false;
    const Picture& back = window->allPictures().back;
    // Looks at the message while it is open, then closes it with Return
    // pressed on the game window, which a press on it may have given the
    // keyboard where the platform would not hand it back.
    const MessageWatcher watcher([&](QMessageBox& box) {
        text = box.text();
        caption = box.windowTitle();
        for (QAbstractButton* b : box.buttons())
            buttons << b->text();
        width = box.width();
        flags = box.windowFlags();
        pairFaceDown = &window->card(0).picture() == &back && &window->card(1).picture() == &back;
        // The game window is deaf while the message is open.
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, centreOf(*window, 5));
        pressedWhileOpen = window->form().picks != 0;
        // Maximized as Qt's own title bar on Wayland asks, whatever the flags say.
        const QSize opened = box.size();
        box.windowHandle()->setWindowStates(Qt::WindowMaximized);
        QCoreApplication::processEvents();
        maximizeRefused = box.windowHandle()->windowStates() == Qt::WindowNoState && box.size() == opened;
        QTest::keyClick(window.get(), Qt::Key_Return);
        returnClosedIt = !box.isVisible();
        if (!returnClosedIt)
            box.reject();
    });

    for (int miss = 1; miss <= 11; ++miss) {
        lineUpCards(*window);
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, centreOf(*window, 0));
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, centreOf(*window, 1));
        QVERIFY(window->timer(2).isRunning());
        QTRY_VERIFY_WITH_TIMEOUT(!window->timer(2).isRunning(), 2000);
        if (miss < 11)
            QCOMPARE(window->form().rest, 10 - miss);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!text.isEmpty(), 2000);
    QCOMPARE(text, QStringLiteral("SCORE 0"));
    QCOMPARE(caption, QStringLiteral("GAME OVER"));
    QCOMPARE(buttons.size(), 1);
    QVERIFY2(width >= QtMessageBox::widthFor(caption), "wide enough for its caption in a title bar");
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(pairFaceDown);
    QVERIFY(!pressedWhileOpen);
    QVERIFY2(maximizeRefused, "the message stays as it is when asked to maximize");
    QVERIFY2(returnClosedIt, "Return on the game window closes the message");

    QVERIFY(window->titlePanel().isVisible());
    QCOMPARE(snapshot(window->titlePanel()), atStartUp);
    // Drawn on the window's own surface still: a native child would be a
    // surface of its own, which Wayland compositors place and damage apart.
    for (const QWidget* child : window->findChildren<QWidget*>())
        QVERIFY2(!child->internalWinId() || child->isWindow(), qPrintable(child->metaObject()->className()));
}

void GameWindowTest::aWindowMadeLargerShowsTheGameAsItIsInTheMiddle_data()
{
    QTest::addColumn<QSize>("ownSize");
    QTest::addColumn<QSize>("madeLarger");
    QTest::addColumn<QPoint>("fieldOrigin");
    QTest::addColumn<QColor>("outside");
    // As a window manager that ignores the fixed size would maximize it.
    QTest::newRow("by the window manager") << GameWindow::fieldSize << QSize(1024, 729) << QPoint(340, 225)
                                           << GameWindow::surround;
    // As at 175%, for whole units of the desktop's.
    QTest::newRow("at its own size") << QSize(350, 280) << QSize() << QPoint(3, 1) << GameWindow::background;
}

void GameWindowTest::aWindowMadeLargerShowsTheGameAsItIsInTheMiddle()
{
    QFETCH(QSize, ownSize);
    QFETCH(QSize, madeLarger);
    QFETCH(QPoint, fieldOrigin);
    QFETCH(QColor, outside);
    const QImage title = snapshot(*newWindow());
    auto window = newWindow(ownSize);
    QCOMPARE(window->size(), ownSize);
    if (madeLarger.isValid()) {
        window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        window->resize(madeLarger);
    }
    const QRect field = window->field();
    QCOMPARE(field, QRect(fieldOrigin, GameWindow::fieldSize));

    // Only the one colour outside the field; inside, the game exactly.
    auto onlySurroundOutside = [&](const QImage& shot) {
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (!field.contains(x, y) && shot.pixel(x, y) != outside.rgb())
                    return false;
        return true;
    };
    QImage shot = snapshot(*window);
    QVERIFY(onlySurroundOutside(shot));
    QCOMPARE(shot.copy(field), title);

    // A card past the field's right and bottom edges shows only inside it,
    // and a press where the rest of it would be does nothing.
    QTest::mouseClick(window->titlePanel().Command1, Qt::LeftButton);
    lineUpCards(*window);
    Form1& f = window->form();
    f.x[9] = 330;
    f.y[9] = 260;
    f.Timer1_Timer();
    shot = snapshot(*window);
    QVERIFY(onlySurroundOutside(shot));
    QVERIFY(shot.pixel(field.topLeft() + QPoint(340, 275)) != GameWindow::background.rgb());
    const QPoint past = field.topLeft() + QPoint(350, 280);
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                      QPoint(std::min(past.x(), window->width() - 1), std::min(past.y(), window->height() - 1)));
    QCOMPARE(f.picks, 0);
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, field.topLeft() + centreOf(*window, 0));
    QCOMPARE(f.picks, 1);
    QCOMPARE(f.sel[0], 0);
}

void GameWindowTest::whatShowsIsDrawnAgainWhenTheWindowIsActivated_data()
{
    QTest::addColumn<bool>("inPlay");
    QTest::newRow("the title panel") << false;
    QTest::newRow("the field, in play") << true;
}

void GameWindowTest::whatShowsIsDrawnAgainWhenTheWindowIsActivated()
{
    QFETCH(bool, inPlay);
    auto window = newWindow();
    if (inPlay)
        QTest::mouseClick(window->titlePanel().Command1, Qt::LeftButton);
    // Nothing moves from now on, so nothing else asks for a paint.
    lineUpCards(*window);
    QWidget& shown = inPlay ? static_cast<QWidget&>(*window) : window->titlePanel();
    QWidget other;
    other.show();
    other.activateWindow();
    QTRY_VERIFY(other.isActiveWindow());
    // Whatever losing the activation asked for is painted before counting.
    QCoreApplication::processEvents();

    // As mutter activates a window it has just placed, and moves it to that
    // place only with the window's next frame.
    int paints = 0;
    EventCounter counter(QEvent::Paint, paints);
    shown.installEventFilter(&counter);
    window->activateWindow();
    QTRY_VERIFY(window->isActiveWindow());
    QTRY_VERIFY_WITH_TIMEOUT(paints > 0, 1000);
}

void GameWindowTest::timersRoundUpToTheSystemTick_data()
{
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("real");
    QTest::newRow("stopped") << 0 << 0;
    QTest::newRow("the motion tick") << 1 << 16;
    QTest::newRow("a pair's delay") << 10 << 16;
    QTest::newRow("exactly one tick") << 16 << 16;
    QTest::newRow("just over one tick") << 17 << 32;
}

void GameWindowTest::timersRoundUpToTheSystemTick()
{
    QFETCH(int, requested);
    QFETCH(int, real);
    QCOMPARE(realInterval(requested), real);

    int ticks = 0;
    QtTimer timer([&] { ++ticks; });
    timer.setInterval(requested);
    QCOMPARE(timer.isRunning(), real != 0);
    if (real != 0)
        QCOMPARE(timer.interval(), real);
    timer.setInterval(0);
    QVERIFY(!timer.isRunning());
    QTest::qWait(40);
    QCOMPARE(ticks, 0);
}

