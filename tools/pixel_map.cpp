// pixel_map.cpp: reads a picture drawn as text, one character per pixel.
#include "pixel_map.h"

#include <fstream>
#include <map>
#include <stdexcept>

PixelMap PixelMap::read(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error(path + ": cannot open");
    auto fault = [&](int line, const std::string& what) {
        return std::runtime_error(path + ":" + std::to_string(line) + ": " + what);
    };

    PixelMap map;
    std::map<char, std::uint8_t> index;
    std::string line;
    int number = 0;
    bool inLegend = true;
    while (std::getline(in, line)) {
        ++number;
        if (line.starts_with('#'))
            continue;
        if (inLegend) {
            if (line.empty()) {
                inLegend = index.empty();
                continue;
            }
            unsigned rgb = 0;
            if (line.size() < 9 || line[1] != ' ' || std::sscanf(line.c_str() + 2, "%6x", &rgb) != 1)
                throw fault(number, "expected a legend line such as 'k 000000 black'");
            if (index.contains(line[0]) || index.size() == 256)
                throw fault(number, "a character named twice, or more than 256 colours");
            index[line[0]] = static_cast<std::uint8_t>(map.palette.size());
            map.palette.push_back({static_cast<std::uint8_t>(rgb >> 16),
                                   static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb)});
            continue;
        }
        if (map.width == 0)
            map.width = static_cast<int>(line.size());
        if (static_cast<int>(line.size()) != map.width)
            throw fault(number, "row is not as wide as the first");
        for (char c : line) {
            const auto found = index.find(c);
            if (found == index.end())
                throw fault(number, std::string("'") + c + "' is not in the legend");
            map.pixels.push_back(found->second);
        }
        ++map.height;
    }
    if (map.width == 0)
        throw fault(number, "no picture");
    return map;
}
