// make_pictures.cpp: turns the game's pixel maps into the pictures it is built with.
//
//     make-pictures ART_DIR OUT_DIR
//
// writes mokepi0.gif ... mokepi4.gif and usiro.gif from the maps of the same
// names, and icon.ico from face 0 with its ground made transparent.
#include "gif87a.h"
#include "windows_icon.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

void write(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error(path + ": cannot write");
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make-pictures ART_DIR OUT_DIR\n");
        return 2;
    }
    const std::string art = argv[1];
    const std::string out = argv[2];
    try {
        for (const char* name : {"mokepi0", "mokepi1", "mokepi2", "mokepi3", "mokepi4", "usiro"})
            write(out + "/" + name + ".gif", encodeGif87a(PixelMap::read(art + "/" + name + ".txt")));
        write(out + "/icon.ico", encodeIcon(PixelMap::read(art + "/mokepi0.txt")));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make-pictures: %s\n", e.what());
        return 1;
    }
    return 0;
}
