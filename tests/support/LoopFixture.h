#pragma once

#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/core/EventLoop.h"

namespace testsupport {

// A manual clock and an event loop made current for the test's lifetime.
class LoopFixture : public ::testing::Test {
 protected:
  platform::ManualClock clock;
  platform::EventLoop loop{clock};
  platform::EventLoop::Scope scope{loop};
};

}  // namespace testsupport
