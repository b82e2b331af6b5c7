#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "models/app/CardOwnedObject.h"
#include "models/app/PlaceObject.h"
#include "platform/core/SeededRandom.h"
#include "utils/random/RandomUniformedPercent.h"

namespace qwd {

// The rules of the step events that meet somebody or something on the way
// (walkers, other players, soldiers, boxes, travellers, robbery, the doll,
// the job mastery counter), apart from any clip: chances, rates, the rates
// the dialogs show, outcomes and texts. The step-event engine feeds it the
// main team and the run state and plays what it answers. Pure: every call
// with the same input (and random source) gives the same answer.
//
// A rate or chance is a whole percentage: floored, and the rates at most
// 100. A roll is a whole number from 0 to 99 and succeeds when it is below
// the chance.
class StepRules {
 public:
  // The attributes of one main-team card the rules read.
  struct Member {
    std::string style;  // "fighter", "knight", "priest", "wizard", "thief", "hunter"
    double luck = 0, agility = 0, intelligence = 0, piety = 0;
  };
  using Team = std::vector<Member>;
  enum class Attribute { Luck, Agility, Intelligence, Piety };

  static Team teamOf(const std::vector<CardOwnedObject>& cards);

  // The highest value of the attribute among the cards of `job` (of any of
  // `jobs`), as a whole number; 0 when there is none.
  static double findStyleParam(const Team& team, std::string_view job, Attribute attribute);
  static double checkParam(const Team& team, Attribute attribute, std::initializer_list<std::string_view> jobs);
  static bool hasJob(const Team& team, std::string_view job);

  // A whole number from 0 to 99 from `random`.
  static int roll(platform::SeededRandom& random);
  static bool succeeds(int roll, double chance) { return roll < chance; }

  // --- Holders (boxes, travellers, soldiers) ---
  // A holder the events can play: type 1 to 11 (a trap), 30 or 50 (an
  // attack), level above 0, rank 1 to 7. Any other ends the step as if
  // nothing was met.
  static bool playable(const PlaceObject::Holder& holder);
  // An index drawn uniformly over `count` holders; none for an empty list.
  static std::optional<size_t> pickHolder(size_t count, platform::SeededRandom& random);
  // The adjectives by rank 1 to 7; none outside.
  static std::optional<std::string_view> soldierAdjective(double rank);
  static std::optional<std::string_view> boxAdjective(double rank);
  static std::optional<std::string_view> travellerAdjective(double rank);

  // --- Walkers and other players ---
  // Away from a dungeon a walker is approached only after the player says
  // yes; in a dungeon another player is met at once.
  static bool asksToApproach(std::string_view label) { return label != "dungeon"; }
  // An approached walker is another player when the roll is below the
  // place's `friend_hit_num`, else a soldier.
  static bool walkerIsPlayer(double friendHitNum, int roll) { return succeeds(roll, friendHitNum); }
  // Whether the number of active friends is asked at all: only for a player
  // with friends and no partner set; otherwise a stranger is met.
  static bool asksForFriends(bool haveFriend, bool partnerSet) { return haveFriend && !partnerSet; }
  // 3 × n up to 10 friends, 3 × n + (n − 10) above.
  static double friendChance(double activeFriends);

  // --- Soldiers ---
  // Config.trapFindFirst + the best fighter piety × Config.trapFindDelta.
  static double soldierSightChance(const Team& team, double findFirst, double findDelta);
  // A knight with piety notices every soldier; else a fighter with piety
  // and a roll below the sight chance (`roll` is asked only then).
  static bool soldierNoticed(const Team& team, double findFirst, double findDelta, const std::function<int()>& roll);
  // (best piety + best luck among fighters and knights) ÷ rank.
  static double soldierRate(const Team& team, double rank);
  // best priest luck ÷ rank ÷ 50 × 100.
  static double soldierRetryChance(const Team& team, double rank);

  // --- Boxes and travellers ---
  // With a thief of intelligence: (thief intelligence + thief agility) ÷
  // rank; else the best agility of the other jobs ÷ rank.
  static double boxRate(const Team& team, double rank);
  // (best thief luck ÷ rank − 1) ÷ 50 × 100; negative (never) without a
  // thief whose luck passes the rank.
  static double boxRetryChance(const Team& team, double rank);
  // With a priest of piety: (priest piety + priest luck) ÷ rank + 20; else
  // the best piety of the other jobs ÷ rank.
  static double travellerRate(const Team& team, double rank);
  static double travellerRetryChance(const Team& team, double rank) { return soldierRetryChance(team, rank); }
  // The chance to escape a robbery after a box's trap: with a thief of
  // luck, (thief luck + thief agility) ÷ rank; else the best luck of the
  // other jobs ÷ rank.
  static double robberyEscapeChance(const Team& team, double rank);

  // --- Texts (HTML for the comment dialogs; other players' text escaped) ---
  static std::string boxDialog(double rank, double rate, bool retry);
  static std::string travellerDialog(double rank, double rate, bool retry);
  static std::string soldierDialog(double rank, double rate, bool retry);
  static std::string greeting(const std::string& greetingForOthers);
  static std::string strangerMet(const std::string& nickName, double level);
  static std::string friendMet(const std::string& nickName, double level);
  static std::string reinforcementQuestion(const std::string& nickName, const std::string& nameOfCard, double lv,
                                           double attack, double defence);
  // The plunderer's nickname, or "何者か" when none is known.
  static std::string robbedMessage(const std::optional<std::string>& plunderer, const std::string& itemName);
  static std::string boxOpened(const std::string& itemName);
  static std::string negotiated(const std::string& itemName);

  // --- The job mastery counter ---
  static std::string stepUpKey(std::string_view counterKey) { return "stepUp/" + std::string(counterKey); }
  // count " / " border, count being the confirmed count plus the run's
  // tally.
  static std::string stepUpStatus(double confirmed, double tally, double border);

  // --- The doll ---
  struct Amount {
    double amount = 0;
    double weight = 0;
  };
  enum class DollAction { GetMoney, LoseMoney, GetCrystal, LoseCrystal };
  // The amounts and weights of the action when the player holds `held`
  // (a negative holding counts as none, so that a loss never adds).
  static std::vector<Amount> dollAmounts(DollAction action, double held);
  // One plain weighted draw over the amounts; 0 when no weight gives one.
  static double pickOutWithProbDist(const std::vector<Amount>& amounts, RandomUniformedPercent& chooser);

  // Progress texts of the attempt.
  static constexpr const char* BOX_PROGRESS = "仲間が宝箱の開錠中…";
  static constexpr const char* TRAVELLER_PROGRESS = "仲間が旅人と交渉中…";
  static constexpr const char* SOLDIER_PROGRESS = "仲間が兵士の勧誘中…";
  static constexpr const char* APPROACH_QUESTION = "何者かが前方にいます。<br>近寄りますか？";
  static constexpr const char* BOX_FAILED = "仲間は宝箱を開錠することができなかった・・・。";
  static constexpr const char* TRAVELLER_FAILED = "仲間は交渉を失敗したようだ・・・。";
  static constexpr const char* SOLDIER_FAILED = "仲間は勧誘を失敗したようだ・・・。";
  static constexpr const char* SOLDIER_ATTACKS = "兵士が攻撃してきた!!";
  static constexpr const char* SOLDIER_JOINED = "兵士の勧誘が成功した！<br>兵士が仲間になった!";
  static constexpr const char* NOBODY = "何者か";
  // A box or traveller whose fortune draws nothing.
  static constexpr const char* BOX_EMPTY = "宝箱を開錠した!しかし中は空っぽだった…。";
  static constexpr const char* TRAVELLER_EMPTY = "交渉が成立したようだ!しかし旅人は何も持っていなかった…。";
  static constexpr const char* MASTERY = "の極み";
};

}  // namespace qwd
