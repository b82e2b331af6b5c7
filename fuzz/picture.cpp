// A downloaded PNG or JPEG picture.
#include <cstdint>
#include <span>

#include "FuzzSupport.h"
#include "platform/media/ImageDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)fuzzsupport::scratchDirectory();  // silences the decoder's log
  (void)platform::ImageDecoder::decode(std::span<const uint8_t>(data, size), "fuzz");
  platform::ImageDecoder::resetClassState();
  return 0;
}
