// Me's modifiers of the friends and the mail, with their local twins.
#include "models/dynamics/Me.h"

#include <optional>

#include "models/dynamics/MeTwins.h"

namespace qwd {

using platform::Promise;
using platform::Record;
using platform::Value;

namespace {

// The friend record of that name; refuses one who is no friend.
Value& friendEntry(Record& own, const std::string& username) {
  // entryBy gives a null pointer when no friend carries that username, and refuse must not return,
  // because the dereference below relies on it. Callers therefore get a reference into own's list
  // and need no check of their own.
  Value* f = meTwins::entryBy(meTwins::listAt(own, "friends"), "username", username);
  if (!f) meTwins::refuse("not a friend: " + username);
  return *f;
}

}  // namespace

Promise<void> Me::markFriendRead(const std::string& username, bool sw) {
  // The username is captured by copy, so the twin does not depend on how long the caller's string
  // lives.
  return wrapperForModifier(sw, "friend/markRead", Record{{"username", username}}, [username](Record& own) {
    friendEntry(own, username).set("hasBeenReadBool", 1);
  });
}

// The twin appends the ID to messageIDsHidden and touches no other list, so the read and kept
// marks of the same mail stay as they are.
Promise<void> Me::hideMessage(const std::string& messageID, bool sw) {
  return wrapperForModifier(sw, "messages/hideMessage", Record{{"messageID", messageID}},
                            [messageID](Record& own) { meTwins::listAt(own, "messageIDsHidden").emplace_back(messageID); });
}

Promise<void> Me::markMessageKept(const std::string& messageID, bool sw) {
  return wrapperForModifier(sw, "messages/markMessageKept", Record{{"messageID", messageID}},
                            [messageID](Record& own) { meTwins::listAt(own, "messageIDsKept").emplace_back(messageID); });
}

Promise<void> Me::unmarkMessageKept(const std::string& messageID, bool sw) {
  return wrapperForModifier(sw, "messages/unmarkMessageKept", Record{{"messageID", messageID}},
                            [messageID](Record& own) {
                              auto& kept = meTwins::listAt(own, "messageIDsKept");
                              // Erases every matching entry, not just the first, so an ID that
                              // markMessageKept appended twice is gone after one call. An ID that
                              // is not in the list leaves it unchanged and is not refused.
                              std::erase_if(kept, [&](const Value& v) { return v.textOr("") == messageID; });
                            });
}

// The twin is empty: both arguments travel in the payload, and nothing changes in the local
// record.
Promise<void> Me::sayByeToPartner(const std::string& username, bool typeOfPartner, bool sw) {
  return wrapperForModifier(sw, "users/sayByeToPartner",
                            Record{{"username", username}, {"typeOfPartner", typeOfPartner}}, [](Record&) {});
}

Promise<void> Me::makeRelationBetween(const std::string& username, bool sw) {
  return wrapperForModifier(sw, "friend/makeRelationBetween", Record{{"username", username}},
                            [username](Record& own) {
                              // Tested before the friends list is searched, so the player's own
                              // name is refused whatever the list holds.
                              if (username == own.get("username").textOr("")) meTwins::refuse("that is the caller");
                              // An existing friend ends the twin quietly, which keeps usernames
                              // unique here and leaves that friend's read and favourite flags
                              // alone.
                              if (meTwins::entryBy(meTwins::listAt(own, "friends"), "username", username)) return;
                              // A new friend starts as unread and not a favourite. Both flags
                              // begin as the number 0, while markFriendFav and unmarkFriendFav
                              // later store a boolean in isFav.
                              meTwins::listAt(own, "friends")
                                  .emplace_back(Record{{"username", username}, {"hasBeenReadBool", 0}, {"isFav", 0}});
                            });
}

Promise<void> Me::removeFriend(const std::string& username, bool sw) {
  return wrapperForModifier(sw, "friend/remove", Record{{"username", username}}, [username](Record& own) {
    // Removing someone who is not in the list changes nothing, whereas the mark methods refuse
    // such a name through friendEntry.
    std::erase_if(meTwins::listAt(own, "friends"), [&](const Value& f) { return f["username"].textOr("") == username; });
  });
}

Promise<void> Me::markFriendFav(const std::string& username, bool sw) {
  return wrapperForModifier(sw, "friend/markFav", Record{{"username", username}}, [username](Record& own) {
    friendEntry(own, username).set("isFav", true);
  });
}

Promise<void> Me::unmarkFriendFav(const std::string& username, bool sw) {
  return wrapperForModifier(sw, "friend/unmarkFav", Record{{"username", username}}, [username](Record& own) {
    friendEntry(own, username).set("isFav", false);
  });
}

// messageIDsRead is also the list that takeMessageOf consults, so once a mail is marked here, the
// twin there refuses to take its attachments.
Promise<void> Me::markMessageRead(const std::string& messageID, bool sw) {
  return wrapperForModifier(sw, "messages/markMessageRead", Record{{"messageID", messageID}},
                            [messageID](Record& own) { meTwins::listAt(own, "messageIDsRead").emplace_back(messageID); });
}

Promise<void> Me::takeMessage(const std::string& messageID, const std::optional<Record>& items,
                              const std::vector<std::shared_ptr<CardOwned>>& cards, bool sw) {
  // The payload is built inside the callback, so an error while making it arises under reported
  // just like one from the request. The arguments are captured by reference, which needs reported
  // to run the callback before it returns.
  return meTwins::reported<void>([&] { return takeMessageOf(messageID, items, cards, sw); });
}

Promise<void> Me::takeMessageOf(const std::string& messageID, const std::optional<Record>& items,
                                const std::vector<std::shared_ptr<CardOwned>>& cards, bool sw) {
  // These SIDs serve the request key alone; null card pointers are skipped.
  Value::List sids;
  for (const auto& c : cards)
    if (c) sids.emplace_back(c->cardSID());
  Record args{{"messageID", messageID}, {"cards", sids}};
  if (items) args.set("items", *items);
  // The key is the path plus the mail, card SIDs and items, so the same take gives the same key.
  // The full card records are made in the callback and are not part of the key.
  const Record payload = onceMade("messages/takeMessage " + Value(args).toJson(), [&] {
    Record p{{"messageID", messageID}};
    if (items) p.set("items", *items);
    const Value records = meTwins::cardRecords(cards);
    // With no cards the entry is left out, so records below is not a list and the twin skips
    // appendCards.
    if (!records.asList().empty()) p.set("cards", records);
    return p;
  });
  const Value records = payload.get("cards");
  return wrapperForModifier(sw, "messages/takeMessage", payload, [messageID, items, records](Record& own) {
    // This test comes before any change, so a second take adds neither cards nor stuffs.
    if (meTwins::listHas(own.get("messageIDsRead"), messageID)) meTwins::refuse("the mail's attachments were taken already");
    meTwins::listAt(own, "messageIDsRead").emplace_back(messageID);
    if (records.isList()) meTwins::appendCards(own, records);
    if (!items) return;
    Record& stuffs = meTwins::recordAt(own, "stuffs");
    // A quantity that is not a number counts as 0.
    for (const auto& [id, q] : *items) meTwins::addTo(stuffs, id, q.numberOr(0));
  });
}

}  // namespace qwd
