// The developer menu's reading of a typed field: numbers, amounts, ranges
// and comma-separated IDs.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "FuzzSupport.h"
#include "view/up/debugInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(fuzzsupport::text(data, size));
  if (auto n = qwd::debugInput::number(text); n && !std::isfinite(*n)) std::abort();
  // An amount granted is a whole number above 0.
  if (auto n = qwd::debugInput::amount(text); n && (!(*n > 0) || *n != std::floor(*n))) std::abort();
  if (auto n = qwd::debugInput::whole(text, 1, 10); n && (*n < 1 || *n > 10 || *n != std::floor(*n))) std::abort();
  // No ID keeps a blank at its ends; the pieces never hold more than the text.
  size_t bytes = 0;
  for (const auto& id : qwd::debugInput::ids(text)) {
    if (!id.empty() && (id.front() == ' ' || id.back() == ' ')) std::abort();
    bytes += id.size();
  }
  if (bytes > text.size()) std::abort();
  (void)qwd::debugInput::id(text);
  return 0;
}
