/*
 * Chooses the font file and size for each kind of text, and measures and paints runs for the
 * window layer. Measuring goes through the TextFace interface, so it works alike whichever way the
 * face was opened.
 */
#include "text_face.h"

#include <algorithm>
#include <cctype>

#include "gdi_internal.h"
#include "text1252.h"

namespace {

std::string Lower(const std::string& s) {
    std::string out = s;
    for (char& c : out) c = char(std::tolower((unsigned char)c));
    return out;
}

}  // namespace

// Each logical font is matched to a Liberation face by its name and weight.
FaceRequest GdiFace(const std::string& faceName, int weight, int height, int width) {
    // The name is matched by parts of words, whatever their case. One that holds none of them,
    // such as "System", gets Sans.
    std::string face = Lower(faceName);
    std::string family = "Sans";
    if (face.find("times") != std::string::npos || face.find("roman") != std::string::npos ||
        face.find("serif") != std::string::npos)
        family = "Serif";
    else if (face.find("courier") != std::string::npos || face.find("mono") != std::string::npos) family = "Mono";
    return {"Liberation" + family + (weight >= 600 ? "-Bold" : "-Regular") + ".ttf", height, width};
}

// Weight 700 is past the bold limit of 600, so this is LiberationSans-Bold.ttf in a 16-pixel cell.
FaceRequest StockFace() { return GdiFace("System", 700, 16, 0); }
FaceRequest MenuFace() { return {"LiberationSans-Bold.ttf", -12, 0}; }
FaceRequest HelpBodyFace() { return {"LiberationSerif-Regular.ttf", -16, 0}; }
FaceRequest HelpTitleFace() { return {"LiberationSans-Bold.ttf", -18, 0}; }

// OpenAtlasFace compares file, height and width exactly, so a request changed elsewhere must be
// changed here too.
std::vector<FaceRequest> AllFaces() {
    // The game's own font is the one CreateFont of shell/winmain.cpp: Times New Roman,
    // a 15-pixel cell, letters 5 pixels wide.
    return {GdiFace("Times New Roman", FW_NORMAL, 15, 5), StockFace(), MenuFace(), HelpBodyFace(), HelpTitleFace()};
}

TextRun MeasureRun(TextFace& face, const std::string& text1252) {
    TextRun run;
    for (unsigned char c : text1252) {
        int minx = 0, advance = 0;
        // A character the face cannot load takes no room. A minx of -2 moves leftmost to -2 at the
        // start of the run, but changes nothing once width is 10.
        if (!face.Glyph(CodePoint1252(c), &minx, &advance)) continue;
        run.leftmost = std::min(run.leftmost, run.width + minx);
        run.width += advance;
    }
    return run;
}

void PaintImage(Surface& s, int x, int y, const TextImage& image, uint32_t colour) {
    for (int j = 0; j < image.h; ++j)
        for (int i = 0; i < image.w; ++i)
            if (image.px[size_t(j) * image.w + i] && x + i >= 0 && y + j >= 0 && x + i < s.w && y + j < s.h)
                s.px[size_t(y + j) * s.w + x + i] = colour;
}
