#pragma once

#include <cstdlib>
#include <string>

#include "platform/display/Library.h"
#include "platform/display/Stage.h"
#include "platform/display/StageDriver.h"
#include "support/LoopFixture.h"

namespace testsupport {

// A manual-clock loop, a stage ticking on it, its driver and an empty
// symbol library for the test to load manifests into.
class StageFixture : public LoopFixture {
 protected:
  std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>();
  platform::StageDriver driver{*stage, loop};
  platform::Library library;

  // The folder of the bundled assets (set by CTest; the source tree otherwise).
  static std::string assetsDir() {
    const char* env = std::getenv("CARDRPG_ASSETS");
    return env ? env : "assets";
  }
};

}  // namespace testsupport
