// brackle-checker [--beam=N] [--fine=N] [--sure] [--scan] [HOLE...]: plays the holes (1..5, all by
// default) with the game's own motion on a headless main window and looks for a way into
// the cup in par, reporting any resting place from which a putt leaves the picture, never
// ends, or cannot move the ball at all. Exits 1 when a hole is not in par or such a place
// turned up. --sure also looks for a way that needs no lucky tunnel draw; --scan keeps
// searching down to par after the cup is found, to visit more resting places.
//
// The ball is rolled by the real CalcNewPos over the real hole picture; the only model of
// the course here is a distance map that ranks resting places, never decides an outcome.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../../controls/controls.h"
#include "../../course/course.h"
#include "../../course/terrain.h"
#include "../../draw/draw.h"
#include "../../platform/gdi.h"
#include "../../platform/headless/headless.h"
#include "../../platform/window.h"

namespace {

constexpr int kPicX = HOLE_X, kPicY = HOLE_Y, kPicW = 152, kPicH = 221;
// The interval grows by at least 1 ms a tick, so a putt ends within 600 ticks; the cap
// only catches a change to the slow-down.
constexpr int kMaxTicks = 2000;
constexpr int kMaxTunnels = 4;  // tunnel draws explored within one putt
constexpr COLORREF kOutside = RGB(40, 40, 40);

HWND hWnd;
HDC hDC;

// ---- the dial ------------------------------------------------------------------------

struct Aim {
    INT led;
    int px, py;  // a press on the 48 x 44 dial that gives it
};
std::vector<Aim> gAims;  // every reachable Led, ascending

void FindAims() {
    std::map<INT, Aim> byLed;
    for (int y = 0; y < 44; ++y)
        for (int x = 0; x < 48; ++x) {
            INT led = LedFromPress(x, y);
            if (!byLed.count(led)) byLed[led] = Aim{led, x, y};
        }
    for (auto& [led, a] : byLed) gAims.push_back(a);
}

// About one aim per `step` degrees, from the reachable ones.
std::vector<Aim> CoarseAims(int step) {
    std::vector<Aim> out;
    int next = -1000;
    for (const Aim& a : gAims)
        if (a.led >= next) {
            out.push_back(a);
            next = a.led + step;
        }
    return out;
}

// ---- tunnel draws ----------------------------------------------------------------------

std::vector<int> gChoice;  // 0 exit 1, 1 exit 2, by draw; beyond its end exit 1
int gDraws = 0;
int ChoiceRand() {
    int k = gDraws < int(gChoice.size()) ? gChoice[gDraws] : 0;
    ++gDraws;
    return k ? 32767 : 0;  // random(10) gives 0 or 9
}

// ---- the picture -------------------------------------------------------------------------

enum Terrain : unsigned char { kFree, kCup, kWall, kHazard, kTunnel };

Terrain Classify(COLORREF c) {
    for (const TerrainKey& key : TerrainKeys) {
        if (c != RGB(key.r, key.g, key.b)) continue;
        if (key.code == CupKey.code) return kCup;
        if (key.code == HazardKey.code) return kHazard;
        if (key.code == TunnelKey.code) return kTunnel;
        return kWall;
    }
    return kFree;
}

void PaintHole(int h) {
    RECT all{0, 0, CLIENT_WIDTH, CLIENT_HEIGHT};
    HBRUSH b = CreateSolidBrush(kOutside);
    FillRect(hDC, &all, b);
    DeleteObject(b);
    DrawColorBitmap(hWnd, hHole[h], kPicX, kPicY, hDC);
}

// Unit-cost distance, in ball positions, from each top-left ball position (picture
// coordinates) to the cup; a tunnel mouth counts as its nearer exit.
struct DistanceMap {
    static constexpr int kFar = 1 << 20;
    int w = kPicW - 4, h = kPicH - 4;
    std::vector<int> d;
    int at(int x, int y) const {
        x -= kPicX, y -= kPicY;
        if (x < 0 || y < 0 || x >= w || y >= h) return kFar;
        return d[size_t(y) * w + x];
    }
};

DistanceMap BuildMap(int hole, bool tunnels) {
    std::vector<Terrain> pix(size_t(kPicW) * kPicH);
    for (int y = 0; y < kPicH; ++y)
        for (int x = 0; x < kPicW; ++x) pix[size_t(y) * kPicW + x] = Classify(GetPixel(hDC, kPicX + x, kPicY + y));
    DistanceMap m;
    // What the 5x5 box holds: walls and hazards block, the cup wins over a tunnel.
    std::vector<Terrain> box(size_t(m.w) * m.h, kFree);
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x) {
            bool blocked = false, cup = false, tunnel = false;
            for (int j = 0; j < 5; ++j)
                for (int i = 0; i < 5; ++i) {
                    Terrain t = pix[size_t(y + j) * kPicW + x + i];
                    blocked |= t == kWall || t == kHazard;
                    cup |= t == kCup;
                    tunnel |= t == kTunnel;
                }
            box[size_t(y) * m.w + x] = blocked ? kWall : cup ? kCup : tunnel ? kTunnel : kFree;
        }
    m.d.assign(box.size(), DistanceMap::kFar);
    // Dijkstra with unit steps; the tunnel seeds are refined until they settle.
    for (int round = 0; round < 4; ++round) {
        std::vector<int> seed(box.size(), DistanceMap::kFar);
        int exitBest = DistanceMap::kFar;
        if (round > 0 && tunnels && TunnelChangeX1[hole]) {
            exitBest = std::min(m.at(TunnelChangeX1[hole], TunnelChangeY1[hole]),
                                m.at(TunnelChangeX2[hole], TunnelChangeY2[hole]));
        }
        for (size_t i = 0; i < box.size(); ++i) {
            if (box[i] == kCup) seed[i] = 0;
            if (box[i] == kTunnel && exitBest < DistanceMap::kFar) seed[i] = exitBest + 1;
        }
        std::vector<std::vector<int>> buckets;
        auto push = [&](int dist, int idx) {
            if (dist >= int(buckets.size())) buckets.resize(dist + 1);
            buckets[dist].push_back(idx);
        };
        std::vector<int> d(box.size(), DistanceMap::kFar);
        for (size_t i = 0; i < box.size(); ++i)
            if (seed[i] < DistanceMap::kFar) d[i] = seed[i], push(seed[i], int(i));
        for (size_t b = 0; b < buckets.size(); ++b)
            for (size_t k = 0; k < buckets[b].size(); ++k) {
                int idx = buckets[b][k];
                if (d[idx] != int(b)) continue;
                int x = idx % m.w, y = idx / m.w;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= m.w || ny >= m.h) continue;
                        int n = ny * m.w + nx;
                        if (box[n] == kWall) continue;
                        if (d[n] > int(b) + 1) d[n] = int(b) + 1, push(int(b) + 1, n);
                    }
            }
        bool same = d == m.d;
        m.d = d;
        if (same || !tunnels || !TunnelChangeX1[hole]) break;
    }
    return m;
}

// The spot restored behind the ball comes from hHolebmp[hole]; were it not the very colours
// on screen, every step would repaint the course under the sensing.
bool SameAsCopy(int hole) {
    HDC mem = CreateCompatibleDC(hDC);
    HGDIOBJ old = SelectObject(mem, hHolebmp[hole]);
    bool same = true;
    for (int y = 0; y < kPicH && same; ++y)
        for (int x = 0; x < kPicW && same; ++x) same = GetPixel(mem, x, y) == GetPixel(hDC, kPicX + x, kPicY + y);
    SelectObject(mem, old);
    DeleteDC(mem);
    return same;
}

// ---- one putt -------------------------------------------------------------------------

// Everything that a resting ball carries into the next putt.
struct Rest {
    double x, y;
    INT ballX, ballY, oldX, oldY;
    bool drawn;  // the ball's image is on the course at (oldX, oldY)
};

Rest Tee(int h) {
    return Rest{double(BallStartX[h]), double(BallStartY[h]), BallStartX[h], BallStartY[h],
                BallStartX[h],         BallStartY[h],         true};
}

enum class End { Rest, Cup, Hazard, Escape, Stuck };
struct Outcome {
    End end;
    Rest rest;
    std::vector<int> exits;  // 1 or 2 for each tunnel met, in order
    int ticks;
};

bool gScreenDirty = false;  // the picture needs a full redraw (a ball went outside it)
Rest gShown{0, 0, 0, 0, 0, 0, false};

bool Inside(int x, int y) {
    return x >= kPicX && y >= kPicY && x + 4 <= kPicX + kPicW - 1 && y + 4 <= kPicY + kPicH - 1;
}

void Show(const Rest& r, int hole) {
    if (gScreenDirty) {
        PaintHole(hole);
        gScreenDirty = false;
    } else if (gShown.drawn && Inside(OldBallX, OldBallY)) {
        HDC mem = CreateCompatibleDC(hDC);
        HGDIOBJ old = SelectObject(mem, hHolebmp[hole]);
        BitBlt(hDC, OldBallX, OldBallY, 5, 5, mem, OldBallX - kPicX, OldBallY - kPicY, SRCCOPY);
        SelectObject(mem, old);
        DeleteDC(mem);
    }
    dblX = r.x, dblY = r.y;
    BallX = r.ballX, BallY = r.ballY, OldBallX = r.oldX, OldBallY = r.oldY;
    if (r.drawn) {
        HDC mem = CreateCompatibleDC(hDC);
        HGDIOBJ old = SelectObject(mem, hHolebmp[HB_BALL]);
        BitBlt(hDC, OldBallX, OldBallY, 5, 5, mem, 0, 0, SRCCOPY);
        SelectObject(mem, old);
        DeleteDC(mem);
    }
    gShown = r;
}

bool TimerRuns(UINT id) {
    for (const wm::TimerInfo& t : wm::Timers())
        if (t.window == hWnd && t.id == id) return true;
    return false;
}

long gPutts = 0;

Outcome PuttOnce(int hole, const Rest& from, INT led, INT power, const std::vector<int>& choice) {
    Show(from, hole);
    gChoice = choice;
    gDraws = 0;
    Led = led, PowerMeter = power;
    CollissionFlag = NoContact;
    StrokesFlag = 0;
    Strokes = 1;
    Putt(hWnd);
    ++gPutts;
    Outcome o{End::Rest, {}, {}, 0};
    bool out = false;
    while (o.ticks < kMaxTicks) {
        CalcNewPos(hWnd, hDC);
        ++o.ticks;
        if (!Inside(BallX, BallY) || !Inside(int(dblX), int(dblY))) out = true;
        if (Velocity > 600 || out) break;
    }
    for (int k = 0; k < gDraws; ++k) o.exits.push_back(k < int(choice.size()) && choice[k] ? 2 : 1);
    const bool cup = TimerRuns(TIMER_CUP), hazard = TimerRuns(TIMER_HAZARD);
    for (UINT id : {TIMER_CUP, TIMER_HAZARD, TIMER_MOTION, TIMER_TOOMANY}) KillTimer(hWnd, id);
    o.rest = Rest{dblX, dblY, BallX, BallY, OldBallX, OldBallY, !cup && !hazard};
    if (out) {
        o.end = End::Escape;
        gScreenDirty = true;
    } else if (cup) {
        o.end = End::Cup;
    } else if (hazard) {
        o.end = End::Hazard;
    } else if (o.ticks >= kMaxTicks) {
        o.end = End::Stuck;
    }
    gShown = o.rest;
    return o;
}

// Every way the tunnels may send one putt: a run per sequence of exits.
std::vector<Outcome> PuttAll(int hole, const Rest& from, INT led, INT power) {
    std::vector<Outcome> all;
    std::vector<std::vector<int>> todo{{}};
    while (!todo.empty()) {
        std::vector<int> c = todo.back();
        todo.pop_back();
        Outcome o = PuttOnce(hole, from, led, power, c);
        const int drawn = std::min<int>(gDraws, kMaxTunnels);
        for (int j = int(c.size()); j < drawn; ++j) {
            std::vector<int> alt = c;
            alt.resize(j, 0);
            alt.push_back(1);
            todo.push_back(alt);
        }
        all.push_back(o);
    }
    return all;
}

// ---- the search ---------------------------------------------------------------------------

struct Step {
    Aim aim;
    INT power;
    std::vector<int> exits;
    End end;
    Rest after;  // where the ball lies for the next putt
};
struct Node {
    Rest rest;
    int dist;
    std::vector<Step> path;
};

std::string Where(const Rest& r) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.3f, %.3f)", r.x, r.y);
    return buf;
}

struct Problem {
    std::string what;
    Rest from;
    INT led, power;
    std::vector<int> exits;
};

double Chance(const std::vector<Step>& path) {
    double p = 1;
    for (const Step& s : path)
        for (int e : s.exits) p *= e == 1 ? 0.6 : 0.4;
    return p;
}

struct HoleResult {
    bool holed = false;
    std::vector<Step> path;
    long putts = 0;
    long places = 0;  // distinct resting pixels the search reached
    double seconds = 0;
};

int gBeam = 0;       // resting places kept per depth; 0: narrow first, wider when that fails
int gFine = 60;      // of them, how many nearest may get every aim
bool gSure = false;  // also look for a way that needs no tunnel draw
bool gScan = false;  // go on to par after holing out, to try more resting places

HoleResult SearchWidth(int hole, std::vector<Problem>& problems, bool noTunnels, int width) {
    const auto t0 = std::chrono::steady_clock::now();
    const long putts0 = gPutts;
    CurrentHole = INT(hole);
    PaintHole(hole);
    gScreenDirty = false;
    gShown = Rest{0, 0, 0, 0, 0, 0, false};
    if (!noTunnels && !SameAsCopy(hole))
        problems.push_back(Problem{"lies on a hole picture that differs from its device copy", Tee(hole), 0, 0, {}});
    const DistanceMap map = BuildMap(hole, !noTunnels);
    if (map.at(BallStartX[hole], BallStartY[hole]) >= DistanceMap::kFar) return HoleResult{};
    const int par = CoursePars[hole];
    const std::vector<Aim> coarse = CoarseAims(6);

    HoleResult res;
    std::vector<Node> beam{Node{Tee(hole), map.at(BallStartX[hole], BallStartY[hole]), {}}};
    std::set<std::pair<int, int>> seen;  // resting pixels already expanded at a shallower depth
    std::set<std::pair<int, int>> reported;
    std::set<std::pair<int, int>> reached;
    const int maxDepth = noTunnels ? par : 9;
    for (int depth = 1; depth <= maxDepth && !beam.empty(); ++depth) {
        std::map<std::pair<int, int>, Node> next;
        std::vector<std::vector<Step>> holed;
        const bool last = depth >= par;
        for (size_t rank = 0; rank < beam.size() && (holed.empty() || gScan); ++rank) {
            const Node& n = beam[rank];
            seen.insert({int(n.rest.x), int(n.rest.y)});
            // The coarse aims for every place; near the cup, or for the last putt in par,
            // the nearest places get every aim the dial gives as well.
            const bool fine = rank < size_t(gFine) && (last || n.dist <= 40);
            std::vector<const Aim*> aims;
            for (const Aim& a : coarse) aims.push_back(&a);
            if (fine)
                for (const Aim& a : gAims)
                    if (!std::binary_search(coarse.begin(), coarse.end(), a,
                                            [](const Aim& x, const Aim& y) { return x.led < y.led; }))
                        aims.push_back(&a);
            bool moved = false;
            for (const Aim* a : aims)
                for (INT power = 1; power <= 13; ++power)
                    for (const Outcome& o : PuttAll(hole, n.rest, a->led, power)) {
                        if (o.end != End::Rest || std::abs(o.rest.x - n.rest.x) >= 2 ||
                            std::abs(o.rest.y - n.rest.y) >= 2)
                            moved = true;
                        if (noTunnels && !o.exits.empty()) continue;
                        const Rest r = o.end == End::Hazard ? Tee(hole) : o.rest;
                        Step s{*a, power, o.exits, o.end, r};
                        std::vector<Step> path = n.path;
                        path.push_back(s);
                        if (o.end == End::Cup) {
                            holed.push_back(path);
                            continue;
                        }
                        if (o.end == End::Escape || o.end == End::Stuck) {
                            std::pair<int, int> key{int(n.rest.x) * 1000 + int(n.rest.y), o.end == End::Escape};
                            if (reported.insert(key).second)
                                problems.push_back(Problem{o.end == End::Escape ? "leaves the picture" : "never stops",
                                                           n.rest, a->led, power, o.exits});
                            continue;
                        }
                        std::pair<int, int> key{int(r.x), int(r.y)};
                        reached.insert(key);
                        if (seen.count(key)) continue;
                        int d = map.at(key.first, key.second);
                        auto it = next.find(key);
                        if (it == next.end() || Chance(path) > Chance(it->second.path)) next[key] = Node{r, d, path};
                    }
            if (!moved) problems.push_back(Problem{"cannot be moved by any putt: trapped", n.rest, 0, 0, {}});
        }
        if (!holed.empty() && !res.holed) {
            res.holed = true;
            res.path = *std::max_element(holed.begin(), holed.end(),
                                         [](const auto& a, const auto& b) { return Chance(a) < Chance(b); });
        }
        if (res.holed && (!gScan || depth >= par)) break;
        std::vector<Node> cand;
        for (auto& [k, n] : next) cand.push_back(n);
        std::sort(cand.begin(), cand.end(), [](const Node& a, const Node& b) { return a.dist < b.dist; });
        if (int(cand.size()) > width) cand.resize(width);
        beam = std::move(cand);
    }
    res.putts = gPutts - putts0;
    res.places = long(reached.size());
    res.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return res;
}

// A narrow beam holes most courses in a second or two; only a hole it cannot play in par
// pays for the wide one.
HoleResult SearchHole(int hole, std::vector<Problem>& problems, bool noTunnels) {
    HoleResult total;
    for (int width : gBeam ? std::vector<int>{gBeam} : std::vector<int>{40, 300, 1000}) {
        std::vector<Problem> found;
        HoleResult r = SearchWidth(hole, found, noTunnels, width);
        for (const Problem& p : found) {
            bool known = false;
            for (const Problem& q : problems)
                known |= q.what == p.what && int(q.from.x) == int(p.from.x) && int(q.from.y) == int(p.from.y);
            if (!known) problems.push_back(p);
        }
        r.putts += total.putts, r.seconds += total.seconds;
        r.places = std::max(r.places, total.places);
        total = r;
        if (r.holed && int(r.path.size()) <= CoursePars[hole]) break;
        if (noTunnels && r.putts == 0) break;
    }
    return total;
}

const char* Exits(const std::vector<int>& e);

// Plays the path again from the tee, putt after putt, with the draws it names: the search
// restored each resting place by hand, this shows the chain holds as played.
bool Replay(int hole, const std::vector<Step>& path) {
    Rest at = Tee(hole);
    for (size_t i = 0; i < path.size(); ++i) {
        const Step& s = path[i];
        std::vector<int> choice;
        for (int e : s.exits) choice.push_back(e == 2);
        Outcome o = PuttOnce(hole, at, s.aim.led, s.power, choice);
        if (o.end != s.end || o.exits != s.exits) return false;
        if (o.end == End::Cup) return i + 1 == path.size();
        at = o.end == End::Hazard ? Tee(hole) : o.rest;
    }
    return false;
}

void PrintPath(const std::vector<Step>& path) {
    for (size_t i = 0; i < path.size(); ++i) {
        const Step& s = path[i];
        std::printf("  %zu. press dial (%d, %d) -> Led %d, power %d%s", i + 1, s.aim.px, s.aim.py, s.aim.led, s.power,
                    Exits(s.exits));
        if (s.end == End::Cup) std::printf("  -> cup\n");
        else if (s.end == End::Hazard) std::printf("  -> hazard, back to the tee\n");
        else std::printf("  -> rests at (%d, %d)\n", int(s.after.x), int(s.after.y));
    }
}

const char* Exits(const std::vector<int>& e) {
    static std::string s;
    s.clear();
    for (int x : e) s += std::string(s.empty() ? ", tunnel exit " : " then exit ") + std::to_string(x);
    return s.c_str();
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> holes;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a.rfind("--beam=", 0) == 0) {
            gBeam = std::atoi(a.c_str() + 7);
            continue;
        }
        if (a == "--scan") {
            gScan = true;
            continue;
        }
        if (a == "--sure") {
            gSure = true;
            continue;
        }
        if (a.rfind("--fine=", 0) == 0) {
            gFine = std::atoi(a.c_str() + 7);
            continue;
        }
        int h = std::atoi(a.c_str());
        if (h < 1 || h > 5) {
            std::fprintf(stderr, "usage: brackle-checker [--beam=N] [--fine=N] [--sure] [--scan] [HOLE 1..5 ...]\n");
            return 2;
        }
        holes.push_back(h - 1);
    }
    if (holes.empty()) holes = {0, 1, 2, 3, 4};

    HeadlessBackend backend;
    SetBackend(&backend);
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "CheckerMain";
    RegisterClass(&wc);
    hWnd = CreateWindow("CheckerMain", "", WS_POPUP | WS_VISIBLE, 0, 0, CLIENT_WIDTH, CLIENT_HEIGHT, nullptr, nullptr,
                        nullptr, nullptr);
    hDC = GetDC(hWnd);
    CheckSt[CS_EFFECTS] = 0;  // no sound effects
    SetupHole(hWnd, hDC);
    RandomSource = ChoiceRand;
    FindAims();
    std::printf("dial: %zu reachable aims\n", gAims.size());

    const auto t0 = std::chrono::steady_clock::now();
    std::vector<Problem> problems;
    int failed = 0, total = 0, totalPar = 0;
    for (int h : holes) {
        std::vector<Problem> mine;
        const int live0 = LiveGdiObjects();
        HoleResult r = SearchHole(h, mine, false);
        if (LiveGdiObjects() != live0)
            std::printf("  PROBLEM: the search left %d graphics objects behind\n", LiveGdiObjects() - live0);
        const int par = CoursePars[h];
        totalPar += par;
        std::printf("hole %d (%s), par %d: ", h + 1, hHole[h], par);
        if (!r.holed) {
            std::printf("NOT HOLED within 9 putts");
            ++failed;
            total += 10;
        } else {
            int n = int(r.path.size());
            total += n;
            if (n > par) ++failed;
            std::printf("%d putt%s, %s par", n, n == 1 ? "" : "s", n < par ? "under" : n == par ? "in" : "OVER");
            if (Chance(r.path) < 1)
                std::printf(" (the tunnel draws go this way %.0f%% of the time)", Chance(r.path) * 100);
        }
        std::printf("  [%ld resting places reached, %ld putts tried, %.1f s]\n", r.places, r.putts, r.seconds);
        PrintPath(r.path);
        if (r.holed && !Replay(h, r.path)) {
            std::printf("  PROBLEM: played again from the tee, this sequence does not end in the cup\n");
            ++failed;
        }
        if (gSure && r.holed && Chance(r.path) < 1) {
            std::vector<Problem> ignored;
            HoleResult sure = SearchHole(h, ignored, true);
            if (sure.holed) {
                std::printf("  without any tunnel: %zu putts  [%ld putts tried, %.1f s]\n", sure.path.size(),
                            sure.putts, sure.seconds);
                PrintPath(sure.path);
            } else if (sure.putts == 0) {
                std::printf("  the cup lies beyond a tunnel: no way in without one\n");
            } else {
                std::printf("  no way into the cup in par without a tunnel  [%ld putts tried, %.1f s]\n", sure.putts,
                            sure.seconds);
            }
        }
        for (const Problem& p : mine)
            std::printf("  PROBLEM: from %s, Led %d power %d%s: the ball %s\n", Where(p.from).c_str(), p.led, p.power,
                        Exits(p.exits), p.what.c_str());
        problems.insert(problems.end(), mine.begin(), mine.end());
        std::fflush(stdout);
    }
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("course: %d putts against par %d; %d hole(s) not in par; %zu problem place(s); %ld putts in %.1f s\n",
                total, totalPar, failed, problems.size(), gPutts, secs);
    ReleaseDC(hWnd, hDC);
    DestroyWindow(hWnd);
    SetBackend(nullptr);
    return failed || !problems.empty() ? 1 : 0;
}
