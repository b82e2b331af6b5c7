#pragma once

#include <string>
#include <vector>

#include "models/app/MessageRow.h"

namespace qwd {

// The four orders of the mail list, in the sort popup's order, each a flag
// of the row sorted descending (its kind first) or ascending (its kind
// last). Ties keep their order.
class mailOrder {
 public:
  static constexpr const char* SORT_CONFIG_CTX = "mail_list";
  static constexpr const char* DEFAULT = "new_flg";

  struct Entry {
    const char* key;
    const char* title;
    bool MessageRow::*flag;
    bool descending;
  };
  static const std::vector<Entry>& table();
  static std::vector<std::string> keys();
  // Sorts by `key`; an unknown key sorts by the default.
  static void sort(std::vector<MessageRow>& rows, const std::string& key);
};

}  // namespace qwd
