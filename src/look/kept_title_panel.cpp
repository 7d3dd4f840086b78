// kept_title_panel.cpp: what stays drawn on the title panel.
#include "kept_title_panel.h"

void KeptTitlePanel::setBackColor(Rgb colour)
{
    back_ = colour;
    kept_.clear();
    keptChanged();
}

void KeptTitlePanel::drawText(const std::string& text)
{
    // Front ends draw the panel afresh from what is kept, so text drawn
    // without persistence would never be seen; the game always asks for
    // persistence before drawing.
    if (!persistent_)
        return;
    kept_.push_back({penX, penY, fore, points_, text});
    keptChanged();
}
