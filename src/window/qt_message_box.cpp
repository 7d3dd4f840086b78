#include "qt_message_box.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QString>

#include <algorithm>

namespace {

constexpr int leastWidth = 200;

// Wide enough for the caption in the desktop's title font, beside the
// frame's icon and up to three buttons of about two lines' width each: the
// caption is the only place that says GAME OVER.
int widthFor(const QString& caption)
{
    const QFontMetrics title(QFontDatabase::systemFont(QFontDatabase::TitleFont));
    return std::max(leastWidth, title.horizontalAdvance(caption) + 4 * 2 * title.height());
}

// QMessageBox sizes itself to its text and buttons whenever it is shown; a
// spacer across its layout makes that size the least it may be.
void widen(QMessageBox& box, int width)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    const QMargins margins = grid->contentsMargins();
    grid->addItem(new QSpacerItem(width - margins.left() - margins.right(), 0, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

// Keeps the player's hands off the game window while the message is open,
// and the keyboard on the message. Qt's own modality would also refuse to let
// the player close that window, and closing the game must always end it.
class InputBlock : public QObject {
public:
    InputBlock(QWidget* window, QWidget* box) : window(window), box(box) { qApp->installEventFilter(this); }
    ~InputBlock() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::WindowActivate:
            // A press on the game window made it active: Return and Escape
            // belong to the message.
            if (receiver == window) {
                box->raise();
                box->activateWindow();
            }
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel: {
            auto* widget = qobject_cast<QWidget*>(receiver);
            return widget && widget->window() == window;
        }
        default:
            return false;
        }
    }

private:
    QWidget* window;
    QWidget* box;
};

} // namespace

void QtMessageBox::show(const std::string& text, const std::string& caption)
{
    const QString title = QString::fromStdString(caption);
    QMessageBox box(QMessageBox::NoIcon, title, QString::fromStdString(text), QMessageBox::Ok, owner);
    // A close button only, like the game window's.
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    box.setWindowModality(Qt::NonModal);
    box.setDefaultButton(QMessageBox::Ok);
    widen(box, widthFor(title));
    const InputBlock block(owner, &box);
    // Quitting the application ends this loop too.
    QEventLoop loop;
    QObject::connect(&box, &QMessageBox::finished, &loop, &QEventLoop::quit);
    box.show();
    box.activateWindow();
    loop.exec();
}
