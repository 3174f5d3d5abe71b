// The window manager on the headless backend with no script, for tests that make windows
// and call their procedures: messages, timers and painting work, and the clock stands
// still. The backend is set from before SetUp until after TearDown.
#pragma once
#include <gtest/gtest.h>

#include "platform/backend.h"
#include "platform/headless/headless.h"

// B: HeadlessBackend, or a subclass of it that records what the game asks of it.
// Base: the fixture this one extends, for tests that need one of their own as well.
template <class B = HeadlessBackend, class Base = ::testing::Test>
class HeadlessTest : public Base {
protected:
    HeadlessTest() { SetBackend(&backend); }
    ~HeadlessTest() override { SetBackend(nullptr); }

    B backend;
};
