/*
 * Converts text between Windows-1252 and UTF-8, with code points as the step between. The two sets
 * differ only in bytes 0x80 to 0x9F, which one table serves in both directions.
 */
#include "text1252.h"

namespace {
const uint16_t kHigh[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                            0x2039, 0x0152, 0x8D,   0x017D, 0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                            0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
}

uint32_t CodePoint1252(unsigned char c) { return c >= 0x80 && c < 0xA0 ? kHigh[c - 0x80] : c; }

std::vector<uint32_t> Utf8CodePoints(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        uint32_t cp;
        int n;
        if (c < 0x80) cp = c, n = 1;
        else if ((c >> 5) == 6) cp = c & 31, n = 2;
        else if ((c >> 4) == 14) cp = c & 15, n = 3;
        else cp = c & 7, n = 4;
        // Each further byte adds six bits: E2 82 AC gives 2, then 0x82, then 0x20AC. The size test
        // ends a sequence that the string cuts off.
        for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 63);
        out.push_back(cp);
        i += n;
    }
    return out;
}

std::string Utf8To1252(const std::string& s) {
    std::string out;
    for (uint32_t cp : Utf8CodePoints(s)) {
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            out.push_back(char(cp));
            continue;
        }
        // The test against 0xFF passes over the table's unassigned bytes, so U+0081 is left out
        // although CodePoint1252 gives it for byte 0x81.
        for (int k = 0; k < 32; ++k)
            if (kHigh[k] == cp && cp > 0xFF) out.push_back(char(0x80 + k));
    }
    return out;
}

std::string Windows1252ToUtf8(const std::string& text) {
    std::string out;
    for (unsigned char b : text) out += Utf8Of(CodePoint1252(b));
    return out;
}

// Three bytes are the longest form here, enough up to 0xFFFF: 0x20AC becomes E2 82 AC.
std::string Utf8Of(uint32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 63));
    } else {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 63));
        out += char(0x80 | (cp & 63));
    }
    return out;
}
