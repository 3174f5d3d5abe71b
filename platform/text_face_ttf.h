// The desktop's faces: the Liberation fonts through SDL_ttf. The glyph tool reads the
// sizes picked here to make the atlas of the builds without SDL_ttf.
#pragma once
#include <SDL2/SDL_ttf.h>

#include <memory>

#include "text_face.h"

class TtfFace : public TextFace {
public:
    static std::unique_ptr<TtfFace> Open(const FaceRequest& request);
    ~TtfFace() override;

    int Height() const override { return TTF_FontHeight(font_); }
    int Ascent() const override { return TTF_FontAscent(font_); }
    int LineSkip() const override { return TTF_FontLineSkip(font_); }
    bool Glyph(uint32_t codePoint, int* minx, int* advance) override;
    int Width(const std::string& utf8) override;
    TextImage Render(const std::string& utf8, bool smooth) override;
    void Blend(Surface& s, int x, int y, const std::string& utf8, uint32_t colour) override;

    // The size the request came to: points at these horizontal and vertical resolutions.
    int Points() const { return points_; }
    unsigned HorizontalDpi() const { return hdpi_; }
    unsigned VerticalDpi() const { return vdpi_; }

private:
    explicit TtfFace(TTF_Font* font) : font_(font) {}
    void Scale(int height, int width);

    TTF_Font* font_;
    int points_ = 12;
    unsigned hdpi_ = 72, vdpi_ = 72;
};
