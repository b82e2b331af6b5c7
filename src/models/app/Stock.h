#pragma once

#include <string>
#include <vector>

#include "models/app/CardObject.h"
#include "models/app/ItemOwnedObject.h"
#include "platform/core/Promise.h"
#include "platform/core/Value.h"

namespace qwd {

// The run loot of a quest: item kinds and the currencies "money", "crystal"
// and "credit" with their counts (a key once added stays, also at 0), and
// the card objects won, in order (each may carry "expInitial" under `ext`).
// The run state store holds one for the whole run; a guild trade preview
// makes its own. Event thread only.
class Stock {
 public:
  using Cards = std::vector<CardObject>;

  // Empties the goods and the cards.
  void reset();
  // Adds `count` to the kind (from 0); the goods record.
  platform::Record& addItem(const std::string& kind, double count);
  void countUp(const std::string& kind, double count) { addItem(kind, count); }
  // Adds the set's quantity of its item kind. Throws platform::Error for an
  // id that names no item set.
  platform::Record& addItemSet(const std::string& itemSID);
  Cards& addCard(CardObject card);

  // The goods record and the card list themselves (not copies).
  platform::Record& getStuffsObject() { return stuffs_; }
  const platform::Record& getStuffsObject() const { return stuffs_; }
  Cards& getCards() { return cards_; }
  const Cards& getCards() const { return cards_; }
  // 0 for a kind never added.
  double getQuantityOfTheStuff(const std::string& kind) const;
  size_t getQuantityOfCards() const { return cards_.size(); }
  // Icon frame label -> how many cards bear it.
  platform::Record getQuantitiesOfEachFrameLabelOfIcon() const;
  bool isStockedStuffs() const { return !stuffs_.empty(); }
  bool isStockedCards() const { return !cards_.empty(); }
  bool isStocked() const { return isStockedStuffs() || isStockedCards(); }

  // The owned-item object of every kind in the bag, with the bag's count as
  // `quantity`, in the kinds' `orderNumber` order, once each kind's icon and
  // detail pictures are made. Rejects for a kind that names no item type
  // row, a picture that cannot be loaded, or no facade.
  platform::Promise<std::vector<ItemOwnedObject>> getItemStockedObjects() const;

 private:
  platform::Record stuffs_;
  Cards cards_;
};

}  // namespace qwd
