#include <cstring>

#include "../platform/gdi.h"
#include "../platform/resource.h"
#include "../platform/window.h"
#include "draw.h"

// Copies hBitmap to (x, y) of hDC and hands back the memory DC, with its own bitmap
// selected again, for the caller to delete in its own order.
static HDC CopyBitmap(HBITMAP hBitmap, INT x, INT y, HDC hDC) {
    HDC hMemDC = CreateCompatibleDC(hDC);
    HGDIOBJ hOldBitmap = SelectObject(hMemDC, hBitmap);
    SetMapMode(hMemDC, GetMapMode(hDC));

    BITMAP bm;
    GetObject(hBitmap, sizeof(BITMAP), &bm);
    POINT ptSize;
    ptSize.x = bm.bmWidth;
    ptSize.y = bm.bmHeight;
    DPtoLP(hDC, &ptSize, 1);
    POINT ptOrg;
    ptOrg.x = 0;
    ptOrg.y = 0;
    DPtoLP(hMemDC, &ptOrg, 1);

    BitBlt(hDC, x, y, ptSize.x, ptSize.y, hMemDC, ptOrg.x, ptOrg.y, SRCCOPY);
    SelectObject(hMemDC, hOldBitmap);
    return hMemDC;
}

void DrawBitmap(HWND hWnd, const char* Bitmap, INT x, INT y, HDC hDC) {
    HINSTANCE hInstance = GetWindowInstance(hWnd);
    HBITMAP hBitmap = LoadBitmap(hInstance, Bitmap);
    HDC hMemDC = CopyBitmap(hBitmap, x, y, hDC);
    DeleteDC(hMemDC);
    DeleteObject(hBitmap);
}

void DrawButton(HWND hWnd, const char* Button, INT x, INT y) {
    HINSTANCE hInstance = GetWindowInstance(hWnd);
    HBITMAP hBitmap = LoadBitmap(hInstance, Button);
    HDC hDC = GetDC(hWnd);
    HDC hMemDC = CopyBitmap(hBitmap, x, y, hDC);
    DeleteDC(hMemDC);
    ReleaseDC(hWnd, hDC);
    DeleteObject(hBitmap);
}

void DrawColorBitmap(HWND hWnd, const char* Bitmap, INT x, INT y, HDC hDC) {
    HBITMAP hBitmap = LoadColorBitmap(hWnd, Bitmap, hDC);
    HDC hMemDC = CopyBitmap(hBitmap, x, y, hDC);
    DeleteObject(hBitmap);
    DeleteDC(hMemDC);
}

HBITMAP LoadColorBitmap(HWND hWnd, const char* name, HDC hDC) {
    HINSTANCE hInstance = GetWindowInstance(hWnd);
    HRSRC hrsrc = FindResource(hInstance, name, RT_BITMAP);
    HGLOBAL hGlobe = LoadResource(hInstance, hrsrc);
    BYTE* lpbits = static_cast<BYTE*>(LockResource(hGlobe));

    // Resource data need not be aligned for the header's fields.
    BITMAPINFOHEADER header;
    std::memcpy(&header, lpbits, sizeof header);
    int nColors = header.biClrUsed != 0 ? int(header.biClrUsed) : 1 << header.biBitCount;

    HGLOBAL hPal = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, DWORD(4 + 4 * nColors));
    LOGPALETTE* lpDstPal = static_cast<LOGPALETTE*>(GlobalLock(hPal));
    lpDstPal->palVersion = 0x300;
    lpDstPal->palNumEntries = WORD(nColors);
    PALETTEENTRY* pEntry = lpDstPal->palPalEntry;
    const BYTE* pRgb = lpbits + 40;
    for (int i = 0; i < nColors; i++) {
        pEntry[i].peRed = pRgb[4 * i + 2];
        pEntry[i].peGreen = pRgb[4 * i + 1];
        pEntry[i].peBlue = pRgb[4 * i];
        pEntry[i].peFlags = 0;
    }
    hNewPalette = CreatePalette(lpDstPal);
    GlobalUnlock(hPal);
    GlobalFree(hPal);

    // The picture's own palette is selected, as a background palette, around the conversion.
    // No colour is matched to a nearest one: the device bitmap holds the exact colours of the
    // colour table, which the terrain sensing reads back.
    HPALETTE hOldPalette = SelectPalette(hDC, hNewPalette, TRUE);
    RealizePalette(hDC);
    HBITMAP hBitmap =
        CreateDIBitmap(hDC, reinterpret_cast<const BITMAPINFOHEADER*>(lpbits), CBM_INIT, lpbits + 40 + 4 * nColors,
                       reinterpret_cast<const BITMAPINFO*>(lpbits), DIB_RGB_COLORS);
    SelectPalette(hDC, hOldPalette, FALSE);
    DeleteObject(hNewPalette);

    FreeResource(hGlobe);
    return hBitmap;
}
