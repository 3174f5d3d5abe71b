// Drawing primitives for the art generator. Shapes are anti-aliased by sampling each
// pixel on a 4x4 grid, which is plenty for pictures of this size.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "image.h"

namespace art {

struct Pt {
    double x = 0, y = 0;
};

void FillRect(Image& img, int x, int y, int w, int h, Col c);
void FrameRect(Image& img, int x, int y, int w, int h, Col c);  // 1-pixel outline inside
void HLine(Image& img, int x0, int x1, int y, Col c);           // x0..x1 inclusive
void VLine(Image& img, int x, int y0, int y1, Col c);           // y0..y1 inclusive
void Line(Image& img, int x0, int y0, int x1, int y1, Col c);   // Bresenham, both ends
void AALine(Image& img, Pt a, Pt b, double width, Col c);

// Raised (up) or sunken bevel of the given depth along the inside of the rectangle.
void Bevel(Image& img, int x, int y, int w, int h, int depth, Col light, Col dark);

void VGradient(Image& img, int x, int y, int w, int h, Col top, Col bottom);
void HGradient(Image& img, int x, int y, int w, int h, Col left, Col right);

// Coverage-based fills; coordinates are in pixel units where pixel (i,j) covers
// [i,i+1) x [j,j+1).
void FillShape(Image& img, const std::function<bool(double, double)>& inside, Col c, int x0, int y0, int x1, int y1);
void FillCircle(Image& img, double cx, double cy, double r, Col c);
void FillEllipse(Image& img, double cx, double cy, double rx, double ry, Col c);
void FillRoundRect(Image& img, double x, double y, double w, double h, double r, Col c);
void FillPolygon(Image& img, const std::vector<Pt>& pts, Col c);
// A shaded sphere lit from the upper left.
void Sphere(Image& img, double cx, double cy, double r, Col base, Col highlight);

// Deterministic value noise in 0..1, smooth at the given scale (pixels).
double Noise(double x, double y, double scale, uint32_t seed);
double Hash01(int x, int y, uint32_t seed);

// Small deterministic generator for scattered details.
struct Rng {
    uint32_t s;
    explicit Rng(uint32_t seed) : s(seed ? seed : 1) {}
    uint32_t next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    double uniform() { return (next() >> 8) / double(1u << 24); }
    int below(int n) { return int(next() % uint32_t(n)); }
};

// Lettering through FreeType.
enum class Face { Serif, SerifBold, Sans, SansBold, Script, ScriptBold, Brush };

struct TextStyle {
    Face face = Face::Sans;
    double size = 12;  // pixel size (em height)
    Col colour = Col(0, 0, 0);
    bool mono = false;    // hard-edged glyphs for 16-colour pictures
    double tracking = 0;  // extra pixels between letters
};

struct TextBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // ink bounds relative to the pen origin
    double advance = 0;
    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
};

// Ink bounds of the text drawn with its baseline origin at (0,0).
TextBox Measure(const std::string& text, const TextStyle& st);
// Draws text with its baseline origin at (x, y).
void Text(Image& img, const std::string& text, double x, double y, const TextStyle& st);
// Draws text so that its ink is centred on (cx, cy); returns the baseline origin used.
Pt TextCentred(Image& img, const std::string& text, double cx, double cy, const TextStyle& st);
// Coverage mask of the text (0..1 per pixel), for outlines, shadows and gradients.
std::vector<double> TextMask(int w, int h, const std::string& text, double x, double y, const TextStyle& st);
// Paints through a coverage mask.
void PaintMask(Image& img, const std::vector<double>& mask, Col c, int dx = 0, int dy = 0);
// Grows a mask by r pixels (for outlines).
std::vector<double> Dilate(const std::vector<double>& mask, int w, int h, int r);

}  // namespace art
