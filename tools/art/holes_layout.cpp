// The terrain of the five holes: walls, cups, hazards and tunnel mouths in key colours.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "../../course/terrain.h"
#include "holes_course.h"
#include "paint.h"

namespace art::holes {

RGB KeyColour(Terrain t) {
    auto colour = [](const TerrainKey& k) { return RGB{k.r, k.g, k.b}; };
    switch (t) {
        case Cup: return colour(CupKey);
        case HWall: return colour(HWallKey);
        case VWall: return colour(VWallKey);
        case Wall135: return colour(Wall135Key);
        case Wall45: return colour(Wall45Key);
        case Hazard: return colour(HazardKey);
        case Tunnel: return colour(TunnelKey);
        default: return {0, 0, 0};
    }
}

int KeyIndex(Terrain t) {
    switch (t) {
        case Cup: return 0;
        case HWall: return 22;
        case VWall: return 23;
        case Wall135: return 87;
        case Wall45: return 79;
        case Hazard: return 111;
        case Tunnel: return 20;
        default: return -1;
    }
}

void Course::FindFloor() {
    floor = Mask();
    std::vector<std::pair<int, int>> todo;
    auto seed = [&](int x, int y) {
        for (int j = 0; j < 5; ++j)
            for (int i = 0; i < 5; ++i)
                if (!wall(x + i, y + j) && !floor.get(x + i, y + j)) {
                    floor.set(x + i, y + j);
                    todo.push_back({x + i, y + j});
                }
    };
    seed(teeX, teeY);
    for (auto [x, y] : exits) seed(x, y);
    while (!todo.empty()) {
        auto [x, y] = todo.back();
        todo.pop_back();
        if (x == 0 || y <= 4 || x == kW - 1 || y == kH - 1)
            throw std::runtime_error("hole " + std::to_string(index) + ": the ground runs out of the picture");
        const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (auto& s : d) {
            int nx = x + s[0], ny = y + s[1];
            if (!wall(nx, ny) && !floor.get(nx, ny)) {
                floor.set(nx, ny);
                todo.push_back({nx, ny});
            }
        }
    }
}

void Course::AddHazard(const std::function<bool(int, int)>& inside) {
    Mask region;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (floor.get(x, y) && !wall(x, y) && inside(x, y)) region.set(x, y);
    // The ring is every pixel of the region with a neighbour outside it, diagonals included,
    // so that a corner stepping diagonally cannot reach the inside without landing on it.
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            if (!region.get(x, y)) continue;
            wet.set(x, y);
            bool edge = false;
            for (int j = -1; j <= 1; ++j)
                for (int i = -1; i <= 1; ++i)
                    if (!region.get(x + i, y + j)) edge = true;
            if (edge) key.set(x, y, Hazard);
        }
}

void Course::AddCup(int x, int y) {
    cupX = x;
    cupY = y;
    for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 5; ++i) {
            bool corner = (i == 0 || i == 4) && (j == 0 || j == 4);
            if (!corner) key.set(x + i, y + j, Cup);
        }
}

void Course::AddRoundMouth(int x0, int y0, int x1, int y1) {
    const double cx = (x0 + x1 + 1) / 2.0, cy = (y0 + y1 + 1) / 2.0;
    const double rx = (x1 - x0 + 1) / 2.0, ry = (y1 - y0 + 1) / 2.0;
    struct P {
        double score;
        int x, y;
    };
    std::vector<P> disc;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry;
            double r = std::sqrt(u * u + v * v);
            if (r > 1.02) continue;
            mouth.set(x, y);
            // Scattered all through the throat, thinning out towards the lip.
            disc.push_back({0.9 * r + Hash01(x, y, 911u + uint32_t(index)), x, y});
        }
    std::stable_sort(disc.begin(), disc.end(), [](const P& a, const P& b) { return a.score < b.score; });
    for (size_t i = 0; i < disc.size() && i < 48; ++i) key.set(disc[i].x, disc[i].y, Tunnel);
}

void Course::AddTriangleMouth(int cx, int cy, int dx, int dy, int w, int h) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (i * (h - 1) + j * (w - 1) <= (w - 1) * (h - 1)) {
                key.set(cx + dx * i, cy + dy * j, Tunnel);
                mouth.set(cx + dx * i, cy + dy * j);
            }
}

namespace {

// Signed distance to a rounded rectangle given by its pixel span (negative inside).
double RoundRectDist(double px, double py, double x0, double y0, double x1, double y1, double r) {
    double cx = (x0 + x1 + 1) / 2, cy = (y0 + y1 + 1) / 2;
    double hx = (x1 - x0 + 1) / 2 - r, hy = (y1 - y0 + 1) / 2 - r;
    double qx = std::abs(px - cx) - hx, qy = std::abs(py - cy) - hy;
    double ox = std::max(qx, 0.0), oy = std::max(qy, 0.0);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0) - r;
}

// An organic blob: an ellipse whose rim wanders a little, clipped to its box.
std::function<bool(int, int)> Blob(double cx, double cy, double rx, double ry, int x0, int y0, int x1, int y1,
                                   uint32_t seed, double wobble = 0.12) {
    return [=](int x, int y) {
        if (x < x0 || x > x1 || y < y0 || y > y1) return false;
        double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry;
        double a = std::atan2(v, u);
        // The rim only ever wanders inwards, so the box never cuts it straight.
        double w = 1 - 1.2 * wobble * Noise(std::cos(a) * 8 + 20, std::sin(a) * 8 + 20, 3.0, seed);
        return u * u + v * v <= w * w;
    };
}

Course Hole0() {
    Course c;
    c.index = 0;
    c.lava = true;
    c.teeX = 73, c.teeY = 200;
    c.number = "Hole 1", c.name = "Lava\nLoop";
    c.signX = 28;
    c.signY = 189;
    // The T: a wide head and a stem down to the tee.
    c.H(14, 135, 19);
    c.V(14, 19, 130);
    c.V(135, 19, 130);
    c.H(14, 55, 130);
    c.H(94, 135, 130);
    c.V(55, 130, 210);
    c.V(94, 130, 210);
    c.H(55, 94, 210);
    // Stone posts at the two gaps of the ring.
    c.Box(32, 57, 52, 61);
    c.Box(32, 72, 52, 76);
    c.Box(93, 67, 112, 71);
    c.Box(93, 82, 112, 86);
    // The wedge below the ring turns straight putts from the stem aside.
    c.H(65, 82, 111);
    c.D135(66, 112, 8);
    c.D45(80, 112, 8);
    c.FindFloor();
    c.AddCup(71, 58);
    // The ring: a rounded band 20 pixels thick, cut where the posts stand.
    auto ring = [](int x, int y) {
        double px = x + 0.5, py = y + 0.5;
        double wob = (Noise(px, py, 5.0, 17u) - 0.5) * 2.2;
        double outer = RoundRectDist(px, py, 32, 31, 112, 106, 28);
        double inner = RoundRectDist(px, py, 53, 51, 92, 86, 12);
        return outer < std::min(0.0, wob) && inner > std::max(0.0, wob);
    };
    c.AddHazard([&](int x, int y) {
        if (x < 32 || x > 112 || y < 31 || y > 106 || !ring(x, y)) return false;
        return x < 72 ? y <= 56 : y <= 66;
    });
    c.AddHazard([&](int x, int y) {
        if (x < 32 || x > 112 || y < 31 || y > 106 || !ring(x, y)) return false;
        return x < 72 ? y >= 77 : y >= 87;
    });
    return c;
}

Course Hole1() {
    Course c;
    c.index = 1;
    c.lava = true;
    c.teeX = 123, c.teeY = 198;
    c.number = "Hole 2", c.name = "Magma Slide";
    c.signX = 44;
    c.signY = 200;
    c.H(20, 83, 16);
    c.D135(82, 17, 49);  // upper side down to (130,65)
    c.H(131, 141, 65);
    c.V(141, 65, 207);
    c.V(20, 16, 68);
    c.D135(21, 68, 49);  // lower side down to (69,116)
    c.V(70, 117, 138);
    c.D135(71, 138, 28);  // down to (98,165)
    c.V(99, 166, 188);
    c.D135(100, 188, 10);  // down to (109,197)
    c.V(110, 198, 207);
    c.H(110, 141, 207);
    // The rail down the middle, capped at both ends.
    c.D135(39, 34, 68);
    c.D135(48, 34, 68);
    c.H(39, 49, 33);
    c.H(106, 116, 102);
    // The ledge below the cup.
    c.Box(121, 127, 141, 136);
    c.FindFloor();
    c.AddCup(134, 120);
    c.AddHazard(Blob(108.5, 106.5, 17.5, 9.0, 93, 96, 124, 117, 31u));
    c.AddHazard(Blob(120.5, 124.0, 10.0, 7.5, 111, 117, 129, 130, 32u));
    c.AddHazard(Blob(86.5, 140.0, 15.5, 17.5, 71, 123, 100, 156, 33u));
    return c;
}

Course Hole2() {
    Course c;
    c.index = 2;
    c.lava = false;
    c.teeX = 31, c.teeY = 182;
    c.exits = {{98, 33}, {128, 45}};
    c.number = "Hole 3", c.name = "Island Hop";
    c.signX = 38;
    c.signY = 45;
    // Lower area: a C around the rock island. The tee sits in a notch cut into the
    // island's lower left corner, which keeps its box clear of the island's wall; square
    // rather than bevelled, since the game's nudge can carry a ball up through a
    // diagonal that hangs over the green.
    c.V(10, 99, 210);
    c.H(10, 61, 99);
    c.V(61, 99, 140);
    c.H(31, 61, 140);
    c.V(31, 140, 173);
    c.H(31, 41, 173);
    c.V(41, 173, 189);
    c.H(41, 80, 189);
    c.V(80, 159, 189);
    c.H(80, 121, 159);
    c.V(121, 159, 210);
    c.H(10, 121, 210);
    // Upper area with the cup, cut at its lower left.
    c.H(77, 138, 12);
    c.V(77, 12, 24);
    c.D135(78, 24, 29);  // down to (106,52)
    c.H(106, 138, 53);
    c.V(138, 12, 53);
    c.FindFloor();
    c.AddCup(130, 16);
    c.AddHazard(Blob(10.5, 99.5, 33.5, 23.5, 11, 100, 43, 122, 41u));
    c.AddHazard(Blob(80.5, 159.5, 18.5, 25.5, 81, 160, 98, 184, 42u));
    c.AddHazard(Blob(121.5, 210.5, 28.5, 30.5, 93, 180, 120, 209, 43u));
    // The creek that cuts the far pocket off.
    c.AddHazard([](int x, int y) {
        if (x < 104 || x > 137 || y < 31 || y > 52) return false;
        double px = x + 0.5, py = y + 0.5;
        double upper = 52.6 - (px - 104) * 0.64, lower = 42.6 - (px - 126.5) * 0.64;
        double wob = (Noise(px, py, 4.0, 44u) - 0.5) * 0.8;
        return py > upper + wob && py < lower + wob;
    });
    c.AddRoundMouth(48, 129, 59, 139);
    c.AddRoundMouth(109, 161, 119, 171);
    for (int y = 130; y < 200; ++y)
        for (int x = 20; x < 95; ++x) {
            double u = (x + 0.5 - 57) / 29, v = (y + 0.5 - 163) / 27;
            if (u * u + v * v < 1 + 0.25 * (Noise(x, y, 6, 45u) - 0.5)) c.rock.set(x, y);
        }
    return c;
}

Course Hole3() {
    Course c;
    c.index = 3;
    c.lava = true;
    c.teeX = 96, c.teeY = 132;
    c.exits = {{89, 195}, {20, 75}};
    c.number = "Hole 4", c.name = "Hot Boxes";
    c.signX = 100;
    c.signY = 42;
    c.Box(55, 88, 106, 139);
    c.H(16, 47, 35);
    c.V(16, 35, 86);
    c.V(47, 35, 58);
    c.D45(45, 58, 18);  // down to (28,75)
    c.V(28, 76, 86);
    c.H(16, 28, 86);
    c.Box(85, 175, 126, 206);
    c.FindFloor();
    c.AddCup(119, 199);
    c.AddHazard(Blob(82.0, 139.5, 9.5, 23.5, 73, 116, 90, 138, 51u));
    c.AddHazard(Blob(47.0, 35.5, 14.5, 13.5, 33, 36, 46, 48, 52u));
    c.AddHazard(Blob(85.5, 175.5, 24.5, 14.5, 86, 176, 109, 189, 53u));
    c.AddRoundMouth(57, 128, 69, 138);
    c.AddRoundMouth(20, 36, 30, 46);
    return c;
}

Course Hole4() {
    Course c;
    c.index = 4;
    c.lava = false;
    c.teeX = 24, c.teeY = 41;
    c.exits = {{35, 109}, {62, 88}};
    c.number = "Hole 5", c.name = "Waterworks";
    c.signX = 76;
    c.signY = 192;
    c.Box(1, 35, 150, 166);
    // The long way round: down the left, back up the shaft, over the top and down the
    // right to the cup; the tunnels jump into the middle of it or back out of it.
    // Tee corridor, ending at a tunnel, with the left column running down from it.
    c.V(92, 35, 51);
    c.H(17, 94, 51);
    c.V(17, 51, 140);
    // Block between the left column and the shaft, notched by the exit corridor.
    c.H(17, 54, 102);
    c.V(54, 51, 102);
    c.V(21, 102, 118);
    c.H(17, 54, 118);
    c.V(54, 118, 140);
    c.H(17, 54, 140);
    // The shaft's right side, and the block under the corridor that leaves its top.
    c.V(70, 65, 166);
    c.H(70, 94, 65);
    c.V(94, 35, 51);
    c.V(94, 65, 99);
    c.H(94, 109, 99);
    c.H(70, 124, 102);
    // Blocks under the top right corridor. The diagonal at the foot of the far right pocket
    // turns putts along the cross corridor down to the cup; with ground on both sides of
    // it, a ball the game's nudge pushes up through it still lands on the course.
    c.H(109, 124, 51);
    c.V(109, 51, 102);
    c.V(124, 51, 102);
    c.H(136, 140, 51);
    c.V(136, 51, 102);
    c.V(140, 51, 102);
    c.H(136, 140, 102);
    c.D135(140, 103, 9);
    // Lower block and the turns into the bottom corridor.
    c.D135(71, 152, 14);
    c.Box(88, 118, 124, 150);
    c.D45(148, 155, 11);
    c.FindFloor();
    c.AddCup(135, 154);
    c.AddHazard(Blob(21.5, 110.5, 10.5, 8.0, 22, 103, 31, 117, 61u));
    c.AddHazard(Blob(108.5, 50.5, 8.0, 8.0, 101, 51, 108, 58, 62u, 0.05));
    c.AddHazard(Blob(108.5, 82.0, 8.0, 8.5, 101, 74, 108, 90, 63u));
    c.AddHazard(Blob(87.5, 117.5, 8.0, 12.0, 80, 118, 87, 129, 64u));
    c.AddHazard([](int x, int y) { return x >= 125 && x <= 132 && y >= 119 && y <= 150; });
    c.AddHazard([](int x, int y) { return x >= 22 && x <= 53 && y >= 141 && y <= 150; });
    c.AddTriangleMouth(91, 36, -1, 1, 6, 8);
    c.AddTriangleMouth(95, 98, 1, -1, 6, 7);
    c.AddTriangleMouth(69, 165, -1, -1, 6, 7);
    return c;
}

}  // namespace

Course Layout(int index) {
    Course c;
    switch (index) {
        case 0: c = Hole0(); break;
        case 1: c = Hole1(); break;
        case 2: c = Hole2(); break;
        case 3: c = Hole3(); break;
        default: c = Hole4(); break;
    }
    // A frame of walls round the picture. A ball can only leave the course through the
    // game's one-pixel nudge at a diagonal; this keeps such a ball on the picture, where
    // it reads nothing but the frame, instead of on whatever the window shows beyond it.
    c.Box(0, 4, kW - 1, kH - 1);
    return c;
}

}  // namespace art::holes
