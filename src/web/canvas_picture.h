// canvas_picture.h: a picture as the page holds it, by its number.
#pragma once

#include "picture.h"

// The page decodes the pictures itself: the five faces, then the back.
struct CanvasPicture : Picture {
    explicit CanvasPicture(int number) : number(number) {}
    int number;
};
