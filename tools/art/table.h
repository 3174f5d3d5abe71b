// Every bitmap resource of the game with its size and colour depth.
#pragma once
#include <string>
#include <vector>

namespace art {

struct BitmapSpec {
    std::string name;
    int w, h;
    int bits;  // 4 (16 colours) or 8 (256 colours)
};

const std::vector<BitmapSpec>& Bitmaps();
const BitmapSpec* FindBitmap(const std::string& name);

}  // namespace art
