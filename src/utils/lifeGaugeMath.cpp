/*
 * Turns damage and heals into gauge widths, HP values, bar frames and texts, holding no state of
 * its own. Jitter is applied as a separate step: the bar functions take the damage as given, so a
 * caller can use one jittered value for several results. The functions that divide by a maximum HP
 * check it first.
 */
#include "utils/lifeGaugeMath.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Error.h"
#include "platform/core/Value.h"
#include "utils/countText.h"

namespace qwd {

namespace {

// The party bar's frame by the HP left: the first row with HP under
// maxHp ÷ divisor wins.
struct LifeFrameRow {
  double divisor;
  const char* frame;
};
// Ordered from the lowest threshold up, since the first match wins. With a maximum of 300, HP
// under 100 gives "denger", 100 to under 150 "attention", and 150 or more falls through to the
// healthy frame.
constexpr LifeFrameRow kLifeFrames[] = {
    {3, "denger"},
    {2, "attention"},
};
constexpr const char* kHealthyFrame = "normal";

}  // namespace

double lifeGaugeMath::roundHalfUp(double x) { return std::floor(x + 0.5); }

double lifeGaugeMath::jitter(double damage, double r) {
  // Both parts are rounded separately: a damage of 100 gives 98 plus 0 to 5.
  return roundHalfUp(damage - damage / 40) + roundHalfUp(r * damage / 20);
}

double lifeGaugeMath::jitter(double damage, platform::SeededRandom& random) { return jitter(damage, random.next()); }

void lifeGaugeMath::requirePositive(double maxHp) {
  // The negated test also rejects NaN, which `maxHp <= 0` would let through.
  if (!(maxHp > 0)) throw platform::Error("a gauge needs a maximum HP above 0, not " + platform::numberToText(maxHp));
}

double lifeGaugeMath::enemyBarAfter(double width, double damage, double hp, double fullWidth) {
  requirePositive(hp);
  return std::max(0.0, width - roundHalfUp(damage * fullWidth / hp));
}

lifeGaugeMath::Party lifeGaugeMath::partyAfterDamage(Party party, double damage, double maxHp, bool rounded,
                                                     double fullWidth) {
  requirePositive(maxHp);
  const double loss = damage * fullWidth / maxHp;
  // HP falls by the exact damage even when the bar loss is rounded: 10 of 300 HP takes 13 px, not
  // 13.33, off a 400 px bar.
  return {std::max(0.0, party.width - (rounded ? roundHalfUp(loss) : loss)), std::max(0.0, party.hp - damage)};
}

lifeGaugeMath::Party lifeGaugeMath::partyAfterHeal(double newWidth, double maxHp, double fullWidth) {
  requirePositive(maxHp);
  const double width = std::min(newWidth, fullWidth);
  return {width, std::min(width * maxHp / fullWidth, maxHp)};
}

double lifeGaugeMath::spAfterGain(double width, double amount) { return std::min(width + amount, kSpWidth); }

const char* lifeGaugeMath::lifeFrame(double hp, double maxHp) {
  for (const auto& row : kLifeFrames)
    if (hp < maxHp / row.divisor) return row.frame;
  return kHealthyFrame;
}

std::string lifeGaugeMath::lifeText(double hp, double maxHp) {
  // Rounding up keeps a remainder of 0.4 HP from reading as 0.
  return countText(hp, Rounding::Ceil) + "/" + countText(maxHp, Rounding::None);
}

std::string lifeGaugeMath::damageText(double value) { return countText(value > 0 ? value : 0, Rounding::None); }

}  // namespace qwd
