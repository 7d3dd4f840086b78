// qt_message_box.cpp: the game-over message, open until the player closes it.
#include "qt_message_box.h"

#include "centring.h"
#include "input_block.h"
#include "modal_hint.h"

#include <QEventLoop>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QString>
#include <QWindow>

#include <algorithm>

namespace {

// QMessageBox sizes itself to its text and buttons whenever it is shown; a
// spacer across its layout makes that size the least it may be. NB this
// leans on QMessageBox laying itself out in a grid: the window test checks
// the width, so the day that changes it fails.
void widen(QMessageBox& box, int width)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    const QMargins margins = grid->contentsMargins();
    grid->addItem(new QSpacerItem(width - margins.left() - margins.right(), 0, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

} // namespace

int QtMessageBox::widthFor(const QString& caption)
{
    constexpr int leastWidth = 200;
    const QFontMetrics title(QFontDatabase::systemFont(QFontDatabase::TitleFont));
    return std::max(leastWidth, title.horizontalAdvance(caption) + 4 * 2 * title.height());
}

void QtMessageBox::show(const std::string& text, const std::string& caption, std::function<void()> closed)
{
    const QString title = QString::fromStdString(caption);
    QMessageBox box(QMessageBox::NoIcon, title, QString::fromStdString(text), QMessageBox::Ok, owner);
    // A close button only, like the game window's.
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    box.setWindowModality(Qt::NonModal);
    box.setDefaultButton(QMessageBox::Ok);
    widen(box, widthFor(title));
    // Centred over the game window, frames and captions included. The box
    // takes its size only as it is shown, so it is given it now.
    box.resize(box.sizeHint());
    FrameCentring centring(box);
    centring.centreOn(owner->frameGeometry());
    const QSize placed = box.size();
    const InputBlock block(owner, &box);
    // The game waits here, inside its own tick, until the message closes.
    // That is safe because the delay timer that called it was stopped before
    // it opened, so its handler cannot run again meanwhile; the block
    // swallows every press on the game window and hands its keys to the
    // message, so no other rule runs either, but the motion tick, which
    // reads nothing the message changes; and the owner outlives this loop,
    // which a quit ends too.
    QEventLoop loop;
    QObject::connect(&box, &QMessageBox::finished, &loop, &QEventLoop::quit);
    box.show();
    const ModalHint modal(*box.windowHandle());
    // Qt 6.4 draws the title bar itself on Wayland and offers maximize there
    // whatever the flags say; the compositor would then move the message to
    // the corner of the workspace. It is taken back straight away.
    QObject::connect(box.windowHandle(), &QWindow::windowStateChanged, &box, [&box](Qt::WindowState state) {
        if (state == Qt::WindowMaximized)
            box.windowHandle()->setWindowStates(Qt::WindowNoState);
    });
    // Some Qt versions settle on a size a few pixels off the hint.
    if (box.size() != placed)
        centring.centreOn(owner->frameGeometry());
    box.activateWindow();
    loop.exec();
    closed();
}
