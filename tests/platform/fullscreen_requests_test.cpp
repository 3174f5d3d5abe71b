// The fullscreen key against a window manager that answers late, never, or not at all: one
// request at a time, never one for the state already shown, and the last press wins.
#include <gtest/gtest.h>

#include <deque>
#include <random>

#include "platform/sdl/fullscreen_requests.h"

namespace {

constexpr uint64_t kLate = FullscreenRequests::kAnswerMs;

TEST(FullscreenRequests, PressesWhileARequestIsUnderWayMeetOnlyTheWish) {
    FullscreenRequests r;
    r.Toggle(false);
    EXPECT_EQ(r.Next(false, 0), std::optional<bool>(true));
    EXPECT_TRUE(r.Waiting());
    for (int i = 0; i < 3; ++i) r.Toggle(false);  // window, fullscreen, window
    EXPECT_EQ(r.Next(false, 10), std::nullopt) << "asked again before the answer";
    // The answer: fullscreen. The last press asked for the window.
    EXPECT_EQ(r.Next(true, 20), std::optional<bool>(false));
    EXPECT_EQ(r.Next(false, 30), std::nullopt);
    EXPECT_FALSE(r.Waiting());

    // An even number of presses meanwhile: once answered, nothing more is asked.
    r.Toggle(false);
    EXPECT_EQ(r.Next(false, 40), std::optional<bool>(true));
    r.Toggle(false);
    r.Toggle(false);
    EXPECT_EQ(r.Next(true, 50), std::nullopt);
    EXPECT_FALSE(r.Waiting());
}

TEST(FullscreenRequests, ARefusalLeavesTheWindowAsItIsAndTheNextPressAsksAgain) {
    // Nobody to send it to: every press asks for fullscreen, none takes it back to a window.
    FullscreenRequests none;
    for (int press = 0; press < 3; ++press) {
        none.Toggle(false);
        ASSERT_EQ(none.Next(false, press), std::optional<bool>(true)) << "press " << press;
        none.Unsent();
        EXPECT_FALSE(none.Waiting());
        EXPECT_EQ(none.WakeAt(), 0u);
    }

    // A window manager that never answers: waited for until kAnswerMs, presses meanwhile forgotten.
    FullscreenRequests silent;
    silent.Toggle(false);
    ASSERT_EQ(silent.Next(false, 100), std::optional<bool>(true));
    EXPECT_EQ(silent.WakeAt(), 100 + kLate);
    silent.Toggle(false);
    silent.Toggle(false);
    EXPECT_EQ(silent.Next(false, 100 + kLate - 1), std::nullopt);
    EXPECT_TRUE(silent.Waiting());
    EXPECT_EQ(silent.Next(false, 100 + kLate), std::nullopt);
    EXPECT_FALSE(silent.Waiting());
    silent.Toggle(false);
    EXPECT_EQ(silent.Next(false, 2000), std::optional<bool>(true));

    // Its answer after all, or a change of its own: taken as it is, not undone.
    EXPECT_EQ(silent.Next(false, 2000 + kLate), std::nullopt);
    EXPECT_EQ(silent.Next(true, 5000), std::nullopt);
    silent.Toggle(true);
    EXPECT_EQ(silent.Next(true, 5001), std::optional<bool>(false));
}

// A window manager that carries requests out in order, each some steps after it came, under
// storms of presses: it is never asked for the state it shows, never twice at once, and
// once all is answered it shows what the presses add up to.
TEST(FullscreenRequests, StormsOfPressesEndInTheStateTheyAddUpTo) {
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        FullscreenRequests r;
        bool shown = round % 2 == 1, intended = shown;
        std::deque<std::pair<int, bool>> carrying;  // (step it is shown at, state)
        const int presses = 1 + int(random() % 199), slowness = int(random() % 6);
        uint64_t now = 0;
        for (int step = 0; step < presses || !carrying.empty() || r.Waiting(); ++step, now += 5) {
            ASSERT_LT(step, presses + 1000) << "round " << round << " never settled";
            if (!carrying.empty() && carrying.front().first <= step) {
                shown = carrying.front().second;
                carrying.pop_front();
            }
            if (step < presses) {
                r.Toggle(shown);
                intended = !intended;
            }
            if (std::optional<bool> ask = r.Next(shown, now)) {
                ASSERT_NE(*ask, shown) << "round " << round << " step " << step;
                ASSERT_TRUE(carrying.empty()) << "round " << round << " step " << step << ": two requests at once";
                carrying.emplace_back(step + slowness, *ask);
            }
        }
        EXPECT_EQ(shown, intended) << "round " << round << ", " << presses << " presses";
    }
}

}  // namespace
