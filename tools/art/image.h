// Pictures are painted in full colour on an Image and only at the end reduced to the
// 16- or 256-colour table that the game's bitmap resources carry (Indexed).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace art {

struct RGB {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const RGB& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const RGB& o) const { return !(*this == o); }
};

// A colour with components in 0..255 as doubles, so that blending does not band.
struct Col {
    double r = 0, g = 0, b = 0;
    Col() = default;
    constexpr Col(double r_, double g_, double b_) : r(r_), g(g_), b(b_) {}
    Col(RGB c) : r(c.r), g(c.g), b(c.b) {}
    RGB rgb() const;
};

Col Mix(Col a, Col b, double t);  // t = 0 gives a, 1 gives b
Col Scale(Col a, double f);       // brighter (>1) or darker (<1)
Col Hex(uint32_t rrggbb);

struct Image {
    int w = 0, h = 0;
    std::vector<Col> px;

    Image() = default;
    Image(int w_, int h_, Col fill = Col(0, 0, 0)) : w(w_), h(h_), px(size_t(w_) * h_, fill) {}
    bool in(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    Col& at(int x, int y) { return px[size_t(y) * w + x]; }
    const Col& at(int x, int y) const { return px[size_t(y) * w + x]; }
    void set(int x, int y, Col c) {
        if (in(x, y)) at(x, y) = c;
    }
    // Paints c over the pixel with coverage a (0..1).
    void blend(int x, int y, Col c, double a);
    void blit(const Image& src, int dx, int dy);
};

// A picture as stored in a bitmap resource: a colour table of 16 or 256 entries and one
// index per pixel, rows top to bottom.
struct Indexed {
    int w = 0, h = 0;
    std::vector<RGB> palette;  // 16 or 256 entries
    std::vector<uint8_t> px;
    uint8_t at(int x, int y) const { return px[size_t(y) * w + x]; }
    RGB colour(int x, int y) const { return palette[at(x, y)]; }
    Image toImage() const;
};

// The 16 colours of the era's standard display, in the order of the standard table.
const std::vector<RGB>& StandardColours();
namespace std16 {
enum : uint8_t {
    Black,
    Maroon,
    Green,
    Olive,
    Navy,
    Purple,
    Teal,
    Silver,
    Gray,
    Red,
    Lime,
    Yellow,
    Blue,
    Fuchsia,
    Aqua,
    White
};
}

// Reduces to the 16 standard colours. With dither, an ordered 4x4 pattern mixes
// neighbouring colours for soft shading; without, each pixel takes the nearest colour.
Indexed To16(const Image& img, bool dither = false);
// Reduces to an adaptive table of at most 256 colours (median cut), padded to 256.
Indexed To256(const Image& img);
// Maps onto a fixed table; only the entries with allowed[i] true are used.
Indexed ToPalette(const Image& img, const std::vector<RGB>& palette, const std::vector<bool>& allowed,
                  bool dither = false);
// A median-cut table of at most n colours for the pixels of all the images.
std::vector<RGB> MedianCut(const std::vector<const Image*>& imgs, int n);

// Files.
std::vector<uint8_t> EncodeBmp(const Indexed& img);
std::vector<uint8_t> EncodePng(const Image& img);  // 24-bit RGB
std::vector<uint8_t> EncodePngRGBA(int w, int h, const std::vector<uint8_t>& rgba);

}  // namespace art
