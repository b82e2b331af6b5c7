// A downloaded animation in our own format.
#include <cstdint>
#include <vector>

#include "models/AnimationData.h"
#include "platform/core/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    (void)qwd::AnimationData::parse(std::vector<uint8_t>(data, data + size));
  } catch (const platform::Error&) {
  }
  return 0;
}
