// gif87a.cpp: writes a pixel map as a GIF87a file, with an LZW encoder of its own.
#include "gif87a.h"

#include <map>
#include <stdexcept>
#include <utility>

namespace {

constexpr int minimumCodeSize = 8;
constexpr int clearCode = 1 << minimumCodeSize;
constexpr int endCode = clearCode + 1;
constexpr int largestCode = 4095;

void putWord(std::vector<std::uint8_t>& out, int value)
{
    out.push_back(static_cast<std::uint8_t>(value & 0xff));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// Variable-width LZW codes packed least significant bit first.
class CodeWriter {
public:
    void put(int code, int size)
    {
        pending |= static_cast<unsigned long>(code) << pendingBits;
        pendingBits += size;
        while (pendingBits >= 8) {
            bytes.push_back(static_cast<std::uint8_t>(pending & 0xff));
            pending >>= 8;
            pendingBits -= 8;
        }
    }

    std::vector<std::uint8_t> finish()
    {
        if (pendingBits > 0)
            bytes.push_back(static_cast<std::uint8_t>(pending & 0xff));
        return std::move(bytes);
    }

private:
    std::vector<std::uint8_t> bytes;
    unsigned long pending = 0;
    int pendingBits = 0;
};

std::vector<std::uint8_t> compress(const std::vector<std::uint8_t>& pixels)
{
    CodeWriter writer;
    int codeSize = minimumCodeSize + 1;
    int nextCode = endCode + 1;
    std::map<std::pair<int, std::uint8_t>, int> table;

    // The width grows once the codes so far would fill it, checked after each
    // code written, as decoders expect it.
    auto put = [&](int code) {
        writer.put(code, codeSize);
        if (nextCode >= (1 << codeSize) && codeSize < 12)
            ++codeSize;
    };

    put(clearCode);
    int prefix = pixels.front();
    for (std::size_t i = 1; i < pixels.size(); ++i) {
        const auto key = std::make_pair(prefix, pixels[i]);
        if (const auto found = table.find(key); found != table.end()) {
            prefix = found->second;
            continue;
        }
        put(prefix);
        if (nextCode <= largestCode) {
            table[key] = nextCode++;
        } else {
            put(clearCode);
            table.clear();
            codeSize = minimumCodeSize + 1;
            nextCode = endCode + 1;
        }
        prefix = pixels[i];
    }
    put(prefix);
    put(endCode);
    return writer.finish();
}

} // namespace

std::vector<std::uint8_t> encodeGif87a(const PixelMap& map)
{
    if (map.palette.size() > 256 || map.width > 0xffff || map.height > 0xffff)
        throw std::runtime_error("picture too large for a GIF");

    std::vector<std::uint8_t> out = {'G', 'I', 'F', '8', '7', 'a'};
    putWord(out, map.width);
    putWord(out, map.height);
    out.push_back(0xf7);  // global table of 2^(7+1) entries, 8 bits per primary
    out.push_back(0);     // background: the ground, entry 0
    out.push_back(0);     // square pixels
    for (int i = 0; i < 256; ++i) {
        const Colour c = i < static_cast<int>(map.palette.size()) ? map.palette[i] : Colour{0, 0, 0};
        out.insert(out.end(), {c.red, c.green, c.blue});
    }

    out.push_back(',');
    putWord(out, 0);
    putWord(out, 0);
    putWord(out, map.width);
    putWord(out, map.height);
    out.push_back(0);  // no local table, not interlaced

    out.push_back(minimumCodeSize);
    const std::vector<std::uint8_t> data = compress(map.pixels);
    for (std::size_t at = 0; at < data.size(); at += 255) {
        const std::size_t length = std::min<std::size_t>(255, data.size() - at);
        out.push_back(static_cast<std::uint8_t>(length));
        out.insert(out.end(), data.begin() + static_cast<long>(at), data.begin() + static_cast<long>(at + length));
    }
    out.push_back(0);
    out.push_back(';');
    return out;
}
