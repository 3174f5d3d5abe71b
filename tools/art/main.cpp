// brackle-art: makes every picture, sound, song and the icon of the game.
//   brackle-art --out DIR [--sheet FILE.png]
// writes the files under DIR (resources/bitmaps, resources/sounds, resources/icons, data)
// and optionally a contact sheet of all pictures for review by eye.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "output.h"
#include "paint.h"
#include "sheet.h"
#include "table.h"

namespace fs = std::filesystem;
using namespace art;

namespace {

// Creates the parent directories first, since opening an ofstream does not make them; an existing
// file is replaced.
void WriteFile(const fs::path& path, const Bytes& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // One test covers both steps: a failed open leaves the stream in a failed state, and the write
    // then does nothing.
    if (!f) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

int main(int argc, char** argv) {
    std::string outDir, sheetPath;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option given last, without its value, fails the i + 1 < argc test and ends in the
        // usage branch. If an option is repeated, the last value wins.
        if (a == "--out" && i + 1 < argc) outDir = argv[++i];
        else if (a == "--sheet" && i + 1 < argc) sheetPath = argv[++i];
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
        // Every name in Bitmaps() must have been made before anything is written, so an incomplete
        // set returns 1 and leaves the output directory untouched.
        std::vector<std::string> missing;
        for (const BitmapEntry& b : Bitmaps())
            if (!out.bitmaps.count(b.name)) missing.push_back(b.name);
        if (!missing.empty()) {
            std::cerr << "brackle-art: pictures not made:";
            for (auto& m : missing) std::cerr << ' ' << m;
            std::cerr << '\n';
            return 1;
        }
        // The keys of out.files are taken relative to outDir, whereas sheetPath is used as given.
        // An exception here ends the run with 1, but files already written stay.
        for (const auto& [path, bytes] : out.files) WriteFile(fs::path(outDir) / path, bytes);
        if (!sheetPath.empty()) WriteFile(sheetPath, EncodePng(ContactSheet(out)));
        std::cout << "brackle-art: " << out.files.size() << " files, " << out.bitmaps.size() << " pictures\n";
    } catch (const std::exception& e) {
        std::cerr << "brackle-art: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
