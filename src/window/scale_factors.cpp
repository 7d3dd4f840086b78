// scale_factors.cpp: fractional factors from the environment rounded as Qt rounds a screen's own.
#include "scale_factors.h"

#include <QList>
#include <QtGlobal>

#include <algorithm>
#include <cmath>

QByteArray wholeScaleFactor(const QByteArray& factor)
{
    bool isNumber = false;
    const double value = factor.toDouble(&isNumber);
    if (!isNumber || value <= 0 || value == std::round(value))
        return factor;
    return QByteArray::number(std::max(1.0, std::round(value)));
}

QByteArray wholeScreenScaleFactors(const QByteArray& factors)
{
    QList<QByteArray> entries = factors.split(';');
    for (QByteArray& entry : entries) {
        // Qt splits a named entry at its last '='.
        const qsizetype named = entry.lastIndexOf('=') + 1;
        entry = entry.left(named) + wholeScaleFactor(entry.mid(named));
    }
    return entries.join(';');
}

void makeScaleFactorsWhole()
{
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        qputenv("QT_SCALE_FACTOR", wholeScaleFactor(qgetenv("QT_SCALE_FACTOR")));
    if (qEnvironmentVariableIsSet("QT_SCREEN_SCALE_FACTORS"))
        qputenv("QT_SCREEN_SCALE_FACTORS", wholeScreenScaleFactors(qgetenv("QT_SCREEN_SCALE_FACTORS")));
}

double environmentScaleFactor()
{
    bool isNumber = false;
    const double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&isNumber);
    return isNumber && factor > 0 ? factor : 1;
}

std::optional<CrispScale> crispScale(double qtFactor, double compositorScale, bool unscaledAtAnyScale, QSize field,
                                     QSize screen)
{
    const auto whole = [](double x) { return std::abs(x - std::round(x)) < 1e-6; };
    const double once = qtFactor * compositorScale;
    if (whole(once) || (!whole(2 * once) && !unscaledAtAnyScale))
        return std::nullopt;
    const double pixels = whole(2 * once) ? std::round(2 * once) : std::ceil(once);
    const double factor = pixels / once;
    // The compositors scale by 120ths, so a whole unit comes within 120 of Qt's.
    const auto inWholeUnits = [&](int length) {
        while (!whole(length * qtFactor * factor))
            ++length;
        return length;
    };
    const QSize window(inWholeUnits(field.width()), inWholeUnits(field.height()));
    if (window.width() * factor > screen.width() || window.height() * factor > screen.height())
        return std::nullopt;
    return CrispScale{factor, window};
}
