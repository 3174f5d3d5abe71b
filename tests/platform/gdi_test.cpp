// The graphics calls the game draws with: exact pixels of lines, rectangles, fills and
// block copies, the clip of a window DC, picture decoding, object bookkeeping and text.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tests/bmp_reader.h"
#include "platform/gdi.h"
#include "platform/gdi_internal.h"

namespace {

// Draws on small in-memory surfaces and compares the result pixel by pixel with pictures written
// as text, decoded DIBs or measured text boxes. Legend and Picture translate between letters and
// surface colours in the two directions, while Dib, MakeBitmap, SmallSource and Checker build the
// source bitmaps. DrawCases pairs each drawing sequence with its expected picture, and one test
// replays them all through a window DC. The other tests cover reading pixels back, bitmap loading,
// handle lifetimes and the game's font. Many of them watch LiveGdiObjects, so what a helper
// creates or selects must be put back and deleted before the count is read.
constexpr uint32_t kBack = 0x203040;  // what the test surfaces start as

// Pictures are written one character per pixel.
uint32_t Legend(char c) {
    // Values are in the surface's order, 0xRRGGBB, whereas a COLORREF keeps red in the low byte.
    // Don't compare these numbers with RGB() or GetPixel results without converting.
    switch (c) {
        case 'k': return 0x000000;
        case 'w': return 0xFFFFFF;
        case 'l': return 0xC0C0C0;
        case 'd': return 0x808080;
        case 'r': return 0xFF0000;
        case 'g': return 0x00FF00;
        case 'b': return 0x0000FF;
        case 'm': return 0xFF00FF;
        case 'c': return 0x00FFFF;
        case 'L': return 0xC0C0FF;
        // '.' has no case of its own and ends up here, so it means a pixel nobody touched. A
        // mistyped letter in an expected picture reads as untouched too.
        default: return kBack;
    }
}

// Runs Legend backwards for failure messages, by trying each key until its colour matches the
// pixel. A new letter in Legend must also be added to the keys here, or its pixels print as '?'.
std::string Picture(const Surface& s) {
    const std::string keys = "kwldrgbmcL.";
    std::string out;
    for (int y = 0; y < s.h; ++y) {
        out += "\n  ";
        for (int x = 0; x < s.w; ++x) {
            char c = '?';
            for (char k : keys)
                if (Legend(k) == s.px[size_t(y) * s.w + x]) c = k;
            out += c;
        }
    }
    return out;
}

// A DIB as the resources hold it: header, colour table, then the rows from the bottom.
std::vector<uint8_t> Dib(int w, int h, int bits, int clrUsed, const std::vector<uint8_t>& table,
                         const std::vector<uint8_t>& rows) {
    // The positive height marks the rows as stored bottom first. A clrUsed of 0 stands for the
    // full table of the depth, 256 entries at 8 bits, so the table passed in has to match it.
    BITMAPINFOHEADER hdr{40, w, h, 1, WORD(bits), 0, DWORD(rows.size()), 0, 0, DWORD(clrUsed), 0};
    std::vector<uint8_t> out(sizeof hdr);
    std::memcpy(out.data(), &hdr, sizeof hdr);
    out.insert(out.end(), table.begin(), table.end());
    out.insert(out.end(), rows.begin(), rows.end());
    return out;
}

// The rows start after the 40-byte header and the colour table, so tableBytes must be the table's
// true size: for SmallSource 6 entries of 4 bytes, which puts the pixels at offset 64. A wrong
// size would shift colour bytes into the picture.
HBITMAP MakeBitmap(const std::vector<uint8_t>& dib, size_t tableBytes) {
    auto* info = reinterpret_cast<const BITMAPINFO*>(dib.data());
    return CreateDIBitmap(nullptr, &info->bmiHeader, CBM_INIT, dib.data() + 40 + tableBytes, info, DIB_RGB_COLORS);
}

// 3 x 2, 8 bits: r g b over w k l. Rows pad to 4 bytes with junk.
HBITMAP SmallSource() {
    // Table entries are blue, green, red and a spare byte, so 0, 0, 255, 0 is red. Indices 0 to 5
    // are r g b w k l, and the data begins with 3, 4, 5 because the bottom row comes first.
    std::vector<uint8_t> table = {0,   0,   255, 0, 0, 255, 0, 0, 255, 0,   0,   0,
                                  255, 255, 255, 0, 0, 0,   0, 0, 192, 192, 192, 0};
    return MakeBitmap(Dib(3, 2, 8, 6, table, {3, 4, 5, 0xEE, 0, 1, 2, 0xEE}), table.size());
}

// 8 x 8, 4 bits: a checkerboard, white where x + y is even.
HBITMAP Checker() {
    std::vector<uint8_t> table = {255, 255, 255, 0, 0, 0, 0, 0};
    std::vector<uint8_t> rows;
    // The high half of a byte is the left pixel, and index 1 is black. Row r = 0 is picture row 7,
    // where 0x10 gives black at x = 0 (0 + 7 is odd) and white at x = 1. Eight pixels fill exactly
    // four bytes, so no padding is needed.
    for (int r = 0; r < 8; ++r)  // data row r is picture row 7 - r
        for (int i = 0; i < 4; ++i) rows.push_back(r % 2 == 0 ? 0x10 : 0x01);
    return MakeBitmap(Dib(8, 8, 4, 2, table, rows), table.size());
}

// Copies from a fresh SmallSource on each call. The DC's first bitmap goes back in before the
// deletes, so neither the memory DC nor the picture is left in the live count.
void Blt(HDC dc, int x, int y, int w, int h, int sx, int sy, DWORD rop) {
    HBITMAP bmp = SmallSource();
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(mem, bmp);
    BitBlt(dc, x, y, w, h, mem, sx, sy, rop);
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(bmp);
}

void Fill(HDC dc, int l, int t, int r, int b, HBRUSH brush) {
    RECT rc;
    SetRect(&rc, l, t, r, b);
    FillRect(dc, &rc, brush);
}

// The draw function works in DC coordinates, while expected and clip are in surface coordinates.
// The origin ox, oy is added to get from the first to the second, and the clip leaves out its
// right and bottom edges. By default the two systems coincide and the whole surface may be drawn
// on.
struct DrawCase {
    const char* name;
    std::function<void(HDC)> draw;
    std::vector<std::string> expected;  // 8 x 6 surface pixels
    int ox = 0, oy = 0;
    RECT clip{0, 0, 8, 6};
};

std::vector<DrawCase> DrawCases() {
    return {
        {"horizontal then vertical line, each without its end pixel",
         [](HDC dc) {
             MoveTo(dc, 1, 1);
             LineTo(dc, 5, 1);
             // The first line stops short of (5,1), and this one paints that corner as its own
             // first pixel. It stops short of (5,4) in turn, so the column ends at row 3.
             LineTo(dc, 5, 4);
         },
         {"........", ".kkkkk..", ".....k..", ".....k..", "........", "........"}},
        {"diagonal and shallow lines, and a line of no length",
         [](HDC dc) {
             MoveTo(dc, 0, 0);
             LineTo(dc, 4, 4);
             MoveTo(dc, 0, 5);
             // Two rows up over six columns, rounded to the nearest row: x = 1 has risen 1/3 and
             // stays on row 5, x = 2 has risen 2/3 and moves to row 4, and x = 5 has risen 5/3 and
             // lands on row 3.
             LineTo(dc, 6, 3);
             MoveTo(dc, 7, 0);
             LineTo(dc, 7, 0);
         },
         {"k.......", ".k......", "..k.....", "...k.k..", "..kkk...", "kk......"}},
        {"dotted pen paints every other pixel from the first",
         [](HDC dc) {
             HPEN pen = CreatePen(PS_DOT, 1, RGB(255, 0, 0));
             HGDIOBJ old = SelectObject(dc, pen);
             MoveTo(dc, 0, 1);
             LineTo(dc, 7, 1);
             // The dots start afresh with this line: it paints y = 0, 2 and 4, whatever phase the
             // horizontal line ended in. That line stopped before x = 7, so (7,1) stays bare.
             MoveTo(dc, 7, 0);
             LineTo(dc, 7, 6);
             SelectObject(dc, old);
             DeleteObject(pen);
         },
         {".......r", "r.r.r.r.", ".......r", "........", ".......r", "........"}},
        {"rectangle: pen outline inside its edges, brush inside",
         [](HDC dc) {
             SelectObject(dc, GetStockObject(BLACK_PEN));
             SelectObject(dc, GetStockObject(LTGRAY_BRUSH));
             // The outline runs through x = 1 and 5 and y = 1 and 4, the last pixels before the
             // excluded edges 6 and 5. The brush gets the 3 by 2 pixels between.
             Rectangle(dc, 1, 1, 6, 5);
         },
         {"........", ".kkkkk..", ".klllk..", ".klllk..", ".kkkkk..", "........"}},
        {"null pen: no line, and a rectangle one pixel smaller",
         [](HDC dc) {
             SelectObject(dc, GetStockObject(NULL_PEN));
             SelectObject(dc, GetStockObject(WHITE_BRUSH));
             MoveTo(dc, 0, 0);
             LineTo(dc, 7, 0);
             // With a pen this would cover x 1 to 4 and y 1 to 3. With none, the last column and
             // row are not filled either, which leaves 3 by 2 pixels.
             Rectangle(dc, 1, 1, 5, 4);
         },
         {"........", ".www....", ".www....", "........", "........", "........"}},
        {"fill with stock brushes, right and bottom edges excluded",
         [](HDC dc) {
             // The dark grey brush and the plain grey one further down are both expected as
             // 0x808080, so 'd' stands for either.
             Fill(dc, 1, 1, 4, 3, HBRUSH(GetStockObject(DKGRAY_BRUSH)));
             Fill(dc, 5, 2, 7, 5, HBRUSH(GetStockObject(BLACK_BRUSH)));
             Fill(dc, 0, 5, 3, 6, HBRUSH(GetStockObject(LTGRAY_BRUSH)));
             Fill(dc, 3, 5, 8, 6, HBRUSH(GetStockObject(GRAY_BRUSH)));
         },
         {"........", ".ddd....", ".ddd.kk.", ".....kk.", ".....kk.", "lllddddd"}},
        {"block copy, cut to the source picture",
         [](HDC dc) {
             // Asks for 5 by 5 from a 3 by 2 picture. What lies beyond the source must leave the
             // destination alone, not paint it black or stretch the picture.
             Blt(dc, 1, 1, 5, 5, 0, 0, SRCCOPY);
             Blt(dc, 6, 4, 2, 1, 1, 1, SRCCOPY);
         },
         {"........", ".rgb....", ".wkl....", "........", "......kl", "........"}},
        {"block copy OR-ed onto what is there",
         [](HDC dc) {
             HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
             Fill(dc, 0, 0, 8, 6, blue);
             DeleteObject(blue);
             // Each channel is OR-ed with blue: red turns magenta, green cyan, black blue, and
             // light grey 0xC0C0C0 becomes 0xC0C0FF, the 'L' of the legend. White and blue stay as
             // they are.
             Blt(dc, 2, 2, 3, 2, 0, 0, SRCPAINT);
         },
         {"bbbbbbbb", "bbbbbbbb", "bbmcbbbb", "bbwbLbbb", "bbbbbbbb", "bbbbbbbb"}},
        {"window DC: drawing lands at its origin and stays in its clip",
         [](HDC dc) {
             // Far larger than the surface on purpose: just the clip, x 3 to 6 and y 2 to 4, may
             // turn black.
             Fill(dc, -10, -10, 20, 20, HBRUSH(GetStockObject(BLACK_BRUSH)));
             SelectObject(dc, GetStockObject(WHITE_PEN));
             MoveTo(dc, 1, 1);
             LineTo(dc, 1, 9);
             // With the origin at (2,1) the picture lands at surface (5,1). Its top row is above
             // the clip and its third column right of it, so of r g b over w k l only w and k
             // appear, at (5,2) and (6,2). Clipping must skip the matching source pixels, not
             // slide the picture.
             Blt(dc, 3, 0, 3, 2, 0, 0, SRCCOPY);
         },
         {"........", "........", "...wkwk.", "...wkkk.", "...wkkk.", "........"},
         2,
         1,
         RECT{3, 2, 7, 5}},
        {"pattern brush tiles from the DC's origin",
         [](HDC dc) {
             HBITMAP bmp = Checker();
             HBRUSH brush = CreatePatternBrush(bmp);
             DeleteObject(bmp);  // the brush keeps its own copy
             // The origin is at surface x = 1, so the white first pixel of the pattern belongs
             // there and surface (0,0) is black. Starting at -1 checks that the tiling also runs
             // left of the origin.
             Fill(dc, -1, 0, 7, 6, brush);
             DeleteObject(brush);
         },
         {"kwkwkwkw", "wkwkwkwk", "kwkwkwkw", "wkwkwkwk", "kwkwkwkw", "wkwkwkwk"},
         1,
         0},
    };
}

TEST(Gdi, DrawingGivesExactPixels) {
    for (const DrawCase& c : DrawCases()) {
        SCOPED_TRACE(c.name);
        // Taken before the DC is made and compared after it is freed, because a window DC is
        // itself counted. A draw function that forgets to delete a pen, brush or bitmap fails here
        // under its case's name.
        const int live = LiveGdiObjects();
        Surface s(8, 6, kBack);
        HDC dc = gdi::MakeWindowDC(nullptr, &s, c.ox, c.oy, c.clip);
        c.draw(dc);
        gdi::FreeWindowDC(dc);
        EXPECT_EQ(LiveGdiObjects(), live) << "objects left behind";
        // Drawing has to mark the surface as changed, besides putting down the right pixels.
        EXPECT_TRUE(s.changed);
        Surface want(8, 6, kBack);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x) want.px[size_t(y) * 8 + x] = Legend(c.expected[y][x]);
        EXPECT_EQ(s.px, want.px) << "got:" << Picture(s) << "\nwant:" << Picture(want);
    }
}

TEST(Gdi, GetPixelReadsInsideTheClipOnly) {
    Surface s(8, 6, kBack);
    // The origin is (2,1), so this pixel is (1,1) to the DC. The surface value 0xFF0000 must come
    // back as RGB(255, 0, 0), with the bytes in COLORREF order.
    s.px[2 * 8 + 3] = 0xFF0000;  // red at surface (3,2)
    HDC dc = gdi::MakeWindowDC(nullptr, &s, 2, 1, RECT{3, 2, 7, 5});
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 2, 1), RGB(0x20, 0x30, 0x40));
    // One point just past each side of the clip, then two off the surface altogether. For instance
    // (5,1) is surface (7,2), on the excluded right edge, and (1,4) is surface (3,5), on the
    // excluded bottom edge. Both are real surface pixels, yet they must not be read.
    for (POINT p : {POINT{0, 1}, POINT{1, 0}, POINT{5, 1}, POINT{1, 4}, POINT{-3, -1}, POINT{100, 100}})
        EXPECT_EQ(GetPixel(dc, p.x, p.y), CLR_INVALID) << p.x << "," << p.y;
    gdi::FreeWindowDC(dc);

    HBITMAP bmp = SmallSource();
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, bmp);
    EXPECT_EQ(GetPixel(mem, 2, 1), RGB(192, 192, 192));
    // Column 3 exists in the file data as a padding byte, but it is no part of the picture.
    EXPECT_EQ(GetPixel(mem, 3, 0), CLR_INVALID);
    EXPECT_EQ(GetPixel(mem, 0, -1), CLR_INVALID);
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(bmp);
}

// Pictures come bottom row first, rows padded to four bytes, colours through the table.
TEST(Gdi, DibsDecodeThroughTheirColourTable) {
    struct DibCase {
        const char* name;
        int w, h, bits, clrUsed;
        std::vector<uint8_t> table, rows;
        std::vector<std::vector<COLORREF>> expected;  // top row first
    };
    const COLORREF red = RGB(255, 0, 0), green = RGB(0, 255, 0), blue = RGB(0, 0, 255);
    // 256 entries of four bytes. Three are given a colour by put, which stores blue first; the
    // rest stay black, so an index read wrongly is likely to show.
    std::vector<uint8_t> big(1024, 0);
    auto put = [&](int i, int r, int g, int b) {
        big[4 * i] = uint8_t(b), big[4 * i + 1] = uint8_t(g), big[4 * i + 2] = uint8_t(r);
    };
    put(7, 10, 20, 30);
    put(200, 250, 128, 1);
    put(255, 255, 255, 255);
    const COLORREF c7 = RGB(10, 20, 30), c200 = RGB(250, 128, 1), c255 = RGB(255, 255, 255);
    // In the first case 0x22, 0x1F holds the pixels 2, 2, 1 and an unused half byte, which gives
    // blue, blue, green for the bottom row; two junk bytes pad it to four. Its table has just
    // three entries, so the rows start 12 bytes after the header. In the second case clrUsed is 0
    // and the rows follow all 1024 table bytes, five pixels padded to eight.
    const std::vector<DibCase> cases = {
        {"4 bits, three colours used",
         3,
         2,
         4,
         3,
         {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0},
         {0x22, 0x1F, 0xEE, 0xEE, 0x01, 0x2F, 0xEE, 0xEE},
         {{red, green, blue}, {blue, blue, green}}},
        {"8 bits, full table",
         5,
         2,
         8,
         0,
         big,
         {255, 255, 200, 7, 200, 0xEE, 0xEE, 0xEE, 7, 200, 255, 7, 7, 0xEE, 0xEE, 0xEE},
         {{c7, c200, c255, c7, c7}, {c255, c255, c200, c7, c200}}},
    };
    for (const DibCase& c : cases) {
        SCOPED_TRACE(c.name);
        HBITMAP bmp = MakeBitmap(Dib(c.w, c.h, c.bits, c.clrUsed, c.table, c.rows), c.table.size());
        ASSERT_NE(bmp, nullptr);
        BITMAP bm;
        ASSERT_EQ(GetObject(bmp, sizeof bm, &bm), int(sizeof bm));
        EXPECT_EQ(bm.bmWidth, c.w);
        EXPECT_EQ(bm.bmHeight, c.h);
        // Whatever depth the DIB had, the bitmap reports 32 bits per pixel, since the colours were
        // looked up when it was made.
        EXPECT_EQ(bm.bmBitsPixel, 32);
        HDC mem = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(mem, bmp);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) EXPECT_EQ(GetPixel(mem, x, y), c.expected[y][x]) << x << "," << y;
        SelectObject(mem, old);
        DeleteDC(mem);
        DeleteObject(bmp);
    }
}

// The loader must show a picture exactly as its file holds it: 16- and 256-colour ones,
// with and without row padding.
TEST(Gdi, LoadBitmapGivesTheFilesPixels) {
    for (const char* name : {"BrackleBrush", "Ball", "Presentsbmp", "HoleAnimBack"}) {
        SCOPED_TRACE(name);
        // The file is read by the tests' own BMP reader, so a fault in the loader's decoding isn't
        // repeated in the expected values. The path is relative and depends on the working folder
        // of the test run.
        auto file = testbmp::Read(std::string("resources/bitmaps/") + name + ".bmp");
        ASSERT_TRUE(file);
        HBITMAP bmp = LoadBitmap(nullptr, name);
        ASSERT_NE(bmp, nullptr);
        HDC mem = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(mem, bmp);
        int wrong = 0;
        for (int y = 0; y < file->height; ++y)
            for (int x = 0; x < file->width; ++x) {
                testbmp::Colour c = file->colour(x, y);
                // The count goes up on mismatches alone, and the first three are reported with
                // their place. A picture that is wrong throughout then gives a short log, and the
                // total follows below.
                if (GetPixel(mem, x, y) != RGB(c.r, c.g, c.b) && wrong++ < 3) ADD_FAILURE() << x << "," << y;
            }
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(GetPixel(mem, file->width, file->height - 1), CLR_INVALID) << "wider than the file";
        EXPECT_EQ(GetPixel(mem, file->width - 1, file->height), CLR_INVALID) << "taller than the file";
        SelectObject(mem, old);
        DeleteDC(mem);
        DeleteObject(bmp);
    }
    EXPECT_EQ(LoadBitmap(nullptr, "NoSuchPicture"), nullptr);
}

TEST(Gdi, ObjectsAreCountedUntilDeletedAndStockOnesNever) {
    const int start = LiveGdiObjects();
    for (int which : {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH, WHITE_PEN,
                      BLACK_PEN, NULL_PEN}) {
        HGDIOBJ stock = GetStockObject(which);
        ASSERT_NE(stock, nullptr);
        // Deleting a stock object reports success but does nothing: the same handle is handed out
        // afterwards, and the count doesn't move.
        EXPECT_TRUE(DeleteObject(stock));
        EXPECT_EQ(GetStockObject(which), stock);
    }
    EXPECT_EQ(LiveGdiObjects(), start);

    HDC mem = CreateCompatibleDC(nullptr);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    HBITMAP bmp = SmallSource();
    HFONT font = CreateFont(15, 5, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_STROKE_PRECIS, CLIP_STROKE_PRECIS,
                            DEFAULT_QUALITY, FF_ROMAN | DEFAULT_PITCH, "Times New Roman");
    PALETTEENTRY entries[3] = {{1, 2, 3, 0}, {4, 5, 6, 0}, {7, 8, 9, 0}};
    // LOGPALETTE declares room for a single entry, so the record is put together as bytes: four
    // for the version and the number of entries, then three entries of four bytes, 16 in all.
    std::vector<uint8_t> record(4 + sizeof entries);
    LOGPALETTE head{0x300, 3, {}};
    std::memcpy(record.data(), &head, 4);
    std::memcpy(record.data() + 4, entries, sizeof entries);
    HPALETTE pal = CreatePalette(reinterpret_cast<const LOGPALETTE*>(record.data()));
    // The six are the memory DC, pen, brush, bitmap, font and palette.
    EXPECT_EQ(LiveGdiObjects(), start + 6);

    // Each selection hands back what was there, so it can be put back.
    HGDIOBJ oldPen = SelectObject(mem, pen);
    EXPECT_EQ(oldPen, GetStockObject(BLACK_PEN));
    HGDIOBJ oldBrush = SelectObject(mem, brush);
    EXPECT_EQ(oldBrush, GetStockObject(WHITE_BRUSH));
    HGDIOBJ oldBitmap = SelectObject(mem, bmp);
    ASSERT_NE(oldBitmap, nullptr);
    HGDIOBJ oldFont = SelectObject(mem, font);
    HPALETTE oldPal = SelectPalette(mem, pal, TRUE);
    ASSERT_NE(oldPal, nullptr);
    EXPECT_EQ(RealizePalette(mem), 3u);
    EXPECT_EQ(SelectPalette(mem, oldPal, FALSE), pal);
    // Pen, font and palette are out of the DC from here on, while the brush and the bitmap stay
    // selected for the deletions below.
    EXPECT_EQ(SelectObject(mem, oldPen), pen);
    EXPECT_EQ(SelectObject(mem, oldFont), font);
    EXPECT_EQ(SetMapMode(mem, MM_TEXT), MM_TEXT);
    EXPECT_EQ(GetMapMode(mem), MM_TEXT);

    // Deleting what a DC still holds: gone from the count, but the DC keeps working.
    EXPECT_TRUE(DeleteObject(bmp));
    EXPECT_TRUE(DeleteObject(brush));
    // Six less the bitmap and the brush. Being selected in a DC doesn't keep an object in the
    // count.
    EXPECT_EQ(LiveGdiObjects(), start + 4);
    // Paints on the deleted bitmap, and the Rectangle after it uses the deleted brush. Both must
    // stay usable until the DC lets go of them.
    Fill(mem, 0, 0, 3, 2, HBRUSH(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(GetPixel(mem, 1, 1), RGB(255, 255, 255));
    Rectangle(mem, 0, 0, 3, 2);
    EXPECT_FALSE(DeleteObject(bmp)) << "deleted twice";
    // The old handle is still returned, though its object was deleted while selected.
    EXPECT_EQ(SelectObject(mem, oldBitmap), bmp);
    EXPECT_TRUE(DeleteDC(mem));
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(DeleteObject(font));
    EXPECT_TRUE(DeleteObject(pal));
    EXPECT_EQ(LiveGdiObjects(), start);
    // A handle whose object is gone is refused without being read.
    EXPECT_FALSE(DeleteObject(pen));
    EXPECT_EQ(GetObject(pal, int(sizeof entries), entries), 0);

    Surface s(4, 4);
    HDC win = gdi::MakeWindowDC(nullptr, &s, 0, 0, RECT{0, 0, 4, 4});
    // A window DC counts as one object until FreeWindowDC.
    EXPECT_EQ(LiveGdiObjects(), start + 1);
    HBITMAP refused = SmallSource();
    EXPECT_EQ(SelectObject(win, refused), nullptr) << "bitmaps go into memory DCs only";
    gdi::FreeWindowDC(win);
    EXPECT_EQ(LiveGdiObjects(), start + 1) << "the refused bitmap is still the caller's";
    DeleteObject(refused);
}

// The one font of the game, drawn as UpdateStrokes draws it.
class GameFont : public ::testing::Test {
protected:
    void SetUp() override {
        font = CreateFont(15, 5, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_STROKE_PRECIS, CLIP_STROKE_PRECIS,
                          DEFAULT_QUALITY, FF_ROMAN | DEFAULT_PITCH, "Times New Roman");
    }
    void TearDown() override { DeleteObject(font); }

    // The edges start beyond any real pixel, so the first changed one sets all four. If nothing
    // was drawn, right and bottom stay -1.
    struct Drawn {
        Surface s{80, 24, kBack};
        int left = 1000, right = -1, top = 1000, bottom = -1;  // the changed area
        int ink = 0;                                           // pixels in the text colour
    };
    // Draws the text at (4,5) in blue on light grey, then scans the whole surface to find the
    // changed area and count the ink. The font is deselected before the DC is freed, so TearDown
    // can delete it with no DC holding it.
    Drawn Draw(const char* text, int mode = OPAQUE) {
        Drawn d;
        HDC dc = gdi::MakeWindowDC(nullptr, &d.s, 0, 0, RECT{0, 0, d.s.w, d.s.h});
        HGDIOBJ old = SelectObject(dc, font);
        SetBkColor(dc, RGB(192, 192, 192));
        SetTextColor(dc, RGB(0, 0, 255));
        SetBkMode(dc, mode);
        TextOut(dc, 4, 5, text, int(std::strlen(text)));
        SelectObject(dc, old);
        gdi::FreeWindowDC(dc);
        for (int y = 0; y < d.s.h; ++y)
            for (int x = 0; x < d.s.w; ++x) {
                uint32_t p = d.s.px[size_t(y) * d.s.w + x];
                if (p == kBack) continue;
                d.left = std::min(d.left, x), d.right = std::max(d.right, x);
                d.top = std::min(d.top, y), d.bottom = std::max(d.bottom, y);
                // A changed pixel is either text or background colour; a blended shade fails, so
                // the glyphs must be drawn without smoothing.
                if (p == 0x0000FF) ++d.ink;
                else EXPECT_EQ(p, 0xC0C0C0u) << "neither text nor background at " << x << "," << y;
            }
        return d;
    }
    HFONT font = nullptr;
};

TEST_F(GameFont, StrokesFitsItsPlaceOnAnOpaqueCellFifteenHigh) {
    Drawn d = Draw("Strokes:");
    EXPECT_EQ(d.top, 5);
    EXPECT_EQ(d.bottom, 5 + 15 - 1);
    EXPECT_EQ(d.left, 4);
    // The count is drawn 41 pixels to the right of the word.
    EXPECT_LE(d.right - d.left + 1, 41);
    // Together with the limit above, this holds the eight characters to between 33 and 41 pixels,
    // around the 40 that the asked average width of 5 comes to.
    EXPECT_GE(d.right - d.left + 1, 33) << "squeezed far more than the asked width";
    EXPECT_GT(d.ink, 40);
    // The cell is covered from its top row to its bottom row.
    for (int y = 5; y < 20; ++y) EXPECT_NE(d.s.px[size_t(y) * d.s.w + 4], kBack) << y;
}

TEST_F(GameFont, BytesAreCharactersOfTheWindowsCodePage) {
    Drawn percent = Draw("%"), dee = Draw("d"), both = Draw("%d");
    EXPECT_GT(percent.ink, 5);
    // A width is right - left + 1, so the two widths are added and one is taken off to compare
    // with a bare difference. Boxes 8 and 5 wide, say, would make 13 pixels with edges 12 apart.
    EXPECT_EQ(both.right - both.left, (percent.right - percent.left + 1) + (dee.right - dee.left + 1) - 1)
        << "\"%d\" is two characters, not a format";
    Drawn transparent = Draw("%", TRANSPARENT);
    // The mode decides about the background alone: the same glyph pixels are set, and no grey
    // appears.
    EXPECT_EQ(transparent.ink, percent.ink);
    for (uint32_t p : transparent.s.px) EXPECT_NE(p, 0xC0C0C0u);
    // 0x80 is the euro sign; 0x81 has no character and shows the missing-glyph box.
    Drawn euro = Draw("\x80"), hole = Draw("\x81"), quote = Draw("\x93");
    // A byte the code page mapping missed would draw the same box as 0x81, so differing from that
    // picture shows that a glyph was found.
    EXPECT_NE(euro.s.px, hole.s.px);
    EXPECT_NE(quote.s.px, hole.s.px);
    EXPECT_LT(quote.ink, euro.ink) << "a left double quote is small";
}

// The edit field places its characters and caret by this measure: the width of the box
// TextOut fills behind the text and the height of the font's cell.
TEST_F(GameFont, TextExtentIsTheBoxTextOutFills) {
    // Ink in the surface's own colour: only the opaque box shows.
    auto box = [&](const char* text) {
        Surface s{120, 24, kBack};
        HDC dc = gdi::MakeWindowDC(nullptr, &s, 0, 0, RECT{0, 0, s.w, s.h});
        HGDIOBJ old = SelectObject(dc, font);
        SetBkColor(dc, RGB(192, 192, 192));
        // kBack is in surface order and has to be converted. Passed as it is, red and blue would
        // swap and the ink would no longer blend in.
        SetTextColor(dc, ToColorref(kBack));
        TextOut(dc, 4, 5, text, int(std::strlen(text)));
        SelectObject(dc, old);
        gdi::FreeWindowDC(dc);
        RECT r{1000, 1000, -1, -1};
        for (int y = 0; y < s.h; ++y)
            for (int x = 0; x < s.w; ++x)
                if (s.px[size_t(y) * s.w + x] == 0xC0C0C0u)
                    r = RECT{std::min(r.left, x), std::min(r.top, y), std::max(r.right, x + 1),
                             std::max(r.bottom, y + 1)};
        return r;
    };
    HDC measure = CreateCompatibleDC(nullptr);
    SelectObject(measure, font);
    // The last string is split in two because a hex escape takes in every hex digit that follows
    // it: written together, the final e would become part of the escape.
    for (const char* text : {"Strokes:", "W", "i", "%d",
                             "Ren\xE9"
                             "e"}) {
        SCOPED_TRACE(text);
        const int length = int(std::strlen(text));
        const DWORD extent = GetTextExtent(measure, text, length);
        const RECT r = box(text);
        EXPECT_EQ(r.left, 4);
        EXPECT_EQ(r.top, 5);
        // The extent packs the width into the low word and the height into the high word.
        EXPECT_EQ(LOWORD(extent), r.right - r.left);
        EXPECT_EQ(HIWORD(extent), r.bottom - r.top);
        // Text is not kerned: a run is as wide as its characters one by one.
        int sum = 0;
        // The edit field can therefore add up single widths to find where a character or the caret
        // goes.
        for (int i = 0; i < length; ++i) sum += LOWORD(GetTextExtent(measure, text + i, 1));
        EXPECT_EQ(LOWORD(extent), sum);
    }
    // The height must not depend on there being text, or an empty field would have a caret of no
    // height.
    EXPECT_EQ(GetTextExtent(measure, "", 0), DWORD(MAKELONG(0, 15))) << "no text: no width, the cell's height";
    DeleteDC(measure);
}

}  // namespace
