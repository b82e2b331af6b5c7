// The wire cipher: enciphered pictures as raw bytes, and every plain text
// coming back unchanged from its own cipher text.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "FuzzSupport.h"
#include "models/io/Crypt.h"
#include "platform/core/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!qwd::Crypt::hasKey()) qwd::Crypt::setKey("fuzzing-wire-key");
  std::vector<uint8_t> bytes(data, data + size);
  try {
    (void)qwd::Crypt::decryptImage(bytes);
  } catch (const platform::Error&) {
    if (bytes != std::vector<uint8_t>(data, data + size)) std::abort();  // a failed decipher changes nothing
  }
  const std::string_view plain = fuzzsupport::text(data, size);
  if (qwd::Crypt::decryptSimple(qwd::Crypt::encryptSimple(plain)) != plain) std::abort();
  return 0;
}
