#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "AccountStore.h"
#include "MasterRows.h"
#include "RecordFactory.h"
#include "platform/core/Value.h"

namespace devserver {

// A request the server refuses: the reply {"status": status, "error": why}.
// Nothing the request would change is kept.
struct Refusal {
  std::string status;  // "NG", "INVALID" or "USED"
  std::string why;
};

// What the server does for each modifier path of the player API: the change
// applied to the caller's own record (and, for friends and gifts, to other
// players), after checking balances, ownership and the payload. A handler
// throws Refusal and changes nothing kept when the request cannot be served.
class ModifierRules {
 public:
  struct Change {
    std::string username;
    platform::Value& me;  // the caller's own record, changed in place
    const platform::Value& payload;
    AccountStore& store;  // other players, coupons
    const MasterRows& master;
    const RecordFactory& factory;
  };
  using Handler = std::function<void(Change&)>;

  // The handler of `path`, or null when it is no modifier path.
  static const Handler* find(std::string_view path);
  // Every modifier path, in the order of the table.
  static std::vector<std::string> paths();
};

}  // namespace devserver
