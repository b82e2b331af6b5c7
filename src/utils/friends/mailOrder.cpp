/*
 * Sorts mails by one yes/no flag, chosen by key from a table that also supplies the list of keys,
 * so a new order needs only a new table row.
 */
#include "utils/friends/mailOrder.h"

#include <algorithm>

namespace qwd {

const std::vector<mailOrder::Entry>& mailOrder::table() {
  static const std::vector<Entry> t = {
      {"new_flg", "新着順", &MessageRow::new_flg, true},
      {"friend", "友人メール順", &MessageRow::friend_, true},
      {"admin", "運営通知順", &MessageRow::admin, false},
      {"autho", "承認メール順", &MessageRow::autho, false},
  };
  return t;
}

std::vector<std::string> mailOrder::keys() {
  std::vector<std::string> out;
  for (const auto& e : table()) out.emplace_back(e.key);
  return out;
}

void mailOrder::sort(std::vector<MessageRow>& rows, const std::string& key) {
  const auto& t = table();
  auto it = std::find_if(t.begin(), t.end(), [&](const Entry& e) { return key == e.key; });
  // An unknown key falls back to the first row, new_flg, so that row must stay in front.
  const Entry& e = it == t.end() ? t.front() : *it;
  // Equal flags compare as false both ways, and the stable sort then keeps their former order: for
  // flags A0 B1 C0 D1, descending gives B D A C, ascending A C B D.
  std::stable_sort(rows.begin(), rows.end(), [&e](const MessageRow& a, const MessageRow& b) {
    return e.descending ? (a.*e.flag && !(b.*e.flag)) : (!(a.*e.flag) && b.*e.flag);
  });
}

}  // namespace qwd
