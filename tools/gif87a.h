// gif87a.h: writes a pixel map as a GIF87a file.
#pragma once

#include "pixel_map.h"

#include <vector>

// One image, not interlaced, with a 256-entry global colour table
// (the map's palette, padded with black) and the ground as background.
std::vector<std::uint8_t> encodeGif87a(const PixelMap& map);
