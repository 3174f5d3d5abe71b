// brackle-art: makes every picture, sound, song and the icon of the game.
//   brackle-art --out DIR [--sheet FILE.png]
// writes the files under DIR (resources/bitmaps, resources/sounds, resources/icons, data)
// and optionally a contact sheet of all pictures for review by eye.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "output.h"
#include "paint.h"
#include "table.h"

namespace fs = std::filesystem;
using namespace art;

namespace {

void WriteFile(const fs::path& path, const Bytes& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!f) throw std::runtime_error("cannot write " + path.string());
}

void Zoomed(Image& sheet, const Indexed& pic, int x, int y, int z) {
    for (int j = 0; j < pic.h; ++j)
        for (int i = 0; i < pic.w; ++i) FillRect(sheet, x + i * z, y + j * z, z, z, Col(pic.colour(i, j)));
}

// Every picture at 2x with its name, then the five holes at 3x.
Image ContactSheet(const Output& out) {
    const int W = 1700, pad = 14, labelH = 16;
    const Col bg = Hex(0x3a4048), frame = Hex(0x8a96a4), ink = Hex(0xe8ecf0);
    TextStyle label{Face::Sans, 11, ink};
    TextStyle head{Face::SansBold, 16, ink};

    struct Place { const Indexed* pic; std::string name; int x, y, z; };
    std::vector<Place> places;
    int x = pad, y = pad + 28, rowH = 0;
    auto place = [&](const std::string& name, int z) {
        const Indexed& pic = out.bitmaps.at(name);
        int w = std::max(pic.w * z, Measure(name, label).width()) + 2, h = pic.h * z + labelH + 2;
        if (x + w > W - pad) {
            x = pad;
            y += rowH + pad;
            rowH = 0;
        }
        places.push_back({&pic, name, x, y, z});
        x += w + pad;
        rowH = std::max(rowH, h);
    };
    auto isHole = [](const std::string& n) { return n.rfind("Hole", 0) == 0 && n.size() == 8 && n.substr(5) == "bmp"; };
    for (const BitmapSpec& b : Bitmaps())
        if (out.bitmaps.count(b.name) && !isHole(b.name)) place(b.name, 2);
    x = pad;
    y += rowH + pad + 28;
    rowH = 0;
    const int holesTop = y - 24;
    for (const BitmapSpec& b : Bitmaps())
        if (out.bitmaps.count(b.name) && isHole(b.name)) place(b.name, 3);
    const int H = y + rowH + pad;

    Image sheet(W, H, bg);
    Text(sheet, "Brackle: every picture at 2x", pad, pad + 16, head);
    Text(sheet, "The five holes at 3x", pad, holesTop + 16, head);
    for (const Place& p : places) {
        FrameRect(sheet, p.x - 1, p.y - 1, p.pic->w * p.z + 2, p.pic->h * p.z + 2, frame);
        Zoomed(sheet, *p.pic, p.x, p.y, p.z);
        Text(sheet, p.name, p.x, p.y + p.pic->h * p.z + 13, label);
    }
    return sheet;
}

}  // namespace

int main(int argc, char** argv) {
    std::string outDir, sheetPath;
    bool allowMissing = false;  // while pictures are still being drawn
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--out" && i + 1 < argc) outDir = argv[++i];
        else if (a == "--sheet" && i + 1 < argc) sheetPath = argv[++i];
        else if (a == "--allow-missing") allowMissing = true;
        else {
            std::cerr << "usage: brackle-art --out DIR [--sheet FILE.png]\n";
            return 2;
        }
    }
    if (outDir.empty()) {
        std::cerr << "usage: brackle-art --out DIR [--sheet FILE.png]\n";
        return 2;
    }
    try {
        Output out;
        MakeControls(out);
        MakePanels(out);
        MakeMascot(out);
        MakeHoles(out);
        MakeIcon(out);
        MakeSounds(out);
        MakeSongs(out);
        std::vector<std::string> missing;
        for (const BitmapSpec& b : Bitmaps())
            if (!out.bitmaps.count(b.name)) missing.push_back(b.name);
        if (!missing.empty() && !allowMissing) {
            std::cerr << "brackle-art: pictures not made:";
            for (auto& m : missing) std::cerr << ' ' << m;
            std::cerr << '\n';
            return 1;
        }
        for (const auto& [path, bytes] : out.files) WriteFile(fs::path(outDir) / path, bytes);
        if (!sheetPath.empty()) WriteFile(sheetPath, EncodePng(ContactSheet(out)));
        std::cout << "brackle-art: " << out.files.size() << " files, " << out.bitmaps.size() << " pictures\n";
    } catch (const std::exception& e) {
        std::cerr << "brackle-art: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
