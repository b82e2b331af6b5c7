/*
 * Works out the figures, frames and texts of an exploration run from the values passed in, keeping
 * no state between calls. Poison and tears leave their decisions to StatusRules, after turning
 * cards into battle fighters or wrapping the seeded generator as a BattleRandom. An empty optional
 * or a null pointer means that there is nothing to apply.
 */
#include "utils/ExplorationRules.h"

#include <algorithm>
#include <cmath>

#include "models/statics/ItemType.h"
#include "platform/display/HtmlText.h"
#include "utils/battle/BattleFighters.h"
#include "utils/battle/BattleRandom.h"
#include "utils/battle/StatusRules.h"
#include "utils/countText.h"

namespace qwd {

namespace {
// The tints by the part of the maximum the HP is below, the strongest first.
struct Tint {
  double divisor;
  std::string_view frame;
};
constexpr Tint kTints[] = {{3, "denger"}, {2, "attention"}};
constexpr std::string_view kNoDanger = "normal";

constexpr ExplorationRules::Whistle kWhistles[] = {
    {ItemType::WOOD_WHISTLE, PartnerTerm::A_BATTLE, false},
    {ItemType::IRON_WHISTLE, PartnerTerm::A_BATTLE, true},
    {ItemType::REINFORCEMENTS_WHISTLE, PartnerTerm::A_QUEST, true},
};
constexpr double kWhistleGap = 10;

// A seeded generator as the battle rules draw from it.
class DrawFrom final : public BattleRandom {
 public:
  // Keeps a reference, so draws advance the caller's generator, which must outlive this object.
  explicit DrawFrom(platform::SeededRandom& random) : random_(random) {}
  double next() override { return random_.next(); }

 private:
  platform::SeededRandom& random_;
};
}  // namespace

ExplorationRules::HpShown ExplorationRules::hpShown(double runHp, double hpMax) {
  HpShown shown;
  // A run HP that is not finite counts as full; others are held within 0 and hpMax. hpMax must be
  // above 0, being both the upper bound and the divisor below.
  shown.hp = std::clamp(std::isfinite(runHp) ? runHp : hpMax, 0.0, hpMax);
  shown.barWidth = std::floor(shown.hp / hpMax * StepCycle::kPartyBarWidth);
  shown.text = countText(shown.hp, Rounding::Ceil) + "/" + countText(hpMax, Rounding::Ceil);
  return shown;
}

// The first match wins and the limits are strict: with a maximum of 300, 99 HP gives "denger", 100
// gives "attention" and 150 gives "normal".
std::string_view ExplorationRules::danger(double runHp, double hpMax) {
  for (const Tint& t : kTints)
    if (runHp < hpMax / t.divisor) return t.frame;
  return kNoDanger;
}

std::string ExplorationRules::stepText(const StepCycle::PickUp& pickUp) {
  std::string text = STEP_TEXT;
  if (!pickUp.text.empty()) text += "<br>" + pickUp.text;
  return text;
}

std::optional<BattleAilment> ExplorationRules::poisonAfterStep(const std::optional<BattleAilment>& held,
                                                               const std::vector<CardOwnedObject>& team) {
  // The step's effect depends on the team, so the cards become fighters first. The held ailment is
  // converted to the battle form, ticked once and converted back.
  std::vector<BattleFighter> fighters;
  for (const auto& card : team) fighters.push_back(BattleFighters::fromCard(card));
  const BattleAilment poison = BattleFighters::ailmentOf(held);
  return BattleFighters::heldOf(StatusRules::tick(poison, StatusRules::partyStep(poison.type, fighters)));
}

ExplorationRules::AfterEvent ExplorationRules::afterEvent(double runHp, double credits) {
  // HP below 1 counts as fallen, so 0.5 does not walk on. The negated test lets NaN walk.
  if (!(runHp < 1)) return AfterEvent::Walk;
  return credits > 0 ? AfterEvent::ReviveOffer : AfterEvent::Defeat;
}

std::optional<double> ExplorationRules::potionTarget(Potion potion, double barWidth) {
  constexpr double full = StepCycle::kPartyBarWidth;
  // A full bar, or a NaN width, gives no target. The other potion adds half of the full width, so
  // from three quarters it is capped at full.
  if (!(barWidth < full)) return std::nullopt;
  return potion == Potion::Full ? full : std::min(full, barWidth + full / 2);
}

const ExplorationRules::Whistle* ExplorationRules::whistle(std::string_view sid) {
  // The pointer leads into a constant table and stays valid for the whole run; an unknown sid
  // gives null.
  for (const Whistle& w : kWhistles)
    if (w.sid == sid) return &w;
  return nullptr;
}

std::string ExplorationRules::partnerJoined(const std::string& nickName, const std::string& nameOfCard, double lv,
                                            double attack, double defence) {
  // Both names are escaped because the notice is HTML, where a "<" in a name would be read as
  // markup.
  return platform::HtmlText::escape(nickName) + "のリーダー<br>" + platform::HtmlText::escape(nameOfCard) + "Lv." +
         countText(lv, Rounding::Ceil) + "が援軍に駆け付けた！<br>攻撃力:" + countText(attack, Rounding::Ceil) +
         "\u3000防御力:" + countText(defence, Rounding::Ceil);
}

std::vector<double> ExplorationRules::whistleRow(double windowWidth, const std::vector<double>& widths) {
  double rowWidth = 0;
  // The gap stands between items, not before the first. In a 300 px window, widths 40 and 50 make
  // a row of 100, which starts at 100 and puts the second item at 150.
  for (size_t i = 0; i < widths.size(); ++i) rowWidth += widths[i] + (i == 0 ? 0 : kWhistleGap);
  std::vector<double> xs;
  double x = (windowWidth - rowWidth) / 2;
  for (double w : widths) {
    xs.push_back(x);
    x += w + kWhistleGap;
  }
  return xs;
}

ExplorationRules::Tears ExplorationRules::tears(bool poisoned, const BattleFighter& leader,
                                                platform::SeededRandom& random) {
  Tears t;
  // A draw of 0.7 gives floor(2.1) = 2 and so kind 3; min keeps a draw of exactly 1 at kind 3 too.
  t.kind = 1 + std::min(2, static_cast<int>(std::floor(random.next() * 3)));
  // The kind is drawn even for a poisoned party, but the chance roll is skipped, so the number of
  // draws taken from the generator can differ.
  if (poisoned) return t;
  DrawFrom draw(random);
  if (StatusRules::roll(StatusRules::partyPoisonChance(t.kind, leader), draw))
    t.poison = BattleAilment{t.kind, StatusRules::kPartyPoisonTime};
  return t;
}

}  // namespace qwd
