// The 16-colour pictures: buttons, power meter, aiming dial, script digits, captions,
// banners and the background pattern of the main window.
#include <stdexcept>

#include "controls_kit.h"
#include "output.h"

namespace art {

namespace controls {

void Sprite(Image& img, int x, int y, const std::vector<std::string>& rows) {
    static const std::string letters = "kmgonptsdrlybfaw";  // in the order of the standard table
    for (size_t j = 0; j < rows.size(); ++j)
        for (size_t i = 0; i < rows[j].size(); ++i) {
            size_t k = letters.find(rows[j][i]);
            if (k != std::string::npos) img.set(x + int(i), y + int(j), K(uint8_t(k)));
        }
}

void Plate(Image& img, int x, int y, int w, int h, bool pressed) {
    FillRect(img, x, y, w, h, kSilver);
    FrameRect(img, x, y, w, h, kBlack);
    const int x1 = x + w - 2, y1 = y + h - 2;  // last face column and row inside the outline
    if (!pressed) {
        // Light from the upper left: two rows of white against two of gray, meeting on the
        // diagonal at the corners.
        HLine(img, x + 1, x1 - 1, y + 1, kWhite);
        VLine(img, x + 1, y + 1, y1 - 1, kWhite);
        HLine(img, x + 2, x1 - 2, y + 2, kWhite);
        VLine(img, x + 2, y + 2, y1 - 2, kWhite);
        HLine(img, x + 1, x1, y1, kGray);
        VLine(img, x1, y + 1, y1, kGray);
        HLine(img, x + 2, x1 - 1, y1 - 1, kGray);
        VLine(img, x1 - 1, y + 2, y1 - 1, kGray);
    } else {
        HLine(img, x + 1, x1, y + 1, kGray);
        VLine(img, x + 1, y + 1, y1, kGray);
        HLine(img, x + 2, x1, y + 2, kGray);
        VLine(img, x + 2, y + 2, y1, kGray);
        HLine(img, x + 2, x1, y1, kWhite);
        VLine(img, x1, y + 2, y1, kWhite);
    }
}

std::vector<double> CrispMask(int w, int h, const std::string& text, double x, double y, const TextStyle& st,
                              double cut) {
    std::vector<double> m = TextMask(w, h, text, x, y, st);
    for (double& v : m) v = v >= cut ? 1.0 : 0.0;
    return m;
}

std::vector<double> Shifted(const std::vector<double>& m, int w, int h, int dx, int dy) {
    std::vector<double> out(m.size(), 0.0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int sx = x - dx, sy = y - dy;
            if (sx >= 0 && sy >= 0 && sx < w && sy < h) out[size_t(y) * w + x] = m[size_t(sy) * w + sx];
        }
    return out;
}

void Store(Output& out, const std::string& name, const Image& img) {
    // A colour off the table would mean a soft edge slipped in; catch it here, not by eye.
    for (const Col& c : img.px) {
        RGB q = c.rgb();
        bool found = false;
        for (const RGB& s : StandardColours()) found = found || s == q;
        if (!found) throw std::runtime_error(name + ": colour off the standard table");
    }
    out.bitmap(name, To16(img));
}

}  // namespace controls

void MakeControls(Output& out) {
    controls::MakeButtons(out);
    controls::MakeSmallControls(out);
    controls::MakeLettering(out);
}

}  // namespace art
