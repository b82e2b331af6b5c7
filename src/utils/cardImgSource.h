#pragma once

#include <cmath>
#include <memory>
#include <string>

#include "platform/display/BitmapData.h"

namespace qwd {

class Card;
struct CardObject;
class CardOwned;
struct PartyObject;

// What the card picture composer reads of a card, an owned card, a party
// leader or an enemy: the rarity symbol (`title`, "MON" for an enemy), the
// element, the rank number (special SH cards) and the decoded pictures.
struct cardImgSource {
  std::string title;
  std::string element;
  double rank_num = std::nan("");
  // The thumbnail and the full picture; null until the caller has them.
  std::shared_ptr<const platform::BitmapData> img;
  std::shared_ptr<const platform::BitmapData> detail_img;

  // The fields of a master card; the pictures are the ones its image rows
  // have already decoded (null otherwise).
  static cardImgSource fromCard(const Card& card);
  // The same for the master card of an owned card (empty without one).
  static cardImgSource fromCardOwned(const CardOwned& owned);
  // The fields and pictures of a card object (or owned-card object).
  static cardImgSource fromCardObject(const CardObject& card);
  // The leader of a player's row: the leader's fields and thumbnail, and the
  // party's full picture (null until a screen has loaded it).
  static cardImgSource fromLeader(const PartyObject& party);
};

}  // namespace qwd
