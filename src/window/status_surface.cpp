#include "status_surface.h"

#include "window_font.h"

#include <QFontMetrics>

namespace {

constexpr int defaultPoints = 9;

} // namespace

StatusSurface::StatusSurface(std::function<void(const QRect&)> onDamage)
    : font(windowFont(defaultPoints)), damaged(std::move(onDamage))
{
}

void StatusSurface::drawText(const std::string& utf8)
{
    const QString text = QString::fromStdString(utf8);
    QString& line = lines[pen];
    if (line == text)
        return;
    damaged(lineRect(pen, line).united(lineRect(pen, text)));
    line = text;
}

QRect StatusSurface::lineRect(QPoint position, const QString& text) const
{
    const QFontMetrics metrics(font);
    return {position, QSize(metrics.horizontalAdvance(text) + 1, metrics.height())};
}

void StatusSurface::paint(QPainter& painter) const
{
    painter.setFont(font);
    painter.setPen(Qt::black);
    const int ascent = QFontMetrics(font).ascent();
    for (const auto& [position, text] : lines)
        painter.drawText(position + QPoint(0, ascent), text);
}

QString StatusSurface::lineAt(QPoint position) const
{
    const auto found = lines.find(position);
    return found == lines.end() ? QString() : found->second;
}
