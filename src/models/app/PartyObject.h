#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/app/CardOwnedObject.h"
#include "platform/core/Value.h"

namespace qwd {

class Image;
class Me;
class User;

// One player summarised for lists and battles: the player keys, the keys of
// the leader card of the main team (its siege attacks stand for the whole
// team) and the totals of the main team. A plain value the caller owns;
// screens add keys of their own under `ext` (the ranking adds the record
// values it shows). The nickname and greeting are the player's own text: a
// screen escapes them (HtmlText::escape) before they go into an HTML text
// field.
struct PartyObject {
  using Picture = CardObject::Picture;
  using Clip = CardObject::Clip;

  struct UserParams {
    std::string username;
    double id = 0;
    std::string name_id;
    std::string nickName;
    double friend_ = 0;
    double friend_max = 0;
    double solider = 0;
    double solider_max = 0;
    double cost = 0;
    double level = 0;
    double exp = 0;
    double members = 0;
    double member_box_max = 0;
    bool isFriend = false;
    bool haveRequested = false;
    bool favorite = false;
    double friends = 0;
    double friends_max = 0;
    std::optional<platform::Date> last_login;
    platform::Record record;
    std::string greetingForOthers;
    double totalValueOfMainTeam = 0;

    // The keys of `player` at `id`, as the signed-in player `me` sees him
    // (no player signed in: not a friend, not requested).
    static UserParams of(const User& player, double id, const Me* me);
  };

  struct LeaderParams : CardKeys {
    double lv = 0;
    double bslv = 0;
    double sslv = 0;
    double trustPoint = 0;
    double at = 0;
    Picture img;
    // The leader's full picture, not loaded.
    std::shared_ptr<Image> detailProxy;
    std::string nameOfCard;
    Clip wp;
    Clip low_wp;
    Clip sp;
    Clip low_sp;
    std::vector<double> garray;
    std::string se;
    std::string dse;
    std::string spse;
    std::string spdse;

    // The keys of `leader` with its decoded thumbnail `img`. Throws
    // platform::Error when its card lacks an attack.
    static LeaderParams of(const CardOwned& leader, Picture img);
  };

  struct TeamTotals {
    double attack = 0;
    double sp_attack = 0;
    double agility = 0;
    double defence = 0;
    double strength = 0;
    double vitality = 0;
    double intelligence = 0;
    double luck = 0;
    double piety = 0;
    double hp = 0;

    static TeamTotals of(const User& player);
  };

  UserParams user;
  LeaderParams leader;
  TeamTotals totals;
  // Set by the builders that ask for them.
  std::optional<std::vector<CardOwnedObject>> memberObjects;
  Picture detail_img;

  // Keys added by the screens.
  platform::Record ext;
};

}  // namespace qwd
