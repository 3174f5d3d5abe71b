// Shared helpers of the 16-colour controls: pixel-art sprites, button plates and crisp
// lettering. Everything is painted in the standard colours only, so the reduction to the
// 16-colour table is exact and no pixel goes soft.
#pragma once
#include <string>
#include <vector>

#include "image.h"
#include "output.h"
#include "paint.h"

namespace art::controls {

inline Col K(uint8_t index) { return Col(StandardColours()[index]); }

inline const Col kBlack = Col(0, 0, 0), kWhite = Col(255, 255, 255), kSilver = Col(192, 192, 192),
                 kGray = Col(128, 128, 128), kNavy = Col(0, 0, 128), kBlue = Col(0, 0, 255), kGreen = Col(0, 128, 0),
                 kLime = Col(0, 255, 0), kRed = Col(255, 0, 0), kMaroon = Col(128, 0, 0), kYellow = Col(255, 255, 0),
                 kOlive = Col(128, 128, 0), kTeal = Col(0, 128, 128), kAqua = Col(0, 255, 255),
                 kPurple = Col(128, 0, 128), kFuchsia = Col(255, 0, 255);

// Pixel art drawn from rows of letters, one letter per standard colour:
//   k black  m maroon  g green  o olive  n navy  p purple  t teal  s silver
//   d gray   r red     l lime   y yellow b blue  f fuchsia a aqua  w white
// Any other character leaves the pixel as it is.
void Sprite(Image& img, int x, int y, const std::vector<std::string>& rows);

// Button plates: black outline, a two-pixel bevel, silver face. Pressed plates have the
// bevel turned in, so the face looks pushed below the window.
void Plate(Image& img, int x, int y, int w, int h, bool pressed);

// Text coverage cut at a threshold: script and sans stay crisp without FreeType's hinting,
// and a low cut keeps the hairlines of the script.
std::vector<double> CrispMask(int w, int h, const std::string& text, double x, double y, const TextStyle& st,
                              double cut = 0.5);
// The mask moved by (dx, dy), cells outside dropped.
std::vector<double> Shifted(const std::vector<double>& m, int w, int h, int dx, int dy);

// Stores a picture painted in standard colours as a 16-colour bitmap.
void Store(Output& out, const std::string& name, const Image& img);

// Makers of the groups.
void MakeButtons(Output& out);
void MakeSmallControls(Output& out);
void MakeLettering(Output& out);

}  // namespace art::controls
