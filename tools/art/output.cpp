/*
 * Gathers generated files and pictures in memory under unique names, throwing on a second use of a
 * name or on a picture that doesn't fit its table entry.
 */
#include "output.h"

#include <stdexcept>

#include "table.h"

namespace art {

void Output::file(const std::string& path, Bytes bytes) {
    if (files.count(path)) throw std::runtime_error("made twice: " + path);
    files[path] = std::move(bytes);
}

void Output::bitmap(const std::string& name, const Indexed& img) {
    const BitmapEntry* entry = FindBitmap(name);
    if (!entry) throw std::runtime_error("not a bitmap of the game: " + name);
    const size_t colours = entry->bits == 4 ? 16 : 256;
    // The palette must be exactly full: a 16-colour picture carrying 256 entries is refused too.
    if (img.w != entry->w || img.h != entry->h || img.palette.size() != colours ||
        img.px.size() != size_t(img.w) * img.h)
        throw std::runtime_error("wrong size or depth: " + name);
    if (bitmaps.count(name)) throw std::runtime_error("made twice: " + name);
    bitmaps[name] = img;
    file("resources/bitmaps/" + name + ".bmp", EncodeBmp(img));
}

}  // namespace art
