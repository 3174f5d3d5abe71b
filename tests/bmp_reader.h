// The tests' own reader of the game's bitmap files, independent of the art generator:
// a 14-byte file header, a 40-byte info header, a colour table, 4- or 8-bit rows.
#pragma once
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace testbmp {

// Turns a 4- or 8-bit palette bitmap file into a Bitmap with one index byte per pixel. Read loads
// the whole file, decodes the header fields, and checks that the colour table and the rows fit
// before touching them. A file that fails a check gives nullopt.
struct Colour {
    uint8_t r, g, b;
    bool operator==(const Colour& o) const { return r == o.r && g == o.g && b == o.b; }
};

struct Bitmap {
    // fileSize is the number of bytes actually read, while declaredSize is the header's own claim;
    // Read does not compare them.
    uint32_t fileSize = 0, declaredSize = 0, offBits = 0;
    uint32_t headerSize = 0, compression = 0, colourCount = 0;
    int32_t width = 0, height = 0;
    uint16_t planes = 0, bits = 0;
    std::vector<Colour> table;
    std::vector<uint8_t> index;  // top row first
    // No range checks here: x and y must lie inside the picture, and colour also needs the index
    // to be within the table.
    uint8_t at(int x, int y) const { return index[size_t(y) * width + x]; }
    Colour colour(int x, int y) const { return table[at(x, y)]; }
};

inline uint32_t U32(const std::vector<uint8_t>& b, size_t o) {
    // Little-endian; the top byte is made unsigned before the shift so that it cannot run into the
    // sign bit of an int.
    return b[o] | (b[o + 1] << 8) | (b[o + 2] << 16) | (uint32_t(b[o + 3]) << 24);
}
inline uint16_t U16(const std::vector<uint8_t>& b, size_t o) { return uint16_t(b[o] | (b[o + 1] << 8)); }

inline std::vector<uint8_t> Slurp(const std::string& path) {
    // A file that cannot be opened yields an empty vector, which Read rejects by its size.
    std::ifstream f(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}

inline std::optional<Bitmap> Read(const std::string& path) {
    std::vector<uint8_t> b = Slurp(path);
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return std::nullopt;
    Bitmap m;
    m.fileSize = uint32_t(b.size());
    m.declaredSize = U32(b, 2);
    m.offBits = U32(b, 10);
    m.headerSize = U32(b, 14);
    m.width = int32_t(U32(b, 18));
    m.height = int32_t(U32(b, 22));
    m.planes = U16(b, 26);
    m.bits = U16(b, 28);
    m.compression = U32(b, 30);
    m.colourCount = U32(b, 46);
    if ((m.bits != 4 && m.bits != 8) || m.width <= 0 || m.height <= 0) return std::nullopt;
    // A colour count of zero means a full table: 16 entries at 4 bits, 256 at 8.
    const size_t n = m.colourCount ? m.colourCount : (1u << m.bits);
    if (54 + 4 * n > b.size()) return std::nullopt;
    // Entries are stored as blue, green, red and a fourth byte that is skipped.
    for (size_t i = 0; i < n; ++i) m.table.push_back({b[54 + 4 * i + 2], b[54 + 4 * i + 1], b[54 + 4 * i]});
    // Rows are padded to whole 4-byte units: 9 pixels at 4 bits are 36 bits, and (36 + 31) / 32 *
    // 4 gives 8 bytes.
    const size_t stride = ((size_t(m.width) * m.bits + 31) / 32) * 4;
    if (m.offBits + stride * m.height > b.size()) return std::nullopt;
    m.index.resize(size_t(m.width) * m.height);
    for (int y = 0; y < m.height; ++y) {
        // Rows are stored bottom first, so y = 0 reads the last one.
        const uint8_t* row = &b[m.offBits + stride * size_t(m.height - 1 - y)];
        // At 4 bits the even pixel is the high half of its byte: x = 5 takes the low half of
        // row[2].
        for (int x = 0; x < m.width; ++x)
            m.index[size_t(y) * m.width + x] = m.bits == 8 ? row[x] : ((x & 1) ? row[x / 2] & 15 : row[x / 2] >> 4);
    }
    return m;
}

}  // namespace testbmp
