/*
 * Draws lines, filled shapes, gradients, noise and lettering into an Image. Most curved and
 * slanted shapes reduce to a yes-or-no test on a point plus a bounding box, which FillShape turns
 * into blended coverage. Lettering goes through ForGlyphs, which hands out glyph pixels one by
 * one; Measure takes bounds from them, while Text and TextMask gather them into a mask the size of
 * the picture. The FreeType library and the opened faces are shared, kept after first use, so the
 * size has to be set again for each string.
 */
#include "paint.h"
#include "../../platform/font_folder.h"
#include "../../platform/text1252.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace art {

void FillRect(Image& img, int x, int y, int w, int h, Col c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) img.set(i, j, c);
}

void FrameRect(Image& img, int x, int y, int w, int h, Col c) {
    HLine(img, x, x + w - 1, y, c);
    HLine(img, x, x + w - 1, y + h - 1, c);
    VLine(img, x, y, y + h - 1, c);
    VLine(img, x + w - 1, y, y + h - 1, c);
}

void HLine(Image& img, int x0, int x1, int y, Col c) {
    if (x0 > x1) std::swap(x0, x1);
    for (int x = x0; x <= x1; ++x) img.set(x, y, c);
}

void VLine(Image& img, int x, int y0, int y1, Col c) {
    if (y0 > y1) std::swap(y0, y1);
    for (int y = y0; y <= y1; ++y) img.set(x, y, c);
}

// The error term weighs a step in x against a step in y. From (0,0) to (3,1) it starts at 3 - 1 =
// 2 and marks (0,0), (1,0), (2,1), (3,1).
void Line(Image& img, int x0, int y0, int x1, int y1, Col c) {
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        img.set(x0, y0, c);
        if (x0 == x1 && y0 == y1) break;
        // Both tests use this one value, taken before either changes err, so a single pass can
        // step in x and y together and move diagonally.
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void AALine(Image& img, Pt a, Pt b, double width, Col c) {
    double hw = width / 2;
    double dx = b.x - a.x, dy = b.y - a.y;
    double len2 = dx * dx + dy * dy;
    int x0 = int(std::floor(std::min(a.x, b.x) - hw - 1)), x1 = int(std::ceil(std::max(a.x, b.x) + hw + 1));
    int y0 = int(std::floor(std::min(a.y, b.y) - hw - 1)), y1 = int(std::ceil(std::max(a.y, b.y) + hw + 1));
    FillShape(
        img,
        [&](double px, double py) {
            // t is the position along the segment of the point nearest the sample. Clamping it to
            // 0..1 gives the line round ends, and a segment of no length becomes a dot of the
            // given width instead of dividing by zero.
            double t = len2 > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / len2 : 0;
            t = std::clamp(t, 0.0, 1.0);
            double qx = a.x + t * dx - px, qy = a.y + t * dy - py;
            return qx * qx + qy * qy <= hw * hw;
        },
        c, x0, y0, x1, y1);
}

void Bevel(Image& img, int x, int y, int w, int h, int depth, Col light, Col dark) {
    for (int d = 0; d < depth; ++d) {
        HLine(img, x + d, x + w - 1 - d, y + d, light);
        VLine(img, x + d, y + d, y + h - 1 - d, light);
        // The dark edges come after the light ones, so the bottom left corner turns dark; the
        // right edge starts one pixel lower to leave the top right corner light.
        HLine(img, x + d, x + w - 1 - d, y + h - 1 - d, dark);
        VLine(img, x + w - 1 - d, y + d + 1, y + h - 1 - d, dark);
    }
}

void VGradient(Image& img, int x, int y, int w, int h, Col top, Col bottom) {
    for (int j = 0; j < h; ++j) {
        // Dividing by h - 1 lets the last row reach the bottom colour exactly: with h = 5, row 2
        // is an even mix. A single row takes the top colour.
        Col c = Mix(top, bottom, h > 1 ? double(j) / (h - 1) : 0);
        for (int i = 0; i < w; ++i) img.set(x + i, y + j, c);
    }
}

void HGradient(Image& img, int x, int y, int w, int h, Col left, Col right) {
    for (int i = 0; i < w; ++i) {
        Col c = Mix(left, right, w > 1 ? double(i) / (w - 1) : 0);
        for (int j = 0; j < h; ++j) img.set(x + i, y + j, c);
    }
}

// The box is inclusive and only limits the work, so it must enclose the whole shape or the shape
// is cut off. It is clipped to the image first, and boxes partly or wholly outside are fine.
void FillShape(Image& img, const std::function<bool(double, double)>& inside, Col c, int x0, int y0, int x1, int y1) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, img.w - 1);
    y1 = std::min(y1, img.h - 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            int n = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    if (inside(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4)) ++n;
            if (n) img.blend(x, y, c, n / 16.0);
        }
}

void FillCircle(Image& img, double cx, double cy, double r, Col c) { FillEllipse(img, cx, cy, r, r, c); }

void FillEllipse(Image& img, double cx, double cy, double rx, double ry, Col c) {
    FillShape(
        img,
        [&](double x, double y) {
            double u = (x - cx) / rx, v = (y - cy) / ry;
            return u * u + v * v <= 1;
        },
        c, int(cx - rx - 1), int(cy - ry - 1), int(cx + rx + 1), int(cy + ry + 1));
}

void FillRoundRect(Image& img, double x, double y, double w, double h, double r, Col c) {
    FillShape(
        img,
        [&](double px, double py) {
            if (px < x || py < y || px > x + w || py > y + h) return false;
            // The nearest point of the rectangle shrunk by r: along the straight sides the
            // distance to it stays within r, so only corners are cut. With r = 3 at corner (0,0),
            // (1,1) gives 8 <= 9 and is in, (0.5,0.5) gives 12.5 and is out. r must be at most
            // half of w and of h, as std::clamp needs ordered bounds.
            double qx = std::clamp(px, x + r, x + w - r), qy = std::clamp(py, y + r, y + h - r);
            double dx = px - qx, dy = py - qy;
            return dx * dx + dy * dy <= r * r;
        },
        c, int(x) - 1, int(y) - 1, int(x + w) + 1, int(y + h) + 1);
}

void FillPolygon(Image& img, const std::vector<Pt>& pts, Col c) {
    if (pts.empty()) return;
    double minx = pts[0].x, maxx = pts[0].x, miny = pts[0].y, maxy = pts[0].y;
    for (auto& p : pts) {
        minx = std::min(minx, p.x);
        maxx = std::max(maxx, p.x);
        miny = std::min(miny, p.y);
        maxy = std::max(maxy, p.y);
    }
    FillShape(
        img,
        [&](double x, double y) {
            bool in = false;
            for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                const Pt &a = pts[i], &b = pts[j];
                // Even-odd rule: each edge crossed to the right of the sample flips the answer.
                // Comparing both ends with the same > counts a shared corner once and skips level
                // edges, which would otherwise divide by zero. The last point joins the first, so
                // the list need not be closed.
                if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
            }
            return in;
        },
        c, int(minx) - 1, int(miny) - 1, int(maxx) + 1, int(maxy) + 1);
}

// Samples like FillShape, but the colour also varies, so it keeps its own loop to average the
// light over the samples inside the disc.
void Sphere(Image& img, double cx, double cy, double r, Col base, Col highlight) {
    int x0 = int(cx - r - 1), x1 = int(cx + r + 1), y0 = int(cy - r - 1), y1 = int(cy + r + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            int n = 0;
            double shade = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    double px = x + (sx + 0.5) / 4 - cx, py = y + (sy + 0.5) / 4 - cy;
                    double d2 = (px * px + py * py) / (r * r);
                    if (d2 > 1) continue;
                    ++n;
                    double nz = std::sqrt(1 - d2);
                    double nx = px / r, ny = py / r;
                    // The surface normal dotted with a light direction of length about 0.997, so
                    // shade stays below 1. The centre gets 0.62, and surfaces turned away count as
                    // 0.
                    double l = std::max(0.0, (-0.5 * nx - 0.6 * ny + 0.62 * nz));
                    shade += l;
                }
            if (!n) continue;
            shade /= n;
            // Two ramps meet at the plain base colour at 0.8: below it the colour darkens towards
            // 0.55 of base, above it it brightens towards the highlight.
            Col c = shade < 0.8 ? Mix(Scale(base, 0.55), base, shade / 0.8) : Mix(base, highlight, (shade - 0.8) / 0.2);
            img.blend(x, y, c, n / 16.0);
        }
}

double Hash01(int x, int y, uint32_t seed) {
    // Unsigned arithmetic wraps by definition, so negative coordinates hash the same way on every
    // run.
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // Keeps 24 bits, giving a value from 0 up to but not including 1.
    return (h & 0xffffff) / double(0x1000000);
}

double Noise(double x, double y, double scale, uint32_t seed) {
    double fx = x / scale, fy = y / scale;
    // floor, not a plain cast, keeps cells even across zero: -0.5 belongs to cell -1 with fraction
    // 0.5.
    int ix = int(std::floor(fx)), iy = int(std::floor(fy));
    double tx = fx - ix, ty = fy - iy;
    // Eases the fraction so that the slope is zero at cell edges and no creases show there; 0.25
    // becomes about 0.156.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    double a = Hash01(ix, iy, seed), b = Hash01(ix + 1, iy, seed);
    double c = Hash01(ix, iy + 1, seed), d = Hash01(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

// ---- Lettering ----

namespace {

// FONT_FOLDER has to be a string literal ending in a separator, since the file name is joined to
// it at compile time.
const char* FontPath(Face f) {
    switch (f) {
        case Face::Serif: return FONT_FOLDER "LiberationSerif-Regular.ttf";
        case Face::SerifBold: return FONT_FOLDER "LiberationSerif-Bold.ttf";
        case Face::Sans: return FONT_FOLDER "LiberationSans-Regular.ttf";
        case Face::SansBold: return FONT_FOLDER "LiberationSans-Bold.ttf";
        case Face::Script: return "/usr/share/fonts/opentype/dancingscript/DancingScript-Regular.otf";
        case Face::ScriptBold: return "/usr/share/fonts/opentype/dancingscript/DancingScript-Bold.otf";
        case Face::Brush: return "/usr/share/fonts/opentype/kaushanscript/KaushanScript-Regular.otf";
    }
    return "";
}

// Started on first use and then kept. If starting throws, the static stays unset and the next call
// tries again.
FT_Library Library() {
    static FT_Library lib = [] {
        FT_Library l;
        if (FT_Init_FreeType(&l)) throw std::runtime_error("FreeType failed to start");
        return l;
    }();
    return lib;
}

// A face is stored only after it opened, so a failure leaves no entry behind. Callers share the
// returned handle and must not free it.
FT_Face Load(Face f) {
    static std::map<Face, FT_Face> faces;
    auto it = faces.find(f);
    if (it != faces.end()) return it->second;
    FT_Face face;
    if (FT_New_Face(Library(), FontPath(f), 0, &face))
        throw std::runtime_error(std::string("missing font ") + FontPath(f) + " (run scripts/setup)");
    faces[f] = face;
    return face;
}

// Walks the glyphs of a string, handing each rendered glyph bitmap to fn.
template <class Fn>
double ForGlyphs(const std::string& text, const TextStyle& st, double ox, double oy, Fn fn) {
    FT_Face face = Load(st.face);
    // FreeType sizes are in 64ths of a point, and at 72 dpi a point is a pixel: size 12 becomes
    // 768.
    FT_Set_Char_Size(face, 0, FT_F26Dot6(std::lround(st.size * 64)), 72, 72);
    double pen = ox;
    FT_UInt prev = 0;
    bool kern = FT_HAS_KERNING(face);
    for (uint32_t cp : Utf8CodePoints(text)) {
        FT_UInt gi = FT_Get_Char_Index(face, cp);
        // Index 0 means the font lacks the character, so such glyphs take no part in kerning.
        if (kern && prev && gi) {
            FT_Vector d;
            FT_Get_Kerning(face, prev, gi, FT_KERNING_DEFAULT, &d);
            pen += d.x / 64.0;
        }
        // Hard-edged glyphs are fitted to the pixel grid; smooth ones keep their unfitted
        // outlines, which suits fractional pen positions.
        FT_Load_Glyph(face, gi, st.mono ? (FT_LOAD_DEFAULT | FT_LOAD_TARGET_MONO) : FT_LOAD_NO_HINTING);
        // Place the glyph at the subpixel pen position by shifting its outline.
        double ipen = std::floor(pen);
        // A pen at 10.25 gives column 10 and a shift of 16/64. The vertical part is negated
        // because FreeType's y axis points up while image rows run down.
        FT_Vector shift{FT_Pos(std::lround((pen - ipen) * 64)), FT_Pos(std::lround((oy - std::floor(oy)) * -64))};
        if (face->glyph->format == FT_GLYPH_FORMAT_OUTLINE)
            FT_Outline_Translate(&face->glyph->outline, shift.x, shift.y);
        FT_Render_Glyph(face->glyph, st.mono ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL);
        const FT_Bitmap& bm = face->glyph->bitmap;
        int gx = int(ipen) + face->glyph->bitmap_left;
        // bitmap_top counts upwards from the baseline to the top row of the glyph, hence the
        // subtraction.
        int gy = int(std::floor(oy)) - face->glyph->bitmap_top;
        for (unsigned r = 0; r < bm.rows; ++r)
            for (unsigned c = 0; c < bm.width; ++c) {
                double a;
                // Mono bitmaps pack eight pixels to a byte, leftmost in the highest bit: column 10
                // is bit 5 of byte 1.
                if (bm.pixel_mode == FT_PIXEL_MODE_MONO) a = (bm.buffer[r * bm.pitch + (c >> 3)] >> (7 - (c & 7))) & 1;
                else a = bm.buffer[r * bm.pitch + c] / 255.0;
                if (a > 0) fn(gx + int(c), gy + int(r), a);
            }
        // Tracking follows the last glyph as well, so the returned advance includes it.
        pen += face->glyph->advance.x / 64.0 + st.tracking;
        prev = gi;
    }
    return pen - ox;
}

}  // namespace

// The far edges are one past the last inked pixel, so width and height are plain differences. Text
// without ink, such as spaces, leaves the box at zero but still has an advance.
TextBox Measure(const std::string& text, const TextStyle& st) {
    TextBox b;
    bool any = false;
    b.advance = ForGlyphs(text, st, 0, 0, [&](int x, int y, double) {
        if (!any) {
            b.x0 = b.x1 = x;
            b.y0 = b.y1 = y;
            any = true;
        }
        b.x0 = std::min(b.x0, x);
        b.y0 = std::min(b.y0, y);
        b.x1 = std::max(b.x1, x + 1);
        b.y1 = std::max(b.y1, y + 1);
    });
    return b;
}

void Text(Image& img, const std::string& text, double x, double y, const TextStyle& st) {
    // Coverage is summed for the whole string first, so each pixel is blended only once.
    std::vector<double> cov(size_t(img.w) * img.h, 0.0);
    ForGlyphs(text, st, x, y, [&](int px, int py, double a) {
        if (img.in(px, py)) {
            double& v = cov[size_t(py) * img.w + px];
            v = std::min(1.0, v + a);  // overlapping script joins must not double up
        }
    });
    PaintMask(img, cov, st.colour);
}

Pt TextCentred(Image& img, const std::string& text, double cx, double cy, const TextStyle& st) {
    TextBox b = Measure(text, st);
    // Whole-pixel origins leave the glyphs unshifted, as they were when measured at (0,0), so the
    // measured bounds still hold.
    Pt o{std::round(cx - (b.x0 + b.x1) / 2.0), std::round(cy - (b.y0 + b.y1) / 2.0)};
    Text(img, text, o.x, o.y, st);
    return o;
}

std::vector<double> TextMask(int w, int h, const std::string& text, double x, double y, const TextStyle& st) {
    std::vector<double> cov(size_t(w) * h, 0.0);
    ForGlyphs(text, st, x, y, [&](int px, int py, double a) {
        if (px >= 0 && py >= 0 && px < w && py < h) {
            double& v = cov[size_t(py) * w + px];
            v = std::min(1.0, v + a);
        }
    });
    return cov;
}

// The mask must have the image's own width and height, as it is indexed by them. Positive dx and
// dy move the paint right and down; parts shifted out are dropped.
void PaintMask(Image& img, const std::vector<double>& mask, Col c, int dx, int dy) {
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            int sx = x - dx, sy = y - dy;
            if (sx < 0 || sy < 0 || sx >= img.w || sy >= img.h) continue;
            double a = mask[size_t(sy) * img.w + sx];
            if (a > 0) img.blend(x, y, c, a);
        }
}

std::vector<double> Dilate(const std::vector<double>& mask, int w, int h, int r) {
    std::vector<double> out(mask.size(), 0.0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double m = 0;
            for (int j = -r; j <= r; ++j)
                for (int i = -r; i <= r; ++i) {
                    // The extra r rounds the disc out by about half a pixel. With r = 1 the limit
                    // is 2, so diagonal neighbours count; with r = 2 it is 6, which takes (2,1)
                    // but not (2,2).
                    if (i * i + j * j > r * r + r) continue;
                    int sx = x + i, sy = y + j;
                    if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                    m = std::max(m, mask[size_t(sy) * w + sx]);
                }
            // Written to a separate mask, so pixels already grown don't spread further. Taking the
            // maximum keeps soft edges soft and never exceeds the input's range.
            out[size_t(y) * w + x] = m;
        }
    return out;
}

}  // namespace art
