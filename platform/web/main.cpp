// The program's entry in the browser: the player's storage, the files as an installed game
// has them, the game, and the page's "Play again" after it.
#include <sys/stat.h>

#include <string>

#include "../../shell/shell.h"
#include "../file.h"
#include "page.h"
#include "web_audio.h"
#include "web_backend.h"

namespace {
// The player's folder, in the browser's storage; the installed data is built into the program.
constexpr char kStorage[] = "/storage";
bool g_stored = false;

void SaveToStorage(const std::string&) {
    if (g_stored) web_storage_save();
}
}  // namespace

int main() {
    g_stored = web_storage_open(kStorage) != 0;
    if (!g_stored)
        web_log(
            "brackle: the browser keeps no storage for this page; playing with the built-in settings and "
            "scores, which last until the page closes",
            1);
    mkdir("/usr/games", 0755);
    SetUpGameFiles("/usr/games/brackle", kStorage, nullptr);
    SetFileWrittenHook(&SaveToStorage);

    const std::string query = web_query();
    WebBackend backend(query.find("trace") != std::string::npos);
    SetBackend(&backend);
    brackle_audio_init();
    web_queue_song_ends();
    static int instance;
    const int code = WINMAIN(&instance, nullptr, "", SW_SHOWNORMAL);
    SetBackend(nullptr);
    web_game_over();
    return code;
}
