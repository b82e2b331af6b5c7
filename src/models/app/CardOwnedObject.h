#pragma once

#include <optional>
#include <string>
#include <vector>

#include "models/app/CardObject.h"
#include "platform/core/Value.h"

namespace qwd {

class CardOwned;

// One owned card as the screens show it: the card object of its current
// master card with the owned card's state and derived figures written over
// it. The figures are those of the moment it was built (a drug taken later
// changes nothing here).
struct CardOwnedObject : CardObject {
  // Set on the summoned partner's leader appended to the main team.
  struct PartnerMark {
    std::string partnerNickName;
    std::string partnerUserName;
    bool partnerIsFriend = false;
  };

  std::string cardOwnedID;
  // Indexes of the signed-in player's teams holding this card, ascending;
  // empty for a card of another player.
  std::vector<double> belongsTo;
  double attack = 0;
  double sp_attack = 0;
  double at = 0;
  double defence = 0;
  double hp = 0;
  double strength = 0;
  double vitality = 0;
  double agility = 0;
  double intelligence = 0;
  double luck = 0;
  double piety = 0;
  double level = 0;
  double bslv = 0;
  double sslv = 0;
  double trustPoint = 0;
  double bonusPoint = 0;
  double exp = 0;
  double expDiff = 0;
  bool new_flg = false;
  bool favorite = false;
  std::optional<platform::Date> date;

  // Set by team lists: true for the front row (positions 0 to 2).
  std::optional<bool> pos;
  // Set only on a summoned partner's leader (`isPartner`).
  std::optional<PartnerMark> partner;
  bool isPartner() const { return partner.has_value(); }

  // `base` (the card object of the owned card's master card, same position)
  // with the owned keys of `owned` written over it.
  static CardOwnedObject make(CardObject base, const CardOwned& owned, std::vector<double> belongsTo);
  // True for the team slots of the front row.
  static bool isFrontRow(size_t slot) { return slot < 3; }
};

}  // namespace qwd
