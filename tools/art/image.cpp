/*
 * Holds floating-point pixel images, reduces them to palettes and encodes the results as BMP or
 * PNG bytes. Colours stay as doubles while painting and are rounded to bytes only when a palette
 * is built or a PNG is written. The indexed route runs from an image through a fixed or computed
 * palette to one index per pixel, and then to a bitmap whose colour table is that same palette.
 * The PNG route skips palettes and hands packed rows to libpng. The encoders return their bytes in
 * memory and leave writing files to the caller.
 */
#include "image.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace art {

// Rounds before limiting, so 254.6 gives 255 and results slightly below 0 or above 255 saturate
// instead of wrapping round in the byte.
static uint8_t Clamp8(double v) {
    long r = std::lround(v);
    return uint8_t(r < 0 ? 0 : r > 255 ? 255 : r);
}

RGB Col::rgb() const { return RGB{Clamp8(r), Clamp8(g), Clamp8(b)}; }

Col Mix(Col a, Col b, double t) { return Col(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t); }

Col Scale(Col a, double f) {
    if (f <= 1) return Col(a.r * f, a.g * f, a.b * f);
    double t = f - 1;  // towards white
    return Mix(a, Col(255, 255, 255), std::min(1.0, t));
}

Col Hex(uint32_t v) { return Col((v >> 16) & 255, (v >> 8) & 255, v & 255); }

// Pixels outside the image are ignored, so shapes may overhang the edges. Full coverage stores the
// colour itself, with no arithmetic on the old one.
void Image::blend(int x, int y, Col c, double a) {
    if (!in(x, y) || a <= 0) return;
    if (a >= 1) {
        at(x, y) = c;
        return;
    }
    at(x, y) = Mix(at(x, y), c, a);
}

void Image::blit(const Image& src, int dx, int dy) {
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x) set(dx + x, dy + y, src.at(x, y));
}

Image Indexed::toImage() const {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.at(x, y) = Col(colour(x, y));
    return img;
}

// Pixels store positions in this table, so its order is part of any image made with it. It has
// exactly the 16 entries that a 4-bit bitmap requires.
const std::vector<RGB>& StandardColours() {
    static const std::vector<RGB> t = {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                                       {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
                                       {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                                       {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
    return t;
}

// Perceptual-ish weights keep greens from snapping to greys.
static double Dist2(Col a, RGB b) {
    double dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

// Returns -1 if no entry may be used. On a tie the earliest entry wins, because only a strictly
// smaller distance replaces the best. The allowed list, when given, needs a flag for every palette
// entry.
static int Nearest(Col c, const std::vector<RGB>& pal, const std::vector<bool>* allowed) {
    int best = -1;
    double bd = 0;
    for (size_t i = 0; i < pal.size(); ++i) {
        if (allowed && !(*allowed)[i]) continue;
        double d = Dist2(c, pal[i]);
        if (best < 0 || d < bd) {
            bd = d;
            best = int(i);
        }
    }
    return best;
}

// Each value from 0 to 15 occurs once, so a 4 by 4 block of pixels sees 16 evenly spaced
// thresholds.
static const int kBayer4[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// An empty allowed list permits the whole palette. Indices are stored in bytes, so the palette may
// have at most 256 entries, and at least one must be permitted.
Indexed ToPalette(const Image& img, const std::vector<RGB>& palette, const std::vector<bool>& allowed, bool dither) {
    Indexed out;
    out.w = img.w;
    out.h = img.h;
    out.palette = palette;
    out.px.resize(size_t(img.w) * img.h);
    const std::vector<bool>* al = allowed.empty() ? nullptr : &allowed;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            Col c = img.at(x, y);
            int idx;
            if (!dither) {
                idx = Nearest(c, palette, al);
            } else {
                // Pick the two nearest entries and choose between them by the
                // position of the colour on the segment joining them.
                int a = Nearest(c, palette, al);
                int b = -1;
                double bd = 0;
                for (size_t i = 0; i < palette.size(); ++i) {
                    if (int(i) == a || (al && !(*al)[i])) continue;
                    double d = Dist2(c, palette[i]);
                    if (b < 0 || d < bd) {
                        bd = d;
                        b = int(i);
                    }
                }
                idx = a;
                if (b >= 0) {
                    Col pa(palette[a]), pb(palette[b]);
                    double vx = pb.r - pa.r, vy = pb.g - pa.g, vz = pb.b - pa.b;
                    double len2 = vx * vx + vy * vy + vz * vz;
                    // Projects the colour onto the line from a to b: 0 is at a, 1 at b. Grey 160
                    // lies halfway between the greys 192 and 128, so t is 0.5 and 8 of the 16
                    // thresholds fall below it, giving an even mix. An exact palette colour gets
                    // 0, below the smallest threshold of 1/32, and so is never dithered. Duplicate
                    // entries have no length between them and also give 0.
                    double t = len2 > 0 ? ((c.r - pa.r) * vx + (c.g - pa.g) * vy + (c.b - pa.b) * vz) / len2 : 0;
                    double threshold = (kBayer4[y & 3][x & 3] + 0.5) / 16.0;
                    if (t > threshold) idx = b;
                }
            }
            out.px[size_t(y) * img.w + x] = uint8_t(idx);
        }
    return out;
}

Indexed To16(const Image& img, bool dither) { return ToPalette(img, StandardColours(), {}, dither); }

namespace {
struct Box {
    std::vector<RGB> cols;
};
}  // namespace

// Starts with one box of all distinct colours and keeps halving boxes until there are n. It
// returns fewer when the images have fewer distinct colours, and none for empty images.
std::vector<RGB> MedianCut(const std::vector<const Image*>& imgs, int n) {
    // Distinct colours with their counts, in a stable order.
    std::vector<std::pair<uint32_t, uint32_t>> hist;  // packed rgb, count
    {
        std::vector<uint32_t> all;
        for (const Image* im : imgs)
            for (const Col& c : im->px) {
                RGB q = c.rgb();
                all.push_back((uint32_t(q.r) << 16) | (uint32_t(q.g) << 8) | q.b);
            }
        std::sort(all.begin(), all.end());
        for (size_t i = 0; i < all.size();) {
            size_t j = i;
            while (j < all.size() && all[j] == all[i]) ++j;
            hist.push_back({all[i], uint32_t(j - i)});
            i = j;
        }
    }
    // Channel 0 is red, 1 green and 2 blue, matching the packing above.
    auto comp = [](uint32_t v, int ch) { return int((v >> (16 - 8 * ch)) & 255); };
    std::vector<std::vector<std::pair<uint32_t, uint32_t>>> boxes{hist};
    while (int(boxes.size()) < n) {
        // Split the box with the widest range (ties: the earliest).
        int bi = -1, bch = 0, brange = 0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].size() < 2) continue;
            for (int ch = 0; ch < 3; ++ch) {
                int lo = 255, hi = 0;
                for (auto& e : boxes[i]) {
                    lo = std::min(lo, comp(e.first, ch));
                    hi = std::max(hi, comp(e.first, ch));
                }
                if (hi - lo > brange) {
                    brange = hi - lo;
                    bi = int(i);
                    bch = ch;
                }
            }
        }
        // No box has two different colours left, so further splitting is impossible.
        if (bi < 0) break;
        auto& b = boxes[bi];
        std::stable_sort(b.begin(), b.end(), [&](auto& a, auto& c) { return comp(a.first, bch) < comp(c.first, bch); });
        uint64_t total = 0;
        for (auto& e : b) total += e.second;
        uint64_t acc = 0;
        size_t cut = 1;
        for (size_t i = 0; i < b.size(); ++i) {
            acc += b[i].second;
            if (acc * 2 >= total) {
                // The cut falls where half the pixels, not half the colours, have been passed. The
                // clamp leaves both sides at least one colour: counts of 1, 1 and 10 reach half at
                // the third entry, and the cut is pulled back from 3 to 2.
                cut = std::clamp<size_t>(i + 1, 1, b.size() - 1);
                break;
            }
        }
        std::vector<std::pair<uint32_t, uint32_t>> second(b.begin() + cut, b.end());
        b.resize(cut);
        // This must come last, since growing the list can move the boxes and leave the reference b
        // dangling.
        boxes.push_back(std::move(second));
    }
    std::vector<RGB> pal;
    for (auto& b : boxes) {
        double r = 0, g = 0, bl = 0, w = 0;
        for (auto& e : b) {
            r += comp(e.first, 0) * double(e.second);
            g += comp(e.first, 1) * double(e.second);
            bl += comp(e.first, 2) * double(e.second);
            w += e.second;
        }
        // The pixel-weighted mean, so common colours pull the entry towards themselves. A box of
        // one colour keeps it exactly.
        if (w > 0) pal.push_back(Col(r / w, g / w, bl / w).rgb());
    }
    return pal;
}

// Padding with black gives the full table that EncodeBmp insists on. It happens only when every
// distinct colour already has its own entry.
Indexed To256(const Image& img) {
    std::vector<RGB> pal = MedianCut({&img}, 256);
    while (pal.size() < 256) pal.push_back(RGB{0, 0, 0});
    return ToPalette(img, pal, {}, false);
}

// Low byte first, as BMP requires, whatever the byte order of the machine.
static void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(v & 255);
    b.push_back((v >> 8) & 255);
}
static void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xffff);
    Put16(b, v >> 16);
}

std::vector<uint8_t> EncodeBmp(const Indexed& img) {
    const int bpp = img.palette.size() <= 16 ? 4 : 8;
    const int ncol = 1 << bpp;
    if (int(img.palette.size()) != ncol)
        throw std::runtime_error("a bitmap needs a colour table of exactly 16 or 256 entries");
    // Rows are padded to whole 4-byte units: 9 pixels at 4 bits make 36 bits, which take 8 bytes.
    const int stride = ((img.w * bpp + 31) / 32) * 4;
    const uint32_t imageSize = uint32_t(stride) * img.h;
    // File header, info header, then 4 bytes per colour: 118 for 16 colours, 1078 for 256.
    const uint32_t offBits = 14 + 40 + 4 * ncol;
    std::vector<uint8_t> b;
    b.push_back('B');
    b.push_back('M');
    Put32(b, offBits + imageSize);
    Put32(b, 0);
    Put32(b, offBits);
    Put32(b, 40);
    Put32(b, uint32_t(img.w));
    Put32(b, uint32_t(img.h));
    Put16(b, 1);
    Put16(b, uint16_t(bpp));
    Put32(b, 0);  // no compression
    Put32(b, imageSize);
    Put32(b, 2835);  // 72 dpi
    Put32(b, 2835);
    Put32(b, 0);  // full colour table
    Put32(b, 0);
    for (const RGB& c : img.palette) {
        b.push_back(c.b);
        b.push_back(c.g);
        b.push_back(c.r);
        b.push_back(0);
    }
    // A positive height in the header means the bottom row is stored first.
    for (int y = img.h - 1; y >= 0; --y) {
        std::vector<uint8_t> row(size_t(stride), 0);
        for (int x = 0; x < img.w; ++x) {
            uint8_t v = img.at(x, y);
            if (bpp == 8) row[size_t(x)] = v;
            else row[size_t(x / 2)] |= (x & 1) ? (v & 15) : uint8_t(v << 4);
        }
        b.insert(b.end(), row.begin(), row.end());
    }
    return b;
}

// Called by libpng for each piece of output; the io pointer is the vector given to
// png_set_write_fn.
static void PngWrite(png_structp p, png_bytep data, png_size_t len) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
    out->insert(out->end(), data, data + len);
}

// The data must hold w * h * channels bytes, top row first, with no padding between rows.
static std::vector<uint8_t> EncodePngRaw(int w, int h, int channels, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> out;
    png_structp p = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(p);
    // On an error libpng jumps back here, so this must be set before the calls below. The write
    // struct is freed before the failure becomes an exception.
    if (setjmp(png_jmpbuf(p))) {
        png_destroy_write_struct(&p, &info);
        throw std::runtime_error("png encoding failed");
    }
    png_set_write_fn(p, &out, PngWrite, nullptr);
    png_set_IHDR(p, info, uint32_t(w), uint32_t(h), 8, channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(p, 9);
    png_write_info(p, info);
    for (int y = 0; y < h; ++y) png_write_row(p, const_cast<png_bytep>(&data[size_t(y) * w * channels]));
    png_write_end(p, nullptr);
    png_destroy_write_struct(&p, &info);
    return out;
}

std::vector<uint8_t> EncodePng(const Image& img) {
    std::vector<uint8_t> d;
    d.reserve(size_t(img.w) * img.h * 3);
    for (const Col& c : img.px) {
        RGB q = c.rgb();
        d.push_back(q.r);
        d.push_back(q.g);
        d.push_back(q.b);
    }
    return EncodePngRaw(img.w, img.h, 3, d);
}

std::vector<uint8_t> EncodePngRGBA(int w, int h, const std::vector<uint8_t>& rgba) {
    return EncodePngRaw(w, h, 4, rgba);
}

}  // namespace art
