#pragma once

#include <functional>

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace qwd {

class Card;
class CardOwned;
class CardOwnedGroup;

// Which of a player's owned cards meet the materials of a card's promotion.
// Materials are taken in order; each is met by the next owned card of its
// staticID not yet used, in the order of the player's card list, so a
// material listed twice needs two such cards. The card being promoted is
// set aside: it never serves as its own material.
class EvolutionMatch {
 public:
  struct Material {
    // The material's master card.
    std::shared_ptr<const Card> card;
    // The owned card that meets it, or null when none is left.
    std::shared_ptr<CardOwned> metBy;
    // How many of the player's cards (the promoted one set aside) have the
    // material's staticID.
    size_t ownedCount = 0;
  };

  // Matches the materials of `card` against `owned`, leaving out the card
  // with the id `targetCardOwnedID` (none when empty) and every card for
  // which `unusable` holds (a favourite, a team member). Throws
  // platform::Error when a material names no master card.
  EvolutionMatch(const Card& card, const CardOwnedGroup& owned, std::string_view targetCardOwnedID,
                 const std::function<bool(const CardOwned&)>& unusable = {});

  // In material order; empty for a card without a promotion row.
  const std::vector<Material>& materials() const { return materials_; }
  // True when every material is met (also when there are none).
  bool allMet() const;

 private:
  std::vector<Material> materials_;
};

}  // namespace qwd
