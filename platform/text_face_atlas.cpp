/*
 * Draws text from glyphs prepared beforehand, without a font library at run time. Write packs
 * faces into bytes and Read unpacks them, so the two must agree field by field. OpenAtlasFace
 * picks one face out of those bytes and wraps it in an AtlasFace, which turns UTF-8 into code
 * points, code points into slots, and slots into placed glyphs. Width, Render and Blend share that
 * one layout, so measured and drawn text agree.
 */
#include "text_face_atlas.h"

#include <algorithm>
#include <unordered_map>

#include "gdi_internal.h"
#include "text1252.h"

namespace atlas {

// Slot 0 is free for the replacement character because CodePoints ends the text at a NUL. The
// slots between it and kOtherSlot are Windows-1252 bytes: 0x80 stands for U+20AC.
uint32_t SlotCodePoint(int slot) {
    if (slot == 0) return 0xFFFD;
    if (slot == kOtherSlot) return 0xE000;  // a private-use character no Liberation face has
    return CodePoint1252((unsigned char)slot);
}

// The inverse of SlotCodePoint, built at the first call. Characters without a slot of their own
// share kOtherSlot, and so its glyph and advance.
int SlotOf(uint32_t codePoint) {
    static const std::unordered_map<uint32_t, int> slots = [] {
        std::unordered_map<uint32_t, int> m;
        for (int s = 0; s < kOtherSlot; ++s) m[SlotCodePoint(s)] = s;
        return m;
    }();
    auto it = slots.find(codePoint);
    return it == slots.end() ? kOtherSlot : it->second;
}

// Mixes each colour channel by itself. The shift by 8 stands in for a division by 255 and rounds
// each half down: white over white at alpha 128 gives 127 + 126 = 253. The two ends are taken
// apart first, so that they stay exact. The halves never add up to more than 255, so no channel
// carries into the next.
uint32_t BlendPixel(uint32_t dst, uint32_t colour, unsigned alpha) {
    if (alpha == 0) return dst;
    if (alpha >= 255) return colour & 0xFFFFFF;
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const uint32_t c = (colour >> shift) & 255, d = (dst >> shift) & 255;
        out |= (((c * alpha) >> 8) + ((d * (255 - alpha)) >> 8)) << shift;
    }
    return out;
}

// The atlas, little-endian: "BGA1", the number of faces, then each face: its request (file name,
// height, width), whether smooth, its cell height, ascent and line skip, its glyphs (box,
// image box), kSlots characters, its kerning pairs, and the glyphs' pixels (one bit each
// when not smooth, a whole glyph's bits packed together).
namespace {

// Signed values go out as their low bytes, so -3 is written as 0xFD and In::I8 turns it back into
// -3.
class Out {
public:
    std::vector<uint8_t> bytes;
    void U8(int v) { bytes.push_back(uint8_t(v)); }
    void I8(int v) { U8(v); }
    void U16(int v) {
        U8(v & 255);
        U8((v >> 8) & 255);
    }
    void I16(int v) { U16(v & 0xFFFF); }
};

// Reading past the end gives 0 and clears ok for good, so Read can take many fields in a row and
// look at ok afterwards.
class In {
public:
    In(const uint8_t* d, size_t n) : d_(d), n_(n) {}
    bool ok = true;
    int U8() {
        if (at_ >= n_) {
            ok = false;
            return 0;
        }
        return d_[at_++];
    }
    int I8() { return int8_t(uint8_t(U8())); }
    int U16() {
        // The low byte is read in a statement of its own, because the operands of | may be
        // evaluated in either order.
        int lo = U8();
        return lo | (U8() << 8);
    }
    int I16() { return int16_t(uint16_t(U16())); }

private:
    const uint8_t* d_;
    size_t n_, at_ = 0;
};

bool Fits(int v, int lo, int hi) { return v >= lo && v <= hi; }

}  // namespace

// The number of characters is not written: Read takes kSlots of them, so chars must hold exactly
// that many. Likewise each glyph's px must hold w * h values, since Read works out the pixel count
// from the box.
std::vector<uint8_t> Write(const std::vector<Face>& faces) {
    Out o;
    for (char c : std::string("BGA1")) o.U8(c);
    o.U8(int(faces.size()));
    for (const Face& f : faces) {
        o.U8(int(f.request.file.size()));
        for (char c : f.request.file) o.U8(c);
        o.I16(f.request.height);
        o.I16(f.request.width);
        o.U8(f.smooth);
        o.U8(f.height);
        o.U8(f.ascent);
        o.U8(f.lineSkip);
        o.U16(int(f.glyphs.size()));
        for (const Glyph& g : f.glyphs) {
            // A value too large for its byte would come back as another number, so the whole atlas
            // is given up and the result is empty.
            if (!Fits(g.boxLeft, -128, 127) || !Fits(g.boxTop, -128, 127) || !Fits(g.boxWidth, 0, 255) ||
                !Fits(g.boxRows, 0, 255) || !Fits(g.left, -128, 127) || !Fits(g.top, -128, 127) || !Fits(g.w, 0, 255) ||
                !Fits(g.h, 0, 255))
                return {};
            o.I8(g.boxLeft);
            o.I8(g.boxTop);
            o.U8(g.boxWidth);
            o.U8(g.boxRows);
            o.I8(g.left);
            o.I8(g.top);
            o.U8(g.w);
            o.U8(g.h);
        }
        for (const Char& c : f.chars) {
            if (!Fits(c.advance, -32768, 32767) || !Fits(c.minx, -128, 127) || !Fits(c.ceilAdvance, 0, 255)) return {};
            o.U16(c.glyph);
            o.I16(c.advance);
            o.U8((c.transparent ? 1 : 0) | (c.metricsOk ? 2 : 0));
            o.I8(c.minx);
            o.U8(c.ceilAdvance);
        }
        o.U16(int(f.kerns.size()));
        for (const Kern& k : f.kerns) {
            o.U16(k.first);
            o.U16(k.second);
            o.I16(k.delta);
        }
        for (const Glyph& g : f.glyphs) {
            if (f.smooth) {
                o.bytes.insert(o.bytes.end(), g.px.begin(), g.px.end());
                continue;
            }
            // The first pixel goes into the top bit, and each glyph starts on a new byte. Ten
            // pixels 1011000111 become 0xB1, then the last two, shifted up by six, become 0xC0.
            uint8_t bits = 0;
            size_t n = 0;
            for (uint8_t p : g.px) {
                bits = uint8_t(bits << 1 | (p ? 1 : 0));
                if (++n % 8 == 0) o.U8(bits), bits = 0;
            }
            if (n % 8) o.U8(bits << (8 - n % 8));
        }
    }
    return o.bytes;
}

// Gives either the whole atlas or nothing: null data, a wrong signature, an index out of range or
// bytes that run out lead to an empty list.
std::vector<Face> Read(const uint8_t* data, size_t size) {
    In in(data, size);
    std::vector<Face> faces;
    if (!data || size < 5 || std::string(reinterpret_cast<const char*>(data), 4) != "BGA1") return {};
    for (int i = 0; i < 4; ++i) in.U8();
    const int count = in.U8();
    for (int fi = 0; fi < count && in.ok; ++fi) {
        Face f;
        const int nameLength = in.U8();
        for (int i = 0; i < nameLength; ++i) f.request.file += char(in.U8());
        f.request.height = in.I16();
        f.request.width = in.I16();
        f.smooth = in.U8() != 0;
        f.height = in.U8();
        f.ascent = in.U8();
        f.lineSkip = in.U8();
        f.glyphs.resize(size_t(in.U16()));
        for (Glyph& g : f.glyphs) {
            g.boxLeft = in.I8();
            g.boxTop = in.I8();
            g.boxWidth = in.U8();
            g.boxRows = in.U8();
            g.left = in.I8();
            g.top = in.I8();
            g.w = in.U8();
            g.h = in.U8();
        }
        f.chars.resize(kSlots);
        for (Char& c : f.chars) {
            c.glyph = in.U16();
            c.advance = in.I16();
            const int flags = in.U8();
            c.transparent = flags & 1;
            c.metricsOk = flags & 2;
            c.minx = in.I8();
            c.ceilAdvance = in.U8();
            // AtlasFace indexes the glyphs without a test of its own and relies on this one. It
            // also turns away a face with no glyphs, as even index 0 is then too large.
            if (c.glyph >= int(f.glyphs.size())) return {};
        }
        f.kerns.resize(size_t(in.U16()));
        for (Kern& k : f.kerns) {
            k.first = in.U16();
            k.second = in.U16();
            k.delta = in.I16();
            if (k.first >= kSlots || k.second >= kSlots) return {};
        }
        for (Glyph& g : f.glyphs) {
            const size_t n = size_t(g.w) * g.h;
            g.px.resize(n);
            if (f.smooth) {
                for (uint8_t& p : g.px) p = uint8_t(in.U8());
                continue;
            }
            int bits = 0;
            for (size_t i = 0; i < n; ++i) {
                // A new byte is fetched at pixel 0 of each glyph, which leaves behind the padding
                // bits of the glyph before.
                if (i % 8 == 0) bits = in.U8();
                g.px[i] = (bits >> (7 - i % 8)) & 1;
            }
        }
        faces.push_back(std::move(f));
    }
    // A face cut off by the end of the data has already been added when the loop sees ok cleared,
    // so the list is dropped as a whole.
    if (!in.ok || int(faces.size()) != count) return {};
    return faces;
}

}  // namespace atlas

namespace {

// UTF-8 as HarfBuzz reads it: each byte of a broken sequence becomes one U+FFFD; the text
// ends at its first NUL.
std::vector<uint32_t> CodePoints(const std::string& s) {
    std::vector<uint32_t> out;
    const size_t n = s.find('\0') == std::string::npos ? s.size() : s.find('\0');
    // A continuation byte gives 0 to 0x3F. A smaller byte wraps round to a huge number, a larger
    // one gives 0x40 or more, and the end of the text gives 0x100, so one comparison with 0x3F
    // rejects all three.
    auto tail = [&](size_t i) { return i < n ? uint32_t((unsigned char)s[i]) - 0x80u : 0x100u; };
    for (size_t i = 0; i < n;) {
        uint32_t c = (unsigned char)s[i++];
        if (c > 0x7F) {
            uint32_t t1, t2, t3;
            // Lead bytes C0 and C1 are left out, as they could only spell characters that fit in
            // one byte. The longer forms below compare the finished value instead, which also
            // excludes surrogates and numbers past 0x10FFFF.
            if (c >= 0xC2 && c <= 0xDF && (t1 = tail(i)) <= 0x3F) {
                c = ((c & 0x1F) << 6) | t1;
                i += 1;
            } else if (c >= 0xE0 && c <= 0xEF && (t1 = tail(i)) <= 0x3F && (t2 = tail(i + 1)) <= 0x3F &&
                       (((c & 0xF) << 12) | (t1 << 6) | t2) >= 0x800 &&
                       !((((c & 0xF) << 12) | (t1 << 6) | t2) >= 0xD800 &&
                         (((c & 0xF) << 12) | (t1 << 6) | t2) <= 0xDFFF)) {
                c = ((c & 0xF) << 12) | (t1 << 6) | t2;
                i += 2;
            } else if (c >= 0xF0 && c <= 0xF4 && (t1 = tail(i)) <= 0x3F && (t2 = tail(i + 1)) <= 0x3F &&
                       (t3 = tail(i + 2)) <= 0x3F && (((c & 7) << 18) | (t1 << 12) | (t2 << 6) | t3) >= 0x10000 &&
                       (((c & 7) << 18) | (t1 << 12) | (t2 << 6) | t3) <= 0x10FFFF) {
                c = ((c & 7) << 18) | (t1 << 12) | (t2 << 6) | t3;
                i += 3;
            } else {
                // Only the lead byte is used up, and the bytes after it are looked at afresh: E2
                // 82 41 gives U+FFFD, U+FFFD and "A".
                c = 0xFFFD;
            }
        }
        out.push_back(c);
    }
    return out;
}

// The shift rounds towards minus infinity, where a division would round towards zero: -10 gives
// -1, and 100 gives 1.
int Floor26(int v) { return v >> 6; }  // FreeType's FT_FLOOR, in whole pixels

// Owns its face, so it does not need the atlas bytes once it is made. Kerning pairs are kept in a
// map under one number, the first slot in the upper 16 bits and the second in the lower.
class AtlasFace : public TextFace {
public:
    explicit AtlasFace(atlas::Face face) : f_(std::move(face)) {
        for (const atlas::Kern& k : f_.kerns) kerns_[uint32_t(k.first) << 16 | uint32_t(k.second)] = k.delta;
    }
    int Height() const override { return f_.height; }
    int Ascent() const override { return f_.ascent; }
    int LineSkip() const override { return f_.lineSkip; }

    // Gives the character's own metrics in whole pixels, without kerning, as MeasureRun adds them
    // up. Lay uses the finer advance instead, so the two widths of a text can differ. Either
    // pointer may be null.
    bool Glyph(uint32_t codePoint, int* minx, int* advance) override {
        const atlas::Char& c = f_.chars[size_t(atlas::SlotOf(codePoint))];
        if (!c.metricsOk) return false;
        if (minx) *minx = c.minx;
        if (advance) *advance = c.ceilAdvance;
        return true;
    }

    int Width(const std::string& utf8) override { return Lay(utf8).w; }

    TextImage Render(const std::string& utf8, bool smooth) override {
        const Line line = Lay(utf8);
        TextImage image;
        if (line.w == 0) return image;  // SDL_ttf renders nothing 0 pixels wide
        image.w = line.w;
        image.h = line.h;
        image.px.assign(size_t(line.w) * line.h, 0);
        for (const Placed& p : line.glyphs) {
            const atlas::Glyph& g = f_.glyphs[size_t(p.glyph)];
            // Glyphs that overlap are or-ed together, coverage bits included.
            const int x0 = line.xstart + Floor26(p.x) + g.left, y0 = line.ystart + f_.ascent - g.top;
            // Both loops begin at the first row and column inside the image: with x0 at -3, the
            // glyph's columns start at 3.
            for (int j = std::max(0, -y0); j < g.h && y0 + j < line.h; ++j)
                for (int i = std::max(0, -x0); i < g.w && x0 + i < line.w; ++i) {
                    const uint8_t v = g.px[size_t(j) * g.w + i];
                    // A solid image holds just 0 and 1, whatever the glyph's stored coverage.
                    if (v) image.px[size_t(y0 + j) * line.w + x0 + i] |= smooth ? v : 1;
                }
        }
        return image;
    }

    void Blend(Surface& s, int x, int y, const std::string& utf8, uint32_t colour) override {
        if (utf8.empty()) return;
        const TextImage image = Render(utf8, true);
        // The image is clipped to the surface on all four sides. Pixels without coverage pass
        // through BlendPixel unchanged.
        for (int j = std::max(0, -y); j < image.h && y + j < s.h; ++j)
            for (int i = std::max(0, -x); i < image.w && x + i < s.w; ++i) {
                uint32_t& d = s.px[size_t(y + j) * s.w + x + i];
                d = atlas::BlendPixel(d, colour, image.px[size_t(j) * image.w + i]);
            }
    }

private:
    struct Placed {
        int glyph, x;  // x: the pen, 26.6
    };
    struct Line {
        std::vector<Placed> glyphs;
        int w = 0, h = 0, xstart = 0, ystart = 0;
    };

    // SDL_ttf's layout of a line shaped by HarfBuzz: pens in 26.6 from the advances and the
    // kerning, the box from FreeType's glyph boxes at the pens rounded down.
    Line Lay(const std::string& utf8) const {
        // Slots rather than code points carry the layout, since the characters and the kerning
        // pairs are both indexed by slot.
        Line line;
        std::vector<int> slots;
        for (uint32_t c : CodePoints(utf8)) slots.push_back(atlas::SlotOf(c));
        // The box starts as the full cell height at the first pen position and can only grow, so a
        // line is never lower than its cell. Empty text keeps a width of 0.
        int x = 0, minx = 0, maxx = 0, miny = 0, maxy = f_.height;
        for (size_t i = 0; i < slots.size(); ++i) {
            const atlas::Char& c = f_.chars[size_t(slots[i])];
            int advance = c.advance;
            // Kerning looks past transparent characters to the next one that is not, and stops
            // there whether or not the pair is known. In A, transparent, V, the pair A and V
            // changes the advance of A.
            if (!c.transparent)
                for (size_t j = i + 1; j < slots.size(); ++j) {
                    if (f_.chars[size_t(slots[j])].transparent) continue;
                    auto k = kerns_.find(uint32_t(slots[i]) << 16 | uint32_t(slots[j]));
                    if (k != kerns_.end()) advance += k->second;
                    break;
                }
            const atlas::Glyph& g = f_.glyphs[size_t(c.glyph)];
            // The pen is stored before the advance is added, so kerning with the next character
            // moves that one and not this.
            line.glyphs.push_back({c.glyph, x});
            const int left = Floor26(x) + g.boxLeft, top = f_.ascent - g.boxTop;
            minx = std::min(minx, left);
            maxx = std::max(maxx, left + g.boxWidth);
            miny = std::min(miny, top);
            maxy = std::max(maxy, top + g.boxRows);
            x += advance;
        }
        // The last advance counts too, so a space at the end widens the line although it has no
        // pixels.
        maxx = std::max(maxx, Floor26(x));
        // Glyphs reaching left of the start or above the cell push the whole line right or down.
        // With minx -2 and maxx 30 the image is 32 wide and drawing starts at column 2.
        line.xstart = minx < 0 ? -minx : 0;
        line.ystart = miny < 0 ? -miny : 0;
        line.w = maxx - minx;
        line.h = maxy - miny;
        return line;
    }

    atlas::Face f_;
    std::unordered_map<uint32_t, int> kerns_;
};

}  // namespace

// Unpacks the whole atlas at each call and keeps the first face whose file, height and width all
// match, so a caller does well to hold on to the result. Null means that no face matches or that
// the atlas could not be read.
std::unique_ptr<TextFace> OpenAtlasFace(const FaceRequest& request, const uint8_t* data, size_t size) {
    for (atlas::Face& f : atlas::Read(data, size))
        if (f.request == request) return std::make_unique<AtlasFace>(std::move(f));
    return nullptr;
}
