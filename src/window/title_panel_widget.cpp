// title_panel_widget.cpp: the title panel's drawing, kept and repainted as one picture.
#include "title_panel_widget.h"

#include "qt_colour.h"
#include "window_font.h"
#include "window_layout.h"

#include <QFontMetrics>
#include <QPainter>

TitlePanelWidget::TitlePanelWidget(QWidget* parent)
    : QWidget(parent), Command1(new QPushButton(startCaption, this))
{
    QWidget::setGeometry(titlePanelAtCreation.left, titlePanelAtCreation.top, titlePanelAtCreation.width,
                         titlePanelAtCreation.height);
    Command1->setGeometry(startButton.left, startButton.top, startButton.width, startButton.height);
    // The game is played with the mouse alone: a START holding the focus
    // would take Space and Enter as clicks, in play too.
    Command1->setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TitlePanelWidget::setVisible(bool visible)
{
    // The panel lies in a clip of the field's size, which comes and goes with
    // it: hidden, the clip must not take the presses meant for the cards.
    parentWidget()->setVisible(visible);
    QWidget::setVisible(visible);
    // Hidden all through play, the panel needs no picture of itself; the game
    // draws it afresh before showing it again.
    if (!visible)
        canvas = QPixmap();
}

void TitlePanelWidget::keptChanged()
{
    canvas = QPixmap();
    update();
}

void TitlePanelWidget::paintEvent(QPaintEvent*)
{
    const qreal scale = devicePixelRatioF();
    if (canvas.size() != size() * scale || canvas.devicePixelRatio() != scale) {
        canvas = QPixmap(size() * scale);
        canvas.setDevicePixelRatio(scale);
        canvas.fill(toQColor(back()));
        QPainter painter(&canvas);
        for (const Text& t : kept()) {
            const QFont font = windowFont(t.points);
            painter.setPen(toQColor(t.colour));
            painter.setFont(font);
            // The pen is the text's top-left corner; Qt draws from the baseline.
            painter.drawText(QPoint(t.x, t.y + QFontMetrics(font).ascent()), QString::fromStdString(t.text));
        }
    }
    QPainter(this).drawPixmap(0, 0, canvas);
}
