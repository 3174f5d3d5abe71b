// The help file reader on any bytes as "brackle.hlp": topics and links stay well formed, and
// the file reads as its text parses. help_window_fuzz.cpp lays the same out in the window.
#include <cstdint>
#include <string>

#include "platform/help_file.h"
#include "scratch.h"

namespace {

// Feeds arbitrary bytes to the help parser and checks what comes back. Each input is parsed from
// memory and its topics are checked for form; the same bytes then go through a file, and
// ReadHelpFile must give equal topics.
void CheckTopics(const std::map<int, HelpTopic>& topics) {
    for (const auto& [number, topic] : topics) {
        if (number <= 0) fuzz::Fail("a topic has a number below 1");
        if (topic.title.find('\n') != std::string::npos) fuzz::Fail("a title holds a line break");
        for (const auto& paragraph : topic.paragraphs) {
            if (paragraph.empty()) fuzz::Fail("a paragraph has no text");
            for (const HelpSpan& span : paragraph) {
                if (span.link < 0) fuzz::Fail("a link leads to a negative topic");
                if (span.text.find('\n') != std::string::npos) fuzz::Fail("a span holds a line break");
            }
        }
    }
}

// Compares titles, paragraphs, span texts and links, in order.
bool SameTopics(const std::map<int, HelpTopic>& a, const std::map<int, HelpTopic>& b) {
    if (a.size() != b.size()) return false;
    // Maps iterate in key order and the sizes are already equal, so stepping both together pairs
    // the topics and j cannot run past the end.
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
        if (i->first != j->first || i->second.title != j->second.title) return false;
        const auto &p = i->second.paragraphs, &q = j->second.paragraphs;
        if (p.size() != q.size()) return false;
        for (size_t k = 0; k < p.size(); ++k) {
            if (p[k].size() != q[k].size()) return false;
            for (size_t s = 0; s < p[k].size(); ++s)
                if (p[k][s].text != q[k][s].text || p[k][s].link != q[k][s].link) return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built with an explicit size, so zero bytes in the input stay in the text.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::map<int, HelpTopic> topics = ParseHelp(text);
    CheckTopics(topics);

    // Worked out once per process; later inputs reuse the same path.
    static const std::string path = fuzz::ScratchFolder() + "/brackle.hlp";
    fuzz::WriteWhole(path, data, size);
    if (!SameTopics(ReadHelpFile(path), topics)) fuzz::Fail("the file reads otherwise than its text");
    return 0;
}
