#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "models/dynamics/CardOwned.h"
#include "platform/core/Value.h"

namespace qwd {

// An ordered list of owned cards with an index by `cardOwnedID` that follows
// every `push` and `remove`. Groups made by `filter` share the card objects.
// Where two cards carry one id, the index names the first of them.
class CardOwnedGroup {
 public:
  using Card = std::shared_ptr<CardOwned>;
  using Cards = std::vector<Card>;

  CardOwnedGroup() = default;
  // Null entries are left out.
  explicit CardOwnedGroup(Cards cards);

  // One owned card per record, in order. Throws the first failing record's
  // platform::Error (see CardOwned); no group is made then.
  static CardOwnedGroup instanciate(const platform::Value::List& records);

  // The card with this id, or null.
  Card findOneByID(std::string_view id) const;
  // The first card for which the predicate holds, or null.
  Card find(const std::function<bool(const CardOwned&)>& predicate) const;
  // The position of the first card with this id, or none.
  std::optional<size_t> getIndexByID(std::string_view id) const;
  template <class F>
  auto map(F f) const {
    std::vector<decltype(f(std::declval<const CardOwned&>(), size_t{0}))> out;
    out.reserve(cards_.size());
    for (size_t i = 0; i < cards_.size(); ++i) out.push_back(f(*cards_[i], i));
    return out;
  }
  void forEach(const std::function<void(const CardOwned&, size_t)>& f) const;
  CardOwnedGroup filter(const std::function<bool(const CardOwned&)>& predicate) const;
  // The fold in list order from `seed`.
  template <class T, class F>
  T reduce(F f, T seed) const {
    for (const auto& c : cards_) seed = f(std::move(seed), *c);
    return seed;
  }
  // The fold without a seed: the first card is the seed and the fold starts
  // at the second; null for an empty group.
  Card reduce(const std::function<Card(const Card&, const Card&)>& f) const;
  bool some(const std::function<bool(const CardOwned&)>& predicate) const;
  bool any(const std::function<bool(const CardOwned&)>& predicate) const { return some(predicate); }
  // The cards whose master card's id is one of `cardSIDs`.
  CardOwnedGroup filterByIds(const std::vector<std::string>& cardSIDs) const;
  // Appends the card (ignored when null) and indexes it; the new count.
  size_t push(Card card);
  // Takes the first card with this id out of the list and the index;
  // nothing when there is none.
  void remove(std::string_view id);
  // A group made for one expression (`player.ownedCardsInMainTeam().array()`)
  // hands over its list rather than a reference that would dangle once the
  // group is gone.
  const Cards& array() const& { return cards_; }
  Cards array() && { return std::move(cards_); }
  size_t length() const { return cards_.size(); }

 private:
  void index(const Card& card);

  Cards cards_;
  std::unordered_map<std::string, Card> byId_;
};

}  // namespace qwd
