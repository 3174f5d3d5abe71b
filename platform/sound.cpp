// Sound effects are WAVE images inside the program's resources; the backend plays them.
#include "sound.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "backend.h"
#include "resource_data.h"

namespace {

const ResourceRec* ResourceAt(const void* data) {
    for (int i = 0; i < kResourceCount; ++i)
        if (kResources[i].data == data) return &kResources[i];
    return nullptr;
}

// The RIFF length field governs: a resource may be a little longer than its image.
size_t WaveBytes(const uint8_t* w, size_t available) {
    if (available < 8 || std::memcmp(w, "RIFF", 4) != 0) return available;
    size_t riff = size_t(w[4]) | (size_t(w[5]) << 8) | (size_t(w[6]) << 16) | (size_t(w[7]) << 24);
    return std::min(available, riff + 8);
}

}  // namespace

BOOL sndPlaySound(const void* wave, UINT flags) {
    CurrentBackend().StopSound();
    if (!wave) return TRUE;
    const ResourceRec* r = ResourceAt(wave);
    const auto* bytes = static_cast<const uint8_t*>(wave);
    size_t size = r ? WaveBytes(bytes, r->size) : WaveBytes(bytes, 44);
    CurrentBackend().PlaySound(r ? r->name : "?", bytes, size, (flags & SND_ASYNC) != 0);
    return TRUE;
}

DWORD mciSendString(const char* command, char* returnText, UINT returnLength, HWND callback) {
    if (returnText && returnLength) returnText[0] = 0;
    return CurrentBackend().Mci(command ? command : "", callback);
}
