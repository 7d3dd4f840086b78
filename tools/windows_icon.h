// windows_icon.h: writes a pixel map as a 16-colour Windows icon.
#pragma once

#include "pixel_map.h"

#include <vector>

// The ground (palette entry 0) becomes transparent; at most 15 other colours.
std::vector<std::uint8_t> encodeIcon(const PixelMap& map);
