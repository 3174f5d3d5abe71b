// The help file's topics as the help window will show them.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/in_child.h"
#include "platform/help_file.h"

namespace {

TEST(HelpFile, ParsesTopicsParagraphsAndLinks) {
    auto topics = ParseHelp(
        "# a comment\n"
        "@@ 1 Contents\n"
        "First line\n"
        "joined.\n"
        "\n"
        "See [the rules](2) and [this](x) too.\n"
        "@@ 2 The rules\n"
        "[Back](1)\n");
    ASSERT_EQ(topics.size(), 2u);
    EXPECT_EQ(topics[1].title, "Contents");
    ASSERT_EQ(topics[1].paragraphs.size(), 2u);
    EXPECT_EQ(topics[1].paragraphs[0][0].text, "First line joined.");
    const auto& p = topics[1].paragraphs[1];
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].text, "See ");
    EXPECT_EQ(p[1].text, "the rules");
    EXPECT_EQ(p[1].link, 2);
    EXPECT_EQ(p[2].text, " and [this](x) too.") << "a link without a topic number stays text";
    EXPECT_EQ(topics[2].paragraphs[0][0].link, 1);
}

TEST(HelpFile, TheGamesFileHasTheThreeTopicsItOpensAndEveryLinkLeadsSomewhere) {
    auto topics = ReadHelpFile("data/brackle.hlp");
    for (int context : {1, 2, 4}) EXPECT_TRUE(topics.count(context)) << context;
    for (const auto& [number, topic] : topics)
        for (const auto& para : topic.paragraphs)
            for (const auto& span : para)
                if (span.link) {
                    EXPECT_TRUE(topics.count(span.link)) << number << " -> " << span.link;
                }
    EXPECT_TRUE(ReadHelpFile("no-such-file.hlp").empty());
}

// Only a regular file of a help file's size is read: a pipe would wait for a writer for ever,
// and a link to an endless device would read until memory runs out.
TEST(HelpFile, OnlyARegularFileOfSensibleSizeIsRead) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("brackle-help-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::ifstream in("data/brackle.hlp", std::ios::binary);
    const std::string real((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(ParseHelp(real).empty());
    ASSERT_EQ(mkfifo((dir / "pipe.hlp").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", dir / "zero.hlp");
    // The game's own file with a long comment after it: still all topics, but far too big.
    std::ofstream(dir / "huge.hlp", std::ios::binary) << real << "# " << std::string(8 << 20, 'x') << "\n";

    for (const char* name : {"pipe.hlp", "zero.hlp", "huge.hlp"}) {
        SCOPED_TRACE(name);
        const std::string path = (dir / name).string();
        int status = InChild([&] {
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)  // a sanitizer's shadow memory is far larger
            rlimit memory{1u << 30, 1u << 30};  // the endless read ends in an error, not a stalled machine
            setrlimit(RLIMIT_AS, &memory);
#endif
            return ReadHelpFile(path).empty() ? 0 : 1;
        });
        EXPECT_EQ(status, 0) << "1: read as a help file; 103: ran out of memory; 142: hung";
    }
    fs::remove_all(dir);
}

}  // namespace
