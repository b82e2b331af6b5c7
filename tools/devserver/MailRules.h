#pragma once

#include <cstddef>
#include <string>

#include "MasterRows.h"
#include "platform/core/Value.h"

namespace devserver {

// What the stand-in checks of mail: the recipients and field limits of a
// message, the friend-request rules, and that a claim takes only the
// caller's own mail and no more than it holds. Each check throws Refusal
// (status "NG") with the reason.
class MailRules {
 public:
  // Where a player's mails are kept in his stored record (no reply carries it).
  static constexpr const char* MAILBOX = "_mailbox";
  // The compose page's own field limits (characters).
  static constexpr size_t SUBJECT_MAX = 30;
  static constexpr size_t BODY_MAX = 400;
  // The most recipients one "messages/send" names: the siege's friend
  // requests go to its four reinforcements at most, every other page sends
  // to one player.
  static constexpr size_t RECIPIENTS_MAX = 4;
  // Marks a friend request the caller has accepted: an acceptance uses its
  // request up.
  static constexpr const char* ANSWERED = "_answered";

  // The recipients of a message: a list of 1 to RECIPIENTS_MAX usernames,
  // each named once.
  static void checkRecipients(const platform::Value& recipientIDs);

  // A message from `sender` (his record `me`) to `recipient`: the subject
  // and body are texts within their limits; a friend request goes neither
  // to the sender himself, nor to a friend, nor to a player five or more
  // levels above the sender, nor to one already asked.
  static void checkSend(const std::string& sender, const platform::Value& me, const platform::Value& payload,
                        const platform::Value& recipient, const MasterRows& master);
  // The claim of "messages/takeMessage" against the mail in `me`'s box:
  // the box holds the mail, its items are item kinds the mail lists (one
  // each), "credit" at most its stones, and its cards are cards it lists.
  // (That it is claimed once the handler checks against the mails read.)
  static void checkClaim(const platform::Value& me, const platform::Value& payload);
  // Whether `me`'s box holds a friend request of `username` not yet
  // accepted.
  static bool hasRequestFrom(const platform::Value& me, const std::string& username);
  // Uses up the friend requests of `username` in `me`'s box: a friendship
  // they led to and that has ended is not made again without a new request.
  static void useRequestsFrom(platform::Value& me, const std::string& username);
  // A mail as its recipient's list shows it: without the stand-in's own
  // marks.
  static platform::Value shown(const platform::Value& mail);
  // The operator's welcome notice a player finds in his box once he has
  // chosen his nickname, with five magic stones, a food ration and a
  // soldier card attached; put into `me`'s box.
  static void welcome(platform::Value& me, const std::string& username);
  // The message ID of `username`'s welcome notice.
  static std::string welcomeID(const std::string& username);
};

}  // namespace devserver
