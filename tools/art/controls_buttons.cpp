// Push buttons: the four of the top row, the two power buttons, the dialog buttons and
// the putt button. Each comes as a released and a pressed picture of the same size.
#include <cmath>

#include "controls_kit.h"

namespace art::controls {

namespace {

using Rows = std::vector<std::string>;

// Icons drawn left of the labels, 16 x 16 for the top row, smaller for the dialogs.
// clang-format off
const Rows kFlag = {
    "......kk........",
    "......krr.......",
    "......krrrr.....",
    "......krrrrrr...",
    "......krrrrrrrr.",
    "......krrrrrrm..",
    "......krrrrm....",
    "......krrm......",
    "......km........",
    "......k.........",
    "......k.........",
    "...ggggkgggg....",
    ".gglllkkklllgg..",
    "glllllllllwwllg.",
    ".gglllllllwdlgg.",
    "...gggggggggg...",
};

const Rows kDoor = {
    "kkk.............",
    "krmkkkkkkkkkkkkk",
    "krmmmkaaaaaaaaak",
    "krmmmkaaaaaaaaak",
    "krmmmkaaawaaaaak",
    "krmmmkaawwwaaaak",
    "krmmmkaaaaaaaaak",
    "kyymmkaaaaaaaaak",
    "krmmmklllllllllk",
    "krmmmklllllllllk",
    "krmmmkllllyylllk",
    "krmmmklllyyyyllk",
    "krmmmkllyyyyyylk",
    "krmmmklyyyyyyyyk",
    "krmkkkkkkkkkkkkk",
    "kkk.............",
};

const Rows kGear = {
    "......kkkk......",
    "..kk..kwyk..kk..",
    ".kwyk.kyyk.kyok.",
    "..kyykyyyykyok..",
    "...kyyyyyyyyk...",
    "...kyyykkyyok...",
    "kkkyyyk..kyyykkk",
    "kwyyyk....kyyook",
    "kyyyyk....kyoook",
    "kkkyyok..kyookkk",
    "...kyyokkyook...",
    "...kyyyyyoook...",
    "..kyykyyookook..",
    ".kyok.kyok.kook.",
    "..kk..kook..kk..",
    "......kkkk......",
};

const Rows kHelpDisc = {
    ".....nnnnnn.....",
    "...nnbbbbbbnn...",
    "..nbaabbbbbbbn..",
    ".nbabbwwwwbbbbn.",
    ".nabbwwbbwwbbbn.",
    "nbabbwwbbwwbbbbn",
    "nbbbbbbbbwwbbbbn",
    "nbbbbbbbwwbbbbbn",
    "nbbbbbbwwbbbbbbn",
    "nbbbbbbwwbbbbbbn",
    "nbbbbbbbbbbbbbbn",
    ".nbbbbbwwbbbbbn.",
    ".nbbbbbwwbbbbbn.",
    "..nbbbbbbbbbbn..",
    "...nnbbbbbbnn...",
    ".....nnnnnn.....",
};

const Rows kTick = {
    "..............gg",
    ".............glg",
    "............gllg",
    "...........gllg.",
    "..........gllg..",
    ".gg......gllg...",
    "gllg....gllg....",
    "gllg...gllg.....",
    ".gllg.gllg......",
    "..gllgllg.......",
    "...gllllg.......",
    "....gllg........",
    ".....gg.........",
};

const Rows kCross = {
    ".mm.......mm.",
    "mrrm.....mrrm",
    "mrrrm...mrrrm",
    ".mrrrm.mrrrm.",
    "..mrrrmrrrm..",
    "...mrrrrrm...",
    "....mrrrm....",
    "...mrrrrrm...",
    "..mrrrmrrrm..",
    ".mrrrm.mrrrm.",
    "mrrrm...mrrrm",
    "mrrm.....mrrm",
    ".mm.......mm.",
};
// clang-format on

// Pixels of a shape sampled 4 x 4 and kept where more than half is inside.
template <class Inside>
std::vector<bool> Solid(int w, int h, Inside inside) {
    std::vector<bool> m(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int n = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) n += inside(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4);
            m[size_t(y) * w + x] = n > 8;
        }
    return m;
}

enum class Icon { None, Flag, Gear, Help, Door, Tick, Cross };

void DrawIcon(Image& img, Icon icon, int x, int y) {
    switch (icon) {
        case Icon::None: break;
        case Icon::Flag: Sprite(img, x, y, kFlag); break;
        case Icon::Gear: Sprite(img, x, y, kGear); break;
        case Icon::Help: Sprite(img, x, y, kHelpDisc); break;
        case Icon::Door: Sprite(img, x, y, kDoor); break;
        case Icon::Tick: Sprite(img, x, y + 1, kTick); break;
        case Icon::Cross: Sprite(img, x + 1, y + 1, kCross); break;
    }
}

// A plate with an icon and a label, centred together on the face.
Image LabelButton(int w, int h, const std::string& label, Icon icon, bool pressed) {
    Image img(w, h, kSilver);
    Plate(img, 0, 0, w, h, pressed);
    const TextStyle st{Face::SansBold, 13, kBlack, true};
    const TextBox cap = Measure("H", st), box = Measure(label, st);
    const int iconW = icon == Icon::None ? 0 : 16, gap = icon == Icon::None ? 0 : 6;
    const int total = iconW + gap + box.width();
    const int s = pressed ? 1 : 0;
    const int left = (w - total) / 2 + s;
    const double mid = (h - 1) / 2.0 + s;  // the face's middle row
    DrawIcon(img, icon, left, int(std::lround(mid - 7.5)));
    const int baseline = int(std::lround(mid + cap.height() / 2.0));
    Text(img, label, left + iconW + gap - box.x0, baseline, st);
    return img;
}

// Power buttons: a green triangle pointing up or a red one pointing down, outlined in
// black with a shaded right inner edge; the up one also catches the light on its left.
Image ArrowButton(bool up, bool pressed) {
    const int w = 30, h = 34, s = pressed ? 1 : 0;
    Image img(w, h, kSilver);
    Plate(img, 0, 0, w, h, pressed);
    const Col fill = up ? kLime : kRed, shade = up ? kGreen : kMaroon;
    // Row widths from the point to the base: steps of one and two rows keep the slope even.
    const std::vector<int> widths = {2, 4, 4, 6, 8, 8, 10, 12, 12, 14, 16, 16, 18};
    const int n = int(widths.size()), top = (h - n) / 2 + s;
    for (int k = 0; k < n; ++k) {
        const int half = widths[k] / 2, y = up ? top + k : top + n - 1 - k;
        const int x0 = 15 - half + s, x1 = 14 + half + s;
        for (int x = x0; x <= x1; ++x) {
            Col c = fill;
            if (k == n - 1 || x == x0 || x == x1) c = kBlack;
            else if (x == x1 - 1 || (up && k == n - 2)) c = shade;
            else if (up && x == x0 + 1) c = kWhite;
            img.set(x, y, c);
        }
    }
    return img;
}

// The putt button: a big round green key set into a hole in the plate.
Image PuttButton(bool pressed) {
    const int n = 48, s = pressed ? 1 : 0;
    Image img(n, n, kSilver);
    Plate(img, 0, 0, n, n, pressed);
    const double c = 23.5 + s, R = 15.6;
    std::vector<bool> hole = Solid(n, n, [&](double x, double y) { return std::hypot(x - c, y - c) <= R + 1.4; });
    std::vector<bool> key = Solid(n, n, [&](double x, double y) { return std::hypot(x - c, y - c) <= R; });
    auto inKey = [&](int x, int y) { return x >= 0 && y >= 0 && x < n && y < n && key[size_t(y) * n + x]; };
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const size_t i = size_t(y) * n + x;
            const double dx = (x + 0.5 - c) / R, dy = (y + 0.5 - c) / R;
            if (hole[i] && !key[i]) {
                img.set(x, y, dx + dy < 0 ? kGray : kWhite);
                continue;
            }
            if (!key[i]) continue;
            const bool edge = !inKey(x - 1, y) || !inKey(x + 1, y) || !inKey(x, y - 1) || !inKey(x, y + 1);
            const double nz = std::sqrt(std::max(0.0, 1 - dx * dx - dy * dy));
            const double l = -0.45 * dx - 0.55 * dy + 0.70 * nz;  // lit from the upper left
            const double hi = pressed ? 2 : 0.975, mid = pressed ? 0.80 : 0.50, lo = pressed ? 0.62 : 0.36;
            Col col = kGreen;
            if (edge) col = kBlack;
            else if (l > hi) col = kWhite;
            else if (l > mid) col = kLime;
            else if (l > lo) col = ((x + y) & 1) ? kGreen : kLime;
            img.set(x, y, col);
        }
    // The label, drawn by hand for even stems, sits a little below the middle, clear of the
    // highlight, with a black shadow.
    static const Rows kPutt = {
        "wwww..ww.ww.wwwwww.wwwwww", "ww.ww.ww.ww...ww.....ww..", "ww.ww.ww.ww...ww.....ww..",
        "wwww..ww.ww...ww.....ww..", "ww....ww.ww...ww.....ww..", "ww....ww.ww...ww.....ww..",
        "ww.....www....ww.....ww..",
    };
    Rows shadow = kPutt;
    for (std::string& r : shadow)
        for (char& ch : r) ch = ch == 'w' ? 'k' : '.';
    const int lx = int(c) - 12, ly = int(c) - 1;
    Sprite(img, lx + 1, ly + 1, shadow);
    Sprite(img, lx, ly, kPutt);
    return img;
}

}  // namespace

void MakeButtons(Output& out) {
    struct Top {
        const char* name;
        const char* label;
        Icon icon;
    };
    for (const Top& t : {Top{"NewGame", "New Game", Icon::Flag}, Top{"Options", "Options", Icon::Gear},
                         Top{"Help", "Help", Icon::Help}, Top{"Exit", "Exit", Icon::Door}}) {
        Store(out, std::string(t.name) + "btup", LabelButton(120, 32, t.label, t.icon, false));
        Store(out, std::string(t.name) + "btdn", LabelButton(120, 32, t.label, t.icon, true));
    }
    Store(out, "Okbtup", LabelButton(80, 32, "OK", Icon::Tick, false));
    Store(out, "Okbtdn", LabelButton(80, 32, "OK", Icon::Tick, true));
    Store(out, "Cancelbtup", LabelButton(80, 32, "Cancel", Icon::Cross, false));
    Store(out, "Cancelbtdn", LabelButton(80, 32, "Cancel", Icon::Cross, true));
    Store(out, "Arrowupbtup", ArrowButton(true, false));
    Store(out, "Arrowupbtdn", ArrowButton(true, true));
    Store(out, "Arrowdnbtup", ArrowButton(false, false));
    Store(out, "Arrowdnbtdn", ArrowButton(false, true));
    Store(out, "Puttbtup", PuttButton(false));
    Store(out, "Puttbtdn", PuttButton(true));
}

}  // namespace art::controls
