// A stored value as the key-value store gives it back, and every value
// unpacked coming back unchanged from its own packed form.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/core/Error.h"
#include "platform/store/ValueCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::Value value;
  try {
    value = platform::ValueCodec::unpack(std::span<const uint8_t>(data, size));
  } catch (const platform::Error&) {
    return 0;
  }
  const auto again = platform::ValueCodec::pack(value);
  if (platform::ValueCodec::pack(platform::ValueCodec::unpack(again)) != again) std::abort();
  return 0;
}
