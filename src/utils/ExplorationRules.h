#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "models/app/CardOwnedObject.h"
#include "models/app/PartnerTerm.h"
#include "platform/core/SeededRandom.h"
#include "utils/StepCycle.h"
#include "utils/battle/BattleAilment.h"
#include "utils/battle/BattleFighter.h"

namespace qwd {

// The exploration page's rules beside the step's (StepCycle) and the floor
// end's (FloorEnd), apart from any clip: the party's HP as shown, the
// danger tint, what a step leaves of the poison and says, what follows an
// event, the potions, the whistles, the partner's notice, the doll's tears
// and the revive. The page feeds them the run state and plays what they
// answer. Pure: the same input (and random draws) gives the same answer.
class ExplorationRules {
 public:
  static constexpr const char* STEP_TEXT = "周囲に注意を払いながら<br>部隊は前に進んだ";

  // ---- the party's HP
  struct HpShown {
    double hp = 0;        // the run's HP within 0 and the maximum; the maximum when the run holds none (NaN)
    double barWidth = 0;  // floor(hp ÷ maximum × 400) px
    std::string text;     // "hp/maximum", each rounded up
  };
  // `hpMax` is above 0.
  static HpShown hpShown(double runHp, double hpMax);
  // The tint of the HP gauge and the screen by the run's HP: "denger" below
  // a third of the maximum, "attention" below a half, else "normal" (also
  // for a run without HP).
  static std::string_view danger(double runHp, double hpMax);

  // ---- a step
  // The line of the comment panel: STEP_TEXT, and the pick-up's line below
  // it when there is one.
  static std::string stepText(const StepCycle::PickUp& pickUp);
  // The party poison after the damage of a step: one tick of the battle's
  // party poison, by kind and faster with a priest in `team`; none once it
  // has run out.
  static std::optional<BattleAilment> poisonAfterStep(const std::optional<BattleAilment>& held,
                                                      const std::vector<CardOwnedObject>& team);

  // ---- what follows an event
  enum class AfterEvent {
    Walk,         // the tap area takes presses again
    ReviveOffer,  // the party is wiped out (HP below 1) and magic stones are held
    Defeat,       // wiped out without a stone: the defeat and the way back
  };
  // `credits`: the stones held (0 when nobody is signed in).
  static AfterEvent afterEvent(double runHp, double credits);

  // ---- the potions and the revive
  enum class Potion { Full, Half };
  // The bar width a potion heals to: full, or half a bar more up to full;
  // none for a full bar, which it leaves alone.
  static std::optional<double> potionTarget(Potion potion, double barWidth);
  // The revive's stone is charged and the bar healed only when the bar is
  // short of full.
  static bool revives(double barWidth) { return barWidth < StepCycle::kPartyBarWidth; }

  // ---- the whistles
  // Who a whistle calls, and for how long.
  struct Whistle {
    std::string_view sid;
    PartnerTerm term;
    bool friendChosen;  // a friend the player chooses; else a random other player
  };
  // The whistle of item type `sid`; null for an item that calls nobody.
  static const Whistle* whistle(std::string_view sid);
  // At the colosseum a whistle calls nobody.
  static bool whistleCalls(std::string_view placeLabel) { return placeLabel != "colosseo"; }
  // The notice of a partner who joined; the player's nickname and the card's
  // name are other players' text, escaped.
  static std::string partnerJoined(const std::string& nickName, const std::string& nameOfCard, double lv,
                                   double attack, double defence);
  // The x of each thumbnail of the whistle offer: the row of `widths` with
  // 10 px between them, centred in `windowWidth`.
  static std::vector<double> whistleRow(double windowWidth, const std::vector<double>& widths);

  // ---- the doll's tears
  struct Tears {
    int kind = 1;                         // the poison drawn, 1 to 3
    std::optional<BattleAilment> poison;  // the party's new poison; none when it was spared
  };
  // The kind is one draw, 1 + floor(r × 3); a party not yet poisoned is then
  // poisoned by the battles' rule (the leader's chance, one more draw).
  static Tears tears(bool poisoned, const BattleFighter& leader, platform::SeededRandom& random);
};

}  // namespace qwd
