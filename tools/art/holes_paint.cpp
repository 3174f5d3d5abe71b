// Decoration of the holes: green, rough, rails, water, lava, mouths, tee mats and the sign.
// Everything here is painted around the terrain; the key pixels are laid on last.
#include <algorithm>
#include <cmath>
#include <string>

#include "holes_course.h"
#include "paint.h"

namespace art::holes {

namespace {

// Size of the flat per-pixel arrays: 152 * 221 = 33592.
constexpr int N = kW * kH;

// Row by row, the same layout as Mask::v, so one index serves both. There is no range check;
// callers test Mask::in first or loop inside the picture.
size_t Id(int x, int y) { return size_t(y) * kW + x; }

// Chessboard distance from the marked pixels (0 on them), capped at 255.
std::vector<int> Distance(const Mask& from) {
    // 255 doubles as "not reached yet", so an empty mask leaves the whole result at 255. The
    // picture's edge does not count as marked.
    std::vector<int> d(N, 255);
    std::vector<std::pair<int, int>> cur, next;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (from.get(x, y)) {
                d[Id(x, y)] = 0;
                cur.push_back({x, y});
            }
    // Grows one ring per step from the marked pixels. Diagonal steps cost the same as straight
    // ones, so the value is the larger of the two offsets: a pixel 3 across and 1 down from the
    // nearest mark gets 3.
    for (int step = 1; !cur.empty() && step < 255; ++step) {
        next.clear();
        for (auto [x, y] : cur)
            for (int j = -1; j <= 1; ++j)
                for (int i = -1; i <= 1; ++i) {
                    int nx = x + i, ny = y + j;
                    // Skips pixels settled in an earlier ring or already taken in this one, so
                    // none is queued twice. The range test must come first because Id does not
                    // check.
                    if (!Mask::in(nx, ny) || d[Id(nx, ny)] <= step) continue;
                    d[Id(nx, ny)] = step;
                    next.push_back({nx, ny});
                }
        std::swap(cur, next);
    }
    return d;
}

double Clamp01(double v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

Col Shade(Col c, double f) { return Col(c.r * f, c.g * f, c.b * f); }

// Cellular noise on a jittered grid: distances to the nearest and second nearest feature
// point, for crusts, slabs and cobbles.
struct Cells {
    // In pixels once Voronoi returns. f2 - f1 is 0 on the border between two cells and grows
    // towards the inside, which is how the painters find seams.
    double f1, f2;
    // Depends on the cell and not on the pixel, so a hash of it gives a whole slab one tone.
    int id;
    double cx, cy;  // the nearest feature point
};
// Jitters one feature point per grid cell and compares the nine around the sample. The size must
// not be zero, since the coordinates are divided by it.
Cells Voronoi(double x, double y, double size, uint32_t seed) {
    double fx = x / size, fy = y / size;
    int ix = int(std::floor(fx)), iy = int(std::floor(fy));
    // 9 lies beyond any point of the 3x3 block in grid units, so both distances are replaced
    // during the search.
    Cells c{9, 9, 0, 0, 0};
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) {
            int cx = ix + i, cy = iy + j;
            double px = cx + 0.15 + 0.7 * Hash01(cx, cy, seed), py = cy + 0.15 + 0.7 * Hash01(cx, cy, seed + 1);
            double d = std::hypot(fx - px, fy - py);
            if (d < c.f1) {
                // The former nearest point becomes the runner-up. Dropping this line would leave
                // f2 too large and make seams vanish in places.
                c.f2 = c.f1;
                c.f1 = d;
                c.id = cx * 7919 + cy * 104729;
                c.cx = px * size;
                c.cy = py * size;
            } else if (d < c.f2) {
                c.f2 = d;
            }
        }
    // The search ran in grid units; scaling back lets callers give seam widths in pixels.
    c.f1 *= size;
    c.f2 *= size;
    return c;
}

enum class Ground { Rough, Sand, Basalt, Rock };

// Sorts the pixels into classes once, in the constructor, and then paints layer over layer into
// img. Several layers read back or blend with what lies beneath, so the methods depend on the
// order in which Paint calls them.
struct Painter {
    // Held by reference, so the course must outlive the painter.
    const Course& c;
    Image img{kW, kH};
    // wallM, outside and block never overlap, and none of them covers open floor. lettering has
    // two uses: the sign's reserved area until Sign runs, then the inked letter pixels.
    Mask wallM, outside, block, lettering;
    std::vector<int> distCourse;  // from floor and walls, for the surround
    uint32_t seed;

    // Holes lie 97 seeds apart while the painters add at most 90 to the seed they pass on, so two
    // holes never pass the same seed.
    explicit Painter(const Course& course) : c(course), seed(1000u + 97u * uint32_t(course.index)) {
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (c.wall(x, y)) wallM.set(x, y);
        // Ground outside the walls that reaches the picture's edge is surround; what the
        // walls enclose without ground (posts, rails, maze blocks) is built up as blocks.
        std::vector<std::pair<int, int>> todo;
        auto seedAt = [&](int x, int y) {
            // Marking a pixel as it is queued keeps it from being queued again, which also ends
            // the flood.
            if (!c.floor.get(x, y) && !wallM.get(x, y) && !outside.get(x, y)) {
                outside.set(x, y);
                todo.push_back({x, y});
            }
        };
        // Starts one pixel inside the frame that Layout draws at x 0 and 151 and y 4 and 220;
        // those pixels are walls and would be refused. Start pixels that fall on a course wall,
        // such as the left side of the last hole's box, are refused too.
        for (int x = 1; x < kW - 1; ++x) seedAt(x, 5), seedAt(x, kH - 2);
        for (int y = 5; y < kH - 1; ++y) seedAt(1, y), seedAt(kW - 2, y);
        while (!todo.empty()) {
            auto [x, y] = todo.back();
            todo.pop_back();
            // Spreads in four directions only. The staircases of diagonal walls join side to side,
            // so the flood cannot slip through them.
            if (x > 0) seedAt(x - 1, y);
            if (x < kW - 1) seedAt(x + 1, y);
            if (y > 0) seedAt(x, y - 1);
            if (y < kH - 1) seedAt(x, y + 1);
        }
        Mask ground;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                // Whatever is left over is a block. That includes rows 0 to 3, which the frame
                // cuts off from the flood; Paint covers them at the end.
                if (!c.floor.get(x, y) && !wallM.get(x, y) && !outside.get(x, y)) block.set(x, y);
                if (c.floor.get(x, y) || wallM.get(x, y)) ground.set(x, y);
            }
        // The frame counts as wall here, so plants placed by this distance also keep off the
        // picture's edge.
        distCourse = Distance(ground);
    }

    // ---- surround ----

    Col RoughAt(int x, int y) {
        double big = Noise(x, y, 17, seed + 1), mid = Noise(x, y, 5, seed + 2), fine = Hash01(x, y, seed + 3);
        Col base = c.lava ? Hex(0x4f7a2c) : Hex(0x3f8a34);
        Col light = c.lava ? Hex(0x7a9a3a) : Hex(0x5aa844);
        Col dark = c.lava ? Hex(0x35531f) : Hex(0x2c6a2a);
        // The strength falls to 0 as big nears 0.5, so the switch between light and dark leaves no
        // visible step. At big = 0.9 the mix is 0.4 * 1.3 = 0.52 towards light.
        Col col = Mix(base, big > 0.5 ? light : dark, std::abs(big - 0.5) * 1.3);
        col = Scale(col, 0.9 + 0.2 * mid);
        // Blades of grass: short vertical flecks.
        double blade = Hash01(x, y / 2, seed + 4);
        // The hash uses y / 2, so rows 10 and 11 of a column share a value and a fleck is two
        // pixels tall.
        if (blade > 0.86) col = Mix(col, light, 0.55);
        else if (blade < 0.10) col = Mix(col, dark, 0.6);
        return Scale(col, 0.96 + 0.08 * fine);
    }

    Col SandAt(int x, int y) {
        double big = Noise(x, y, 13, seed + 5), fine = Hash01(x, y, seed + 6);
        Col col = Mix(Hex(0xd8bd82), Hex(0xc49e5e), big);
        // Ripples raked into the sand.
        double rake = std::sin((x * 0.35 + y * 0.9) + 3 * Noise(x, y, 9, seed + 7));
        // The sine's crests lie about 6.5 pixels apart, and the noise in its phase bends them.
        // Only the extremes are tinted, which leaves thin lines instead of broad waves.
        if (rake > 0.82) col = Mix(col, Hex(0xead2a0), 0.6);
        if (rake < -0.9) col = Mix(col, Hex(0xae8a50), 0.5);
        return Scale(col, 0.95 + 0.1 * fine);
    }

    // Cooled lava: dark slabs with a few hot seams between them.
    Col BasaltAt(int x, int y) {
        // Shifting the sample point by noise makes the borders between slabs wander instead of
        // running straight.
        Cells v = Voronoi(x + 2 * Noise(x, y, 6, seed + 8), y + 2 * Noise(x, y, 6, seed + 9), 14, seed + 10);
        double tone = Hash01(v.id, 3, seed + 11);
        Col col = Mix(Hex(0x34302e), Hex(0x4e4844), tone);
        col = Scale(col, 0.92 + 0.12 * Noise(x, y, 3, seed + 12) + 0.06 * Hash01(x, y, seed + 13));
        double seam = v.f2 - v.f1;
        // Decided per slab, so each slab colours its own side of a seam, and a hot slab beside a
        // cold one glows on one side only.
        bool hot = Hash01(v.id, 5, seed + 14) < 0.45;
        // A hot seam runs from yellow on the border to orange at 0.9. From there to 1.8 the colour
        // fades into the slab, reaching its plain tone at 1.8 without a step.
        if (seam < 0.9) col = hot ? Mix(Hex(0xffc040), Hex(0xff6a10), seam / 0.9) : Hex(0x221e1c);
        else if (seam < 1.8)
            col = hot ? Mix(Hex(0x8a2a10), col, (seam - 0.9) / 0.9) : Mix(Hex(0x26221f), col, (seam - 0.9) / 0.9);
        return col;
    }

    // Weathered grey boulders packed together.
    Col RockAt(int x, int y) {
        Cells v = Voronoi(x + 1.5 * Noise(x, y, 4, seed + 18), y + 1.5 * Noise(x, y, 4, seed + 19), 10, seed + 15);
        double tone = Hash01(v.id, 7, seed + 16);
        Col col = Mix(Hex(0x86807a), Hex(0xb0aaa0), tone);
        // Rounded tops, lit from the upper left of each boulder.
        double dx = x + 0.5 - v.cx, dy = y + 0.5 - v.cy;
        // 0.55 at the feature point. Five pixels up and left in total gives 1.0, and just over six
        // down and right gives 0.
        double lit = Clamp01(0.55 - 0.09 * (dx + dy));
        col = Scale(col, 0.62 + 0.6 * lit + 0.06 * Hash01(x, y, seed + 17));
        if (Noise(x, y, 3, seed + 20) > 0.72) col = Mix(col, Hex(0x6a8a3a), 0.45);  // moss
        double seam = v.f2 - v.f1;
        // Comes after the moss so that the cracks stay dark where moss would cover them.
        if (seam < 1.2) col = Hex(0x2e2c28);
        return col;
    }

    Ground GroundAt(int x, int y) const {
        // The rock hint wins over the hole's own ground, so one hole can show both.
        if (c.rock.get(x, y)) return Ground::Rock;
        switch (c.index) {
            case 1: return Ground::Sand;
            case 3: return Ground::Basalt;
            default: return Ground::Rough;
        }
    }

    void Surround() {
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                if (!outside.get(x, y)) continue;
                switch (GroundAt(x, y)) {
                    case Ground::Rough: img.at(x, y) = RoughAt(x, y); break;
                    case Ground::Sand: img.at(x, y) = SandAt(x, y); break;
                    case Ground::Basalt: img.at(x, y) = BasaltAt(x, y); break;
                    case Ground::Rock: img.at(x, y) = RockAt(x, y); break;
                }
            }
    }

    // Tests the whole square of 2r + 1 pixels a side. Staying 3 from the course spares the rail
    // sides and the shadow that Rails paints later. Plants already drawn are not considered, so
    // they may overlap.
    bool FreeFor(int cx, int cy, int r) const {
        for (int j = -r; j <= r; ++j)
            for (int i = -r; i <= r; ++i) {
                int x = cx + i, y = cy + j;
                // Mask::in has to be tested before distCourse is indexed.
                if (!Mask::in(x, y) || y < 5 || !outside.get(x, y) || distCourse[Id(x, y)] < 3) return false;
                if (lettering.get(x, y)) return false;
            }
        return true;
    }

    void Bush(double cx, double cy, double r) {
        // Drawn before the body, which then leaves just a crescent showing at the lower right. The
        // margin of r + 2 asked for in Scatter leaves room for this offset.
        FillEllipse(img, cx + 1.5, cy + 1.8, r, r * 0.8, Col(10, 30, 10));  // shadow
        for (int y = int(cy - r - 1); y <= int(cy + r + 1); ++y)
            for (int x = int(cx - r - 1); x <= int(cx + r + 1); ++x) {
                if (!img.in(x, y)) continue;
                double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
                double wob = 0.8 * (Noise(x, y, 2.0, seed + 20) - 0.5);
                double d = std::sqrt(dx * dx + dy * dy) / (r + wob);
                if (d > 1) continue;
                double lit = Clamp01(0.55 - 0.45 * (dx + dy) / r + 0.35 * (Hash01(x, y, seed + 21) - 0.5));
                // Both halves of the ramp meet at the middle green when lit is 0.5, so no edge
                // shows there. At 0.75 the colour is halfway to the lightest green.
                Col col = lit > 0.5 ? Mix(Hex(0x3c8c2c), Hex(0x8ad050), (lit - 0.5) * 2)
                                    : Mix(Hex(0x17461a), Hex(0x3c8c2c), lit * 2);
                img.at(x, y) = col;
            }
    }

    void Flower(int x, int y, Col petal) {
        Col dark = Shade(petal, 0.6);
        img.set(x, y - 1, petal);
        img.set(x - 1, y, petal);
        img.set(x + 1, y, dark);
        img.set(x, y + 1, dark);
        img.set(x, y, Hex(0xfff070));
    }

    // Works in coordinates scaled to the ellipse, so rx and ry must be above zero; Scatter passes
    // at least 2 and 1.5.
    void Rock(double cx, double cy, double rx, double ry, Col base) {
        FillEllipse(img, cx + 1, cy + 1.2, rx, ry * 0.9, Col(20, 18, 16));
        for (int y = int(cy - ry - 1); y <= int(cy + ry + 1); ++y)
            for (int x = int(cx - rx - 1); x <= int(cx + rx + 1); ++x) {
                if (!img.in(x, y)) continue;
                double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry;
                double d = u * u + v * v;
                if (d > 1) continue;
                double lit = Clamp01(0.55 - 0.5 * (u * 0.7 + v * 0.7) + 0.2 * (Hash01(x, y, seed + 30) - 0.5));
                img.at(x, y) = Mix(Shade(base, 0.55), Scale(base, 1.35), lit);
            }
    }

    void Scatter() {
        // A fixed seed gives the same planting on every run. All draws share this one sequence, so
        // adding, removing or reordering a draw moves everything placed after it.
        Rng rng(seed + 40);
        const std::vector<Col> petals =
            c.lava ? std::vector<Col>{Hex(0xff5a28), Hex(0xffa020), Hex(0xfff0d0)}
                   : std::vector<Col>{Hex(0xffffff), Hex(0xff78c8), Hex(0x9ab8ff), Hex(0xffe040)};
        // Bushes and boulders first, where there is room, then flowers in small clumps.
        for (int k = 0; k < 400; ++k) {
            int x = 2 + rng.below(kW - 4), y = 6 + rng.below(kH - 8);
            Ground g = GroundAt(x, y);
            if (g == Ground::Rough) {
                // Drawn before the k test, so the sequence advances equally whether or not this
                // try may plant a bush.
                int r = 3 + rng.below(3);
                if (k % 3 == 0 && FreeFor(x, y, r + 2)) Bush(x + 0.5, y + 0.5, r);
            } else if (k % 4 == 0 && g != Ground::Rock) {
                double rx = 2 + rng.uniform() * 3;
                if (FreeFor(x, y, int(rx) + 2))
                    Rock(x + 0.5, y + 0.5, rx, rx * 0.75, g == Ground::Sand ? Hex(0x9a8468) : Hex(0x6a625c));
            }
        }
        for (int k = 0; k < (c.lava ? 260 : 150); ++k) {
            int x = 2 + rng.below(kW - 4), y = 6 + rng.below(kH - 8);
            // Flowers grow on rough only, so the sand and basalt holes get none.
            if (GroundAt(x, y) != Ground::Rough || !FreeFor(x, y, 2)) continue;
            Col p = petals[size_t(rng.below(int(petals.size())))];
            for (int f = 0; f < 3; ++f) {
                int fx = x + rng.below(7) - 3, fy = y + rng.below(7) - 3;
                // Each flower is tested by itself because it can land up to 3 pixels from the
                // clump's centre, beyond the area tested above. A radius of 1 is exactly the
                // flower's cross.
                if (FreeFor(fx, fy, 1) && Hash01(fx, fy, seed + 41) < 0.8) Flower(fx, fy, p);
            }
        }
    }

    // ---- course ----

    void Green() {
        Mask wallish;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                // Covers the full floor, including pools, mouths and the cup; later layers paint
                // over those.
                if (!c.floor.get(x, y)) continue;
                double n = Noise(x, y, 9, seed + 50), fine = Hash01(x, y, seed + 51);
                // Mowing stripes run diagonally; the mower's passes differ a touch in width.
                double s = std::fmod((x + y) / 12.0 + 0.3 * Noise(x, y, 30, seed + 52) + 100, 2.0);
                // Before the noise shifts the borders, x + y from 0 to 11 is light and 12 to 23 is
                // dark. The added 100 is a multiple of the period, so it does not move the
                // stripes.
                bool lightStripe = s < 1.0;
                Col col = lightStripe ? Hex(0x6cc04c) : Hex(0x5cae42);
                col = Scale(col, 0.95 + 0.1 * n);
                col = Scale(col, 0.975 + 0.05 * fine);
                // The rails cast a short shadow to the lower right.
                int sh = 0;
                // Looks up and left only, so walls to the right or below cast nothing. Beside a
                // vertical wall at x = 20, column 21 gets 0.74, column 22 gets 0.88 and column 23
                // is untouched. Mask::get returns 0 outside the picture, so no range test is
                // needed.
                if (wallM.get(x - 1, y) || wallM.get(x, y - 1) || wallM.get(x - 1, y - 1)) sh = 2;
                else if (wallM.get(x - 2, y) || wallM.get(x, y - 2) || wallM.get(x - 2, y - 2) ||
                         wallM.get(x - 1, y - 2) || wallM.get(x - 2, y - 1))
                    sh = 1;
                if (sh == 2) col = Shade(col, 0.74);
                if (sh == 1) col = Shade(col, 0.88);
                img.at(x, y) = col;
            }
    }

    // Each rail is the sensed line plus a darker side facing away from the green.
    void Rails() {
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                // Wall pixels are skipped because Keys gives them their exact colour at the end.
                if (c.floor.get(x, y) || wallM.get(x, y)) continue;
                Col side;
                bool near = false;
                for (int j = -1; j <= 1 && !near; ++j)
                    for (int i = -1; i <= 1 && !near; ++i)
                        if (wallM.get(x + i, y + j)) {
                            // Where walls of different kinds meet, the first one found, scanning
                            // from the upper left, sets the tint.
                            side = Shade(Col(KeyColour(c.at(x + i, y + j))), 0.62);
                            near = true;
                        }
                if (near) {
                    img.at(x, y) = side;
                    continue;
                }
                bool near2 = false;
                for (int j = -2; j <= 2 && !near2; ++j)
                    for (int i = -2; i <= 2 && !near2; ++i)
                        if (wallM.get(x + i, y + j)) near2 = true;
                // Darkens what Surround has already painted, so it must run after it. Block pixels
                // at this distance are left out because Blocks overwrites them.
                if (near2 && outside.get(x, y)) img.at(x, y) = Shade(img.at(x, y), 0.6);
            }
    }

    void Blocks() {
        // Measures from everything that is not block, so k is 1 on a block's outermost pixels and
        // rises inwards.
        std::vector<int> d = Distance([&] {
            Mask m;
            for (int i = 0; i < N; ++i) m.v[size_t(i)] = !block.v[size_t(i)];
            return m;
        }());
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                if (!block.get(x, y)) continue;
                int k = d[Id(x, y)];
                if (k <= 1) continue;  // the rail's side
                double fine = Hash01(x, y, seed + 60);
                Col col;
                if (c.index == 4) {
                    // Clipped hedges, lit from the upper left.
                    double leaf = 0.65 * Noise(x, y, 2.0, seed + 61) + 0.35 * Noise(x, y, 5.0, seed + 62);
                    col = Mix(Hex(0x1c4e20), Hex(0x4a963a), Clamp01((leaf - 0.25) * 1.6));
                    if (fine > 0.9) col = Mix(col, Hex(0x8ccc64), 0.7);
                    else if (fine < 0.1) col = Mix(col, Hex(0x10301a), 0.7);
                    // Looks two pixels away because the pixel between belongs to the rail's side.
                    // In the last hole's box from x = 88 to 124, column 90 sees the wall at 88 and
                    // is lit, and column 122 sees the one at 124 and is shaded.
                    bool lit = !block.get(x - 2, y) || !block.get(x, y - 2);
                    bool shade = !block.get(x + 2, y) || !block.get(x, y + 2);
                    // lit is tested first, so a block too thin for two edges shows the light one.
                    if (lit && k == 2) col = Mix(col, Hex(0x8ed060), 0.45);
                    else if (shade && k == 2) col = Shade(col, 0.7);
                } else {
                    // Dressed stone.
                    double n = Noise(x, y, 3, seed + 62);
                    col = Mix(Hex(0x8c8680), Hex(0xb4aea4), n);
                    col = Scale(col, 0.94 + 0.1 * fine);
                    bool lit = !block.get(x - 2, y) || !block.get(x, y - 2);
                    bool shade = !block.get(x + 2, y) || !block.get(x, y + 2);
                    if (lit && k == 2) col = Scale(col, 1.25);
                    else if (shade && k == 2) col = Shade(col, 0.75);
                }
                img.at(x, y) = col;
            }
    }

    void Hazards() {
        Mask rim;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (c.wet.get(x, y) && c.at(x, y) == Hazard) rim.set(x, y);
        Mask notWet;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (!c.wet.get(x, y)) notWet.set(x, y);
        // Within a single pool depth 1 is the sensed outline, which Keys overpaints. The visible
        // colours therefore start at depth 2.
        std::vector<int> depth = Distance(notWet);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                if (!c.wet.get(x, y)) continue;
                int d = depth[Id(x, y)];
                Col col;
                if (!c.lava) {
                    // 0 at depth 2 and 1 from depth 7 on, so narrow pools never reach the deepest
                    // blue.
                    double t = Clamp01((d - 2) / 5.0);
                    col = Mix(Hex(0x4aa6e6), Hex(0x1e5cc4), t);
                    if (d == 2) col = Hex(0x7cc8f0);
                    double wave = std::sin(x * 0.9 + std::sin(y * 0.7) * 2 + y * 0.35 + 2 * Noise(x, y, 6, seed + 70));
                    // Waves keep off the pale shallow band at depth 2. The modulo drops one pixel
                    // in five along a row, breaking the crests into dashes.
                    if (d >= 3 && wave > 0.93 && (x + 2 * y) % 5 != 0) col = Hex(0xc8ecff);
                    else if (d >= 3 && wave < -0.95) col = Shade(col, 0.85);
                } else {
                    // Crust plates drifting on the melt, glowing along their seams.
                    Cells v = Voronoi(x + 1.5 * Noise(x, y, 4, seed + 71), y + 1.5 * Noise(x, y, 4, seed + 72), 5.0,
                                      seed + 73);
                    double heat = Clamp01((d - 2) / 4.0);
                    double tone = Hash01(v.id, 1, seed + 74);
                    col = Mix(Hex(0x7a1a08), Hex(0xb8340c), tone);
                    col = Mix(col, Hex(0xd84a10), heat * 0.5);
                    col = Scale(col, 0.9 + 0.2 * Clamp01(v.f1 / 4.0));
                    double seam = v.f2 - v.f1;
                    // Some seams run hotter than others.
                    double hot = 0.55 + 0.45 * Noise(x, y, 7, seed + 75);
                    // The seam's glow is laid on with strength hot, so cooler seams let more of
                    // the plate show through.
                    if (seam < 1.0) col = Mix(col, Mix(Hex(0xfff08a), Hex(0xffa020), seam), hot);
                    else if (seam < 2.0) col = Mix(Mix(Hex(0xff7014), col, seam - 1.0), col, 1 - hot);
                    if (d == 2) col = Mix(Hex(0x2e0a06), col, 0.3);
                }
                img.at(x, y) = col;
            }
        // A darker band of green round each pool.
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                // Leaves out the cup and other key pixels, so the band tints plain green only.
                if (!c.floor.get(x, y) || c.wet.get(x, y) || c.at(x, y) != Open) continue;
                bool touch = false;
                for (int j = -1; j <= 1; ++j)
                    for (int i = -1; i <= 1; ++i)
                        if (rim.get(x + i, y + j)) touch = true;
                // Blends with the pixel already there, so Green must have run.
                if (touch) img.at(x, y) = c.lava ? Mix(img.at(x, y), Hex(0x5a3a10), 0.45) : Shade(img.at(x, y), 0.82);
            }
    }

    void Mouths() {
        Mask notMouth;
        for (int i = 0; i < N; ++i) notMouth.v[size_t(i)] = !c.mouth.v[size_t(i)];
        std::vector<int> depth = Distance(notMouth);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                if (!c.mouth.get(x, y)) continue;
                int d = depth[Id(x, y)];
                // 0 on the mouth's outermost pixels and 1 from depth 4 on, where it is darkest. A
                // wedge is made entirely of key pixels, so Keys hides this shading there; it
                // remains visible in round mouths, between the scattered sensed pixels.
                double t = Clamp01((d - 1) / 3.0);
                Col col = Mix(Hex(0x1c3a1c), Hex(0x061208), t);
                // The throat's far wall catches a little light.
                if (d <= 2 && !c.mouth.get(x, y - 2)) col = Hex(0x2a4a26);
                img.at(x, y) = col;
            }
        // Lip: the cut turf catches the light on the lower right and is in shadow on the
        // upper left.
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                if (c.mouth.get(x, y) || !c.floor.get(x, y) || c.at(x, y) != Open) continue;
                // A mouth above or to the left means that this pixel lies on the lower right lip.
                bool lit = c.mouth.get(x - 1, y - 1) || c.mouth.get(x - 1, y) || c.mouth.get(x, y - 1);
                bool dark = c.mouth.get(x + 1, y + 1) || c.mouth.get(x + 1, y) || c.mouth.get(x, y + 1);
                // A pixel with mouth on both sides counts as neither and gets the middle tone
                // below.
                if (lit && !dark) img.at(x, y) = Mix(img.at(x, y), Hex(0xd0f0a0), 0.6);
                else if (dark && !lit) img.at(x, y) = Shade(img.at(x, y), 0.62);
                else if (lit || dark) img.at(x, y) = Mix(img.at(x, y), Hex(0xa8d888), 0.4);
            }
    }

    void CupLip() {
        for (int y = c.cupY - 1; y <= c.cupY + 5; ++y)
            for (int x = c.cupX - 1; x <= c.cupX + 5; ++x) {
                // The four corners of the cup's square are not key pixels, so they pass this test
                // and become part of the lip.
                if (c.at(x, y) != Open || !c.floor.get(x, y)) continue;
                bool touch = false;
                for (int j = -1; j <= 1; ++j)
                    for (int i = -1; i <= 1; ++i)
                        if (c.at(x + i, y + j) == Cup) touch = true;
                // With cupY at 58, rows 57 to 60 are dark and rows 61 to 63 are light, which makes
                // the hole look sunk.
                if (touch) img.at(x, y) = (y > c.cupY + 2) ? Hex(0xd8f0c0) : Hex(0x3c7a2c);
            }
    }

    void TeeMat() {
        // The tee's 5x5 square gets a margin of 2 on each side, which gives the 9x9 mat.
        int x0 = c.teeX - 2, y0 = c.teeY - 2;
        // The shadow's colour is taken from the turf just below the mat. One column and one row of
        // it stay visible once the mat is drawn on top.
        FillRect(img, x0 + 1, y0 + 1, 9, 9, Shade(img.at(x0 + 5, y0 + 9), 0.7));
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x) {
                Col col = Mix(Hex(0x9a9a94), Hex(0xb0b0a8), Hash01(x, y, seed + 80));
                if (x == 0 || y == 0) col = Hex(0xd8d8d0);
                // Tested after the light edge, so the upper right and lower left corners come out
                // dark.
                if (x == 8 || y == 8) col = Hex(0x6a6a64);
                img.set(x0 + x, y0 + y, col);
            }
        // Two tee markers.
        img.set(x0 + 2, y0 + 6, Hex(0xe03020));
        img.set(x0 + 6, y0 + 6, Hex(0xe03020));
    }

    void ExitPads() {
        for (auto [ex, ey] : c.exits) {
            for (int j = -1; j <= 5; ++j)
                for (int i = -1; i <= 5; ++i) {
                    int x = ex + i, y = ey + j;
                    if (c.at(x, y) != Open || !c.floor.get(x, y) || c.wet.get(x, y)) continue;
                    double dx = i - 2, dy = j - 2, r = std::sqrt(dx * dx + dy * dy);
                    // Measured from the middle of the exit's 5x5 square. Offset (3, 2) has r = 3.6
                    // and is tinted, while (3, 3) at 4.2 and (2, 1) at 2.2 are not, which gives a
                    // rounded ring.
                    if (r > 2.6 && r < 3.8) img.at(x, y) = Mix(img.at(x, y), Hex(0xe8f8a0), 0.45);
                }
        }
    }

    TextStyle bigText{Face::SerifBold, 14, Col(0, 0, 0), true};
    TextStyle smallText{Face::Serif, 11, Col(0, 0, 0), true};
    std::vector<std::string> nameLines;
    // Filled by PlaceSign and read by Sign.
    int signX0 = 0, signY0 = 0, signW = 0, signH = 0;

    // Reserves the sign's place first, so that shrubs and stones keep clear of it.
    void PlaceSign() {
        // Splits the name at line breaks: "Lava\nLoop" gives two lines, and an empty name gives
        // one empty line. The lines are appended, so this method may run only once per painter.
        for (size_t a = 0;;) {
            size_t b = c.name.find('\n', a);
            nameLines.push_back(c.name.substr(a, b == std::string::npos ? std::string::npos : b - a));
            if (b == std::string::npos) break;
            a = b + 1;
        }
        signW = Measure(c.number, bigText).width();
        for (const std::string& l : nameLines) signW = std::max(signW, Measure(l, smallText).width());
        signW += 10;
        // 31 pixels for a one-line name and 42 for two lines.
        signH = 20 + 11 * int(nameLines.size());
        // signX and signY act as the middle of the board: with signY = 189 and a height of 42 the
        // top is at 168.
        signX0 = c.signX - signW / 2;
        signY0 = c.signY - signH / 2;
        // The extra margin to the right and below takes in the board's shadow and posts.
        for (int y = signY0 - 3; y <= signY0 + signH + 5; ++y)
            for (int x = signX0 - 3; x <= signX0 + signW + 4; ++x) lettering.set(x, y);
    }

    // A wooden board on two stubby posts, lettered in black.
    void Sign() {
        // Drops the reserved area, so from here on the mask collects letter pixels alone. FreeFor
        // would no longer keep clear of the sign after this.
        lettering = Mask();
        const int x0 = signX0, y0 = signY0, w = signW, h = signH;
        FillRect(img, x0 + 5, y0 + h - 2, 3, 5, Hex(0x5a3a1c));
        FillRect(img, x0 + w - 8, y0 + h - 2, 3, 5, Hex(0x5a3a1c));
        FillRect(img, x0 + 2, y0 + 2, w, h, Col(20, 24, 12));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Leaving out the four corners rounds the board.
                if ((x == 0 || x == w - 1) && (y == 0 || y == h - 1)) continue;
                // Sampling slowly along x and quickly along y stretches the noise into horizontal
                // streaks.
                double grain = Noise(x * 0.25, y * 2.2, 1.5, seed + 90);
                Col col = Mix(Hex(0xe8d4a0), Hex(0xf6e8c4), grain);
                if (x == 0 || y == 0) col = Hex(0xfff8e0);
                if (x == w - 1 || y == h - 1) col = Hex(0x8a6a3a);
                img.set(x0 + x, y0 + y, col);
            }
        // Text goes onto a separate white picture first, so the ink can be told apart from the
        // board and cut to hard-edged pixels.
        Image ink(kW, kH, Col(255, 255, 255));
        auto line = [&](const std::string& t, const TextStyle& st, int top) {
            TextBox b = Measure(t, st);
            // Subtracting the box's own x0 and y0 places the visible ink, not the text's origin,
            // at the wanted spot.
            Text(ink, t, std::round(x0 + (w - b.width()) / 2.0 - b.x0), top - b.y0, st);
        };
        line(c.number, bigText, y0 + 4);
        for (size_t i = 0; i < nameLines.size(); ++i) {
            // Name lines sit on common baselines whatever their letters.
            TextBox cap = Measure("H", smallText);
            // The line helper subtracts this line's y0 again, so its origin ends up at y0 + 18 +
            // 11 * i - cap.y0. That no longer depends on which letters the line holds.
            line(nameLines[i], smallText, y0 + 18 + 11 * int(i) + (Measure(nameLines[i], smallText).y0 - cap.y0));
        }
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (ink.at(x, y).r < 128) {
                    img.at(x, y) = Col(14, 14, 18);
                    lettering.set(x, y);
                }
    }

    void Keys() {
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                Terrain t = c.at(x, y);
                // Restores the exact sensed colours wherever decoration went over them. Open is
                // skipped because KeyColour would return black for it.
                if (t != Open) img.at(x, y) = Col(KeyColour(t));
            }
    }
};

}  // namespace

// The order matters: PlaceSign before Scatter so that plants avoid the board, Green before the
// layers that blend with it, and Keys after all decoration so that no sensed pixel is left
// altered.
Image Paint(const Course& c, Mask& lettering) {
    Painter p(c);
    p.Surround();
    p.PlaceSign();
    p.Scatter();
    p.Green();
    p.Rails();
    p.Blocks();
    p.Hazards();
    p.Mouths();
    p.CupLip();
    p.TeeMat();
    p.ExitPads();
    p.Sign();
    p.Keys();
    // These rows lie above the frame's top wall at y = 4, so no terrain is lost. The grey replaces
    // what Blocks painted there.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < kW; ++x) p.img.at(x, y) = Col(192, 192, 192);
    // Overwrites the caller's mask with the letter pixels gathered by Sign.
    lettering = p.lettering;
    return p.img;
}

}  // namespace art::holes
