// The program's icon: a golf ball by a red flag on a green tile. Each size is drawn on
// its own with its own measurements, so that the small ones stay crisp.
#include <algorithm>
#include <cmath>
#include <string>

#include "output.h"
#include "paint.h"

namespace art {

namespace {

// Measurements of one size, in pixels. Thin lines sit on pixel centres where they must
// be crisp.
struct IconSize {
    int size;
    double radius, border;  // the tile's corners and dark rim
    double poleX, poleTop, poleW;
    double flagW, flagH;
    double cupX, cupY, cupW, cupH;
    double ballX, ballY, ballR, ballRim;
    bool dimples, stripes;
};

struct Rgba {
    Image img;
    std::vector<double> alpha;
};

Rgba Draw(const IconSize& s) {
    const int n = s.size;
    const double u = n / 32.0;
    Rgba out{Image(n, n, Hex(0x0e4a14)), std::vector<double>(size_t(n) * n, 0.0)};
    Image& img = out.img;
    auto inTile = [&](double x, double y, double inset) {
        const double r = s.radius - inset, lo = inset, hi = n - inset;
        if (x < lo || y < lo || x > hi || y > hi) return false;
        double qx = std::clamp(x, lo + r, hi - r), qy = std::clamp(y, lo + r, hi - r);
        return (x - qx) * (x - qx) + (y - qy) * (y - qy) <= r * r;
    };
    // The tile's coverage is the icon's alpha; everything else is drawn inside it.
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            int k = 0;
            for (int j = 0; j < 4; ++j)
                for (int i = 0; i < 4; ++i)
                    if (inTile(x + (i + 0.5) / 4, y + (j + 0.5) / 4, 0)) ++k;
            out.alpha[size_t(y) * n + x] = k / 16.0;
        }
    // A lit rim along the top and left, then the turf, lighter towards the top.
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            int k = 0;
            for (int j = 0; j < 4; ++j)
                for (int i = 0; i < 4; ++i)
                    if (inTile(x + (i + 0.5) / 4, y + (j + 0.5) / 4, s.border)) ++k;
            double t = std::clamp(((x + y + 1.0) / n - 0.7) / 0.8, 0.0, 1.0);
            if (k) img.blend(x, y, Mix(Hex(0xa6e47e), Hex(0x1a7a22), t), k / 16.0);
        }
    const double b2 = s.border + std::max(1.0, u * 0.75);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            int k = 0;
            for (int j = 0; j < 4; ++j)
                for (int i = 0; i < 4; ++i)
                    if (inTile(x + (i + 0.5) / 4, y + (j + 0.5) / 4, b2)) ++k;
            if (!k) continue;
            double t = double(y) / n;
            Col c = Mix(Hex(0x6cd04a), Hex(0x24902c), t);
            // Broad mown stripes, leaning.
            if (s.stripes && std::fmod((x + 0.6 * y) / (n / 5.0) + 10, 2.0) < 1) c = Scale(c, 1.08);
            img.blend(x, y, c, k / 16.0);
        }
    // The cup, with a lip of lighter grass behind it.
    FillEllipse(img, s.cupX, s.cupY - 0.4 * u, s.cupW / 2 + 0.6 * u, s.cupH / 2 + 0.5 * u, Hex(0x9ee07a));
    FillEllipse(img, s.cupX, s.cupY, s.cupW / 2, s.cupH / 2, Hex(0x0a2a0c));
    // The pole stands in the cup; the pennant flies to the right.
    const double poleBottom = s.cupY;
    FillRect(img, int(std::floor(s.poleX - s.poleW / 2)), int(s.poleTop), int(std::round(s.poleW)),
             int(poleBottom - s.poleTop), Hex(0xf2f2f2));
    if (s.poleW >= 2)
        FillRect(img, int(std::floor(s.poleX - s.poleW / 2 + s.poleW * 0.5)), int(s.poleTop),
                 int(std::round(s.poleW / 2)), int(poleBottom - s.poleTop), Hex(0xb8b8c0));
    const double fx = std::floor(s.poleX + s.poleW / 2), fy = s.poleTop;
    std::vector<Pt> cloth, edge;
    for (int i = 0; i <= 12; ++i) {
        double t = i / 12.0;
        cloth.push_back({fx + t * s.flagW, fy + t * s.flagH * 0.5 + std::sin(t * 3.14159) * s.flagH * 0.08});
    }
    for (int i = 12; i >= 0; --i) {
        double t = i / 12.0;
        cloth.push_back({fx + t * s.flagW, fy + s.flagH - t * s.flagH * 0.5 + std::sin(t * 3.14159) * s.flagH * 0.08});
    }
    edge = cloth;
    for (auto& p : edge) p.x += 0.5 * u, p.y += 0.8 * u;
    FillPolygon(img, edge, Hex(0x6a0808));
    FillPolygon(img, cloth, Hex(0xe82020));
    // A lighter fold near the pole.
    FillPolygon(img, {{fx, fy + s.flagH * 0.18}, {fx + s.flagW * 0.45, fy + s.flagH * 0.38}, {fx, fy + s.flagH * 0.48}},
                Hex(0xff5a4a));
    // The ball with its shadow on the grass.
    FillEllipse(img, s.ballX + s.ballR * 0.35, s.ballY + s.ballR * 0.9, s.ballR * 1.05, s.ballR * 0.4, Hex(0x1c6a20));
    FillCircle(img, s.ballX, s.ballY, s.ballR + s.ballRim, Hex(0x20262c));
    Sphere(img, s.ballX, s.ballY, s.ballR, Col(214, 218, 226), Col(255, 255, 255));
    if (s.dimples)
        for (int j = -2; j <= 2; ++j)
            for (int i = -2; i <= 2; ++i) {
                double x = s.ballX + (i + 0.5 * (j & 1)) * s.ballR * 0.36, y = s.ballY + j * s.ballR * 0.34;
                double d = std::hypot(x - s.ballX, y - s.ballY) / s.ballR;
                if (d > 0.84 || (x < s.ballX - s.ballR * 0.1 && y < s.ballY - s.ballR * 0.1)) continue;
                FillCircle(img, x, y, s.ballR * 0.085, Col(168, 172, 186));
            }
    return out;
}

std::vector<uint8_t> Pixels(const Rgba& r) {
    std::vector<uint8_t> px;
    for (size_t i = 0; i < r.img.px.size(); ++i) {
        RGB c = r.img.px[i].rgb();
        px.insert(px.end(), {c.r, c.g, c.b, uint8_t(std::lround(std::clamp(r.alpha[i], 0.0, 1.0) * 255))});
    }
    return px;
}

void Put16(Bytes& b, uint32_t v) {
    b.push_back(uint8_t(v & 255));
    b.push_back(uint8_t((v >> 8) & 255));
}
void Put32(Bytes& b, uint32_t v) {
    Put16(b, v & 0xffff);
    Put16(b, v >> 16);
}

// One icon image as stored in a .ico: a DIB of twice the height (colour rows, then the
// 1-bit mask), rows bottom-up.
Bytes IconDib(int n, const std::vector<uint8_t>& rgba) {
    Bytes b;
    const int maskStride = ((n + 31) / 32) * 4;
    Put32(b, 40);
    Put32(b, uint32_t(n));
    Put32(b, uint32_t(2 * n));
    Put16(b, 1);
    Put16(b, 32);
    Put32(b, 0);
    Put32(b, uint32_t(n * n * 4 + maskStride * n));
    for (int i = 0; i < 4; ++i) Put32(b, 0);
    for (int y = n - 1; y >= 0; --y)
        for (int x = 0; x < n; ++x) {
            const uint8_t* p = &rgba[(size_t(y) * n + x) * 4];
            b.insert(b.end(), {p[2], p[1], p[0], p[3]});
        }
    for (int y = n - 1; y >= 0; --y) {
        Bytes row(size_t(maskStride), 0);
        for (int x = 0; x < n; ++x)
            if (rgba[(size_t(y) * n + x) * 4 + 3] < 128) row[size_t(x / 8)] |= uint8_t(0x80 >> (x & 7));
        b.insert(b.end(), row.begin(), row.end());
    }
    return b;
}

Bytes Ico(const std::vector<std::pair<int, std::vector<uint8_t>>>& images) {
    Bytes b;
    Put16(b, 0);
    Put16(b, 1);
    Put16(b, uint16_t(images.size()));
    std::vector<Bytes> dibs;
    for (auto& [n, rgba] : images) dibs.push_back(IconDib(n, rgba));
    uint32_t offset = uint32_t(6 + 16 * images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        const int n = images[i].first;
        b.push_back(uint8_t(n >= 256 ? 0 : n));
        b.push_back(uint8_t(n >= 256 ? 0 : n));
        b.push_back(0);  // no colour table
        b.push_back(0);
        Put16(b, 1);
        Put16(b, 32);
        Put32(b, uint32_t(dibs[i].size()));
        Put32(b, offset);
        offset += uint32_t(dibs[i].size());
    }
    for (auto& d : dibs) b.insert(b.end(), d.begin(), d.end());
    return b;
}

}  // namespace

void MakeIcon(Output& out) {
    //                 size radius border poleX poleTop poleW flagW flagH  cupX  cupY cupW cupH  ballX ballY ballR rim
    //                 dimples stripes
    const IconSize s16{16, 3.5, 1, 9.5, 2, 1, 5, 4.5, 9.5, 12.5, 5, 2, 5, 11, 2.5, 1, false, false};
    const IconSize s32{32, 7, 1, 18.5, 4, 1, 10, 8, 18.5, 24, 8, 3, 10, 22, 5, 1, false, false};
    const IconSize s48{48, 10, 1, 28, 5, 2, 14, 11, 28, 36, 12, 4, 14.5, 33, 7.5, 1, false, true};
    const IconSize s64{64, 14, 2, 37, 7, 2, 19.5, 15, 37, 48, 16, 5.5, 19.5, 43.5, 10, 1.5, false, true};
    const IconSize s128{128, 26, 3.5, 74, 13, 5, 39, 30, 74, 96, 32, 10, 39, 87, 20, 3, true, true};
    const IconSize s256{256, 52, 7, 148, 26, 10, 78, 60, 148, 192, 64, 20, 78, 174, 40, 6, true, true};
    // The web page's, for a phone's home screen: the 256 one's measurements scaled, the pole
    // kept on whole pixels.
    const IconSize s192{192, 39, 5.25, 111, 19.5, 8, 58.5, 45, 111, 144, 48, 15, 58.5, 130.5, 30, 4.5, true, true};
    const IconSize s512{512, 104, 14, 296, 52, 20, 156, 120, 296, 384, 128, 40, 156, 348, 80, 12, true, true};
    out.file("resources/icons/BrackleIcon.ico", Ico({{32, Pixels(Draw(s32))}, {48, Pixels(Draw(s48))}}));
    // The desktop's icon theme takes one picture per size, and so does the web page's manifest.
    for (const IconSize* s : {&s16, &s32, &s48, &s64, &s128, &s256, &s192, &s512})
        out.file("resources/icons/BrackleIcon-" + std::to_string(s->size) + ".png",
                 EncodePngRGBA(s->size, s->size, Pixels(Draw(*s))));
}

}  // namespace art
