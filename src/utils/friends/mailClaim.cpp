/*
 * Reads a mail's row into the items and cards to claim, passing over absent lists and empty IDs.
 */
#include "utils/friends/mailClaim.h"

#include "models/consts/ItemName.h"

namespace qwd {

platform::Record mailClaim::items(const MessageRow& mail) {
  platform::Record out;
  if (mail.items)
    for (const auto& sid : *mail.items)
      if (!sid.empty()) out.set(sid, platform::Value(1.0));
  // Set after the listed items, so the stone count is what stands under this key.
  if (mail.stones > 0) out.set(ItemName::CREDIT, platform::Value(mail.stones));
  return out;
}

std::vector<std::string> mailClaim::cardSIDs(const MessageRow& mail) {
  std::vector<std::string> out;
  // Unlike items, a card listed twice is returned twice.
  if (mail.cards)
    for (const auto& sid : *mail.cards)
      if (!sid.empty()) out.push_back(sid);
  return out;
}

}  // namespace qwd
