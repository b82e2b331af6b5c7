// The other tab's code readers: a typed campaign code, and a device-change
// code reply read as JSON.
#include <cstdint>
#include <cstdlib>

#include "FuzzSupport.h"
#include "platform/core/Error.h"
#include "platform/core/Value.h"
#include "view/under/etc/EtcCodes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(fuzzsupport::text(data, size));
  if (auto code = qwd::EtcCodes::campaignCode(text)) {
    // A code sent is never empty, never blank at its ends, never too long.
    if (code->empty() || code->front() == ' ' || code->back() == ' ' || code->size() > 4 * qwd::EtcCodes::MAX_CAMPAIGN_CODE)
      std::abort();
  }
  platform::Value reply;
  try {
    reply = platform::Value::fromJson(text);
  } catch (const platform::Error&) {
    return 0;
  }
  const std::string shown = qwd::EtcCodes::deviceChangeCode(reply);
  if (!shown.empty() && (shown[0] != 'M' || shown.size() > qwd::EtcCodes::MAX_DEVICE_CODE + 1)) std::abort();
  (void)qwd::EtcCodes::statusOf(reply);
  return 0;
}
