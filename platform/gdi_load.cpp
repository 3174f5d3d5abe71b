// The bitmap loader: a bitmap resource is a header, its colour table and the rows, and
// is decoded through that table like any other device-independent bitmap.
#include <cstdint>
#include <cstring>

#include "gdi.h"
#include "resource_data.h"

HBITMAP LoadBitmap(HINSTANCE, const char* name) {
    if (reinterpret_cast<uintptr_t>(name) < 0x10000) return nullptr;  // no numbered resources here
    const ResourceRec* res = FindResourceRec(name, RT_BITMAP);
    if (!res || res->size < sizeof(BITMAPINFOHEADER)) return nullptr;
    BITMAPINFOHEADER h;
    std::memcpy(&h, res->data, sizeof h);
    if (h.biWidth <= 0 || h.biHeight == 0 || h.biBitCount == 0) return nullptr;
    size_t headerSize = h.biSize >= sizeof h ? h.biSize : sizeof h;
    size_t colours = h.biBitCount <= 8 ? (h.biClrUsed ? h.biClrUsed : size_t(1) << h.biBitCount) : 0;
    size_t stride = ((size_t(h.biWidth) * h.biBitCount + 31) / 32) * 4;
    size_t rows = size_t(h.biHeight < 0 ? -int64_t(h.biHeight) : h.biHeight);
    size_t bitsAt = headerSize + 4 * colours;
    if (bitsAt + stride * rows > res->size) return nullptr;
    return CreateDIBitmap(nullptr, reinterpret_cast<const BITMAPINFOHEADER*>(res->data), CBM_INIT, res->data + bitsAt,
                          reinterpret_cast<const BITMAPINFO*>(res->data), DIB_RGB_COLORS);
}
