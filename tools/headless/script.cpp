/*
 * Plays the script's lines into the headless window layer. Step takes the next line from the top
 * of a stack of sources, and Run turns it into input, a pause or printed output; Run's result
 * tells Step whether to give control back to the program. Named controls, aims and power settings
 * are first resolved to pixels from the dialog templates and the controls' current rectangles. A
 * wrong line is thrown as Malformed and caught in Step, which reports it through fail_. A "call"
 * line pushes a source, which is popped at its end. With a raw stream set, lines are also written
 * there as they ran, coordinates standing for names.
 */
#include "script.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <strings.h>

#include "../../controls/controls.h"
#include "../../platform/headless/headless.h"
#include "../../platform/help_view.h"
#include "../../platform/menu_bar.h"
#include "../../platform/resource_data.h"
#include "../../platform/text1252.h"
#include "../../platform/window.h"
#include "../../resources/ids.h"
#include "png_file.h"

namespace {

// A wrong line: its reason.
struct Malformed {
    // Step puts this between the place of the line and the line's own text.
    std::string why;
};

// Files calling files: deep enough for openings within openings, and a cycle found long before.
constexpr size_t kMaxCallDepth = 16;

// Reads the next number of the line. A missing word, one that does not start as a number, or a
// value too large for a long throws with "what" as the reason.
long Int(std::istringstream& in, const char* what) {
    long v;
    in >> v;
    if (in.fail()) throw Malformed{what};
    return v;
}

// Names are matched with regard to case. A false ok is no error yet: Run then tries the word as a
// single character.
WPARAM KeyByName(const std::string& k, bool& ok) {
    ok = true;
    if (k == "Return") return VK_RETURN;
    if (k == "Escape") return VK_ESCAPE;
    if (k == "Tab") return VK_TAB;
    if (k == "BackSpace") return VK_BACK;
    if (k == "Delete") return VK_DELETE;
    if (k == "Left") return VK_LEFT;
    if (k == "Right") return VK_RIGHT;
    if (k == "Home") return VK_HOME;
    if (k == "End") return VK_END;
    ok = false;
    return 0;
}

// The main window's template, as WINMAIN makes the window.
constexpr const char* kMainTemplate = "BrackleClass";

// Controls drawn without text go by the names of their ids.
struct Untitled {
    const char* name;
    int id;
};
constexpr Untitled kUntitled[] = {
    {"Dial", CMD_DIAL},         {"Name", IDC_NAME},         {"Effects", IDC_EFFECTS},   {"Soundtrack", IDC_SOUNDTRACK},
    {"Players1", IDC_PLAYERS1}, {"Players2", IDC_PLAYERS2}, {"Players3", IDC_PLAYERS3}, {"Players4", IDC_PLAYERS4},
};

bool Same(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

// An item with text matches by that text, one without by its id, so "dial" first becomes CMD_DIAL
// and then finds the textless item with that id. The first match in template order wins; null
// means none.
const DialogItemRec* FindItem(const DialogTemplateRec* t, const std::string& name) {
    int untitled = 0;
    for (const Untitled& u : kUntitled)
        if (Same(name, u.name)) untitled = u.id;
    for (int i = 0; i < t->itemCount; ++i) {
        const DialogItemRec& it = t->items[i];
        if (*it.text ? Same(name, it.text) : it.id == untitled) return &it;
    }
    return nullptr;
}

// The centre of a control of the window that takes input (or of the main window), where the
// window manager has it now.
std::optional<POINT> Centre(int id) {
    RECT r;
    if (!wm::ControlRect(id, &r)) return std::nullopt;
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// A press of the dial, in main-window pixels, that the game turns into this aim: the one
// farthest from its centre, where a pixel's step changes the aim least.
std::optional<POINT> DialPress(long degrees) {
    RECT dial;
    if (!wm::ControlRect(CMD_DIAL, &dial)) return std::nullopt;
    const int w = dial.right - dial.left, h = dial.bottom - dial.top;
    std::optional<POINT> best;
    long bestReach = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The squared distance from the middle, enough for comparing. In a 100 x 100 dial the
            // pixel (50, 10) gives 0 + 1600.
            long reach = long(x - w / 2) * (x - w / 2) + long(y - h / 2) * (y - h / 2);
            // The game's own conversion is asked about each pixel, so the press found holds
            // whatever its rounding. Of equally far pixels the first in row order stays, and an
            // aim that no pixel gives leaves best empty.
            if (LedFromPress(x, y) == degrees && reach > bestReach) {
                bestReach = reach;
                best = POINT{dial.left + x, dial.top + y};
            }
        }
    return best;
}

// A menu item's text as a script names it: without '&' and a closing "...".
std::string MenuName(const char* text) {
    std::string s;
    for (const char* c = text; *c; ++c)
        if (*c != '&') s += *c;
    // The size test keeps a text that is nothing but "..." from becoming empty.
    if (s.size() > 3 && s.compare(s.size() - 3, 3, "...") == 0) s.resize(s.size() - 3);
    return s;
}

// Looks through the items directly inside each top-level pop-up, not the pop-ups' own titles.
// Items with null text, as separators have, are passed over, and the first match gives the id.
std::optional<UINT> MenuCommand(const std::string& name) {
    const DialogTemplateRec* main = FindDialogTemplate(kMainTemplate);
    const MenuTemplateRec* menu = main ? FindMenuTemplate(main->menuName) : nullptr;
    for (int p = 0; menu && p < menu->itemCount; ++p)
        for (int i = 0; i < menu->items[p].popupCount; ++i) {
            const MenuItemRec& item = menu->items[p].popup[i];
            if (item.text && Same(name, MenuName(item.text).c_str())) return UINT(item.id);
        }
    return std::nullopt;
}

// What the game wrote to disk, byte for byte, on one line.
void PrintFile(const std::string& file) {
    FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) {
        std::printf("file %s missing\n", file.c_str());
        return;
    }
    std::string text;
    size_t bytes = 0;
    // c is an int so that the byte 255 stays distinct from EOF.
    for (int c; (c = std::fgetc(f)) != EOF; ++bytes) {
        char buf[8];
        // Printable ASCII stands as it is and other bytes become \x and two hex digits, so a
        // newline shows as \x0a and cannot break the output line. The backslash itself becomes
        // \x5c, which keeps the escapes unambiguous.
        std::snprintf(buf, sizeof buf, c >= ' ' && c < 127 && c != '\\' ? "%c" : "\\x%02x", c);
        text += buf;
    }
    std::fclose(f);
    std::printf("file %s %zu bytes: %s\n", file.c_str(), bytes, text.c_str());
}

// The resident memory of this process, for the soak test to compare at its start and end.
void PrintMemory() {
    // /proc is Linux's; where it cannot be read the loop does not run and "memory unknown" is
    // printed.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) {
            std::istringstream in(line.substr(6));
            long kb = 0;
            in >> kb;
            std::printf("memory %ld kB\n", kb);
            return;
        }
    std::printf("memory unknown\n");
}

}  // namespace

// The script is the bottom source. Its stream belongs to the caller and must outlive this object,
// so the owning pointer stays null.
Script::Script(std::istream& lines, HeadlessBackend& backend, std::function<std::string()> state,
               std::function<void(const std::string&)> fail, std::filesystem::path file)
    : backend_(backend), state_(std::move(state)), fail_(std::move(fail)) {
    sources_.push_back(Source{&lines, nullptr, std::move(file), "", 0});
}

// Setting rawWritten_ stops Step from also copying the line as it was written, so a "button" line
// appears in the raw script as its "click" alone.
void Script::Click(POINT at) {
    wm::InputMouse(wm::Mouse::Press, at.x, at.y);
    wm::InputMouse(wm::Mouse::Release, at.x, at.y);
    if (raw_) *raw_ << "click " << at.x << ' ' << at.y << '\n';
    rawWritten_ = true;
}

bool Script::Step() {
    // Clicks left over from a "power" line go out one for each call, before another line is read,
    // so the program gets control between them.
    if (clicks_ > 0) {
        --clicks_;
        Click(clickAt_);
        return true;
    }
    for (;;) {
        // Not to be used after Run, which may push a source and so move the vector's elements.
        Source& from = sources_.back();
        if (!std::getline(*from.lines, line_)) {
            if (sources_.size() == 1) return false;
            sources_.pop_back();  // the caller's next line follows
            continue;
        }
        // Blank and comment lines count too, so the number is the one an editor shows.
        ++from.lineNo;
        size_t start = line_.find_first_not_of(" \t\r");
        if (start == std::string::npos || line_[start] == '#') continue;
        std::string body = line_.substr(start);
        while (!body.empty() && (body.back() == '\r' || body.back() == ' ')) body.pop_back();
        // Compared after Run to tell whether the line pushed a source.
        const size_t depth = sources_.size();
        try {
            rawWritten_ = false;
            const bool handedOver = Run(body);
            // A line with no raw form of its own, such as "wait 100" or a check, is copied as it
            // stands.
            if (raw_ && !rawWritten_) *raw_ << body << '\n';
            if (handedOver) return true;
        } catch (const Malformed& m) {
            // The failing source is still on top of the stack here, which Where needs to name it.
            fail_(Where() + ": " + m.why + ": " + line_);
            return false;
        }
        // A call flushes nothing itself: the output is that of its lines pasted in its place.
        if (sources_.size() > depth) continue;
        // Lines that keep control come here, among them the ones that print. Flushing now keeps
        // their output even if the game later ends abruptly.
        std::fflush(stdout);
    }
}

void Script::Call(const std::string& name) {
    namespace fs = std::filesystem;
    // The count includes the script itself: with 15 called files open the size is 16 and a 16th
    // call passes, while at 17 the next is refused.
    if (sources_.size() > kMaxCallDepth) throw Malformed{"calls nested deeper than " + std::to_string(kMaxCallDepth)};
    const fs::path path = sources_.back().path.parent_path() / name;
    std::error_code ec;
    auto file = std::make_unique<std::ifstream>(path);
    // The file type is checked as well because opening a directory can succeed on some systems.
    // The error code form gives false for a missing file instead of throwing.
    if (!fs::is_regular_file(path, ec) || !*file) throw Malformed{"cannot read " + name};
    // A file that is running already would call itself again for ever.
    const fs::path self = fs::weakly_canonical(path, ec);
    for (size_t i = 0; i < sources_.size(); ++i) {
        // A script given without a path has nothing to compare.
        if (sources_[i].path.empty() || fs::weakly_canonical(sources_[i].path, ec) != self) continue;
        std::string cycle = "a call cycle: ";
        // If a.txt calls b.txt and that calls a.txt, i is 0 and the message reads "a call cycle:
        // a.txt > b.txt > a.txt". The script has no call name, so its file name is used.
        for (size_t k = i; k < sources_.size(); ++k) {
            cycle += k == 0 ? sources_[k].path.filename().string() : sources_[k].name;
            cycle += " > ";
        }
        throw Malformed{cycle + name};
    }
    // Taken before the move below empties file. The stream lives on the heap, so the pointer holds
    // when the vector moves its sources.
    std::istream* lines = file.get();
    sources_.push_back(Source{lines, std::move(file), path, name, 0});
}

std::string Script::Where() const {
    std::string where = "line " + std::to_string(sources_.front().lineNo);
    for (size_t i = 1; i < sources_.size(); ++i)
        where += ": " + sources_[i].name + " line " + std::to_string(sources_[i].lineNo);
    return where;
}

// The branches take their arguments from one stream after the command word. True makes Step return
// so that the program can handle the input; checks fall through to false, and further lines run
// within the same wait.
bool Script::Run(const std::string& body) {
    std::istringstream in(body);
    std::string cmd;
    in >> cmd;
    auto point = [&](long& x, long& y) {
        x = Int(in, "expected two numbers");
        y = Int(in, "expected two numbers");
    };
    long x = 0, y = 0;
    if (cmd == "wait") {
        long ms = Int(in, "expected milliseconds");
        // Refused before the cast, where -1 would turn into an enormous unsigned pause.
        if (ms < 0) throw Malformed{"expected milliseconds"};
        backend_.Pause(uint64_t(ms));
        return true;
    } else if (cmd == "click") {
        point(x, y);
        Click(POINT{int(x), int(y)});
        return true;
    } else if (cmd == "press" || cmd == "move" || cmd == "release") {
        point(x, y);
        wm::InputMouse(cmd == "press"  ? wm::Mouse::Press
                       : cmd == "move" ? wm::Mouse::Move
                                       : wm::Mouse::Release,
                       int(x), int(y));
        return true;
    } else if (cmd == "key") {
        std::string k;
        in >> k;
        bool ok;
        WPARAM vk = KeyByName(k, ok);
        if (ok) {
            // Named keys go in as key codes, single printable characters as typed text.
            wm::InputKey(vk);
        } else if (k.size() == 1 && k[0] > ' ' && k[0] < 127) {
            wm::InputText(k);
        } else {
            throw Malformed{"unknown key"};
        }
        return true;
    } else if (cmd == "type") {
        // Drops "type" and one character after it, so further blanks before the text are typed.
        std::string rest = body.size() > 5 ? body.substr(5) : "";
        wm::InputText(Utf8To1252(rest));
        return true;
    } else if (cmd == "button") {
        std::string name, extra;
        in >> name >> extra;
        if (name.empty() || !extra.empty()) throw Malformed{"expected a control's name"};
        // An open dialog takes the input, so names are looked up in its template before the main
        // window's.
        const char* dialog = wm::OpenDialogName();
        const DialogTemplateRec* t = FindDialogTemplate(dialog ? dialog : kMainTemplate);
        const DialogItemRec* it = t ? FindItem(t, name) : nullptr;
        std::optional<POINT> at = it ? Centre(it->id) : std::nullopt;
        if (!at) throw Malformed{"no such control in " + std::string(t ? t->name : "the open dialog")};
        Click(*at);
        return true;
    } else if (cmd == "power") {
        long power = Int(in, "expected a power from 1 to 13");
        if (power < 1 || power > 13) throw Malformed{"expected a power from 1 to 13"};
        std::optional<POINT> arrow = Centre(power > PowerMeter ? CMD_POWERUP : CMD_POWERDOWN);
        if (!arrow) throw Malformed{"no power buttons"};
        clickAt_ = *arrow;
        // With the meter at 5, "power 8" needs three clicks on Up: one goes out below and Step
        // sends the other two. When the values agree there is no click, and the next line runs at
        // once.
        clicks_ = std::abs(int(power) - PowerMeter);
        if (clicks_ == 0) {
            rawWritten_ = true;  // no input to replay
            return false;
        }
        --clicks_;
        Click(clickAt_);
        return true;
    } else if (cmd == "aim") {
        long degrees = Int(in, "expected degrees");
        std::optional<POINT> at = DialPress(degrees);
        if (!at) throw Malformed{"no press of the dial aims there"};
        Click(*at);
        return true;
    } else if (cmd == "menu") {
        std::string rest;
        // Takes the rest of the line, since menu names may hold spaces.
        std::getline(in >> std::ws, rest);
        char* end = nullptr;
        long id = std::strtol(rest.c_str(), &end, 10);
        if (rest.empty()) throw Malformed{"expected a menu item"};
        // Nothing left after the digits means the text was a command id; anything left makes the
        // whole text a name.
        if (*end) {
            std::optional<UINT> named = MenuCommand(rest);
            if (!named) throw Malformed{"no such menu item"};
            id = long(*named);
        }
        wm::InputMenuCommand(UINT(id));
        if (raw_) *raw_ << "menu " << id << '\n';
        rawWritten_ = true;
        return true;
    } else if (cmd == "deactivate" || cmd == "activate" || cmd == "clickactivate") {
        // The arguments are (false, false) for deactivate, (true, false) for activate and (true,
        // true) for clickactivate.
        wm::InputFocus(cmd != "deactivate", cmd == "clickactivate");
        return true;
    } else if (cmd == "songend") {
        backend_.EndSong();
        return true;
    } else if (cmd == "quit") {
        // Posted, not sent, so the message loop handles the command after Step has returned.
        if (HWND m = wm::MainWindow()) PostMessage(m, WM_COMMAND, CMD_EXIT, 0);
        return true;
    } else if (cmd == "shot") {
        std::string file;
        in >> file;
        if (file.empty()) throw Malformed{"expected a file name"};
        if (!WritePng(file, wm::Composite())) throw Malformed{"cannot write the picture"};
    } else if (cmd == "frame") {
        // The frame as the desktop's window shows it: the menu bar over the client, with the
        // menu of a mnemonic letter open when one is given.
        std::string file, letter;
        in >> file >> letter;
        if (file.empty()) throw Malformed{"expected a file name"};
        MenuBar bar;
        if (!letter.empty() && !bar.Key(UiKey::Other, char(std::tolower((unsigned char)letter[0])), true))
            throw Malformed{"no menu opens with that letter"};
        const Surface client = wm::Composite();
        Surface frame(client.w, client.h + MenuBar::kHeight);
        wm::Composite(frame, MenuBar::kHeight);
        // Drawn after the client so that an open menu lies over it.
        bar.Draw(frame);
        if (!WritePng(file, frame)) throw Malformed{"cannot write the picture"};
    } else if (cmd == "helpview") {
        // What the desktop's help window shows of the last help request at that size.
        std::string file;
        long w = 0, h = 0;
        in >> file >> w >> h;
        // Missing or unreadable sizes leave a zero and are refused here, and the upper bound keeps
        // the picture's memory in check.
        if (file.empty() || w <= 0 || h <= 0 || w > 4096 || h > 4096) throw Malformed{"expected FILE.png W H"};
        if (backend_.HelpFile().empty()) throw Malformed{"no help was asked for"};
        HelpView view;
        view.Open(backend_.HelpFile(), int(backend_.HelpContext()));
        view.Resize(int(w), int(h));
        Surface image{int(w), int(h)};
        view.Draw(image);
        if (!WritePng(file, image)) throw Malformed{"cannot write the picture"};
    } else if (cmd == "pixel") {
        point(x, y);
        Surface s = wm::Composite();
        if (x < 0 || y < 0 || x >= s.w || y >= s.h) throw Malformed{"outside the client area"};
        // Pixels lie row by row: in a client 640 wide, (3, 2) is element 1283.
        uint32_t p = s.px[size_t(y) * s.w + x];
        std::printf("pixel %ld %ld %u %u %u\n", x, y, (p >> 16) & 255, (p >> 8) & 255, p & 255);
    } else if (cmd == "state") {
        std::printf("%s\n", state_().c_str());
    } else if (cmd == "memory") {
        PrintMemory();
    } else if (cmd == "file" || cmd == "remove") {
        // Removing a file first shows whether the game writes it again.
        std::string file;
        in >> file;
        if (file.empty()) throw Malformed{"expected a file name"};
        if (cmd == "remove") std::remove(file.c_str());
        else PrintFile(file);
    } else if (cmd == "call") {
        std::string name;
        std::getline(in >> std::ws, name);
        if (name.empty()) throw Malformed{"expected a file name"};
        Call(name);
        rawWritten_ = true;  // the called lines write their own
    } else {
        throw Malformed{"unknown command"};
    }
    return false;
}
