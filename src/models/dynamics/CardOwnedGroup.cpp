/*
 * Keeps owned cards in two structures that share the same objects: a vector that sets the order
 * and a hash map that answers lookups by id. The constructor fills the vector and then runs
 * `index` over it. `push` and `remove` change both together, since a card in one but not the other
 * would make `findOneByID` disagree with the methods that scan the list. `filter` and
 * `filterByIds` go through the same constructor, so their result has an index of its own.
 */
#include "models/dynamics/CardOwnedGroup.h"

#include <algorithm>

#include "models/statics/Card.h"
#include "platform/core/Error.h"

namespace qwd {

CardOwnedGroup::CardOwnedGroup(Cards cards) {
  // The scanning methods dereference entries without a check, so nulls have to go before anything
  // is indexed.
  std::erase(cards, nullptr);
  cards_ = std::move(cards);
  byId_.reserve(cards_.size());
  for (const auto& c : cards_) index(c);
}

CardOwnedGroup CardOwnedGroup::instanciate(const platform::Value::List& records) {
  Cards cards;
  cards.reserve(records.size());
  for (const auto& r : records) {
    if (!r.isRecord()) throw platform::Error("cardObjsOwned : an owned card that is not an object");
    cards.push_back(std::make_shared<CardOwned>(r.asRecord()));
  }
  return CardOwnedGroup(std::move(cards));
}

// `try_emplace` leaves an existing entry alone: with the ids a, b, a the map keeps the first a,
// the one `getIndexByID` finds too.
void CardOwnedGroup::index(const Card& card) { byId_.try_emplace(card->cardOwnedID(), card); }

CardOwnedGroup::Card CardOwnedGroup::findOneByID(std::string_view id) const {
  auto it = byId_.find(std::string(id));
  return it == byId_.end() ? nullptr : it->second;
}

CardOwnedGroup::Card CardOwnedGroup::find(const std::function<bool(const CardOwned&)>& predicate) const {
  for (const auto& c : cards_)
    if (predicate(*c)) return c;
  return nullptr;
}

std::optional<size_t> CardOwnedGroup::getIndexByID(std::string_view id) const {
  for (size_t i = 0; i < cards_.size(); ++i)
    if (cards_[i]->cardOwnedID() == id) return i;
  return std::nullopt;
}

void CardOwnedGroup::forEach(const std::function<void(const CardOwned&, size_t)>& f) const {
  for (size_t i = 0; i < cards_.size(); ++i) f(*cards_[i], i);
}

CardOwnedGroup CardOwnedGroup::filter(const std::function<bool(const CardOwned&)>& predicate) const {
  Cards out;
  for (const auto& c : cards_)
    if (predicate(*c)) out.push_back(c);
  return CardOwnedGroup(std::move(out));
}

CardOwnedGroup::Card CardOwnedGroup::reduce(const std::function<Card(const Card&, const Card&)>& f) const {
  if (cards_.empty()) return nullptr;
  Card acc = cards_.front();
  // A group of one card skips this loop and gives that card back without a call of `f`.
  for (size_t i = 1; i < cards_.size(); ++i) acc = f(acc, cards_[i]);
  return acc;
}

bool CardOwnedGroup::some(const std::function<bool(const CardOwned&)>& predicate) const {
  return std::any_of(cards_.begin(), cards_.end(), [&](const Card& c) { return predicate(*c); });
}

CardOwnedGroup CardOwnedGroup::filterByIds(const std::vector<std::string>& cardSIDs) const {
  return filter([&](const CardOwned& c) {
    // A master card without an id matches nothing, whatever the list holds.
    const auto& sid = c.base()->staticID;
    return sid && std::find(cardSIDs.begin(), cardSIDs.end(), sid.view()) != cardSIDs.end();
  });
}

size_t CardOwnedGroup::push(Card card) {
  if (card) {
    // Indexing comes first because the move on the next line leaves `card` null.
    index(card);
    cards_.push_back(std::move(card));
  }
  return cards_.size();
}

void CardOwnedGroup::remove(std::string_view id) {
  auto at = getIndexByID(id);
  if (!at) return;
  cards_.erase(cards_.begin() + static_cast<std::ptrdiff_t>(*at));
  byId_.erase(std::string(id));
  // Another card of the same id, if any, is found from now on.
  for (const auto& c : cards_)
    if (c->cardOwnedID() == id) {
      index(c);
      break;
    }
}

}  // namespace qwd
