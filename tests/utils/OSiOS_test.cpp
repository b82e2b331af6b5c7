/*
 * Checks how a system description and a screen resolution are turned into a device type and
 * generation. Real devices are told apart by the model word at the end of the description,
 * simulators by the resolution. Descriptions of other systems leave the type and generation empty,
 * which is also what the running desktop client reports.
 */
#include "utils/OSiOS.h"

#include <gtest/gtest.h>

namespace qwd {
namespace {

TEST(OSiOS, ClassifiesModels) {
  struct Case {
    const char* description;
    double resolution;
    bool simulator;
    const char* type;
    double generation;
  };
  const double newer = OSiOS::GENERATION_NEWER;
  // The generation is not the number in the model name: iPhone5,2 gives GENERATION_4. The part
  // after the comma counts too, as iPad3,1 and iPad3,4 differ. For simulators the resolution
  // decides: i386 at 1024 is an iPad, at 960 an iPhone.
  const std::vector<Case> cases = {
      {"iPhone OS 7.0.4 iPhone5,2", 1136, false, OSiOS::DEVICE_IPHONE, OSiOS::GENERATION_4},
      {"iPhone OS 6.1 iPhone4,1", 960, false, OSiOS::DEVICE_IPHONE, OSiOS::GENERATION_2},
      {"iPhone OS 7.1 iPhone6,1", 1136, false, OSiOS::DEVICE_IPHONE, newer},
      {"iPhone OS 4.0 iPhone2,1", 480, false, OSiOS::DEVICE_IPHONE, OSiOS::GENERATION_0},
      {"iPhone OS 5.0 iPhone3,1", 960, false, OSiOS::DEVICE_IPHONE, OSiOS::GENERATION_1},
      {"iPhone OS 6.0 iPad3,4", 2048, false, OSiOS::DEVICE_IPAD, OSiOS::GENERATION_5},
      {"iPhone OS 6.0 iPad3,1", 2048, false, OSiOS::DEVICE_IPAD, OSiOS::GENERATION_3},
      {"iPhone OS 6.0 iPad2,5", 1024, false, OSiOS::DEVICE_IPAD, OSiOS::GENERATION_2},
      {"iPhone OS 5.0 iPad1,1", 1024, false, OSiOS::DEVICE_IPAD, OSiOS::GENERATION_1},
      {"iPhone OS 7.0 iPad4,1", 2048, false, OSiOS::DEVICE_IPAD, newer},
      {"iPhone OS 6.0 iPod5,1", 1136, false, OSiOS::DEVICE_IPOD, OSiOS::GENERATION_2},
      {"iPhone OS 6.0 iPod4,1", 960, false, OSiOS::DEVICE_IPOD, OSiOS::GENERATION_1},
      {"iPhone OS 4.0 iPod3,1", 480, false, OSiOS::DEVICE_IPOD, OSiOS::GENERATION_0},
      {"iPhone OS 8.0 iPod7,1", 1136, false, OSiOS::DEVICE_IPOD, newer},
      {"iPhone OS 7.0 x86_64", 1136, true, OSiOS::DEVICE_IPHONE, OSiOS::GENERATION_3},
      {"iPhone OS 7.0 x86_64", 2048, true, OSiOS::DEVICE_IPAD, OSiOS::GENERATION_3},
      {"iPhone OS 7.0 i386", 1024, true, OSiOS::DEVICE_IPAD, OSiOS::GENERATION_2},
      {"iPhone OS 7.0 i386", 960, true, OSiOS::DEVICE_IPHONE, OSiOS::GENERATION_2},
      {"iPhone OS 7.0 i386", 480, true, OSiOS::DEVICE_IPHONE, OSiOS::GENERATION_0},
      // No model word at all: read as a simulator, never a crash.
      {"iPhone OS", 480, true, OSiOS::DEVICE_IPHONE, OSiOS::GENERATION_0},
  };
  for (const auto& c : cases) {
    auto got = OSiOS::classify(c.description, c.resolution);
    SCOPED_TRACE(std::string(c.description) + " @" + std::to_string(c.resolution));
    EXPECT_TRUE(got.isiOS);
    EXPECT_EQ(got.isSimulator, c.simulator);
    // Wrapping the expected value lets an empty result fail the comparison without being
    // dereferenced, and the std::string makes it compare text, not pointers.
    EXPECT_EQ(got.type, std::optional<std::string>(c.type));
    EXPECT_EQ(got.generation, std::optional<double>(c.generation));
  }
}

TEST(OSiOS, OtherSystemsAreNotParsed) {
  // The x86_64 entry ends in the same word as a simulator above, so that word alone must not make
  // a system iOS.
  for (const char* description : {"Linux 3.4.0-perf-g1 armv7l", "Android 4.4", "Linux 6.1.0 x86_64", ""}) {
    auto got = OSiOS::classify(description, 1136);
    EXPECT_FALSE(got.isiOS) << description;
    EXPECT_FALSE(got.isSimulator);
    EXPECT_FALSE(got.type.has_value());
    EXPECT_FALSE(got.generation.has_value());
  }
  // The desktop client is no iOS device.
  EXPECT_FALSE(OSiOS::isiOS());
  EXPECT_FALSE(OSiOS::type().has_value());
  // Comparing addresses shows that repeated calls return the same instance.
  EXPECT_EQ(&OSiOS::getInstance(), &OSiOS::getInstance());
}

}  // namespace
}  // namespace qwd
