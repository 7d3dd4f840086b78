#include "pictures.h"

#include <QImageReader>

namespace {

bool decode(const QString& path, QImage& image, QString& error)
{
    QImageReader reader(path);
    image = reader.read();
    if (image.isNull()) {
        error = QStringLiteral("cannot decode the built-in picture %1: %2").arg(path, reader.errorString());
        return false;
    }
    return true;
}

} // namespace

std::optional<Pictures> Pictures::load(QString& error)
{
    Pictures pictures;
    QImage image;
    for (int k = 0; k < 5; ++k) {
        if (!decode(QStringLiteral(":/assets/mokepi%1.gif").arg(k), image, error))
            return std::nullopt;
        pictures.faces[k].pixmap = QPixmap::fromImage(image);
    }
    if (!decode(QStringLiteral(":/assets/usiro.gif"), image, error))
        return std::nullopt;
    pictures.back.pixmap = QPixmap::fromImage(image);
    if (!decode(QStringLiteral(":/assets/icon.ico"), image, error))
        return std::nullopt;
    pictures.icon = QIcon(QPixmap::fromImage(image));
    return pictures;
}
