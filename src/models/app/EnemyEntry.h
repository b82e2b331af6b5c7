#pragma once

#include <memory>
#include <string>

namespace platform {
class BitmapData;
struct Symbol;
}

namespace qwd {

class Animation;
class Enemy;
class Image;

// One enemy as the battle pages read it. Entries made by one decomposition
// are shared by every party slot that holds the enemy, so a change a page
// makes to one (`pos`) shows in all of them.
struct EnemyEntry {
  std::string staticID;
  std::string name_id;
  double exp = 0;
  std::shared_ptr<Image> imgProxy;    // the detail picture
  std::shared_ptr<Image> thumbProxy;  // the icon
  bool pos = false;                   // stands in the front row
  std::string style;                  // the job
  std::string element;                // the attribute
  double hp = 0;
  std::shared_ptr<Animation> wpProxy;
  std::string ba;  // staticID of the normal attack
  std::shared_ptr<Animation> spProxy;
  std::string bsa;  // staticID of the special attack
  std::string se, dse, spse, spdse;
  std::string win_se;
  double attack = 0;
  double sp_attack = 0;
  double defence = 0, agility = 0, piety = 0, level = 0;
  std::string variety;
  double money = 0;
  double poison = 0, paralysis = 0;
  std::string detail_text;
  std::string title = "MON";

  // The detail picture's and the icon's decoded bitmaps; null until loaded
  // (or when the enemy has no such picture).
  std::shared_ptr<platform::BitmapData> img() const;
  std::shared_ptr<platform::BitmapData> thumb() const;
  // The motion symbols of the normal and the special attack, looked up in
  // the library by the attack's staticID; null when the enemy has no such
  // attack. Throws platform::Error for a name the library does not hold.
  std::shared_ptr<const platform::Symbol> wp() const;
  std::shared_ptr<const platform::Symbol> sp() const;

  // The entry of `enemy`, pictures not decoded.
  static std::shared_ptr<EnemyEntry> of(const Enemy& enemy);
};

}  // namespace qwd
