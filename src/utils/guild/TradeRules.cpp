/*
 * Turns trade counts into a dialog choice and into display text, keeping no state between calls.
 * `decide` tests the trade's limit before the player's stock, so a used-up limit wins even when
 * the player could not pay either.
 */
#include "utils/guild/TradeRules.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Value.h"
#include "utils/countText.h"
#include "utils/shortNumberDisplay.h"

namespace qwd {

namespace {
constexpr const char* kShortColour = "<font color='#ff0000'>";
constexpr const char* kEnoughColour = "<font color='#0099FF'>";
}  // namespace

TradeRules::Decision TradeRules::decide(double availableCount, double traded, double setsTradable) {
  const bool hasLimit = limited(availableCount);
  const double left = setsLeft(availableCount, traded);
  if (hasLimit && left <= 0) return {Ask::Limit, 0};
  const double tradable = std::floor(std::max(0.0, setsTradable));
  if (tradable < 1) return {Ask::Short, 0};
  // The smaller of stock and limit counts: with a limit of 10, 7 sets traded and items for 8, left
  // is 3, so 3 sets are offered and the dialog is `OneSet`. Without a limit the stock alone
  // decides.
  const double offered = hasLimit ? std::min(tradable, std::floor(left)) : tradable;
  return {offered >= kSetsForBulk ? Ask::ThreeButtons : Ask::OneSet, offered};
}

std::string TradeRules::requiredLine(double required, double owned, bool tradable) {
  const shortNumberDisplay shortForm;
  return std::string(tradable ? kEnoughColour : kShortColour) + "<b>" + shortForm.roundChanger(required) + "/" +
         shortForm.floorChanger(owned) + "</b></font>";
}

std::string TradeRules::itemText(const std::string& tradeName, const std::string& firstKindName,
                                 double firstQuantity) {
  std::string text = tradeName.empty() ? firstKindName : tradeName;
  if (firstQuantity > 1) text += " × " + countText(firstQuantity, Rounding::None);
  return text;
}

std::string TradeRules::resultText(const std::string& itemText, double sets) {
  return "<br>" + itemText + (sets >= kSetsForBulk ? GOT_FIVE : GOT_ONE);
}

size_t TradeRules::pageMarks(size_t trades) {
  // Adding 0.5 before the floor rounds halves up: 25 trades give one mark, 75 give two.
  return static_cast<size_t>(std::floor(static_cast<double>(trades) / static_cast<double>(maxItemLength) + 0.5));
}

}  // namespace qwd
