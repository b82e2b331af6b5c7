// Other players, friends and mail.
#include <algorithm>
#include <cctype>

#include "models/dataController.h"
#include "models/dynamics/User.h"
#include "models/statics/Card.h"
#include "models/statics/Place.h"
#include "platform/core/Error.h"

namespace qwd {

namespace {

using platform::Promise;
using platform::Value;

// A friend joins the quests of a player only while his level is below the
// player's level + this.
constexpr double kFriendLevelMargin = 5;
constexpr int kActiveFriends = 12;

// Builds the inner words of camel-case record keys, so "score" gives "Score". The cast to unsigned
// char is needed because toupper is undefined for most negative values, which a plain char can
// hold. Empty text comes back unchanged.
std::string capitalized(std::string text) {
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

// A value that is not a list counts as an empty one, so nothing is found in it. Entries that are
// not text never match.
bool listHas(const Value& list, const std::string& id) {
  if (!list.isList()) return false;
  const auto& l = list.asList();
  return std::any_of(l.begin(), l.end(), [&](const Value& v) { return v.isText() && v.asText() == id; });
}

Promise<User::List> listOf(const Promise<UserGroup>& group) {
  return group.then([](const UserGroup& g) { return g.toArray(); });
}

}  // namespace

int dataController::numOfNewFriends() const {
  if (!Me::my) return 0;
  return static_cast<int>(std::count_if(Me::my->friends().begin(), Me::my->friends().end(),
                                        [](const User::Friend& f) { return !f.hasBeenReadBool; }));
}

Promise<dataController::PartyList> dataController::transformUserGroupToPartyObjects(const Promise<User::List>& players) {
  // The lambda captures the controller itself, which must therefore still exist when the users
  // arrive. Each user's index in the list is passed on as his position, so the numbering follows
  // the order of the incoming list.
  return players.then([this](const User::List& users) {
    std::vector<Promise<PartyObject>> parties;
    for (size_t i = 0; i < users.size(); ++i) parties.push_back(getPartyObject(users[i], static_cast<double>(i)));
    return platform::all(parties);
  });
}

Promise<dataController::PartyList> dataController::getPlayers() {
  if (!Me::my) return Promise<PartyList>::rejected(platform::Error("no player is signed in"));
  const auto& place = Me::my->position().place;
  if (!place) return Promise<PartyList>::rejected(platform::Error("place : nullです"));
  return transformUserGroupToPartyObjects(listOf(User::loadUsersInBar(*place, Me::my->username())));
}

Promise<dataController::PartyList> dataController::getPlayersOrderedByRank(const std::string& category, double from,
                                                                            double quantity, const std::string& key,
                                                                            double page, double perPage) {
  // With category "quiz" and key "weekly", c is "trainingQuiz" and k is "Weekly". The rows are
  // then filled from "trainingQuizRankWeekly", "trainingQuizCount", "trainingQuizCombo" and
  // "trainingQuizScore", so only the rank depends on the key.
  const std::string c = "training" + capitalized(category);
  const std::string k = capitalized(key);
  auto players = listOf(User::loadUsersOrderedByRank(c, from, quantity, k, page, perPage));
  return transformUserGroupToPartyObjects(players)
      .then([c, k](const PartyList& parties) {
        PartyList rows = parties;
        for (auto& row : rows) {
          const platform::Record& record = row.user.record;
          const std::pair<const char*, std::string> keys[] = {{"rankOfRecord", c + "Rank" + k},
                                                              {"countOfRecord", c + "Count"},
                                                              {"comboOfRecord", c + "Combo"},
                                                              {"scoreOfRecord", c + "Score"}};
          // The four values are copied under fixed names, so readers of a row need not know the
          // category or the key. A value the record lacks is left out of ext instead of being set
          // to a default.
          for (const auto& [name, recordKey] : keys)
            if (record.has(recordKey)) row.ext.set(name, record.get(recordKey));
        }
        return rows;
      });
}

// Common end of both single-player lookups. A null user becomes an empty optional and not a
// rejection, so callers can tell "no such player" from a failed load. Only a found player goes on
// to get the detail image.
Promise<std::optional<PartyObject>> dataController::onePlayer(const Promise<std::shared_ptr<User>>& player) {
  return player.then([this](const std::shared_ptr<User>& user) -> Promise<std::optional<PartyObject>> {
    if (!user) return Promise<std::optional<PartyObject>>::resolved(std::nullopt);
    return getPartyObject(user, 0)
        .then([this](const PartyObject& party) { return addDetailImageToPartyObject(party); })
        .then([](const PartyObject& party) { return std::optional<PartyObject>(party); });
  });
}

Promise<std::optional<PartyObject>> dataController::getPartyObjectByUsername(const std::string& username) {
  return onePlayer(User::loadOneByUsername(username));
}

Promise<std::optional<PartyObject>> dataController::getPartyObjectByUserNumber(double userNumber) {
  return onePlayer(User::loadOneByUserNumber(userNumber));
}

Promise<dataController::PartyList> dataController::getPartyObjectsOfFriends(bool underLevelLimit) {
  if (!Me::my) return Promise<PartyList>::rejected(platform::Error("no player is signed in"));
  // The limit is exclusive and fixed at the time of the call: at level 20 it is 25, so a friend of
  // level 24 passes and one of level 25 does not. It is ignored unless underLevelLimit is set.
  const double limit = Me::my->level + kFriendLevelMargin;
  auto friends = Me::my->loadFriends().then([underLevelLimit, limit](const UserGroup& group) {
    if (!underLevelLimit) return group.toArray();
    return group.filter([limit](const User& u) { return u.level() < limit; }).toArray();
  });
  return transformUserGroupToPartyObjects(friends);
}

Promise<std::pair<PartyObject, dataController::PartyList>>
dataController::getPartyObjectOfMineAndFriendsWhoseLevelIsUnderMinePlus5() {
  return getPartyObjectOfMine().then([this](const PartyObject& mine) {
    return getPartyObjectsOfFriends(true).then(
        [mine](const PartyList& friends) { return std::make_pair(mine, friends); });
  });
}

Promise<std::optional<PartyObject>> dataController::getPartyObjectOfAnFriend() {
  // Takes the first friend in list order who is under the level limit; having none gives an empty
  // optional, not an error.
  return getPartyObjectsOfFriends(true).then([](const PartyList& friends) {
    return friends.empty() ? std::optional<PartyObject>() : std::optional<PartyObject>(friends.front());
  });
}

Promise<dataController::PartyList> dataController::getPartyObjectsOfRequestables(double numOfUsers) {
  return transformUserGroupToPartyObjects(User::loadRequestables(numOfUsers));
}

Promise<dataController::PartyList> dataController::npcList() {
  return transformUserGroupToPartyObjects(User::loadNpc());
}

Promise<int> dataController::getNumberOfActiveFriends() { return Promise<int>::resolved(kActiveFriends); }

Promise<Message::List> dataController::messages() {
  return Message::toMe().then([](const Message::List& all) {
    Message::List shown;
    // Read when the mail arrives, not when it was asked for, so a message hidden in the meantime
    // is left out too.
    const Value hidden = Me::my ? Me::my->ownRecord().get("messageIDsHidden") : Value();
    for (const auto& m : all)
      if (!listHas(hidden, m->messageID)) shown.push_back(m);
    return shown;
  });
}

Promise<Message::List> dataController::messagesNotReadYet() {
  return messages().then([](const Message::List& shown) {
    Message::List unread;
    for (const auto& m : shown)
      if (!m->hasMessageBeenRead()) unread.push_back(m);
    return unread;
  });
}

void dataController::mailLoaded(const Message::List& shown) {
  // emplace() starts a new empty list, dropping the ids of an earlier load. It also marks the mail
  // as loaded, even when there is none. The notification comes last, once the list is complete.
  mailShown_.emplace();
  for (const auto& m : shown) mailShown_->push_back(m->messageID);
  tellMailCounted();
}

// Works on the ids kept by mailLoaded, but looks up the read and hidden marks on each call, so
// marks set since the load lower the count without a reload. With five ids, two read and one other
// hidden, it gives 2. Before the first load it gives 0, like an empty mailbox.
int dataController::numOfNewMessages() const {
  if (!mailShown_ || !Me::my) return 0;
  const Value hidden = Me::my->ownRecord().get("messageIDsHidden");
  return static_cast<int>(std::count_if(mailShown_->begin(), mailShown_->end(), [&](const std::string& id) {
    return !Me::my->hasMessageBeenRead(id) && !listHas(hidden, id);
  }));
}

Promise<int> dataController::getNumOfNewMessages() {
  return messages().then([this](const Message::List& shown) {
    // Must run before the count, which is taken from the ids stored here.
    mailLoaded(shown);
    return numOfNewMessages();
  });
}

Promise<std::vector<MessageRow>> dataController::messageDataArray() {
  return messages().then([this](const Message::List& shown) {
    mailLoaded(shown);
    std::vector<Promise<MessageRow>> rows;
    for (const auto& m : shown) {
      // An unknown sender card must not take the whole list down with it.
      std::shared_ptr<const Card> card = m->senderCard ? m->senderCard : Card::findOneBySID(Message::DEFAULT_SENDER_CARD);
      rows.push_back(getCardObject(card, 0).then([m](const CardObject& cardObject) {
        MessageRow row;
        row.id = m->messageID;
        row.user_id = m->senderUsername;
        row.name_id = m->senderNickname;
        row.date = m->date;
        row.protect = m->isKept();
        row.new_flg = !m->hasMessageBeenRead();
        // An empty sender name marks mail from the administration, as the admin flag below shows,
        // so it is never looked up among the friends.
        row.friend_ = Me::my && !m->senderUsername.empty() && Me::my->isFriendOfMine(m->senderUsername);
        row.admin = m->senderUsername.empty();
        row.autho = m->isRequestForMakingRelation;
        row.card = cardObject;
        row.cardLevel = m->senderCardLevel;
        row.subject = m->subject;
        row.body = m->body;
        row.stones = m->numOfCreditsAttached;
        row.items = m->itemSIDsAttached;
        row.cards = m->cardSIDsAttached;
        return row;
      }));
    }
    return platform::all(rows);
  });
}

}  // namespace qwd
