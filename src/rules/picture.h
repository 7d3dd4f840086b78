// picture.h: a picture as the rules see it, opaque.
//
// The rules only copy pictures from the stores (the back and the five
// faces) onto the cards; what a picture holds is the window's business.
#pragma once

class Picture {
public:
    virtual ~Picture() = default;
};
