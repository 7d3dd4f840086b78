// status_surface.h: the window surface the status lines are drawn on.
#pragma once

#include "text_surface.h"

#include <QFont>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QStaticText>
#include <QString>

#include <functional>
#include <map>

// A line drawn at a pen position replaces the line that stood there before,
// as opaque text over the window's background would.
class StatusSurface : public TextSurface {
public:
    explicit StatusSurface(std::function<void(const QRect&)> damaged);

    void setPenPosition(int x, int y) override { pen = {x, y}; }
    void drawText(const std::string& text) override;

    // Draws the lines that reach into the damaged region.
    void paint(QPainter& painter, const QRegion& damaged) const;
    QString lineAt(QPoint position) const;

private:
    // Laid out once, when its text changes, not at every repaint.
    struct Line {
        QString text;
        QStaticText layout;
        QRect area;
    };
    struct Less {
        bool operator()(QPoint a, QPoint b) const
        {
            return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x();
        }
    };
    QFont font;
    QPoint pen;
    std::map<QPoint, Line, Less> lines;
    std::function<void(const QRect&)> damaged;
};
