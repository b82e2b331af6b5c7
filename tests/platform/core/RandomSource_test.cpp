/*
 * Checks that seeds follow a repeatable sequence after useSeed and come from the machine after
 * useMachine, and that SeededRandom takes its seeds from the same place. The source is chosen
 * through static calls, not held by an object, so each test picks its own before it draws.
 */
#include "platform/core/RandomSource.h"

#include <vector>

#include <gtest/gtest.h>

#include "platform/core/SeededRandom.h"

namespace platform {
namespace {

std::vector<uint32_t> seedsFrom(uint32_t start, int count = 50) {
  RandomSource::useSeed(start);
  std::vector<uint32_t> out;
  for (int k = 0; k < count; ++k) out.push_back(RandomSource::seed());
  return out;
}

TEST(RandomSource, ASeededSequenceRepeatsAndStaysInRange) {
  const auto first = seedsFrom(7);
  // Both calls reseed with 7, so equality shows that useSeed restarts the sequence and does not
  // continue it.
  EXPECT_EQ(first, seedsFrom(7));
  EXPECT_NE(first, seedsFrom(8));
  for (uint32_t s : seedsFrom(3, 2000)) EXPECT_LT(s, RandomSource::kSeedLimit);
  EXPECT_TRUE(RandomSource::seeded());
}

TEST(RandomSource, TheMachineSourceComesBack) {
  RandomSource::useSeed(1);
  RandomSource::useMachine();
  EXPECT_FALSE(RandomSource::seeded());
  std::vector<uint32_t> a, b;
  for (int k = 0; k < 8; ++k) a.push_back(RandomSource::seed());
  for (int k = 0; k < 8; ++k) b.push_back(RandomSource::seed());
  for (uint32_t s : a) EXPECT_LT(s, RandomSource::kSeedLimit);
  // Sixteen draws from the device (almost surely) differ.
  EXPECT_NE(a, b);
}

TEST(RandomSource, SeedlessGeneratorsAndTheSharedOneFollowTheSource) {
  auto sharedDraws = [](uint32_t start) {
    RandomSource::useSeed(start);
    // Dropping the shared generator makes the next shared() take a seed from the source just set.
    // Without this the second call with 11 would carry on from the first one's state.
    SeededRandom::resetShared();
    SeededRandom own(SeededRandom::randomSeed());
    std::vector<double> out;
    for (int k = 0; k < 10; ++k) out.push_back(SeededRandom::shared().next());
    for (int k = 0; k < 10; ++k) out.push_back(own.next());
    return out;
  };
  EXPECT_EQ(sharedDraws(11), sharedDraws(11));
  EXPECT_NE(sharedDraws(11), sharedDraws(12));
}

}  // namespace
}  // namespace platform
