/*
 * Turns mail records into Message objects and sends new mail. A record passes through two steps:
 * the constructor reads the raw fields and fills in defaults, then build derives the date, the
 * sender's card, the request flag and the attachment lists from them. get fetches the records from
 * the game server or the local collection, runs both steps on each and replaces the shared
 * instances list; toMe narrows its result to the signed-in player. Whether a mail is read or kept
 * is not stored here but asked of Me::my.
 */
#include "models/dynamics/Message.h"

#include <algorithm>
#include <cmath>

#include "connector/Utils.h"
#include "models/BaseModel.h"
#include "models/ModelManager.h"
#include "models/dynamics/Me.h"
#include "models/io/RESTClient.h"
#include "models/statics/Card.h"
#include "platform/core/Error.h"

namespace qwd {

namespace {

using platform::Promise;
using platform::Record;
using platform::Value;

std::string textOr(const Value& v, std::string fallback = {}) {
  if (v.isText()) return v.asText();
  // A number becomes its JSON text, so an id may arrive as a number or as a text. Other kinds of
  // value give the fallback.
  if (v.isNumber()) return Value(v).toJson();
  return fallback;
}
double numberOr(const Value& v, double fallback) {
  // Numeric texts are accepted: "3" gives 3. strtod yields 0 for a text that does not start with a
  // number, so "abc" gives 0 and not the fallback.
  double n = v.isNumber() ? v.asNumber() : (v.isText() ? std::strtod(v.asText().c_str(), nullptr) : NAN);
  // strtod would read an empty text as 0; marking it NaN makes it count as absent.
  if (v.isText() && v.asText().empty()) n = NAN;
  return std::isnan(n) ? fallback : n;
}

std::vector<std::string> listOf(const std::string& text) {
  std::vector<std::string> out;
  for (const auto& t : model_support::parseList(Text(text))) out.emplace_back(t.view());
  return out;
}

}  // namespace

Message::Message(const Record& r) {
  messageID = textOr(r.get("messageID"));
  // The id is the one field without a default, because the read and kept state is looked up by it.
  if (messageID.empty()) throw platform::Error(NO_ID);
  senderUsername = textOr(r.get("sender_id"));
  recipientUsername = textOr(r.get("recipient_id"));
  senderNickname = textOr(r.get("senderNickname"));
  if (senderNickname.empty()) senderNickname = std::string(DEFAULT_SENDER_NICKNAME);
  senderCardLevel = numberOr(r.get("senderCardLevel"), 1);
  // Level 0 is raised to 1, which also covers a text that numberOr read as 0.
  if (senderCardLevel == 0) senderCardLevel = 1;
  senderCardSID = textOr(r.get("senderCardSID"));
  if (senderCardSID.empty()) senderCardSID = DEFAULT_SENDER_CARD;
  dateStr = textOr(r.get("dateStr"));
  isRequestForMakingRelationBool = numberOr(r.get("isRequestForMakingRelationBool"), 0);
  subject = textOr(r.get("subject"));
  body = textOr(r.get("body"));
  numOfCreditsAttached = numberOr(r.get("numOfCreditsAttached"), 0);
  // Set just for a text value. Otherwise the field stays unset and build makes no list from it,
  // which keeps "no attachments field" apart from an empty one.
  if (r.get("itemSIDsAttachedStr").isText()) itemSIDsAttachedStr = r.get("itemSIDsAttachedStr").asText();
  if (r.get("cardSIDsAttachedStr").isText()) cardSIDsAttachedStr = r.get("cardSIDsAttachedStr").asText();
}

void Message::build() {
  // Needs the fields the constructor filled, so build must run once after construction before the
  // derived members are used.
  date = Utils::fromISO8601(dateStr);
  senderCard = Card::findOneBySID(senderCardSID);
  isRequestForMakingRelation = isRequestForMakingRelationBool != 0;
  if (itemSIDsAttachedStr) itemSIDsAttached = listOf(*itemSIDsAttachedStr);
  if (cardSIDsAttachedStr) cardSIDsAttached = listOf(*cardSIDsAttachedStr);
}

// With no player signed in the answer is false, and the test of Me::my keeps the call from going
// through a null pointer.
bool Message::hasMessageBeenRead() const { return Me::my && Me::my->hasMessageBeenRead(messageID); }
bool Message::isKept() const { return Me::my && Me::my->isMessageKept(messageID); }

Promise<Message::List> Message::get(const Record& filter) {
  // The filter applies to the local collection alone; the server request goes out without it.
  Promise<Value> reply = ModelManager::syncRemote
                             ? RESTClient::Post("messages")
                             : RESTClient::$(collectionName).Get(Value(filter)).then([](const Value& rows) {
                                 // Local rows are wrapped in a "list" field, the shape read below,
                                 // so both sources share one path. A result that is not a list
                                 // becomes an empty one.
                                 return Value(Record{{"list", rows.isList() ? rows : Value(Value::List{})}});
                               });
  return reply.then([](const Value& r) {
    List list;
    if (r.isRecord() && r.asRecord().get("list").isList()) {
      for (const auto& row : r.asRecord().get("list").asList()) {
        // One bad row fails the whole fetch. instances is assigned after the loop, so it still
        // holds the former mails then.
        if (!row.isRecord()) throw platform::Error("messages: a mail that is not a record");
        auto m = std::make_shared<Message>(row.asRecord());
        m->build();
        list.push_back(std::move(m));
      }
    }
    instances = list;
    return list;
  });
}

Promise<Message::List> Message::toMe() {
  const std::string me = Me::my ? Me::my->username() : std::string();
  return get(Record{{"recipientUsername", me}}).then([me](const List& all) {
    // The server's reply is passed on as it came; the local rows are compared with the player's
    // name once more. In either case instances keeps the full list from get, not the narrowed one.
    if (ModelManager::syncRemote) return all;
    List mine;
    for (const auto& m : all)
      if (m->recipientUsername == me) mine.push_back(m);
    return mine;
  });
}

Promise<Value> Message::post(const std::string& subject, const std::string& body,
                             const std::vector<std::string>& recipientUsernames, bool isRequestForMakingRelation) {
  Value::List ids;
  for (const auto& u : recipientUsernames) ids.emplace_back(u);
  // Goes through RESTClient whatever syncRemote says, unlike get. The reply is handed back as
  // received, and instances is not updated.
  return RESTClient::Post("messages/send", Record{{"recipientIDs", Value(std::move(ids))},
                                                  {"subject", subject},
                                                  {"body", body},
                                                  {"isRequestForMakingRelationBool", isRequestForMakingRelation}});
}

}  // namespace qwd
