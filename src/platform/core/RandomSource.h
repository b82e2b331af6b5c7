#pragma once

#include <cstdint>

namespace platform {

// The plain random source of the client: every generator that is not given a
// seed of its own takes its seed from here, so one switch makes every draw of
// the run repeatable. By default it is the machine's non-repeatable source;
// `useSeed` puts a seeded sequence in its place (tests, scripted runs) and
// `useMachine` goes back. Event thread only.
class RandomSource {
 public:
  RandomSource() = delete;

  // The largest seed plus one: seeds lie in [0, kSeedLimit).
  static constexpr uint32_t kSeedLimit = 16777215;

  // The next whole number in [0, kSeedLimit).
  static uint32_t seed();

  // From now on `seed` yields the sequence fixed by `start`: the same start
  // gives the same seeds on every run.
  static void useSeed(uint32_t start);
  // From now on `seed` draws from the machine's random device.
  static void useMachine();
  // Whether a seeded sequence is in use.
  static bool seeded();
};

}  // namespace platform
