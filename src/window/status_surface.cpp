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

void StatusSurface::drawText(const std::string& utf8)
{
    const QString text = QString::fromStdString(utf8);
    Line& line = lines[pen];
    if (line.text == text && !line.area.isNull())
        return;
    QStaticText layout(text);
    layout.prepare(QTransform(), font);
    const QRect area(pen, QSize(static_cast<int>(std::ceil(layout.size().width())) + 1,
                                QFontMetrics(font).height()));
    damaged(line.area.united(area));
    line = {text, layout, area};
}

void StatusSurface::paint(QPainter& painter, const QRegion& damaged) const
{
    painter.setFont(font);
    painter.setPen(toQColor(fieldText));
    for (const auto& [position, line] : lines)
        if (damaged.intersects(line.area))
            painter.drawStaticText(position, line.layout);
}

QString StatusSurface::lineAt(QPoint position) const
{
    const auto found = lines.find(position);
    return found == lines.end() ? QString() : found->second.text;
}
