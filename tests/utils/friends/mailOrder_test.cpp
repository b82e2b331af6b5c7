/*
 * Sorts one fixed list of mail by each order key and compares the resulting ids. It also pins the
 * list of keys and their sequence.
 */
#include "utils/friends/mailOrder.h"

#include <gtest/gtest.h>

namespace {

qwd::MessageRow row(const char* id, bool unread, bool fromFriend, bool admin, bool request) {
  qwd::MessageRow r;
  r.id = id;
  r.new_flg = unread;
  r.friend_ = fromFriend;
  r.admin = admin;
  r.autho = request;
  return r;
}

// Each order moves its kind of mail to the front (unread, friends) or to
// the end (notices, requests); an unknown order is the default.
TEST(MailOrderTest, EachOrderMovesItsKindOfMail) {
  // The notice is unread as well as from the admin, so it moves under both new_flg and admin.
  const std::vector<qwd::MessageRow> mail = {row("plain", false, false, false, false), row("notice", true, false, true, false),
                                             row("request", false, false, false, true), row("friend", false, true, false, false),
                                             row("unread", true, false, false, false)};
  struct Case {
    const char* key;
    std::vector<std::string> order;
  };
  // Within each group the rows keep their incoming sequence. Under new_flg, notice and unread come
  // first, then plain, request and friend as they stood.
  const Case cases[] = {
      {"new_flg", {"notice", "unread", "plain", "request", "friend"}},
      {"friend", {"friend", "plain", "notice", "request", "unread"}},
      {"admin", {"plain", "request", "friend", "unread", "notice"}},
      {"autho", {"plain", "notice", "friend", "unread", "request"}},
      {"bogus", {"notice", "unread", "plain", "request", "friend"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // The sort works in place and ties keep their incoming sequence, so without a new copy one
    // case's result would change the next.
    auto rows = mail;
    qwd::mailOrder::sort(rows, c.key);
    std::vector<std::string> ids;
    for (const auto& r : rows) ids.push_back(r.id);
    EXPECT_EQ(ids, c.order);
  }
  EXPECT_EQ(qwd::mailOrder::keys(), (std::vector<std::string>{"new_flg", "friend", "admin", "autho"}));
}

}  // namespace
