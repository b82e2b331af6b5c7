// A game server's reply text, read as JSON and made into a user record and
// the owned cards it carries, over the bundled master data; and the same
// text as the body of a failing reply, raw and enciphered, read for the
// server's refusal it may hold.
#include <cstdint>
#include <cstdlib>

#include "FuzzSupport.h"
#include "models/dynamics/CardOwned.h"
#include "models/dynamics/User.h"
#include "models/io/Crypt.h"
#include "models/io/RESTClientRails.h"
#include "platform/core/Error.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::loadBundledCatalogue();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!qwd::Crypt::hasKey()) qwd::Crypt::setKey("fuzzing-wire-key");
  const std::string body(fuzzsupport::text(data, size));
  for (const auto& failing : {body, qwd::Crypt::encryptSimple(body)}) {
    const platform::Value refusal = qwd::RESTClientRails::failureReply(failing);
    if (!refusal.isAbsent() && !refusal.isRecord()) std::abort();
  }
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
