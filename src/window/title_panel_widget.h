// title_panel_widget.h: the title panel, with the START button on it.
#pragma once

#include "title_panel.h"

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QPoint>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <vector>

class TitlePanelWidget : public QWidget, public TitlePanel {
public:
    explicit TitlePanelWidget(QWidget* parent);

    void setVisible(bool visible) override;
    void setSize(int width, int height) override { resize(width, height); }
    void move(int left, int top) override { QWidget::move(left, top); }
    void setBackColor(Rgb colour) override;
    void setForeColor(Rgb colour) override;
    void setFontSize(int points) override;
    void setAutoRedraw(bool persistent) override { keepsDrawing = persistent; }
    void setPenPosition(int x, int y) override { pen = {x, y}; }
    void drawText(const std::string& text) override;

    QPushButton* const Command1;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Text {
        QPoint pen;
        QColor colour;
        QFont font;
        QString text;
    };
    QColor back;
    QColor fore;
    QFont font;
    QPoint pen;
    bool keepsDrawing = false;
    // Kept as text, so it can be drawn sharp at any scale, and as the picture
    // last drawn from it, so a repaint is one copy.
    std::vector<Text> drawing;
    QPixmap canvas;
};
