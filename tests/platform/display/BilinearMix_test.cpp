/*
 * Compares the fast four-pixel mix with the plain channel-by-channel one, first on chosen pixels
 * over a grid of weights, then on pseudo-random opaque ones. Fixed results then pin down what the
 * weights mean, since agreement alone would not show that both are right.
 */
#include "platform/display/BilinearMix.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using namespace platform;

// Four opaque pixels mixed in all channels at once give the sums taken
// one channel at a time, at every pair of weights; so do pixels of any
// alpha, which take the general mix.
TEST(BilinearMix, AllChannelsAtOnceGiveTheSumsOfEachChannel) {
  struct Quad {
    const char* what;
    uint32_t q0, q1, q2, q3;
  };
  // Extremes and neighbouring channels far apart would reveal a carry from one channel into the
  // next; the last two rows are not fully opaque.
  const Quad quads[] = {
      {"black and white", 0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000},
      {"white", 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF},
      {"channels apart", 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF808080},
      {"near the ends", 0xFF01FE01, 0xFFFE01FE, 0xFF7F8081, 0xFF00FF7F},
      {"one part clear", 0xFFFF0000, 0x80FFFFFF, 0xFF0000FF, 0xFF123456},
      {"all clear", 0x00FFFFFF, 0x00000000, 0x00808080, 0x00FF00FF},
  };
  for (const Quad& q : quads)
    for (uint32_t wx = 0; wx < 256; ++wx)
      for (uint32_t wy = 0; wy < 256; wy += wx % 7 + 1)
        ASSERT_EQ(pixel::bilinearMix(q.q0, q.q1, q.q2, q.q3, wx, wy),
                  pixel::bilinearMixScalar(q.q0, q.q1, q.q2, q.q3, wx, wy))
            << q.what << ", weights " << wx << ", " << wy;
  uint32_t seed = 5;
  auto next = [&] {
    // Unsigned overflow wraps, so the sequence is the same everywhere.
    seed = seed * 1103515245 + 12345;
    return seed;
  };
  for (int i = 0; i < 200000; ++i) {
    // The OR makes the pixels opaque, and the shift by 24 leaves weights from 0 to 255.
    const uint32_t q0 = next() | 0xFF000000, q1 = next() | 0xFF000000, q2 = next() | 0xFF000000,
                   q3 = next() | 0xFF000000, wx = next() >> 24, wy = next() >> 24;
    ASSERT_EQ(pixel::bilinearMix(q0, q1, q2, q3, wx, wy), pixel::bilinearMixScalar(q0, q1, q2, q3, wx, wy))
        << std::hex << q0 << " " << q1 << " " << q2 << " " << q3 << std::dec << ", weights " << wx << ", " << wy;
  }
}

TEST(BilinearMix, TheWeightsPickTheCornersAndMixHalfWay) {
  const uint32_t q0 = 0xFF102030, q1 = 0xFF405060, q2 = 0xFF708090, q3 = 0xFFA0B0C0;
  EXPECT_EQ(pixel::bilinearMix(q0, q1, q2, q3, 0, 0), q0);
  // Weights of 128 out of 256 give each corner a quarter: for red, (0x10 + 0x40 + 0x70 + 0xA0) / 4
  // = 0x58.
  EXPECT_EQ(pixel::bilinearMix(q0, q1, q2, q3, 128, 128), 0xFF586878u);
  // Half of the weight falls on clear pixels: alpha halves to 0x80, but red stays 0xFF because
  // colours count by their alpha.
  EXPECT_EQ(pixel::bilinearMix(0xFFFF0000, 0x00000000, 0xFFFF0000, 0x00000000, 128, 0), 0x80FF0000u);
}

}  // namespace
