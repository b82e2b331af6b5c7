// A symbol manifest, and an instance of each symbol it declares.
#include <cstdint>

#include "FuzzSupport.h"
#include "platform/core/Error.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Library.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)fuzzsupport::scratchDirectory();
  platform::Library library;
  try {
    library.loadText("fuzz.json", fuzzsupport::text(data, size));
  } catch (const platform::Error&) {
    return 0;
  }
  int made = 0;
  for (const auto& name : library.names()) {
    if (++made > 64) break;
    try {
      (void)library.create(name);
    } catch (const platform::Error&) {
      // a symbol whose children cannot be made
    }
  }
  return 0;
}
