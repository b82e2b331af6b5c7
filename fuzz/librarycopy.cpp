// The symbol library's checked copy: the payload of a copy (framed here with
// the header and checksum a copy carries, so that the fuzzer reaches the
// symbols), and the bytes as a whole copy. What unpacks must build.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "FuzzSupport.h"
#include "platform/core/Error.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Library.h"
#include "platform/display/LibraryCopy.h"
#include "platform/store/Crc32.h"

namespace {

constexpr const char* kKey = "fuzz";

std::vector<uint8_t> framed(const uint8_t* data, size_t size) {
  std::vector<uint8_t> out = {'Q', 'W', 'D', 'L', platform::LibraryCopy::kVersion};
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(uint64_t(size) >> (8 * i)));
  out.insert(out.end(), data, data + size);
  const uint32_t crc = platform::crc32({data, size});
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(crc >> (8 * i)));
  return out;
}

void build(std::span<const uint8_t> bytes) {
  auto copy = platform::LibraryCopy::unpack(bytes, kKey);
  if (!copy) return;
  platform::Library library;
  for (auto& s : copy->inlines) s->library = &library;
  int made = 0;
  for (auto& s : copy->named) {
    s->library = &library;
    if (++made > 64) continue;
    try {
      (void)library.instantiate(s);
    } catch (const platform::Error&) {
      // a symbol whose children cannot be made
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)fuzzsupport::scratchDirectory();
  build({data, size});
  build(framed(data, size));
  return 0;
}
