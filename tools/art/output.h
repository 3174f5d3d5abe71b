// Everything the art generator makes is collected here first and written at the end,
// so that a run either produces the whole set or nothing.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "image.h"

namespace art {

using Bytes = std::vector<uint8_t>;

struct Output {
    // Relative path (from the project root) -> file contents.
    std::map<std::string, Bytes> files;
    // Bitmaps by resource name, kept for the contact sheet.
    std::map<std::string, Indexed> bitmaps;

    void file(const std::string& path, Bytes bytes);
    // Stores resources/bitmaps/<name>.bmp after checking the size against the resource table.
    void bitmap(const std::string& name, const Indexed& img);
};

// One maker per group of resources; each adds its files to the output.
void MakeSounds(Output& out);    // resources/sounds/*.wav
void MakeSongs(Output& out);     // data/midi.mid, data/game.mid
void MakeHoles(Output& out);     // the five holes, the ball, the three monitor backgrounds
void MakeMascot(Output& out);    // Tavlobmp*, Titlebmp, Presentsbmp, Firstbmp
void MakeIcon(Output& out);      // resources/icons/*
void MakeControls(Output& out);  // 16-colour buttons, digits, meter, dial, banners, brush
void MakePanels(Output& out);    // Scorecardbmp, Totalsbmp, CourseNamebmp, Flashbmp, Monitorbmp

}  // namespace art
