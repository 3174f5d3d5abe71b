// The browser backend: the frame (the menu bar over the client) on a canvas at a whole zoom,
// the help view in a panel over the page, input from the page's queue, the clock of the page,
// and waits that give the browser its turn (the program is built with Asyncify, so a wait
// inside a modal dialog's loop returns to the browser and comes back).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "../backend.h"
#include "../wm_input.h"
#include "../help_view.h"
#include "../menu_bar.h"

class WebBackend : public Backend {
public:
    // trace: the sounds, songs and help requests are logged on the console as the headless
    // driver logs them.
    explicit WebBackend(bool trace) : trace_(trace) {}

    uint64_t Now() override;
    void Wait(uint64_t deadline) override;
    void Present() override;
    void ShowSplash(const Surface& screen, RECT area) override;
    void HideSplash() override {}
    void Minimize() override {}
    void PlaySound(const std::string& name, const uint8_t* wave, size_t bytes, bool async) override;
    void StopSound() override;
    bool OpenSong(const std::string& file) override;
    void PlaySong(uint32_t play) override;
    void CloseSong() override;
    void TraceMci(const std::string& command, uint32_t result) override;
    void Help(const std::string& file, uint32_t context) override;

private:
    // Hands the queued input to the window manager; true when there was any.
    bool TakeInput();
    bool Pointer(int kind, int x, int y);
    bool Key(int key, bool alt);
    bool Text(const std::string& utf8);
    bool FieldEdit(int keep, int drop, const std::string& utf8);
    void SyncField();
    // The game is active while the page has the focus and the help panel has not.
    bool Refocus(bool byClick);
    void Draw();
    void Show(const Surface& frame);
    void DrawHelp();
    bool HelpChanged();  // after input to the help view
    void Log(const std::string& line);

    bool trace_;
    Surface frame_;              // the menu bar and the client, as shown
    Surface shown_;              // the frame on the canvas
    std::vector<uint8_t> rgba_;  // what changed of it, as the canvas takes it
    bool clientHolds_ = false;   // a press on the client holds the pointer until its release
    uint32_t play_ = 0;          // the song playing, until it ends or closes
    std::string songUrl_;        // the open song's rendered file, empty when it has none

    MenuBar menu_;
    HelpView help_;
    Surface helpImage_;
    std::vector<uint8_t> helpRgba_;
    bool pageFocused_ = true;
    bool active_ = true;        // what the game was last told
    bool helpFocused_ = false;  // keys go to the help panel
    bool refocus_ = false;      // the focus moved outside input: told with the next input
    wm::EditFocus field_;       // the game's edit field the page's text field last showed
    bool fieldOpen_ = false;
    bool fieldStale_ = false;  // the page's field was edited since
};
