// The window manager on the headless backend with no script, for tests that make windows,
// call their procedures or change the game's globals: messages, timers and painting work,
// and the clock stands still. The backend is set from before SetUp until after TearDown.
#pragma once
#include <gtest/gtest.h>

#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/wm_internal.h"
#include "shell/globals.h"

// B: HeadlessBackend, or a subclass of it that records what the game asks of it.
// Base: the fixture this one extends, for tests that need one of their own as well.
//
// Each test starts with no window, timer or message and the game's globals as at start, and
// leaves none behind: the resets run in the constructor and destructor, so a fixture's own
// SetUp and TearDown need not call up, and an assertion that ends a test early skips neither.
template <class B = HeadlessBackend, class Base = ::testing::Test>
class HeadlessTest : public Base {
protected:
    HeadlessTest() {
        SetBackend(&backend);
        Reset();
    }
    ~HeadlessTest() override {
        Reset();
        SetBackend(nullptr);
    }

    B backend;

private:
    // Windows first: their procedures may still touch globals as they are destroyed.
    static void Reset() {
        wm_detail::ResetWindowManager();
        ResetGameGlobals();
    }
};
