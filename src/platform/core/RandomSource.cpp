/*
 * Draws seeds from a seeded mt19937 while one is set, else from the random device; an empty
 * optional stands for the device.
 */
#include "platform/core/RandomSource.h"

#include <optional>
#include <random>

namespace platform {

namespace {

std::optional<std::mt19937>& sequence() {
  static std::optional<std::mt19937> s;
  return s;
}

}  // namespace

uint32_t RandomSource::seed() {
  // Both bounds are inclusive, hence the minus one.
  std::uniform_int_distribution<uint32_t> pick(0, kSeedLimit - 1);
  if (auto& s = sequence()) return pick(*s);
  static std::random_device device;
  return pick(device);
}

void RandomSource::useSeed(uint32_t start) { sequence().emplace(start); }

void RandomSource::useMachine() { sequence().reset(); }

bool RandomSource::seeded() { return sequence().has_value(); }

}  // namespace platform
