// The news feed document.
#include <cstdint>

#include "FuzzSupport.h"
#include "platform/core/Error.h"
#include "utils/FeedReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Only platform::Error passes as a refusal; an exception of another type escapes and ends the
  // run.
  try {
    (void)qwd::FeedReader::read(fuzzsupport::text(data, size), 1400000000000);
  } catch (const platform::Error&) {
  }
  return 0;
}
