// windows_icon.cpp: writes a pixel map as a 16-colour Windows icon with a transparent ground.
#include "windows_icon.h"

#include <stdexcept>

namespace {

void putWord(std::vector<std::uint8_t>& out, unsigned value)
{
    out.push_back(static_cast<std::uint8_t>(value & 0xff));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void putLong(std::vector<std::uint8_t>& out, unsigned value)
{
    putWord(out, value & 0xffff);
    putWord(out, value >> 16);
}

} // namespace

std::vector<std::uint8_t> encodeIcon(const PixelMap& map)
{
    const int w = map.width;
    const int h = map.height;
    if (w > 255 || h > 255 || w % 32 != 0 || map.palette.size() > 16)
        throw std::runtime_error("an icon is a multiple of 32 pixels wide, 255 at most, in 16 colours");

    const unsigned colourRow = static_cast<unsigned>(w) / 2;  // 4 bits a pixel
    const unsigned maskRow = static_cast<unsigned>(w) / 8;    // 1 bit a pixel
    const unsigned imageSize = (colourRow + maskRow) * static_cast<unsigned>(h);
    const unsigned headerSize = 40 + 16 * 4;

    std::vector<std::uint8_t> out;
    putWord(out, 0);
    putWord(out, 1);  // an icon
    putWord(out, 1);  // one image
    out.push_back(static_cast<std::uint8_t>(w));
    out.push_back(static_cast<std::uint8_t>(h));
    out.push_back(16);
    out.push_back(0);
    putWord(out, 1);  // planes
    putWord(out, 4);  // bits a pixel
    putLong(out, headerSize + imageSize);
    putLong(out, 6 + 16);

    putLong(out, 40);
    putLong(out, static_cast<unsigned>(w));
    putLong(out, static_cast<unsigned>(2 * h));  // the colours and the mask
    putWord(out, 1);
    putWord(out, 4);
    putLong(out, 0);  // uncompressed
    putLong(out, imageSize);
    putLong(out, 0);
    putLong(out, 0);
    putLong(out, 16);
    putLong(out, 0);
    for (std::size_t i = 0; i < 16; ++i) {
        // The ground's entry is black: masked pixels must draw nothing.
        const Colour c = i > 0 && i < map.palette.size() ? map.palette[i] : Colour{0, 0, 0};
        out.insert(out.end(), {c.blue, c.green, c.red, 0});
    }

    auto at = [&](int x, int y) { return map.pixels[static_cast<std::size_t>(y * w + x)]; };
    // Both bitmaps run from the bottom row up.
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; x += 2)
            out.push_back(static_cast<std::uint8_t>((at(x, y) << 4) | at(x + 1, y)));
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; x += 8) {
            std::uint8_t bits = 0;
            for (int b = 0; b < 8; ++b)
                bits = static_cast<std::uint8_t>(bits << 1 | (at(x + b, y) == 0));
            out.push_back(bits);
        }
    return out;
}
