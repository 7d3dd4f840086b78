// title_panel_widget.h: the title panel, with the START button on it.
#pragma once

#include "kept_title_panel.h"

#include <QPixmap>
#include <QPushButton>
#include <QWidget>

class TitlePanelWidget : public QWidget, public KeptTitlePanel {
public:
    explicit TitlePanelWidget(QWidget* parent);

    void setVisible(bool visible) override;
    void setSize(int width, int height) override { resize(width, height); }
    void move(int left, int top) override { QWidget::move(left, top); }

    QPushButton* const Command1;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void keptChanged() override;

    // The picture last drawn from what is kept, so a repaint is one copy.
    QPixmap canvas;
};
