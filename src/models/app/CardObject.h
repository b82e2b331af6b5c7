#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Value.h"

namespace platform {
class BitmapData;
}  // namespace platform

namespace qwd {

class Card;
class CombinedAttack;

// One master card as the screens show it: the short keys the screens read,
// with both pictures already decoded. A plain value the caller owns; the
// pictures and clip symbols inside are shared with every other object that
// shows them. Screens add keys of their own under `ext` (a battle sets
// "expInitial" on drawn cards).
struct CardObject {
  using Picture = std::shared_ptr<const platform::BitmapData>;
  // A motion clip: the name of its library symbol, created from the library
  // when it is shown (empty: no clip).
  using Clip = std::string;

  double id = 0;
  std::string cardSID;
  std::string name_id;
  Picture img;
  Picture detail_img;
  std::string style;
  std::string element;
  double cost = 0;
  Clip wp;
  std::string ba;
  std::string ba_name;
  Clip sp;
  std::string bsa;
  std::string bsa_name;
  std::string bsa_comment;
  double bslvm = 0;
  std::string se;
  std::string dse;
  std::string spse;
  std::string spdse;
  std::shared_ptr<const CombinedAttack> combinedAttack;
  Clip sh;
  double at_time = 0;
  double def_time = 500;
  std::vector<double> garray;
  std::string title;
  std::string stars;
  double orderOfRarity = 0;
  std::string titleName;
  std::string nameOfTitle;
  std::string rank;
  double rank_num = 0;
  bool support_chara = false;
  bool spAll = false;
  std::string detail_text;
  double max_level = 0;
  std::string frameLabelOfIcon;
  std::string sa;
  std::string ssa;
  std::string sa_name;
  std::string ssa_name;
  std::string ssa_comment;
  double sslvm = 0;

  // Keys added by the screens.
  platform::Record ext;

  // The object of `card` at position `id` with the pictures given. Throws
  // platform::Error when the card lacks its battle or siege attacks (master
  // data guarantees them).
  static CardObject make(const Card& card, double id, Picture img, Picture detailImg);
};

}  // namespace qwd
