// Device contexts, bitmaps, pens, brushes, palettes and text. Every image is held as
// 32-bit colour; palettes only decode a picture's colour table.
#pragma once
#include "types.h"

HDC GetDC(HWND hWnd);  // a null window gives the screen
int ReleaseDC(HWND hWnd, HDC hDC);
HDC BeginPaint(HWND hWnd, PAINTSTRUCT* ps);
BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* ps);
HDC CreateCompatibleDC(HDC hDC);
BOOL DeleteDC(HDC hDC);

HGDIOBJ GetStockObject(int which);
HGDIOBJ SelectObject(HDC hDC, HGDIOBJ obj);
BOOL DeleteObject(HGDIOBJ obj);
int GetObject(HGDIOBJ obj, int size, void* out);  // BITMAP for bitmaps

HPEN CreatePen(int style, int width, COLORREF colour);
HBRUSH CreateSolidBrush(COLORREF colour);
HBRUSH CreatePatternBrush(HBITMAP bitmap);
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                 BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily,
                 const char* face);

HBITMAP LoadBitmap(HINSTANCE inst, const char* name);
HBITMAP CreateDIBitmap(HDC hDC, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info,
                       UINT usage);
HPALETTE CreatePalette(const LOGPALETTE* pal);
HPALETTE SelectPalette(HDC hDC, HPALETTE pal, BOOL forceBackground);
UINT RealizePalette(HDC hDC);

int SetMapMode(HDC hDC, int mode);
int GetMapMode(HDC hDC);
BOOL DPtoLP(HDC hDC, POINT* pts, int count);

BOOL BitBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, DWORD rop);
BOOL MoveTo(HDC hDC, int x, int y);
BOOL LineTo(HDC hDC, int x, int y);
BOOL Rectangle(HDC hDC, int left, int top, int right, int bottom);
int FillRect(HDC hDC, const RECT* rc, HBRUSH brush);
void SetRect(RECT* rc, int left, int top, int right, int bottom);
COLORREF GetPixel(HDC hDC, int x, int y);
COLORREF SetBkColor(HDC hDC, COLORREF colour);
COLORREF SetTextColor(HDC hDC, COLORREF colour);
int SetBkMode(HDC hDC, int mode);
// Text in the Windows-1252 character set, byte for byte.
BOOL TextOut(HDC hDC, int x, int y, const char* text, int length);
// The width TextOut gives the text in the low word, the font's cell height in the high word.
DWORD GetTextExtent(HDC hDC, const char* text, int length);

// For leak checks: the bitmaps, palettes, pens, brushes and fonts made and not yet deleted,
// and the DCs not yet freed, all in one count (stock objects are not counted).
int LiveGdiObjects();
