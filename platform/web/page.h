// What the page does for the web backend (page.js): the canvas, the input queue, the
// player's storage, and the page after the game. C linkage: these are the page's functions.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" {
// Milliseconds since the page started the game.
double web_now();
// Gives the browser its turn for at most ms milliseconds (ms < 0: until input comes); input
// that arrives ends the wait at once.
void web_wait(int ms);
// The next input from the queue, or 0 when it is empty. Kinds below; out[0], out[1] receive
// x, y in frame pixels (pointer) or help pixels (help press), the key's code and 1 when Alt is
// held (key), the steps away from the reader (help wheel), or for an edit of the text field
// the characters kept after it and the characters it deleted before them; out[2] the length
// in bytes of the text that came with it (text, text field).
int web_next_input(int* out);
// The last text input's characters, UTF-8, NUL-terminated, at most size bytes.
void web_take_text(char* into, int size);
// The frame is frameW x frameH; rgba holds its rectangle at (x, y), w x h pixels, 4 bytes
// each, red, green, blue, 255.
void web_present(const uint8_t* rgba, int frameW, int frameH, int x, int y, int w, int h);
// A moment for the benchmarks and tests (performance.mark), marked the first time only:
// "brackle-splash", "brackle-first-frame".
void web_mark(const char* name);
// The help panel over the page: its image, w x h pixels, 4 bytes each as web_present takes
// them; hidden again by web_help_hide.
void web_help_show(const uint8_t* rgba, int w, int h);
void web_help_hide();
// The size the help panel takes in the page, in its own pixels: out[0] x out[1].
void web_help_size(int* out);
// The page's text field, which brings up a phone's on-screen keyboard: open while an edit field
// of the game has the keyboard, holding its text (UTF-8) and selection (in characters), over
// its place in frame pixels. fresh: another field than the one it held.
void web_text_field(int open, const char* utf8, int selStart, int selEnd, int x, int y, int w, int h, int fresh);
// One line on the browser's console; warn: as a warning.
void web_log(const char* text, int warn);
// The player's folder: persistent storage mounted at path and read into it. False when the
// browser refuses storage (a private window, no room): the folder is then in memory only.
int web_storage_open(const char* path);
// Writes the player's folder through to storage, in the background.
void web_storage_save();
// Songs that reach their end come through the input queue, so that a wait ends with them.
void web_queue_song_ends();
// After the game: a plain "Play again" that starts it afresh.
void web_game_over();
// The page address's query, for switches such as "trace" (the caller frees it).
char* web_query_text();
}

inline std::string web_query() {
    char* text = web_query_text();
    std::string query = text ? text : "";
    std::free(text);
    return query;
}

// The kinds of input web_next_input gives.
// kWebSongEnd: a song play (its number in x) reached its end.
enum WebInput : int {
    kWebNone = 0,
    kWebPress,
    kWebMove,
    kWebRelease,
    kWebKey,
    kWebText,
    kWebFocus,
    kWebBlur,
    kWebSongEnd,
    kWebHelpPress,  // on the help panel (its title bar: at -1, -1)
    kWebHelpWheel,
    kWebHelpClose,  // the help panel's close button
    kWebResize,     // the page changed its size
    kWebField,      // the player edited the page's text field
};
// Keys, as web_next_input gives them with kWebKey: the page's names mapped to these.
enum WebKey : int {
    kKeyReturn = 1,
    kKeyEscape,
    kKeyTab,
    kKeyBack,
    kKeyDelete,
    kKeyLeft,
    kKeyRight,
    kKeyUp,
    kKeyDown,
    kKeyHome,
    kKeyEnd,
    kKeyPageUp,
    kKeyPageDown,
    kKeyAltLetter = 0x100,  // + the letter, lower case: Alt with a letter
};
