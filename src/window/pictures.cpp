// pictures.cpp: decodes the built-in pictures once, at start-up.
#include "pictures.h"

#include <QImageReader>

namespace {

bool decode(const QString& path, QPixmap& pixmap, QString& error)
{
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull()) {
        error = QStringLiteral("cannot decode the built-in picture %1: %2").arg(path, reader.errorString());
        return false;
    }
    pixmap = QPixmap::fromImage(image);
    return true;
}

} // namespace

std::optional<Pictures> Pictures::load(QString& error)
{
    Pictures pictures;
    for (int k = 0; k < faceCount; ++k)
        if (!decode(QStringLiteral(":/assets/mokepi%1.gif").arg(k), pictures.faces[k].pixmap, error))
            return std::nullopt;
    QPixmap icon;
    if (!decode(QStringLiteral(":/assets/usiro.gif"), pictures.back.pixmap, error)
        || !decode(QStringLiteral(":/assets/icon.ico"), icon, error))
        return std::nullopt;
    // Larger sizes for docks and switchers, enlarged by whole factors
    // without smoothing, so the pixel art stays sharp.
    for (int factor : {1, 2, 4})
        pictures.icon.addPixmap(icon.scaled(icon.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    return pictures;
}
