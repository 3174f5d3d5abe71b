// Fonts without glyphs, until the browser build draws text from the glyph atlas.
#include "../gdi.h"
#include "../gdi_internal.h"

namespace gdi_detail {
// Built on the first call and shared by all later ones; unlike CreateFont's fonts, it is not
// passed to Register.
GdiObject* StockFont() {
    static GdiObject* font = [] {
        auto* f = new GdiObject(GdiObject::Font);
        f->stock = true;
        f->height = 16;
        f->weight = 700;
        f->face = "System";
        return f;
    }();
    return font;
}
void CloseFont(GdiObject*) {}
}  // namespace gdi_detail

// A weight of zero or less becomes FW_NORMAL, and a null face name an empty one.
HFONT CreateFont(int height, int width, int, int, int weight, BYTE, BYTE, BYTE, BYTE, BYTE, BYTE, BYTE, BYTE,
                 const char* face) {
    auto* f = new GdiObject(GdiObject::Font);
    f->height = height;
    f->width = width;
    f->weight = weight > 0 ? weight : FW_NORMAL;
    f->face = face ? face : "";
    return gdi_detail::Register(f);
}
BOOL TextOut(HDC, int, int, const char*, int) { return TRUE; }
// Text measures as zero, so layout based on it gets no extent.
DWORD GetTextExtent(HDC, const char*, int) { return 0; }
