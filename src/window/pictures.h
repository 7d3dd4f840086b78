// pictures.h: the card pictures and the window icon, built into the program.
#pragma once

#include "form1.h"
#include "pixmap_picture.h"

#include <QIcon>
#include <QString>

#include <array>
#include <optional>

struct Pictures {
    std::array<PixmapPicture, faceCount> faces;
    PixmapPicture back;
    QIcon icon;

    // Decodes every picture once; on failure says which one and why.
    static std::optional<Pictures> load(QString& error);
};
