// status_surface.h: the window surface the status lines are drawn on.
#pragma once

#include "text_surface.h"

#include <QFont>
#include <QPainter>
#include <QPoint>
#include <QRect>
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

    void paint(QPainter& painter) const;
    QString lineAt(QPoint position) const;

private:
    QRect lineRect(QPoint position, const QString& text) const;

    struct Less {
        bool operator()(QPoint a, QPoint b) const
        {
            return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x();
        }
    };
    QFont font;
    QPoint pen;
    std::map<QPoint, QString, Less> lines;
    std::function<void(const QRect&)> damaged;
};
