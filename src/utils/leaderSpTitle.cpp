/*
 * Looks up a card's job in a fixed table and writes that job's leader bonus for the card's number
 * of stars.
 */
#include "utils/leaderSpTitle.h"

#include "platform/core/Value.h"
#include "utils/countText.h"

namespace qwd {

int leaderSpTitle::starsOf(std::string_view stars) {
  static constexpr std::string_view kStar = "★";
  int n = 0;
  // The search resumes after the whole star, which takes several bytes in UTF-8.
  for (size_t at = stars.find(kStar); at != std::string_view::npos; at = stars.find(kStar, at + kStar.size())) ++n;
  return n;
}

std::vector<std::string> leaderSpTitle::leaderTitle(const CardObject& card) const {
  const int s = starsOf(card.stars);
  if (s == 0) return {};
  for (const auto& bonus : kBonuses) {
    if (bonus.style != card.style) continue;
    // Tenths are counted in whole numbers so that 1 + 0.1 × 3 reads 1.3.
    const double value = (bonus.base + bonus.step * s) / 10.0;
    // A priest with 3 stars has (1100 - 100 × 3) / 10 = 80, written as "(80/1)".
    return {std::string(bonus.title),
            std::string(bonus.prefix) + countText(value, Rounding::None) + std::string(bonus.suffix)};
  }
  return {"", ""};
}

}  // namespace qwd
