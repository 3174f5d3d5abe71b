/*
 * Lays pictures from an Output onto one large image in two passes. Screen first composes mock
 * title and game windows by blitting named bitmaps at fixed positions. ContactSheet then runs a
 * cursor over captioned items in rows, recording places and headings without drawing, because the
 * sheet's height is unknown until the last row is closed. The second pass allocates the image and
 * draws the recorded headings, frames, enlarged pictures and names.
 */
#include "sheet.h"

#include <algorithm>

#include "paint.h"
#include "table.h"

namespace art {

namespace {

const Col kGrey(192, 192, 192), kDark(128, 128, 128), kWhite(255, 255, 255), kBlack(0, 0, 0);

// Each source pixel becomes a z by z block: at z = 2, pixel (3, 1) fills columns x + 6 to x + 7
// and rows y + 2 to y + 3.
void Zoomed(Image& sheet, const Image& pic, int x, int y, int z) {
    for (int j = 0; j < pic.h; ++j)
        for (int i = 0; i < pic.w; ++i) FillRect(sheet, x + i * z, y + j * z, z, z, pic.at(i, j));
}

// The sunken panel and engraved lines the game draws around its pictures.
void GrayBox(Image& s, int x, int y, int w, int h) {
    // The fill covers the whole box, so it must come before the edge lines.
    FillRect(s, x, y, w, h, kGrey);
    HLine(s, x, x + w - 1, y, kBlack);
    VLine(s, x, y, y + h - 1, kBlack);
    HLine(s, x + 1, x + w - 1, y + 1, kDark);
    VLine(s, x + 1, y + 1, y + h - 1, kDark);
    HLine(s, x + 2, x + w - 2, y + 2, kDark);
    VLine(s, x + 2, y + 2, y + h - 2, kDark);
    HLine(s, x + 2, x + w - 1, y + h - 1, kWhite);
    VLine(s, x + w - 1, y + 2, y + h - 1, kWhite);
}

void SpeedBumpH(Image& s, int x, int y, int len) {
    HLine(s, x, x + len - 1, y, kBlack);
    HLine(s, x, x + len - 1, y + 1, kWhite);
}

void SpeedBumpV(Image& s, int x, int y, int len) {
    VLine(s, x, y, y + len - 1, kBlack);
    VLine(s, x + 1, y, y + len - 1, kWhite);
}

struct Screen {
    // Held by reference, so the Output must outlive the Screen.
    const Output& out;
    Image img{480, 428};

    bool has(const std::string& n) const { return out.bitmaps.count(n) != 0; }
    // A name absent from the Output is skipped, so a partial set still gives a screen with gaps.
    void draw(const std::string& n, int x, int y) {
        if (has(n)) img.blit(out.bitmaps.at(n).toImage(), x, y);
    }
    // Takes v from 0 to 99 and keeps a leading zero: 23 draws Script2 at x and Script3 at x + 9.
    void two(int v, int x, int y) {
        draw("Script" + std::to_string(v / 10), x, y);
        draw("Script" + std::to_string(v % 10), x + 9, y);
    }

    // What the main window paints in every mode.
    void frame() {
        // The background overwrites every pixel, so it goes first. The brush repeats every 8
        // pixels, so (13, 9) takes brush pixel (5, 1), and it must be at least 8 by 8.
        if (has("BrackleBrush")) {
            Image brush = out.bitmaps.at("BrackleBrush").toImage();
            for (int y = 0; y < img.h; ++y)
                for (int x = 0; x < img.w; ++x) img.at(x, y) = brush.at(x % 8, y % 8);
        } else {
            img = Image(480, 428, kGrey);
        }
        GrayBox(img, 180, 54, 290, 272);
        GrayBox(img, 180, 346, 34, 72);
        GrayBox(img, 252, 346, 34, 72);
        GrayBox(img, 364, 360, 48, 44);
        draw("Scorecardbmp", 10, 54);
        draw("Totalsbmp", 10, 242);
        draw("DirBall", 381, 377);
        draw("CourseNamebmp", 10, 352);
        draw("Flashbmp", 296, 346);
        draw("DirObj", 380, 389);  // the marker for the starting aim of 90 degrees
        draw("DirBall", 381, 377);
        // Both meters stack upwards in steps of 5: k = 1 lands at y = 410 and k = 13 at y = 350,
        // with the lowest three segments lit.
        for (int k = 13; k >= 1; --k) {
            draw(k <= 3 ? "Meterlt" : "Meterdk", 185, 415 - 5 * k);
            draw(k <= 3 ? "Meterlt" : "Meterdk", 257, 415 - 5 * k);
        }
        SpeedBumpH(img, 0, 44, 481);
        SpeedBumpV(img, 170, 44, 420);
        SpeedBumpH(img, 0, 336, 481);
        const char* top[] = {"NewGame", "Options", "Help", "Exit"};
        for (int i = 0; i < 4; ++i) draw(std::string(top[i]) + (i == 0 ? "btdn" : "btup"), 120 * i, 0);
        draw("Arrowupbtup", 218, 346);
        draw("Arrowdnbtup", 218, 384);
        draw("Puttbtup", 420, 358);
    }

    void title() {
        frame();
        draw("Tavlobmp9", 247, 110);
        draw("Presentsbmp", 303, 168);
        draw("Titlebmp", 247, 202);
    }

    void game() {
        frame();
        TextStyle font{Face::Serif, 13, kBlack};  // the game's 15-pixel cell
        FillRect(img, 370, 100, 80, 32, kGrey);
        Text(img, "Sam", 370, 112, font);
        Text(img, "Strokes:", 370, 127, font);
        Text(img, "2", 411, 127, font);
        draw("Hole4bmp", 200, 84);
        draw("Ball", 273, 284);
        draw("Monitorbmp", 362, 218);
        // The totals drawn below are typed by hand and must follow these arrays: the pars add up
        // to 23 and the scores to 10.
        const int pars[9] = {5, 5, 4, 3, 6, 0, 0, 0, 0}, score[9] = {4, 6, 0, 0, 0, 0, 0, 0, 0};
        for (int i = 0; i < 9; ++i) {
            draw("Script" + std::to_string(score[i]), 118, 98 + 14 * i);
            draw("Script" + std::to_string(pars[i]), 80, 98 + 14 * i);
        }
        two(23, 118, 273);
        two(10, 118, 288);
        draw("Playerbmp", 232, 60);
        draw("Player1bmp", 298, 67);
        draw("Script1", 338, 351);
        draw("Monitorltbmp", 448, 293);
        draw("VCRltbmp", 447, 308);
        draw("Equal2bmp", 411, 298);
        // The ball frame depends on its backdrop, so without HoleAnimBack neither is drawn.
        if (has("HoleAnimBack")) {
            img.blit(out.bitmaps.at("HoleAnimBack").toImage(), 371, 228);
            draw("BallAnim2", 422, 255);
        }
    }
};

// Matches names such as Hole4bmp, with any single character in fifth place. The length test runs
// first, which keeps substr(5) in range and rules out HoleAnimBack.
bool IsHole(const std::string& n) { return n.size() == 8 && n.rfind("Hole", 0) == 0 && n.substr(5) == "bmp"; }

}  // namespace

Image ContactSheet(const Output& out) {
    const int W = 1980, pad = 14, labelH = 16;
    const Col bg = Hex(0x3a4048), frame = Hex(0x8a96a4), ink = Hex(0xe8ecf0);
    TextStyle label{Face::Sans, 11, ink};
    TextStyle head{Face::SansBold, 16, ink};

    struct Place {
        // A copy, since the toImage() results passed in are temporaries that are gone before the
        // drawing pass.
        Image pic;
        std::string name;
        int x, y, z;
    };
    std::vector<Place> places;
    std::vector<std::pair<std::string, int>> heads;
    int x = pad, y = pad, rowH = 0;
    // A rowH of zero means the row is still empty, so repeated calls add no blank space.
    auto newRow = [&] {
        if (rowH) y += rowH + pad;
        x = pad;
        rowH = 0;
    };
    auto section = [&](const std::string& title) {
        newRow();
        heads.push_back({title, y});
        y += 26;
    };
    // A long name can widen the cell beyond its picture; the extra 2 leaves room for the frame.
    // Both screens at 2x are 960 wide, 962 with the frame, so the second starts at x = 990 and
    // ends at 1952, within the limit of 1966.
    auto place = [&](const std::string& name, const Image& pic, int z) {
        int w = std::max(pic.w * z, Measure(name, label).width()) + 2, h = pic.h * z + labelH + 2;
        if (x + w > W - pad) newRow();
        places.push_back({pic, name, x, y, z});
        x += w + pad;
        rowH = std::max(rowH, h);
    };

    section("Title screen and game screen as the game puts them together (2x)");
    Screen t{out}, g{out};
    t.title();
    g.game();
    place("title screen", t.img, 2);
    place("game screen", g.img, 2);
    section("Every picture at 2x");
    // Follows the table's order and leaves out entries that the Output lacks.
    for (const BitmapEntry& b : Bitmaps())
        if (out.bitmaps.count(b.name) && !IsHole(b.name)) place(b.name, out.bitmaps.at(b.name).toImage(), 2);
    section("The five holes at 3x");
    for (const BitmapEntry& b : Bitmaps())
        if (out.bitmaps.count(b.name) && IsHole(b.name)) place(b.name, out.bitmaps.at(b.name).toImage(), 3);
    // Closes the last row, making y the full height with bottom padding.
    newRow();

    Image sheet(W, y, bg);
    for (auto& [title, hy] : heads) Text(sheet, title, pad, hy + 18, head);
    for (const Place& p : places) {
        // The frame sits one pixel outside the picture, so the enlarged pixels do not cover it.
        FrameRect(sheet, p.x - 1, p.y - 1, p.pic.w * p.z + 2, p.pic.h * p.z + 2, frame);
        Zoomed(sheet, p.pic, p.x, p.y, p.z);
        Text(sheet, p.name, p.x, p.y + p.pic.h * p.z + 13, label);
    }
    return sheet;
}

}  // namespace art
