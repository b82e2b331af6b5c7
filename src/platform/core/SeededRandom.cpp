#include "platform/core/SeededRandom.h"

namespace platform {

double SeededRandom::next() {
  // 32 random bits scaled by 2^-32 never reach 1.
  return static_cast<double>(engine_()) * (1.0 / 4294967296.0);
}

SeededRandom& SeededRandom::shared() {
  static SeededRandom instance(randomSeed());
  return instance;
}

uint32_t SeededRandom::randomSeed() {
  static std::random_device device;
  std::uniform_int_distribution<uint32_t> pick(0, 16777215 - 1);
  return pick(device);
}

}  // namespace platform
