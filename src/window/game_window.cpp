// game_window.cpp: the game window: its controls, its painting and its presses.
#include "game_window.h"

#include "card_hit.h"
#include "window_font.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <array>

namespace {

// The button and modifier codes the game's press handler takes, though it
// picks alike with every one.
int buttonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

int shiftCode(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0)
         | (modifiers & Qt::AltModifier ? 4 : 0);
}

} // namespace

GameWindow::GameWindow(Pictures loaded, QSize own)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowCloseButtonHint),
      ownSize(own),
      pictures(std::move(loaded)),
      usiro(pictures.back),
      titleClip(new QWidget(this)),
      title(new TitlePanelWidget(titleClip)),
      Timer1([this] { motionTick(); }),
      Timer2([this] { form_.Timer2_Timer(); }),
      Timer3([this] { form_.Timer3_Timer(); }),
      statusLines_([this](const QRect& area) { damage(area); }),
      message(this),
      form_(createControls())
{
    setWindowTitle(QString::fromUtf8(windowCaption));
    // The window's default font, for START and the message too: one Gothic for
    // every text in the game, and no second font to load.
    setFont(windowFont());
    setWindowIcon(pictures.icon);
    setFixedSize(ownSize);
    // The platform's window, made now to follow its state from the start.
    create();
    // Asked now, answered while the game loads.
    centring = std::make_unique<FrameCentring>(*this);
    // On Wayland Qt draws the title bar itself and offers maximize whatever
    // the window's flags say; the compositor then hands the window the whole
    // workspace, and a window that would not take it ends the game with a
    // protocol error. Asked from that title bar, the state changes here
    // before the compositor answers: the window may grow until it is back at
    // its own size (resizeEvent), showing the game as it is in the middle.
    // NB states reported late by the platform may follow, so only growing
    // is taken from them.
    // A compositor that makes the window full screen itself (KWin's window
    // menu) sends the screen's size with the state, and Qt, reporting the
    // state only later, has held the window to its fixed size by then: it
    // takes the screen's size. mutter 43 sends the fixed size instead and
    // leaves the window where it was, a fixed size not fitting its full
    // screen; it puts the window there only when the window grows. Taken
    // while Qt handles the state, the size reaches mutter on the commit of
    // the old picture, Qt 6.4 sending the new window geometry with it, and
    // mutter clips the geometry to that picture and sees no growth when the
    // larger one follows: the game stayed off the middle, the desktop showing
    // past its old corner, until the game-over message came. Queued, the
    // geometry goes with the picture of its size; the queue can go with a
    // Qt that sends them together (not Qt 6.4; Qt 6.8 not checked).
    // end_to_end_gnome's full screen fails without it.
    connect(windowHandle(), &QWindow::windowStateChanged, this, [this](Qt::WindowState state) {
        if (state != Qt::WindowMaximized && state != Qt::WindowFullScreen)
            return;
        windowHandle()->setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
        if (state == Qt::WindowFullScreen)
            QMetaObject::invokeMethod(this, [this] {
                if (windowHandle()->windowStates() & Qt::WindowFullScreen)
                    windowHandle()->resize(screen()->geometry().size());
            }, Qt::QueuedConnection);
    });
    setAttribute(Qt::WA_OpaquePaintEvent);
    titleClip->setGeometry(field());
    // Presses on the panel or its button never fall through to the cards.
    title->setAttribute(Qt::WA_NoMousePropagation);
    connect(title->Command1, &QPushButton::clicked, this, [this] { form_.Command1_Click(); });

    form_.Form_Load();
    // Each monitor of a desktop is a screen of its own to Qt. The window
    // opens on the one Qt gave it, the one at the desktop's origin where
    // there is one, primary or not: whole on it, and centred on it.
    centring->centreOn(screen()->availableGeometry());
}

Form1Controls GameWindow::createControls()
{
    // Ten cards, the later drawn over the earlier; they sit in a grid until
    // the first motion tick gathers them in the corner.
    cards.reserve(cardCount);
    for (int i = 0; i < cardCount; ++i) {
        cards.emplace_back([this](const QRect& area) { damage(area); });
        cards[i].move(cardAtCreation(i).left, cardAtCreation(i).top);
    }
    // The stores lie below the client area and are never drawn.
    mokepi.reserve(faceCount);
    for (int k = 0; k < faceCount; ++k) {
        mokepi.emplace_back(pictures.faces[k]);
        mokepi[k].move(88 + 40 * k, 440);
    }
    usiro.move(8, 440);

    return {addressesOf<ImageControl, cardCount>(cards), addressesOf<const ImageControl, faceCount>(mokepi),
            &usiro, title, &Timer1, &Timer2, &Timer3, &statusLines_, &message, &random};
}

const QtTimer& GameWindow::timer(int number) const
{
    return number == 1 ? Timer1 : number == 2 ? Timer2 : Timer3;
}

int GameWindow::cardAt(QPoint position) const
{
    std::array<CardOnField, cardCount> onField;
    for (int i = 0; i < cardCount; ++i)
        onField[i] = {cards[i].rect().left(), cards[i].rect().top(), cards[i].isVisible()};
    return ::cardAt(onField, position.x(), position.y());
}

void GameWindow::motionTick()
{
    inMotionTick = true;
    form_.Timer1_Timer();
    inMotionTick = false;
    // Drawn straight away: a posted repaint would wake the event loop again.
    repaint(damagedBox.translated(fieldOrigin) & field());
}

void GameWindow::damage(const QRect& area)
{
    // One box around everything that changed, rather than a region of many
    // small overlapping pieces: painting through a plain rectangle takes
    // the painter's fast paths, and costs less than the pixels it saves.
    damagedBox |= area;
    if (!inMotionTick)
        update(damagedBox.translated(fieldOrigin) & field());
}

void GameWindow::paintEvent(QPaintEvent* event)
{
    damagedBox = {};
    QPainter painter(this);
    for (const QRect& area : event->region() - field())
        painter.fillRect(area, size() == ownSize ? background : surround);
    // The field in its own coordinates, and nothing of it past its edges.
    const QRegion damaged = (event->region() & field()).translated(-fieldOrigin);
    painter.translate(fieldOrigin);
    painter.setClipRect(QRect(QPoint(), fieldSize));
    for (const QRect& area : damaged)
        painter.fillRect(area, background);
    statusLines_.paint(painter, damaged);
    // Unscaled, or scaled by the screen without smoothing: pixel art stays crisp.
    for (const Sprite& card : cards)
        if (card.isVisible() && card.pixmap() && damaged.intersects(card.rect()))
            painter.drawPixmap(card.rect(), *card.pixmap());
}

void GameWindow::resizeEvent(QResizeEvent*)
{
    // Only a window manager that ignores the fixed size gets here with
    // another: the field keeps its size, in the middle.
    fieldOrigin = QPoint(std::max(0, (width() - fieldSize.width()) / 2),
                         std::max(0, (height() - fieldSize.height()) / 2));
    titleClip->setGeometry(field());
    if (size() == ownSize)
        windowHandle()->setMaximumSize(ownSize);
    update();
}

void GameWindow::changeEvent(QEvent* event)
{
    // mutter places a new window with the configure that activates it, and
    // moves it there only with the window's next frame; Qt 6.4 draws none
    // for that configure, which left the game in the screen's corner until
    // the pointer lit START. What shows is drawn again: the title panel
    // covers the window's own drawing. window_tests'
    // whatShowsIsDrawnAgainWhenTheWindowIsActivated fails without it.
    if (event->type() == QEvent::ActivationChange)
        (title->isVisible() ? static_cast<QWidget*>(title) : this)->update();
    QWidget::changeEvent(event);
}

void GameWindow::mousePressEvent(QMouseEvent* event)
{
    // A quick second press arrives as a double-click, which Qt hands here too.
    const QPoint position = event->position().toPoint() - fieldOrigin;
    // With a button held the pointer may leave the window and press again
    // out there, where nothing is for pressing.
    const int index = cardAt(position);
    if (index < 0 || !cards[index].isEnabled())
        return;
    const QPoint within = position - cards[index].rect().topLeft();
    form_.card_MouseDown(index, buttonCode(event->button()), shiftCode(event->modifiers()),
                         within.x(), within.y());
}
