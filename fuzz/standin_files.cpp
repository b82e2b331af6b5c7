// The files of the desktop's store and social stand-ins, as a person may
// have edited them: the store's behaviour and inventory, the social
// networks' behaviour. Each reads or refuses with an error, never more.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "platform/core/Error.h"
#include "platform/device/StandInBilling.h"
#include "platform/device/StandInSocial.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(fuzzsupport::text(data, size));
  try {
    (void)platform::StandInBilling::readBehaviour(input);
  } catch (const platform::Error&) {
  }
  try {
    const auto purchases = platform::StandInBilling::readInventory(input);
    (void)platform::StandInBilling::readInventory(platform::StandInBilling::writeInventory(purchases));
  } catch (const platform::Error&) {
  }
  try {
    (void)platform::StandInSocial::readBehaviour(input);
  } catch (const platform::Error&) {
  }
  return 0;
}
