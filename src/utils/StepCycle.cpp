/*
 * Works out what one press on the tap area does, without touching the caller's state. step takes
 * the party's values and returns new ones in a Result; draw then picks the event for a step that
 * was walked. The place supplies the label, the pick-up limits and the draw weights, and the
 * random sources come from the caller, whose state they advance.
 */
#include "utils/StepCycle.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "utils/countText.h"
#include "utils/lifeGaugeMath.h"

namespace qwd {

namespace {
// "★" takes several bytes in UTF-8, so the search jumps a whole star after each hit.
size_t countStars(std::string_view stars) {
  constexpr std::string_view kStar = "★";
  size_t count = 0;
  for (size_t at = stars.find(kStar); at != std::string_view::npos; at = stars.find(kStar, at + kStar.size())) {
    ++count;
  }
  return count;
}

// The third draw's options by place label: what index 0 leads to.
struct ThirdDrawRow {
  std::string_view label;
  StepCycle::Event first;
};
constexpr ThirdDrawRow kThirdDraw[] = {
    {"dungeon", StepCycle::Event::Box},
    {"road", StepCycle::Event::Traveller},
    {"colosseo", StepCycle::Event::Nothing},
};

}  // namespace

StepCycle::StepCycle(const PlaceObject& place) : place_(place) {}

double StepCycle::priestRegeneration(std::string_view style, std::string_view stars) {
  if (style != "priest") return 0;
  const double s = static_cast<double>(std::min<size_t>(countStars(stars), 6));
  if (s < 1) return 0;
  // One star gives 400 / 100 = 4, three give 400 / 80 = 5 and six give 400 / 50 = 8. The cap at 6
  // keeps the divisor at 50 or more.
  return std::floor(400 / (100 - 10 * (s - 1)));
}

std::vector<double> StepCycle::spAfterStep(std::vector<double> spArray) {
  for (double& sp : spArray) {
    // An SP of 3 ends at 0, not -2; values at or below 0 pass through unchanged.
    if (sp > 0) sp = std::max(sp - kSpStepLoss, 0.0);
  }
  return spArray;
}

double StepCycle::markerFor(double task, double stepsLeft) {
  // Written as a negation so that NaN is caught along with 0, which would divide by zero.
  if (!(task > 0)) return 0;
  // With 5 of 20 steps left the marker stands at 460 / 20 * 15 = 345 px.
  return kFloorBarLength / task * (task - stepsLeft);
}

std::string StepCycle::floorTitle(std::string_view label, double floor, double floorCount) {
  const std::string n = countText(floor + 1, Rounding::Floor);
  if (label == "dungeon") return "地下" + n + "F";
  if (label == "road") return "経路" + n;
  if (label == "colosseo") {
    // The last floors are tested before the numbered title: of 5 floors, index 4 is the final, 3
    // the semifinal and 0 round 1. With a single floor, index 0 is already the final.
    if (floor == floorCount - 1) return "決勝戦!!";
    if (floor == floorCount - 2) return "準決勝!!";
    return "トーナメント" + n + "回戦";
  }
  return "";
}

// r scales the place's maximum: 0.26 of 10 is 2.6, which rounds to 3. A dungeon find of 0 leaves
// the text empty, while other places say that nothing was there.
StepCycle::PickUp StepCycle::pickUp(double r) const {
  PickUp found;
  if (place_.label == "dungeon") {
    found.stockKey = "crystal";
    found.amount = lifeGaugeMath::roundHalfUp(r * place_.get_cp);
    if (found.amount > 0) found.text = "水晶片を" + countText(found.amount, Rounding::Floor) + "個拾った!";
  } else {
    found.stockKey = "money";
    found.amount = lifeGaugeMath::roundHalfUp(r * place_.get_money);
    found.text = found.amount > 0 ? "セレタを" + countText(found.amount, Rounding::Floor) + "拾った!" : "周りにはなにもなかった...。";
  }
  if (!(found.amount > 0)) found.amount = 0;
  return found;
}

StepCycle::Result StepCycle::step(const Party& party, double regeneration, double stepsLeft, double task,
                                  platform::SeededRandom& random) const {
  Result result;
  result.spArray = spAfterStep(party.spArray);

  result.barWidth = party.barWidth;
  result.hp = party.hp;
  if (regeneration > 0 && party.barWidth < kPartyBarWidth) {
    const auto healed = lifeGaugeMath::partyAfterHeal(party.barWidth + regeneration, party.hpMax, kPartyBarWidth);
    result.barWidth = healed.width;
    result.hp = healed.hp;
    result.regenerated = true;
  }

  if (party.poison) {
    if (party.poison->poisonTime > 0) {
      result.poisonTick = PoisonTick::Damage;
      result.poisonKind = party.poison->poisonType;
    } else {
      result.poisonTick = PoisonTick::Clear;
    }
  }

  // Drawn on every call, even when the floor is already complete, so the random sequence moves by
  // one number per press.
  result.pickUp = pickUp(random.next());

  // The press that uses the last step still counts as walked: 1 left becomes 0 and the marker
  // reaches 460. Only the next press returns walked = false.
  result.walked = stepsLeft > 0;
  result.stepsLeft = result.walked ? stepsLeft - 1 : stepsLeft;
  result.markerX = markerFor(task, result.stepsLeft);
  return result;
}

StepCycle::Event StepCycle::draw(RandomUniformedPercent& meet, RandomUniformedPercent& event,
                                 RandomUniformedPercent& item) const {
  // An empty result also compares unequal to 0, so it ends here as nothing. The later choosers are
  // asked only when the draw before them lets the event go on.
  if (meet.get({place_.hit_percent, 100 - place_.hit_percent}) != 0) return Event::Nothing;
  const auto second = event.get({place_.monster_hit_num, 100 - place_.monster_hit_num});
  if (second == 0) return Event::Encounter;
  if (!second) return Event::Nothing;
  // The third weight is what the other two leave of 100: 20 and 30 give 50 for the trap.
  const auto third =
      item.get({place_.box_hit_num, place_.happening_hit_num, 100 - place_.box_hit_num - place_.happening_hit_num});
  if (!third) return Event::Nothing;
  switch (*third) {
    case 0: {
      const auto row = std::find_if(std::begin(kThirdDraw), std::end(kThirdDraw),
                                    [&](const ThirdDrawRow& r) { return r.label == place_.label; });
      return row == std::end(kThirdDraw) ? Event::Nothing : row->first;
    }
    case 1:
      return Event::Walker;
    default:
      return Event::Trap;
  }
}

}  // namespace qwd
