#pragma once

#include <optional>

#include "models/app/MessageRow.h"
#include "models/app/PartyObject.h"
#include "platform/core/Value.h"

namespace qwd {

// The friends tab's screen memory (`TempStore.appData.friend`): what the
// tab's pages hand each other. It lives for the whole run.
//   mail            the mail shown on the article; set by the mail list,
//                   emptied by the tab home's friend list button and by the
//                   article's back and delete
//   send            the friend list picks a message's recipient
//   selectedFriend  the player a message is for; set right before the
//                   compose page opens, emptied when it closes
//   isRequest       the message is a friend request; as selectedFriend
//   select_item_obj the friend chosen in the friend list, for his profile
//   search_result   the Facebook user to invite (no page sets it)
struct FriendTabMemory {
  std::optional<MessageRow> mail;
  bool send = false;
  std::optional<PartyObject> selectedFriend;
  bool isRequest = false;
  std::optional<PartyObject> select_item_obj;
  platform::Value search_result;
};

}  // namespace qwd
