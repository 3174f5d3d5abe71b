/*
 * Builds one fixed list of bitmap names, sizes and depths on the first call to Bitmaps and shares
 * it from then on. Single entries are spelled out, while numbered families and button pairs are
 * generated by loops and a helper. FindBitmap scans that same list, and since nothing alters it
 * once built, the references and pointers handed out stay valid while the program runs.
 */
#include "table.h"

namespace art {

const std::vector<BitmapEntry>& Bitmaps() {
    static const std::vector<BitmapEntry> t = [] {
        std::vector<BitmapEntry> v = {
            {"Firstbmp", 150, 160, 8},     {"Scorecardbmp", 150, 175, 8}, {"Totalsbmp", 150, 85, 8},
            {"CourseNamebmp", 150, 64, 8}, {"Flashbmp", 58, 72, 8},       {"Monitorbmp", 100, 100, 8},
            {"Presentsbmp", 51, 14, 8},    {"Titlebmp", 164, 50, 8},      {"Hole4bmp", 152, 221, 8},
            {"Hole5bmp", 152, 221, 8},     {"Hole6bmp", 152, 221, 8},     {"Hole8bmp", 152, 221, 8},
            {"Hole9bmp", 152, 221, 8},     {"HoleAnimBack", 82, 61, 8},   {"WaterAnimBack", 82, 61, 8},
            {"LavaAnimBack", 82, 61, 8},
        };
        // The numbers have gaps: 6 and 8 are absent, so looking up "Tavlobmp6" gives null.
        for (int f : {1, 2, 3, 4, 5, 7, 9, 10, 11, 12, 13, 14, 15})
            v.push_back({"Tavlobmp" + std::to_string(f), 164, 38, 8});
        // Adds both states of a button at one size, so they cannot drift apart: "Ok" yields
        // "Okbtup" and "Okbtdn", each 80 x 32 in 16 colours.
        auto pair = [&](const std::string& base, int w, int h) {
            v.push_back({base + "btup", w, h, 4});
            v.push_back({base + "btdn", w, h, 4});
        };
        for (const char* b : {"NewGame", "Options", "Help", "Exit"}) pair(b, 120, 32);
        pair("Arrowup", 30, 34);
        pair("Arrowdn", 30, 34);
        pair("Ok", 80, 32);
        pair("Cancel", 80, 32);
        pair("Putt", 48, 48);
        pair("Check", 16, 16);
        pair("Opt", 16, 16);
        v.push_back({"Meterdk", 24, 4, 4});
        v.push_back({"Meterlt", 24, 4, 4});
        v.push_back({"DirBall", 11, 11, 4});
        v.push_back({"DirObj", 15, 12, 4});
        v.push_back({"DirNull", 15, 12, 4});
        // Digit 3 is one pixel wider than the others, 10 against 9.
        for (int d = 0; d <= 9; ++d) v.push_back({"Script" + std::to_string(d), d == 3 ? 10 : 9, 11, 4});
        v.push_back({"Playerbmp", 64, 28, 4});
        for (int p = 1; p <= 4; ++p) v.push_back({"Player" + std::to_string(p) + "bmp", 10, 15, 4});
        for (int k = 1; k <= 4; ++k) v.push_back({"BallAnim" + std::to_string(k), 11, 11, 4});
        for (int k = 1; k <= 3; ++k) v.push_back({"Equal" + std::to_string(k) + "bmp", 20, 6, 4});
        v.push_back({"Monitorltbmp", 2, 2, 4});
        v.push_back({"VCRltbmp", 7, 3, 4});
        v.push_back({"Ball", 5, 5, 4});
        v.push_back({"Constructbmp", 282, 30, 4});
        v.push_back({"TooManybmp", 200, 25, 4});
        v.push_back({"Optionsbmp", 76, 30, 4});
        v.push_back({"BrackleMastersbmp", 220, 30, 4});
        v.push_back({"BrackleBrush", 8, 8, 4});
        return v;
    }();
    return t;
}

// The match is exact, including case and any "bmp" suffix; an unknown name gives null, which
// callers must check before use.
const BitmapEntry* FindBitmap(const std::string& name) {
    for (const BitmapEntry& b : Bitmaps())
        if (b.name == name) return &b;
    return nullptr;
}

}  // namespace art
