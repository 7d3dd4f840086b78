// status_surface.cpp: the status lines, laid out when they change.
#include "status_surface.h"

#include "qt_colour.h"
#include "window_font.h"
#include "window_layout.h"

#include <QFontMetrics>

#include <cmath>

StatusSurface::StatusSurface(std::function<void(const QRect&)> onDamage)
    : font(windowFont()), damaged(std::move(onDamage))
{
}

void StatusSurface::replaced(Pen pen, const LaidOutLine& before, LaidOutLine& line)
{
    line.layout.setText(QString::fromStdString(line.text));
    line.layout.prepare(QTransform(), font);
    line.area = QRect(QPoint(pen.x, pen.y), QSize(static_cast<int>(std::ceil(line.layout.size().width())) + 1,
                                                  QFontMetrics(font).height()));
    damaged(before.area.united(line.area));
}

void StatusSurface::paint(QPainter& painter, const QRegion& damaged) const
{
    painter.setFont(font);
    painter.setPen(toQColor(fieldText));
    for (const auto& [pen, line] : lines())
        if (damaged.intersects(line.area))
            painter.drawStaticText(QPoint(pen.x, pen.y), line.layout);
}

QString StatusSurface::lineAt(QPoint position) const
{
    const auto found = lines().find({position.x(), position.y()});
    return found == lines().end() ? QString() : QString::fromStdString(found->second.text);
}
