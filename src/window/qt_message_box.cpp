#include "qt_message_box.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QMessageBox>
#include <QString>

namespace {

// Keeps the player's hands off the game window while the message is open.
// Qt's own modality would also refuse to let the player close that window,
// and closing the game must always end it.
class InputBlock : public QObject {
public:
    explicit InputBlock(QWidget* window) : window(window) { qApp->installEventFilter(this); }
    ~InputBlock() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        switch (event->type()) {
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
};

} // namespace

void QtMessageBox::show(const std::string& text, const std::string& caption)
{
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(caption),
                    QString::fromStdString(text), QMessageBox::Ok, owner);
    box.setWindowModality(Qt::NonModal);
    box.setDefaultButton(QMessageBox::Ok);
    const InputBlock block(owner);
    // Quitting the application ends this loop too.
    QEventLoop loop;
    QObject::connect(&box, &QMessageBox::finished, &loop, &QEventLoop::quit);
    box.show();
    box.activateWindow();
    loop.exec();
}
