#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Promise.h"

namespace platform {
class BitmapData;
}

namespace qwd {

class Castle;
class Image;
class Lot;
struct Topography;

// The castle of a city or port as the siege deck and the siege battle read
// it.
struct CastleObject {
  // A siege reward: an item of the castle's list, or the card row (last).
  struct Reward {
    std::string name_id;    // the item's item type SID, or "card"
    std::string item_name;  // the item's name, or "兵士"
    double quantity = 0;
    std::string mc;  // icon symbol name
    double percent = 0;
    std::shared_ptr<Lot> lot;  // the card row only
  };
  struct Point {
    double x = 0, y = 0;
  };

  std::string staticID;
  std::string name_id;
  double cost = 0;
  double ex = 0;
  std::string battle_sound, attack_sound, win_sound, lose_sound;
  std::shared_ptr<Image> map;
  double back_x = 0, back_y = 0;
  double img_x = 0, img_y = 0;
  double fb_x = 0, fb_y = 0;
  const Topography* topo = nullptr;  // null when the castle's terrain is not in the table
  double hp = 0;
  std::string wp;
  std::string se;
  double attack = 0;
  double defence = 0;
  std::vector<Point> flag;
  std::string event_mov;
  std::vector<Reward> getItem;

  // Resolves with the bitmaps of the sky, the castle and the ground, in that
  // order (null for a picture the castle does not name), loading them on
  // call; rejects when one cannot be loaded.
  platform::Promise<std::vector<std::shared_ptr<platform::BitmapData>>> getImages() const;

  // The castle's object, its rewards from `buildGetItemObject`.
  static CastleObject of(const Castle& castle);
  // The reward rows: one per item of the castle's list, then the card row.
  static std::vector<Reward> buildGetItemObject(const Castle& castle);

 private:
  std::shared_ptr<Image> sky_, castle_, ground_;
};

}  // namespace qwd
