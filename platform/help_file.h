// The help file: topics by context number, each a title and paragraphs that may hold
// links to other topics. The format is our own (see data/brackle.hlp).
#pragma once
#include <map>
#include <string>
#include <vector>

struct HelpSpan {
    std::string text;
    int link = 0;  // the topic it leads to, or 0 for plain text
};

struct HelpTopic {
    std::string title;
    std::vector<std::vector<HelpSpan>> paragraphs;
};

// Reads the file; an unreadable file gives no topics.
std::map<int, HelpTopic> ReadHelpFile(const std::string& path);
// Parses the file's text.
std::map<int, HelpTopic> ParseHelp(const std::string& text);
