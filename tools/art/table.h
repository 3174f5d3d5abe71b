// Every bitmap resource of the game with its size and colour depth.
#pragma once
#include <string>
#include <vector>

namespace art {

struct BitmapEntry {
    std::string name;
    int w, h;
    int bits;  // 4 (16 colours) or 8 (256 colours)
};

const std::vector<BitmapEntry>& Bitmaps();
const BitmapEntry* FindBitmap(const std::string& name);

}  // namespace art
