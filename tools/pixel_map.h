// pixel_map.h: a picture drawn as text, one character per pixel.
//
// A map file holds comment lines (#), then a legend of one colour a line
// ("k 000000 black": the character, the RGB in hex, a name), then a blank
// line, then the rows of the picture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Colour {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;

    friend bool operator==(const Colour&, const Colour&) = default;
};

struct PixelMap {
    int width = 0;
    int height = 0;
    std::vector<Colour> palette;      // in legend order: the first is the ground
    std::vector<std::uint8_t> pixels; // palette indices, row by row

    // Throws std::runtime_error naming the file and line of any fault.
    static PixelMap read(const std::string& path);
};
