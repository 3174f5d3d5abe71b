// The help file's topics as the help window will show them.
#include <gtest/gtest.h>

#include "platform/help_file.h"

namespace {

// Runs ParseHelp on a small text and walks the result from topic number to paragraphs to spans,
// then reads the game's own file the same way and follows its links.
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
    // The two source lines become one paragraph, joined by a space; the blank line after them
    // starts the next.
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
                    // Link 0 marks plain text, so just the spans with a topic number are looked
                    // up.
                    EXPECT_TRUE(topics.count(span.link)) << number << " -> " << span.link;
                }
    // A missing file gives no topics rather than an exception.
    EXPECT_TRUE(ReadHelpFile("no-such-file.hlp").empty());
}

}  // namespace
