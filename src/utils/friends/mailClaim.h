#pragma once

#include <string>
#include <vector>

#include "models/app/MessageRow.h"
#include "platform/core/Value.h"

namespace qwd {

// What opening an unread mail claims, built on the device from the mail's
// row: every listed item type once (a type listed twice still counts 1),
// the attached magic stones under "credit", and one new owned card per
// listed card staticID.
class mailClaim {
 public:
  // The items record sent with the take; empty when nothing is attached.
  static platform::Record items(const MessageRow& mail);
  // The card staticIDs to make owned cards of, in the mail's order.
  static std::vector<std::string> cardSIDs(const MessageRow& mail);
};

}  // namespace qwd
