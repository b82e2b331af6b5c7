// A game server's reply text, read as JSON and made into a user record and
// the owned cards it carries, over the bundled master data.
#include <cstdint>

#include "FuzzSupport.h"
#include "models/dynamics/CardOwned.h"
#include "models/dynamics/User.h"
#include "models/io/RESTClientRails.h"
#include "platform/core/Error.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::loadBundledCatalogue();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::Value reply;
  try {
    reply = qwd::RESTClientRails::parseIfJSON(std::string(fuzzsupport::text(data, size)));
  } catch (const platform::Error&) {
    return 0;
  }
  qwd::RESTClientRails::resetClassState();
  const platform::Value& user = reply["user"].isRecord() ? reply["user"] : reply;
  if (!user.isRecord()) return 0;
  try {
    qwd::User player(user.asRecord());
    player.build();
    (void)player.toObject();
  } catch (const platform::Error&) {
  }
  for (const auto& card : user["cardObjsOwned"].isList() ? user["cardObjsOwned"].asList() : platform::Value::List{}) {
    if (!card.isRecord()) continue;
    try {
      qwd::CardOwned owned(card.asRecord());
      (void)owned.level();
    } catch (const platform::Error&) {
    }
  }
  return 0;
}
