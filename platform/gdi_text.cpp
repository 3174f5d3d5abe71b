// Fonts and text: each logical font is matched to a Liberation face, scaled so its cell
// height and average width are the ones asked for, and drawn as crisp one-bit glyphs, the
// way the screens of the time showed text.
#include <cstring>
#include <string>

#include "gdi.h"
#include "gdi_internal.h"
#include "text1252.h"
#include "text_face.h"

namespace {

TextFace* Open(GdiObject* font) {
    if (!font->face) font->face = OpenTextFace(GdiFace(font->name, font->weight, font->height, font->width)).release();
    return font->face;
}

// The text up to its first NUL.
std::string Text(const char* text, int length) { return std::string(text, strnlen(text, size_t(length))); }

}  // namespace

namespace gdi_detail {

GdiObject* StockFont() {
    static GdiObject* font = [] {
        auto* f = new GdiObject(GdiObject::Font);
        f->stock = true;
        f->height = 16;
        f->weight = 700;
        f->name = "System";
        return f;
    }();
    return font;
}

void CloseFont(GdiObject* font) {
    delete font->face;
    font->face = nullptr;
}

}  // namespace gdi_detail

HFONT CreateFont(int height, int width, int, int, int weight, BYTE, BYTE, BYTE, BYTE, BYTE, BYTE, BYTE,
                 BYTE pitchAndFamily, const char* face) {
    auto* f = new GdiObject(GdiObject::Font);
    f->height = height;
    f->width = width;
    f->weight = weight > 0 ? weight : FW_NORMAL;
    f->name = face ? face : "";
    if (f->name.empty() && (pitchAndFamily & 0xF0) == FF_ROMAN) f->name = "Times New Roman";
    return gdi_detail::Register(f);
}

BOOL TextOut(HDC dc, int x, int y, const char* text, int length) {
    if (!gdi_detail::ValidDC(dc) || !text || length <= 0) return FALSE;
    GdiObject* font = dc->font ? dc->font : gdi_detail::StockFont();
    TextFace* f = Open(font);
    if (!f) return FALSE;
    const std::string chars = Text(text, length);
    const TextRun run = MeasureRun(*f, chars);
    int cell = f->Height();
    if (dc->bkMode == OPAQUE) gdi_detail::FillPixels(dc, x, y, x + run.width, y + cell, ToPixel(dc->bk));
    if (chars.empty()) return TRUE;
    const TextImage image = f->Render(Windows1252ToUtf8(chars), false);
    uint32_t ink = ToPixel(dc->text);
    int left = x + run.leftmost;
    for (int row = 0; row < image.h; ++row)
        for (int col = 0; col < image.w; ++col)
            if (image.px[size_t(row) * image.w + col]) gdi_detail::PutPixel(dc, left + col, y + row, ink);
    return TRUE;
}

DWORD GetTextExtent(HDC dc, const char* text, int length) {
    if (!gdi_detail::ValidDC(dc)) return 0;
    TextFace* f = Open(dc->font ? dc->font : gdi_detail::StockFont());
    if (!f) return 0;
    const int width = text && length > 0 ? MeasureRun(*f, Text(text, length)).width : 0;
    return DWORD(MAKELONG(WORD(width), WORD(f->Height())));
}
