// The five holes are built in two layers: the terrain (the exact key-colour pixels the
// ball senses) and the decoration painted around it. Keeping the terrain apart means no
// brush stroke can ever turn into a wall by accident.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "image.h"

namespace art::holes {

constexpr int kW = 152, kH = 221;

enum Terrain : uint8_t { Open = 0, Cup, HWall, VWall, Wall135, Wall45, Hazard, Tunnel };

// The colour the game senses for each terrain kind and the slot it holds in the shared table.
RGB KeyColour(Terrain t);
int KeyIndex(Terrain t);

struct Mask {
    std::vector<uint8_t> v = std::vector<uint8_t>(size_t(kW) * kH, 0);
    static bool in(int x, int y) { return x >= 0 && y >= 0 && x < kW && y < kH; }
    uint8_t get(int x, int y) const { return in(x, y) ? v[size_t(y) * kW + x] : 0; }
    void set(int x, int y, uint8_t m = 1) {
        if (in(x, y)) v[size_t(y) * kW + x] = m;
    }
};

struct Course {
    int index = 0;
    bool lava = false;
    int teeX = 0, teeY = 0;
    std::vector<std::pair<int, int>> exits;
    int cupX = 0, cupY = 0;  // top-left of the cup's 5x5 square
    std::string number, name;
    int signX = 0, signY = 0;  // top-left of the title sign

    Mask key;    // Terrain per pixel
    Mask floor;  // ground the ball may cover, hazards and mouths included
    Mask wet;    // water or lava, outline included
    Mask mouth;  // tunnel mouth shading (round mouths) or wedge (triangles)
    Mask rock;   // decoration hint: rocky ground outside the course

    Terrain at(int x, int y) const { return Terrain(key.get(x, y)); }
    bool wall(int x, int y) const {
        Terrain t = at(x, y);
        return t == HWall || t == VWall || t == Wall135 || t == Wall45;
    }

    void H(int x0, int x1, int y) {
        for (int x = x0; x <= x1; ++x) key.set(x, y, HWall);
    }
    void V(int x, int y0, int y1) {
        for (int y = y0; y <= y1; ++y) key.set(x, y, VWall);
    }
    // Rectangle of walls, corners inclusive.
    void Box(int x0, int y0, int x1, int y1) {
        H(x0, x1, y0);
        H(x0, x1, y1);
        V(x0, y0 + 1, y1 - 1);
        V(x1, y0 + 1, y1 - 1);
    }
    // Two-pixel staircases: row y+k holds x+k and x+k+1 (falling) or x-k and x-k+1 (rising).
    void D135(int x, int y, int rows) {
        for (int k = 0; k < rows; ++k) {
            key.set(x + k, y + k, Wall135);
            key.set(x + k + 1, y + k, Wall135);
        }
    }
    void D45(int x, int y, int rows) {
        for (int k = 0; k < rows; ++k) {
            key.set(x - k, y + k, Wall45);
            key.set(x - k + 1, y + k, Wall45);
        }
    }

    // Floods the ground from the tee and the exits; throws if it reaches the picture's edge.
    void FindFloor();
    // Water or lava over the ground where inside() holds, ringed by the sensed outline.
    void AddHazard(const std::function<bool(int, int)>& inside);
    void AddCup(int x, int y);
    // A round mouth within the box: dark shading with the sensed colour scattered through it.
    void AddRoundMouth(int x0, int y0, int x1, int y1);
    // A solid wedge with its right angle at (cx, cy); its legs run w pixels in x-direction dx
    // and h pixels in y-direction dy, along the corridor's walls.
    void AddTriangleMouth(int cx, int cy, int dx, int dy, int w, int h);
};

Course Layout(int index);

// Paints the decoration of a hole in full colour; key pixels are painted in their own colours.
Image Paint(const Course& c, Mask& lettering);

}  // namespace art::holes
