#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "utils/battle/BattleAilment.h"
#include "utils/battle/BattleFighter.h"

namespace qwd {

// One fight as a value: the party and the enemies, the party's run state
// (HP and poison) and the counters of the fight. The battle pages keep one
// and pass it to BattleSteps; clips mirror it, never the other way round.
struct BattleState {
  static constexpr int kMaxTeam = 7;  // the main team and a reinforcement
  static constexpr double kEnemyGauge = 200;

  struct Member {
    BattleFighter card;
    int num = 0;  // the member's index at set-up
    BattleAilment paralysis;
    double sp = 0;  // the SP bar's width, 0 to 170
    friend bool operator==(const Member&, const Member&) = default;
  };
  struct Enemy {
    BattleFighter fighter;  // fighter.hp is its maximum HP
    double hp = 0;          // HP left
    bool defeated = false;
    BattleAilment poison;
    // The width of its gauge, 200 px at full HP.
    double gauge() const { return fighter.hp > 0 ? hp / fighter.hp * kEnemyGauge : 0; }
    friend bool operator==(const Enemy&, const Enemy&) = default;
  };

  std::vector<Member> team;  // element 0 is the front card; rotated after every enemies' turn
  BattleFighter leader;      // element 0 of the team at set-up, fixed for the fight
  std::vector<Enemy> enemies;  // party order; a defeated enemy keeps its place
  double partyHp = 0;
  double partyMaxHp = 0;
  BattleAilment partyPoison;  // mirrors the run state's poison
  int attNum = 0;             // rotations so far, modulo the team's size
  std::string partyMode;      // the style of the running party mode, "" when none
  int spAllCounter = 0;
  double spAllEffect = 1;
  BattleFighter partyModeCard;  // the card that started the running party mode
  std::map<std::string, int> numOfEachAttributesDefeated;  // by the defeated enemy's element
  std::map<std::string, int> countersForThisBattle;         // "stepUp/" + job → count

  // A fight at its start: the leader is team[0], each member's `num` its
  // index and its SP `sp[num]` (0 past the list, capped at 170), every
  // enemy at full HP. Throws platform::Error, building nothing,
  // for an empty team or one of more than kMaxTeam cards, no enemies, an
  // element outside the seven, or a maximum HP that is not above 0.
  static BattleState create(std::vector<BattleFighter> team, std::vector<BattleFighter> enemies, double partyHp,
                            double partyMaxHp, BattleAilment partyPoison = {}, std::vector<double> sp = {});

  const BattleFighter& front() const { return team.front().card; }
  // The members' cards in the current order (the party defence reads them).
  std::vector<BattleFighter> cards() const;
  // The party indices of the living enemies, in slot order.
  std::vector<int> living() const;
  // The front card goes to the back; attNum follows.
  void rotate();
  // The style of the party mode while its counter runs, else "".
  std::string_view runningMode() const { return spAllCounter > 0 ? std::string_view(partyMode) : std::string_view(); }
  // The agility factor of the dodge checks: the thief party mode's effect
  // while its counter runs, else 1.
  double agilityFactor() const;

  bool won() const { return living().empty(); }
  bool lost() const { return partyHp <= 0; }
};

}  // namespace qwd
