// The Base64 text of a server reply, up to the cipher's own checks.
#include <cstdint>

#include "FuzzSupport.h"
#include "models/io/Crypt.h"
#include "platform/core/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!qwd::Crypt::hasKey()) qwd::Crypt::setKey("fuzzing-wire-key");
  try {
    (void)qwd::Crypt::decryptSimple(fuzzsupport::text(data, size));
  } catch (const platform::Error&) {
  }
  return 0;
}
