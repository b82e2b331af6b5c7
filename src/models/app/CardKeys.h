#pragma once

#include <string>
#include <vector>

namespace qwd {

class Attack;
class Card;
class PartyAttack;

// The four attacks of a master card: the battle attack and special, the
// siege attack and special. Master data guarantees them.
struct CardAttacks {
  const Attack& battle;
  const Attack& battleSp;
  const PartyAttack& siege;
  const PartyAttack& siegeSp;

  // The attacks of `card`. Throws platform::Error ("card <id>: <column> :
  // nullです") for the first one it lacks.
  static CardAttacks of(const Card& card);
  // The path of the special's drawn gesture; empty without one.
  std::vector<double> battleSpPath() const;
  std::vector<double> siegeSpPath() const;
};

// The keys of a master card that every view of a card shows alike, a card
// object and a player's leader: rarity, rank, job, element, timings and the
// ids, names and texts of its four attacks. A plain value.
struct CardKeys {
  std::string cardSID;
  std::string style;
  std::string element;
  std::string title;
  std::string stars;
  double orderOfRarity = 0;
  std::string titleName;
  std::string rank;
  double rank_num = 0;
  std::string detail_text;
  double at_time = 0;
  double def_time = 500;
  std::string ba;
  std::string ba_name;
  std::string bsa;
  std::string bsa_name;
  std::string bsa_comment;
  double bslvm = 0;
  std::string sa;
  std::string ssa;
  std::string sa_name;
  std::string ssa_name;
  std::string ssa_comment;
  double sslvm = 0;

  // The keys of `card`, whose attacks are `attacks`.
  static CardKeys of(const Card& card, const CardAttacks& attacks);

  bool operator==(const CardKeys&) const = default;
};

}  // namespace qwd
