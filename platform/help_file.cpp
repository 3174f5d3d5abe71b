/*
 * Turns help text into topics keyed by number in one pass over its lines. A line "@@ N title"
 * starts a topic, a line starting with '#' is skipped, a blank line ends a paragraph, and other
 * lines are joined with spaces until then. Each finished paragraph is split into plain and link
 * spans. WinHelp parses nothing: it hands the resolved path and topic number to the backend.
 */
#include "help_file.h"

#include <sstream>

#include "backend.h"
#include "file.h"
#include "window.h"

namespace {

// "before [words](12) after" -> plain, link, plain spans.
std::vector<HelpSpan> Spans(const std::string& line) {
    std::vector<HelpSpan> out;
    size_t pos = 0;
    while (pos < line.size()) {
        size_t open = line.find('[', pos);
        // Each search starts from the one before and passes npos on, so end is found only when all
        // three marks follow in order.
        size_t close = open == std::string::npos ? open : line.find("](", open);
        size_t end = close == std::string::npos ? close : line.find(')', close);
        int target = 0;
        if (end != std::string::npos) {
            try {
                target = std::stoi(line.substr(close + 2, end - close - 2));
            } catch (...) {
                // stoi throws when there is no number or it does not fit an int.
                target = 0;
            }
        }
        // Without a positive target the rest of the paragraph, brackets included, becomes one
        // plain span.
        if (target <= 0) {
            out.push_back({line.substr(pos), 0});
            break;
        }
        if (open > pos) out.push_back({line.substr(pos, open - pos), 0});
        out.push_back({line.substr(open + 1, close - open - 1), target});
        pos = end + 1;
    }
    return out;
}

}  // namespace

std::map<int, HelpTopic> ParseHelp(const std::string& text) {
    std::map<int, HelpTopic> topics;
    HelpTopic* current = nullptr;
    std::string paragraph;
    auto flush = [&] {
        if (current && !paragraph.empty()) current->paragraphs.push_back(Spans(paragraph));
        paragraph.clear();
    };
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // getline leaves the '\r' of a CRLF line in place.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind('#', 0) == 0) continue;
        if (line.rfind("@@ ", 0) == 0) {
            flush();
            std::istringstream head(line.substr(3));
            int number = 0;
            head >> number;
            std::string title;
            std::getline(head >> std::ws, title);
            // A missing number or one below 1 leaves no current topic, and flush then drops the
            // paragraphs up to the next header. A repeated number adds to the same topic under the
            // newer title. The pointer stays good because a map does not move its entries.
            current = number > 0 ? &topics[number] : nullptr;
            if (current) current->title = title;
            continue;
        }
        if (line.find_first_not_of(" \t") == std::string::npos) {
            flush();
            continue;
        }
        paragraph += (paragraph.empty() ? "" : " ") + line;
    }
    // The last paragraph may have no blank line after it.
    flush();
    return topics;
}

std::map<int, HelpTopic> ReadHelpFile(const std::string& path) {
    // Ours is a few kilobytes; anything near this is not a help file.
    constexpr size_t kLimit = 1 << 20;
    std::string text;
    if (!ReadRegularFile(path, kLimit, text)) return {};
    return ParseHelp(text);
}

// The help engine's one call the game makes: the backend opens the file at a topic.
BOOL WinHelp(HWND, const char* file, UINT command, DWORD data) {
    if (command == HELP_CONTEXT) CurrentBackend().Help(ResolveGameFile(file ? file : "", false), data);
    return TRUE;
}
