// pixmap_picture.h: a picture as the window holds it.
#pragma once

#include "picture.h"

#include <QPixmap>

// Every picture in the window is one of these, decoded once at start-up.
struct PixmapPicture : Picture {
    QPixmap pixmap;
};
