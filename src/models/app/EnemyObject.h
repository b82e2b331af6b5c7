#pragma once

#include <memory>
#include <string>

#include "platform/core/Promise.h"

namespace qwd {

class Enemy;
class Image;

// One enemy as the bestiary shows it. `img` and `detail_img` are the icon
// and the detail picture, loaded; `haveMetBefore` and `updateOrderOfMeeting`
// read the signed-in player when called.
struct EnemyObject {
  static constexpr double kNotMet = 99999;

  std::string staticID, name_id;
  std::shared_ptr<Image> img;
  std::shared_ptr<Image> detail_img;
  double exp = 0;
  bool pos = false;
  std::string style, element, ba, bsa;
  double hp = 0;
  std::string se, dse, spse, spdse, win_se;
  double attack = 0, sp_attack = 0, defence = 0, agility = 0, piety = 0, level = 0;
  std::string variety;
  double money = 0;
  std::string detail_text;
  std::string title = "MON";
  double luck = 0;
  std::string appearIn;  // the names of the enemy's areas joined with ","
  double orderOfMeeting = kNotMet;
  double firstAreaIndex = kNotMet;

  // Whether the signed-in player's known-enemy list holds this enemy now.
  bool haveMetBefore() const;
  // Sets `orderOfMeeting` again from the signed-in player's known-enemy list.
  void updateOrderOfMeeting();

  // Loads both pictures of `enemy`, then resolves with its object; rejects
  // when a picture cannot be loaded.
  static platform::Promise<std::shared_ptr<EnemyObject>> getEnemyObject(const std::shared_ptr<Enemy>& enemy);
  // Position of `enemySID` in the signed-in player's known-enemy list;
  // kNotMet when it is not there or nobody is signed in.
  static double orderOfMeetingOf(const std::string& enemySID);
};

}  // namespace qwd
