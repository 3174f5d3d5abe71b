// Text as every screen of the game shows it: a face picked by what the game asks for,
// measured and drawn the way SDL_ttf lays out and renders a line. The desktop reads the
// fonts through SDL_ttf (text_face_ttf.cpp); a build without it draws the same pixels from
// a glyph atlas made by that code at build time (text_face_atlas.cpp).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Surface;

// A face as the game asks for it: a file of FONT_FOLDER and a size given the way CreateFont
// takes it. height > 0: the cell height in pixels, with the average width of the lower-case
// letters `width` pixels (0: as the height gives); height < 0: a point size at 72 dpi; 0: a
// 16-pixel cell.
struct FaceRequest {
    std::string file;
    int height = 0, width = 0;
    bool operator==(const FaceRequest&) const = default;
};

// The faces of the window layer, the menu bar and the help window.
FaceRequest GdiFace(const std::string& faceName, int weight, int height, int width);
FaceRequest StockFace();  // what a DC draws with before a font is selected into it
FaceRequest MenuFace();
FaceRequest HelpBodyFace();
FaceRequest HelpTitleFace();
// Every face the program draws with: the atlas holds these.
std::vector<FaceRequest> AllFaces();

// A line of text as SDL_ttf renders it: the pixels of its image, w x h, row by row; 0 where
// nothing is drawn, else 1 (solid) or the coverage 1..255 (smooth). w is 0 for no image.
struct TextImage {
    int w = 0, h = 0;
    std::vector<uint8_t> px;
};

class TextFace {
public:
    virtual ~TextFace() = default;
    virtual int Height() const = 0;  // the cell: ascent plus descent
    virtual int Ascent() const = 0;
    virtual int LineSkip() const = 0;
    // One character's own box: how far left of the pen it reaches, and its advance in whole
    // pixels (rounded up). False when the face cannot load it.
    virtual bool Glyph(uint32_t codePoint, int* minx, int* advance) = 0;
    // The width of the image a line of UTF-8 text renders to (its glyphs placed with the
    // font's kerning), 0 when empty.
    virtual int Width(const std::string& utf8) = 0;
    virtual TextImage Render(const std::string& utf8, bool smooth) = 0;
    // The smooth image laid over s with its top left at (x, y), in colour 0xRRGGBB, mixed
    // with what is there as the desktop's blitter mixes it.
    virtual void Blend(Surface& s, int x, int y, const std::string& utf8, uint32_t colour) = 0;
};

// Opens a face of AllFaces() (or any other, where the fonts are at hand); null when it
// cannot be had.
std::unique_ptr<TextFace> OpenTextFace(const FaceRequest& request);

// Where a run of Windows-1252 text goes as the window layer measures it: its glyphs' advances
// added up (the opaque box), and how far left of its start a glyph reaches (0 or less),
// which moves the rendered image right.
struct TextRun {
    int width = 0, leftmost = 0;
};
TextRun MeasureRun(TextFace& face, const std::string& text1252);

// The solid image drawn at (x, y) in colour, clipped to s.
void PaintImage(Surface& s, int x, int y, const TextImage& image, uint32_t colour);
