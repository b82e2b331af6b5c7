/*
 * Keeps the contracts in one constant table and derives counts and texts from a row. A row is
 * found by kind or by mode string. repeatCount() turns a balance, such as the one balance() reads,
 * into a number of cards, and the consumption and panel texts choose their wording by such a
 * count. Nothing here changes a row.
 */
#include "view/under/gacha/contractTerms.h"

#include <algorithm>
#include <cmath>

#include "models/dataController.h"
#include "models/dynamics/Me.h"
#include "utils/countText.h"

namespace qwd {

namespace {

// The order must follow the Kind enumerators, because of() uses the enumerator's value as the
// index.
const contractTerms kContracts[] = {
    {contractTerms::Kind::Normal, "normal", dataController::numOfCrystalsNeededToPlayGacha, "gacha-free", Pages::gacha_movie, "通常",
     "水晶片"},
    {contractTerms::Kind::Special, "special", dataController::numOfCreditsNeededToPlayKGacha, "gacha-premium", Pages::k_gacha_movie, "特殊",
     "魔石"},
    {contractTerms::Kind::Area, "area", dataController::numOfCrystalsNeededToPlayAreaGacha, "", Pages::a_gacha_movie, "地域", "水晶片"},
};
}  // namespace

const contractTerms& contractTerms::of(Kind kind) { return kContracts[static_cast<int>(kind)]; }

const contractTerms* contractTerms::byMode(std::string_view mode) {
  for (const auto& c : kContracts)
    if (c.mode == mode) return &c;
  return nullptr;
}

double contractTerms::balance() const {
  if (!Me::my) return 0;
  return kind == Kind::Special ? Me::my->credits() : Me::my->numOfCrystals();
}

int contractTerms::repeatCount(double balance) const {
  // Written as a negation so that NaN is turned away along with zero and negative balances.
  if (!(balance > 0)) return 0;
  // The cap is applied before the cast, so a huge balance can't overflow int. At a cost of 30, a
  // balance of 95 gives 3, and 1000 gives 33, capped to 10.
  return static_cast<int>(std::min<double>(std::floor(balance / cost), kMaxRepeat));
}

std::string contractTerms::consumptionSingle(int n) const {
  if (kind == Kind::Special) return "消費魔石:" + countText(cost, Rounding::Trunc);
  return n >= 1 ? "消費水晶片:" + countText(cost, Rounding::Trunc) : "";
}

std::string contractTerms::consumptionRepeated(int n) const {
  // Below two cards there is no repeated draw to price, so the line stays blank.
  if (n < 2) return "";
  const std::string times = "×" + std::to_string(n) + "=" + countText(cost * n, Rounding::Trunc);
  if (kind == Kind::Special) return "消費魔石:" + countText(cost, Rounding::Trunc) + times;
  return "消費水晶片: " + countText(cost, Rounding::Trunc) + times;
}

std::string contractTerms::panelText(int n) const {
  if (kind == Kind::Special) {
    if (n == 0) return "魔石が足りません!!<br>※魔石が足りない場合は特殊契約ができません。";
    return "特殊契約一回につき魔石" + countText(cost, Rounding::Trunc) +
           "つが必要です。<br>連続で契約を行うとその回数分魔石を消費します。※魔石が足りない場合は契約できません。";
  }
  if (n == 0) return "水晶が足りません!!※所持している水晶が足りない場合は契約ができません。";
  return std::string(name) + "契約一回に消費する水晶片は " + countText(cost, Rounding::Trunc) +
         "個必要です。連続で契約を行う場合はその回数分水晶片を消費します。※所持水晶片が足りなくなると契約できません。";
}

std::string contractTerms::question(int k) const {
  return std::string(currency) + countText(cost * k, Rounding::Trunc) + "個を消費して" + std::to_string(k) + "人と" +
         std::string(name) + "契約しますか？";
}

std::string contractTerms::resultConsumption() const {
  return (kind == Kind::Special ? "消費魔石:" : "消費水晶片:") + countText(cost, Rounding::Trunc);
}

}  // namespace qwd
