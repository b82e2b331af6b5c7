#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/app/CastleObject.h"
#include "models/app/EnemyEntry.h"
#include "platform/core/Promise.h"

namespace platform {
class BitmapData;
}

namespace qwd {

class Animation;
class Fortune;
class Image;
class ItemHolder;
class Lot;
class PartyOfEnemy;
class Trap;

// A place as the town, quest and battle pages read it, in one of three
// forms: the city form (cities and ports), the quest form (roads, dungeons,
// the colosseum) and the battle form (a story battle at the current place).
// A plain record built fresh from the master data and the current player;
// a page keeps the one it read for its whole visit.
struct PlaceObject {
  enum class Form { City, Quest, Battle };

  struct TrapRecord {
    double typeNumber = 0, level = 0, rank = 0;
    std::shared_ptr<Trap> trap;
  };
  // A box, traveller or soldier of a floor.
  struct Holder {
    double typeNumber = 0, level = 0, rank = 0;
    std::shared_ptr<ItemHolder> itemHolder;
    // The holder picture's decoded bitmap; null when the holder has no
    // picture or it is not loaded yet.
    std::shared_ptr<platform::BitmapData> img() const;
    // Loads and decodes the picture (null when there is none).
    platform::Promise<std::shared_ptr<platform::BitmapData>> getImage() const;
    std::shared_ptr<Image> picture;
  };
  // A floor of a quest.
  struct Floor {
    std::string staticID;
    double task = 0;  // steps of the floor
    std::vector<TrapRecord> traps;
    std::vector<Holder> itemHolders;  // boxes on a dungeon, travellers elsewhere
    std::vector<Holder> soldiers;
    std::vector<std::shared_ptr<Fortune>> fortunesOfBoxes;     // ranks 1 to 7, null where empty
    std::vector<std::shared_ptr<Fortune>> fortunesOfSoldiers;  // ranks 1 to 7
    std::vector<std::shared_ptr<Image>> backgrounds;
    // The bitmaps of the floor's background pictures, in order.
    platform::Promise<std::vector<std::shared_ptr<platform::BitmapData>>> getBackgrounds() const;
  };
  // The enemies of one floor: `party` holds, per enemy party, indexes into
  // `entry`; `partiesOfEnemy` the party rows in the same order (empty in the
  // battle form).
  struct EnemyGroup {
    std::vector<std::vector<size_t>> party;
    std::vector<std::shared_ptr<EnemyEntry>> entry;
    std::vector<std::shared_ptr<PartyOfEnemy>> partiesOfEnemy;
  };
  struct Boss {
    std::vector<size_t> party;
    std::vector<std::shared_ptr<EnemyEntry>> entry;
    std::string mov;   // the boss intro movie symbol
    std::shared_ptr<Animation> swf;  // the boss intro animation, or null
    std::string sound;  // the boss music
    std::shared_ptr<PartyOfEnemy> partyOfEnemy;
  };

  Form form = Form::City;

  // Every form.
  std::string staticID;
  std::string label;  // "city", "port", "road", "dungeon" or "colosseo"
  std::string name_id;
  std::vector<double> top_btn;
  std::shared_ptr<Image> top_img;
  std::shared_ptr<Image> base_back_img;
  double x = 0, y = 0;
  std::string detail_text;
  std::string mainBgmClass;

  // City form.
  std::shared_ptr<Image> city_back_img;
  std::shared_ptr<Image> bar_back_img;
  double numOfCardsToPick = 1;
  // Null when the master data holds no castle for the place.
  std::shared_ptr<CastleObject> castleData;

  // City, quest and battle forms.
  std::shared_ptr<Lot> lotToPickCard;

  // Quest and battle forms.
  std::string battle_sound;
  std::string dangeons_sound;
  std::string win_sound;
  std::string lose_sound;
  std::string first_contact_se;
  double get_cp = 0;
  double get_money = 0;
  double hit_percent = 0;
  double monster_hit_num = 0;
  double box_hit_num = 0;
  double happening_hit_num = 0;
  double rare_card_hit_num = 0;
  double friend_hit_num = 0;
  std::string event_mov;
  std::string mission_mov;
  double st = 0;
  std::vector<Floor> mission;
  double probOfTrapBox = 0;
  std::shared_ptr<Fortune> fortuneOfBox;
  std::shared_ptr<Fortune> fortuneForFirstBoss;  // null in the battle form
  std::vector<EnemyGroup> monsters;
  Boss boss;
  bool canTrapByUser = false;  // quest form only

  // Resolves once the detail picture and the icon of every entry of
  // `monsters` and (outside the battle form, whose boss shares the
  // pictures) of `boss` are decoded; rejects when one cannot be loaded.
  platform::Promise<void> build() const;
};

}  // namespace qwd
