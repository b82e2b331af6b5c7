#pragma once

#include <cstddef>
#include <string>

#include "MasterRows.h"
#include "platform/core/Value.h"

namespace devserver {

// What the stand-in checks of mail: the field limits of a message, the
// friend-request rules, and that a claim takes no more than its mail holds.
// Each check throws Refusal (status "NG") with the reason.
class MailRules {
 public:
  // Where a player's mails are kept in his stored record (no reply carries it).
  static constexpr const char* MAILBOX = "_mailbox";
  static constexpr size_t SUBJECT_MAX = 30;
  static constexpr size_t BODY_MAX = 400;

  // A message from `sender` (his record `me`) to `recipient`: the subject
  // and body are texts within their limits; a friend request goes neither
  // to the sender himself, nor to a friend, nor to a player five or more
  // levels above the sender, nor to one already asked.
  static void checkSend(const std::string& sender, const platform::Value& me, const platform::Value& payload,
                        const platform::Value& recipient, const MasterRows& master);
  // The claim of "messages/takeMessage" against the mail in `me`'s box:
  // its items are item kinds the mail lists (one each), "credit" at most its
  // stones, and its cards are cards it lists. A mail the box does not hold
  // (one the operator's tools sent) is not checked.
  static void checkClaim(const platform::Value& me, const platform::Value& payload);
  // The operator's welcome notice a player finds in his box once he has
  // chosen his nickname, with five magic stones, a food ration and a
  // soldier card attached; put into `me`'s box.
  static void welcome(platform::Value& me, const std::string& username);
};

}  // namespace devserver
