// status_surface.h: the window surface the status lines are drawn on.
#pragma once

#include "status_lines.h"

#include <QFont>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QStaticText>
#include <QString>

#include <functional>
#include <string>

// A status line, laid out once, when its text changes, not at every repaint.
struct LaidOutLine {
    std::string text;
    QStaticText layout;
    QRect area;
};

class StatusSurface : public StatusLines<LaidOutLine> {
public:
    explicit StatusSurface(std::function<void(const QRect&)> damaged);

    // Draws the lines that reach into the damaged region.
    void paint(QPainter& painter, const QRegion& damaged) const;
    QString lineAt(QPoint position) const;

private:
    void replaced(Pen pen, const LaidOutLine& before, LaidOutLine& line) override;

    QFont font;
    std::function<void(const QRect&)> damaged;
};
