#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Promise.h"
#include "platform/core/Value.h"

namespace qwd {

class Card;

// One mail of the "messages" reply, with the defaults the client gives the
// keys a mail may lack. `get` replaces the class list with the mails of the
// reply that arrived last. Event thread only.
class Message {
 public:
  static constexpr const char* collectionName = "messages";
  static constexpr const char* DEFAULT_SENDER_CARD = "card0037-1";
  static constexpr const char* DEFAULT_SENDER_NICKNAME = "-";
  static constexpr const char* NO_ID = "messageID : nullか空文字列です";

  // Reads a mail record. Throws platform::Error NO_ID when "messageID" is
  // missing or empty; every other key takes its default.
  explicit Message(const platform::Record& record);

  // Sets the derived fields: `date`, `senderCard` (null when the id names
  // no card), `isRequestForMakingRelation` and the two attachment lists.
  void build();

  std::string messageID;
  std::string senderUsername;
  std::string recipientUsername;
  std::string senderNickname = DEFAULT_SENDER_NICKNAME;
  double senderCardLevel = 1;
  std::string senderCardSID = DEFAULT_SENDER_CARD;
  std::string dateStr;
  double isRequestForMakingRelationBool = 0;
  std::string subject;
  std::string body;
  double numOfCreditsAttached = 0;
  std::optional<std::string> itemSIDsAttachedStr;
  std::optional<std::string> cardSIDsAttachedStr;

  std::optional<platform::Date> date;
  std::shared_ptr<const Card> senderCard;
  bool isRequestForMakingRelation = false;
  std::optional<std::vector<std::string>> itemSIDsAttached;
  std::optional<std::vector<std::string>> cardSIDsAttached;

  const std::string& staticID() const { return messageID; }
  // From the signed-in player's marks (false with no player).
  bool hasMessageBeenRead() const;
  bool isKept() const;

  using List = std::vector<std::shared_ptr<Message>>;
  // With server sync on, POST "messages" (no payload); otherwise the local
  // data source's "messages" rows under `filter`. The reply's mails, each
  // built, replace `instances`; a mail record that does not read fails the
  // whole reply (rejects, `instances` kept).
  static platform::Promise<List> get(const platform::Record& filter = {});
  // The signed-in player's mails (filtered on the device when sync is off).
  static platform::Promise<List> toMe();
  // POST "messages/send"; resolves with the reply. Not a modifier call.
  static platform::Promise<platform::Value> post(const std::string& subject, const std::string& body,
                                                 const std::vector<std::string>& recipientUsernames,
                                                 bool isRequestForMakingRelation);

  static inline List instances;
  static void resetClassState() { instances.clear(); }
};

}  // namespace qwd
