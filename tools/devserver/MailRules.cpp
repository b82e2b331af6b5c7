/*
 * Holds the rules for player mail: who may be written to, what a claim may take from a mail, and
 * which friend requests still await an answer. The checks throw Refusal and leave the records
 * unchanged, while `useRequestsFrom` and `welcome` edit the mailbox inside the player's record. An
 * accepted request stays in the box under a mark, which `hasRequestFrom` respects and `shown`
 * strips.
 */
#include "MailRules.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "ModifierRules.h"
#include "RecordFactory.h"

namespace devserver {

using platform::Record;
using platform::Value;

namespace {

[[noreturn]] void refuse(const std::string& why) { throw Refusal{"NG", why}; }

// Counts the bytes that do not continue a character (10xxxxxx), so the six bytes of "魔石" count as
// 2 and the limits hold for characters, not bytes.
size_t utf8Length(const std::string& s) {
  return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Reads a comma-separated text and skips empty parts: "a,,b" gives "a" and "b". A value that is no
// text gives an empty list.
std::vector<std::string> listed(const Value& text) {
  std::vector<std::string> out;
  if (!text.isText()) return out;
  std::stringstream in(text.asText());
  std::string part;
  while (std::getline(in, part, ','))
    if (!part.empty()) out.push_back(part);
  return out;
}

// An entry may be a plain username or a record with a "username" field; both forms match.
bool has(const Value& list, const std::string& id) {
  if (!list.isList()) return false;
  return std::any_of(list.asList().begin(), list.asList().end(),
                     [&](const Value& v) { return v.textOr("") == id || v["username"].textOr("") == id; });
}

}  // namespace

void MailRules::checkSend(const std::string& sender, const Value& me, const Value& payload, const Value& recipient,
                          const MasterRows& master) {
  for (auto [key, most] : {std::pair{"subject", SUBJECT_MAX}, std::pair{"body", BODY_MAX}}) {
    const Value& text = payload[key];
    if (!text.isText()) refuse(std::string(key) + " must be a text");
    if (utf8Length(text.asText()) > most)
      refuse(std::string(key) + " is longer than " + std::to_string(most) + " characters");
  }
  // The rules below concern friend requests; ordinary mail is done once its texts fit.
  if (!payload["isRequestForMakingRelationBool"].truthy()) return;
  const std::string to = recipient["username"].textOr("");
  if (to == sender) refuse("a player cannot ask himself for friendship");
  if (has(me["friends"], to)) refuse("already a friend: " + to);
  // Levels are worked out from total experience. A sender of level 10 may ask a player of level
  // 14, but not one of level 15.
  if (master.level(recipient["expTotal"].numberOr(0)) >= master.level(me["expTotal"].numberOr(0)) + 5)
    refuse("the player is five or more levels higher");
  if (has(me["requested"], to)) refuse("already asked: " + to);
}

void MailRules::checkRecipients(const Value& recipientIDs) {
  if (!recipientIDs.isList()) refuse("recipientIDs must be a list");
  const Value::List& ids = recipientIDs.asList();
  if (ids.empty() || ids.size() > RECIPIENTS_MAX)
    refuse("a message goes to 1 to " + std::to_string(RECIPIENTS_MAX) + " recipients");
  std::set<std::string> named;
  for (const Value& id : ids) {
    if (!id.isText()) refuse("recipientIDs must be usernames");
    // The insert reports false for a name already in the set, which refuses a message that would
    // reach one player twice.
    if (!named.insert(id.asText()).second) refuse("a recipient is named twice: " + id.asText());
  }
}

void MailRules::checkClaim(const Value& me, const Value& payload) {
  const std::string id = payload["messageID"].textOr("");
  // Points into the caller's record, which stays unchanged during the check, so no copy of the
  // mail is needed.
  const Value* mail = nullptr;
  if (me[MAILBOX].isList())
    for (const Value& m : me[MAILBOX].asList())
      if (m["messageID"].textOr("") == id) mail = &m;
  if (!mail) refuse("no such mail in the caller's box: " + id);
  const auto items = listed((*mail)["itemSIDsAttachedStr"]);
  if (payload["items"].isRecord()) {
    for (const auto& [key, q] : payload["items"].asRecord()) {
      if (key == "credit") {
        // Fewer stones than the mail holds may be claimed; a mail without the field holds 0.
        if (q.numberOr(-1) > (*mail)["numOfCreditsAttached"].numberOr(0)) refuse("more stones than the mail holds");
      } else if (std::find(items.begin(), items.end(), key) == items.end() || q.numberOr(-1) > 1) {
        refuse("the mail holds no " + key);
      }
    }
  }
  std::map<std::string, int> cards;
  // Counts the copies of each card, and each claimed card uses one up. With "a,a,b" attached, two
  // claims of "a" bring its count to 0 and a third brings it to -1 and is refused. A card not
  // attached starts at 0 and fails at once.
  for (const auto& sid : listed((*mail)["cardSIDsAttachedStr"])) ++cards[sid];
  if (payload["cards"].isList())
    for (const Value& c : payload["cards"].asList())
      if (--cards[c["cardSID"].textOr("")] < 0) refuse("the mail holds no card " + c["cardSID"].textOr(""));
}

bool MailRules::hasRequestFrom(const Value& me, const std::string& username) {
  const Value& box = me[MAILBOX];
  if (!box.isList()) return false;
  return std::any_of(box.asList().begin(), box.asList().end(), [&](const Value& mail) {
    // A request marked as answered no longer counts, so one request cannot found a friendship
    // again after it was used.
    return mail["sender_id"].textOr("") == username && mail["isRequestForMakingRelationBool"].truthy() &&
           !mail[ANSWERED].truthy();
  });
}

void MailRules::useRequestsFrom(Value& me, const std::string& username) {
  if (!me[MAILBOX].isList()) return;
  // Works on a copy that is put back whole. Each request from that player is marked, not just the
  // first, as one left open would still satisfy `hasRequestFrom`.
  Value box = me[MAILBOX];
  for (Value& mail : box.mutableList())
    if (mail["sender_id"].textOr("") == username && mail["isRequestForMakingRelationBool"].truthy())
      mail.set(ANSWERED, true);
  me.set(MAILBOX, box);
}

Value MailRules::shown(const Value& mail) {
  if (!mail.isRecord()) return mail;
  // The mark is removed from a copy, so the stored mail keeps it.
  Record out = mail.asRecord();
  out.erase(ANSWERED);
  return Value(std::move(out));
}

// Built from the username alone, so it is the same at each call: "sam" gives "m-sam-w".
std::string MailRules::welcomeID(const std::string& username) { return "m-" + username + "-w"; }

void MailRules::welcome(Value& me, const std::string& username) {
  // A player without a mailbox starts with an empty one. The mail's text promises five stones, so
  // it must change together with numOfCreditsAttached; the attached items and cards use the
  // comma-separated form that `checkClaim` reads.
  Value box = me[MAILBOX].isList() ? me[MAILBOX] : Value(Value::List{});
  box.push(Value(Record{{"messageID", welcomeID(username)},
                      {"sender_id", ""},
                      {"recipient_id", username},
                      {"senderNickname", "運営"},
                      {"dateStr", RecordFactory::now()},
                      {"isRequestForMakingRelationBool", 0},
                      {"subject", "ようこそ傭兵団へ"},
                      {"body", "入団のお祝いに魔石5個と食料、新しい傭兵をお届けします。"},
                      {"numOfCreditsAttached", 5},
                      {"itemSIDsAttachedStr", "potion"},
                      {"cardSIDsAttachedStr", "card0001-1"}}));
  me.set(MAILBOX, box);
}

}  // namespace devserver
