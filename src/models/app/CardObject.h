#pragma once

#include <memory>
#include <string>
#include <vector>

#include "models/app/CardKeys.h"
#include "platform/core/Value.h"

namespace platform {
class BitmapData;
}  // namespace platform

namespace qwd {

class Card;
class CombinedAttack;

// One master card as the screens show it: the keys every card view shows
// (CardKeys), its battle clips, sounds and gesture, with both pictures
// already decoded. A plain value the caller owns; the pictures and clip
// symbols inside are shared with every other object that shows them.
// Screens add keys of their own under `ext` (a battle sets "expInitial" on
// drawn cards).
struct CardObject : CardKeys {
  using Picture = std::shared_ptr<const platform::BitmapData>;
  // A motion clip: the name of its library symbol, created from the library
  // when it is shown (empty: no clip).
  using Clip = std::string;

  double id = 0;
  std::string name_id;
  Picture img;
  Picture detail_img;
  double cost = 0;
  Clip wp;
  Clip sp;
  std::string se;
  std::string dse;
  std::string spse;
  std::string spdse;
  std::shared_ptr<const CombinedAttack> combinedAttack;
  Clip sh;
  std::vector<double> garray;
  std::string nameOfTitle;
  bool support_chara = false;
  bool spAll = false;
  double max_level = 0;
  std::string frameLabelOfIcon;

  // Keys added by the screens.
  platform::Record ext;

  // The object of `card` at position `id` with the pictures given. Throws
  // platform::Error when the card lacks its battle or siege attacks (master
  // data guarantees them).
  static CardObject make(const Card& card, double id, Picture img, Picture detailImg);
};

}  // namespace qwd
