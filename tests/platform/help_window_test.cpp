// The help window on SDL's dummy display: each context opens its topic, links lead on,
// Back retraces them, and scrolling stays within the topic.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/sdl/help_window.h"
#include "tests/help_window_input.h"

namespace {

// Drives one help window per test through simulated clicks and key presses, then checks the topic,
// scroll offset and hot spots it reports. The video subsystem is started once for the whole suite,
// and every test gets a fresh window. Each test must open a file before it sends input.
class HelpWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // SDL picks its video driver during initialisation, so the variable has to be set first.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    static void TearDownTestSuite() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

    void Click(const HelpWindow::Hot& h) { ClickLink(help, h); }
    void Key(SDL_Keycode k) { PressKey(help, k); }
    // Gives the first hot spot leading to the topic, or null if there is none; topic 0 finds Back.
    const HelpWindow::Hot* LinkTo(int topic) {
        for (const auto& h : help.HotSpots())
            if (h.topic == topic) return &h;
        return nullptr;
    }

    HelpWindow help;
};

TEST_F(HelpWindowTest, EachContextOpensItsTopicAndLinksAndBackWork) {
    for (int context : {1, 2, 4}) {
        help.Open("data/brackle.hlp", context);
        ASSERT_TRUE(help.IsOpen());
        EXPECT_EQ(help.Topic(), context);
    }
    help.Open("data/brackle.hlp", 1);
    const HelpWindow::Hot* rules = LinkTo(2);
    ASSERT_TRUE(rules);
    Click(*rules);
    EXPECT_EQ(help.Topic(), 2);
    const HelpWindow::Hot* contents = LinkTo(1);
    ASSERT_TRUE(contents) << "the rules lead back to the contents";
    Click(*contents);
    EXPECT_EQ(help.Topic(), 1);
    // The path so far is 1, 2, 1, so two steps back give 2, then 1. The third stays at 1, which
    // also shows that the topics opened in the loop above left no history.
    Click(*LinkTo(0));  // Back
    EXPECT_EQ(help.Topic(), 2);
    Key(SDLK_BACKSPACE);
    EXPECT_EQ(help.Topic(), 1);
    Click(*LinkTo(0));  // nothing left to go back to
    EXPECT_EQ(help.Topic(), 1);
    Key(SDLK_ESCAPE);
    EXPECT_FALSE(help.IsOpen());
}

TEST_F(HelpWindowTest, ScrollingStaysWithinTheTopic) {
    help.Open("data/brackle.hlp", 1);  // the contents are longer than the window
    Key(SDLK_UP);
    EXPECT_EQ(help.Scroll(), 0);
    Key(SDLK_PAGEDOWN);
    EXPECT_GT(help.Scroll(), 0);
    Key(SDLK_END);
    // The end position is taken from the window, so the check holds for any topic length.
    const int bottom = help.Scroll();
    Key(SDLK_DOWN);
    EXPECT_EQ(help.Scroll(), bottom);
    Key(SDLK_HOME);
    EXPECT_EQ(help.Scroll(), 0);
}

TEST_F(HelpWindowTest, AMissingFileShowsAMessageNotACrash) {
    help.Open("no-such-help.hlp", 1);
    EXPECT_TRUE(help.IsOpen());
    EXPECT_EQ(help.Topic(), 1);
    ASSERT_EQ(help.HotSpots().size(), 1u);  // only Back
}

}  // namespace
