// A downloaded PNG or JPEG picture.
#include <cstdint>
#include <span>

#include "FuzzSupport.h"
#include "platform/media/ImageDecoder.h"

// SDL keeps its error text in a buffer it makes once per thread; it is made
// here, before the leak checks of the runs begin.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  (void)fuzzsupport::scratchDirectory();
  const uint8_t notAJpeg[] = {0xFF, 0xD8, 0xFF, 0x00};
  (void)platform::ImageDecoder::decode(std::span<const uint8_t>(notAJpeg, sizeof notAJpeg), "warm-up");
  platform::ImageDecoder::resetClassState();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)platform::ImageDecoder::decode(std::span<const uint8_t>(data, size), "fuzz");
  platform::ImageDecoder::resetClassState();
  return 0;
}
