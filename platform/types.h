// Basic types, messages and constants of our window and graphics layer, written for
// this game from what it asks of each call. The values that matter to the game are the
// command ids of its resources and the soundtrack notification 953.
#pragma once
#include <cstdint>

using BOOL = int;
using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using UINT = unsigned int;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using COLORREF = uint32_t;  // 0x00BBGGRR

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

// Handles are opaque pointers into the layer's own tables; 0 means none. A window handle
// is a number, never an address: it names one window for the whole run and is never
// given to another, so a handle kept after its window is gone names nothing.
struct WindowHandle;
struct DCRec;
struct GdiObject;
struct MenuRec;
struct ResourceRec;
using HWND = WindowHandle*;
using HDC = DCRec*;
using HGDIOBJ = GdiObject*;
using HBITMAP = GdiObject*;
using HPEN = GdiObject*;
using HBRUSH = GdiObject*;
using HFONT = GdiObject*;
using HPALETTE = GdiObject*;
using HMENU = MenuRec*;
using HRSRC = const ResourceRec*;
using HGLOBAL = void*;
using HINSTANCE = void*;
using HICON = const ResourceRec*;
using HCURSOR = void*;
using FARPROC = void*;

// The design names its main window procedure WNDPROC, so the pointer type is WindowProc.
using WindowProc = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

inline constexpr COLORREF RGB(int r, int g, int b) {
    return COLORREF(r & 255) | (COLORREF(g & 255) << 8) | (COLORREF(b & 255) << 16);
}
inline constexpr int GetRValue(COLORREF c) { return c & 255; }
inline constexpr int GetGValue(COLORREF c) { return (c >> 8) & 255; }
inline constexpr int GetBValue(COLORREF c) { return (c >> 16) & 255; }
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

inline constexpr WORD LOWORD(LPARAM v) { return WORD(v & 0xFFFF); }
inline constexpr WORD HIWORD(LPARAM v) { return WORD((v >> 16) & 0xFFFF); }
inline constexpr LPARAM MAKELONG(WORD lo, WORD hi) { return LPARAM(DWORD(lo) | (DWORD(hi) << 16)); }
inline constexpr LPARAM MAKELPARAM(int lo, int hi) { return MAKELONG(WORD(lo), WORD(hi)); }

struct POINT {
    int x = 0, y = 0;
};
struct RECT {
    int left = 0, top = 0, right = 0, bottom = 0;
};
struct MSG {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
};
struct PAINTSTRUCT {
    HDC hdc = nullptr;
    BOOL fErase = FALSE;
    RECT rcPaint;
};
struct BITMAP {
    int bmType = 0, bmWidth = 0, bmHeight = 0, bmWidthBytes = 0;
    BYTE bmPlanes = 1, bmBitsPixel = 32;
    void* bmBits = nullptr;
};
struct CREATESTRUCT {
    void* lpCreateParams = nullptr;
    HINSTANCE hInstance = nullptr;
    HMENU hMenu = nullptr;
    HWND hwndParent = nullptr;
    int cy = 0, cx = 0, y = 0, x = 0;
    DWORD style = 0;
    const char* lpszName = nullptr;
    const char* lpszClass = nullptr;
};

// Messages.
enum : UINT {
    WM_CREATE = 0x0001,
    WM_DESTROY = 0x0002,
    WM_ACTIVATE = 0x0006,
    WM_SETFOCUS = 0x0007,
    WM_KILLFOCUS = 0x0008,
    WM_SETTEXT = 0x000C,
    WM_GETTEXT = 0x000D,
    WM_PAINT = 0x000F,
    WM_CLOSE = 0x0010,
    WM_QUIT = 0x0012,
    WM_SETFONT = 0x0030,
    WM_KEYDOWN = 0x0100,
    WM_KEYUP = 0x0101,
    WM_CHAR = 0x0102,
    WM_INITDIALOG = 0x0110,
    WM_COMMAND = 0x0111,
    WM_SYSCOMMAND = 0x0112,
    WM_TIMER = 0x0113,
    WM_MOUSEMOVE = 0x0200,
    WM_LBUTTONDOWN = 0x0201,
    WM_LBUTTONUP = 0x0202,
    MM_MCINOTIFY = 953,
    EM_GETSEL = 0x0400,
    EM_SETSEL = 0x0401,
};

// WM_ACTIVATE states.
enum : WORD { WA_INACTIVE = 0, WA_ACTIVE = 1, WA_CLICKACTIVE = 2 };
// WM_SYSCOMMAND commands.
enum : WPARAM { SC_MINIMIZE = 0xF020, SC_CLOSE = 0xF060, SC_RESTORE = 0xF120 };
// MM_MCINOTIFY codes.
enum : WPARAM { MCI_NOTIFY_SUCCESSFUL = 1, MCI_NOTIFY_SUPERSEDED = 2, MCI_NOTIFY_ABORTED = 4 };
// Standard dialog commands.
enum : int { IDOK = 1, IDCANCEL = 2 };
// Virtual keys the dialogs and the menu use.
enum : WPARAM {
    VK_BACK = 0x08,
    VK_TAB = 0x09,
    VK_RETURN = 0x0D,
    VK_ESCAPE = 0x1B,
    VK_END = 0x23,
    VK_HOME = 0x24,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_DELETE = 0x2E
};

// Window styles.
enum : DWORD {
    WS_OVERLAPPED = 0x00000000,
    WS_TABSTOP = 0x00010000,
    WS_MINIMIZEBOX = 0x00020000,
    WS_SYSMENU = 0x00080000,
    WS_BORDER = 0x00800000,
    WS_CAPTION = 0x00C00000,
    WS_VISIBLE = 0x10000000,
    WS_CHILD = 0x40000000,
    WS_POPUP = 0x80000000,
    ES_AUTOHSCROLL = 0x0080,
    BS_OWNERDRAW = 0x000B,
};
// Class styles.
enum : UINT { CS_VREDRAW = 0x0001, CS_HREDRAW = 0x0002 };
// ShowWindow.
enum : int { SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_SHOWMINIMIZED = 2, SW_MINIMIZE = 6 };
// GetWindowWord.
enum : int { GWW_ID = -12 };
// EnableMenuItem.
enum : UINT { MF_BYCOMMAND = 0x0000, MF_ENABLED = 0x0000, MF_GRAYED = 0x0001, MF_DISABLED = 0x0002 };
// WinHelp.
enum : UINT { HELP_CONTEXT = 0x0001 };
// sndPlaySound.
enum : UINT { SND_SYNC = 0x0000, SND_ASYNC = 0x0001, SND_MEMORY = 0x0004 };
// GDI.
enum : int {
    WHITE_BRUSH = 0,
    LTGRAY_BRUSH = 1,
    GRAY_BRUSH = 2,
    DKGRAY_BRUSH = 3,
    BLACK_BRUSH = 4,
    NULL_BRUSH = 5,
    WHITE_PEN = 6,
    BLACK_PEN = 7,
    NULL_PEN = 8
};
enum : int { PS_SOLID = 0, PS_DOT = 2 };
enum : DWORD { SRCCOPY = 0x00CC0020, SRCPAINT = 0x00EE0086 };
enum : int { MM_TEXT = 1 };
enum : int { OPAQUE = 2, TRANSPARENT = 1 };
enum : DWORD { CBM_INIT = 4 };
enum : UINT { DIB_RGB_COLORS = 0 };
enum : int { FW_NORMAL = 400 };
enum : BYTE {
    ANSI_CHARSET = 0,
    OUT_STROKE_PRECIS = 3,
    CLIP_STROKE_PRECIS = 2,
    DEFAULT_QUALITY = 0,
    FF_ROMAN = 0x10,
    DEFAULT_PITCH = 0
};
enum : UINT { GMEM_MOVEABLE = 0x0002, GMEM_ZEROINIT = 0x0040 };
// Resource types.
enum : int { RT_BITMAP = 2, RT_RCDATA = 10 };

// Bitmap and palette records of resources.
struct BITMAPINFOHEADER {
    DWORD biSize;
    int32_t biWidth, biHeight;
    WORD biPlanes, biBitCount;
    DWORD biCompression, biSizeImage;
    int32_t biXPelsPerMeter, biYPelsPerMeter;
    DWORD biClrUsed, biClrImportant;
};
struct RGBQUAD {
    BYTE rgbBlue, rgbGreen, rgbRed, rgbReserved;
};
struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};
struct PALETTEENTRY {
    BYTE peRed, peGreen, peBlue, peFlags;
};
struct LOGPALETTE {
    WORD palVersion;
    WORD palNumEntries;
    PALETTEENTRY palPalEntry[1];
};
