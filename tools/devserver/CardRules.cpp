#include "CardRules.h"

#include <algorithm>
#include <cmath>

#include "BundledData.h"

namespace devserver {

namespace {
double number(const platform::Record& row, std::string_view key) {
  const platform::Value& v = row.get(key);
  double n = v.isText() ? platform::textToNumber(v.asText()) : v.numberOr(NAN);
  return std::isnan(n) ? 0 : n;
}
std::string text(const platform::Record& row, std::string_view key) { return row.get(key).textOr(""); }
std::string race(std::string_view sid) { return std::string(sid.substr(0, sid.find('-'))); }
double stored(const platform::Value& v) {
  double n = v.isText() ? platform::textToNumber(v.asText()) : v.numberOr(0);
  return std::isnan(n) ? 0 : n;
}
}  // namespace

const CardRules& CardRules::instance() {
  static const CardRules rules;
  return rules;
}

CardRules::CardRules() {
  for (const auto& row : BundledData::rows("cards")) {
    Kind k;
    k.rarity = text(row, "rarity");
    k.growthType = text(row, "growthType");
    k.attribute = text(row, "attribute");
    k.rankNum = number(row, "rankNum");
    k.maxLevelOfThisRank = number(row, "maxLevelOfThisRank");
    k.effOfPrice = number(row, "effOfPrice");
    k.baseExpToGive = number(row, "baseExpToGive");
    kinds_[text(row, "staticID")] = k;
  }
  for (const auto& row : BundledData::rows("cardrels")) {
    auto it = kinds_.find(text(row, "staticID"));
    if (it == kinds_.end()) continue;
    it->second.nextCardSID = text(row, "nextCardSID");
    for (int i = 1; i <= 5; ++i) {
      const std::string m = text(row, "cardSID" + std::to_string(i) + "ToEvolve");
      if (!m.empty()) it->second.cardsToEvolve.push_back(m);
    }
  }
  for (const auto& row : BundledData::rows("growth"))
    for (const auto& [column, value] : row) {
      if (column.rfind("expTotalOf", 0) != 0) continue;
      static const std::string_view types[] = {"Regular", "FastSlow", "SlowFast"};
      for (auto type : types) {
        const std::string head = "expTotalOf" + std::string(type);
        if (column.rfind(head, 0) == 0) totals_[column.substr(head.size())][std::string(type)].push_back(number(row, column));
      }
    }
  for (const auto& row : BundledData::rows("lots")) {
    if (text(row, "staticID") != TUTORIAL_LOT) continue;
    for (const auto& [column, value] : row) {
      if (column.rfind("cardSIDsOf", 0) != 0) continue;
      const std::string list = value.textOr("");
      for (size_t at = 0; at < list.size();) {
        const size_t end = std::min(list.find(',', at), list.size());
        if (end > at) tutorialCards_.push_back(list.substr(at, end - at));
        at = end + 1;
      }
    }
  }
  const auto config = BundledData::rows("config");
  if (!config.empty()) {
    effOfSameAttribute_ = std::max(1.0, number(config.front(), "effOfSameAttribute"));
    effOfExcellent_ = std::max(1.0, number(config.front(), "effOfExcellent"));
  }
}

const CardRules::Kind* CardRules::kind(std::string_view cardSID) const {
  auto it = kinds_.find(cardSID);
  return it == kinds_.end() ? nullptr : &it->second;
}

double CardRules::levelOf(const platform::Value& card) const {
  const Kind* k = kind(card["cardSID"].textOr(""));
  if (!k) return 0;
  const std::string key = k->rarity == "ESA" && k->rankNum == 2 ? "ESA2" : k->rarity;
  const double exp = stored(card["expTotal"]);
  double level = 1;
  auto byKey = totals_.find(key);
  if (byKey != totals_.end()) {
    auto byType = byKey->second.find(k->growthType);
    if (byType != byKey->second.end())
      for (double total : byType->second)
        if (total - 1 < exp) ++level;
  }
  return std::min(level, k->maxLevelOfThisRank);
}

double CardRules::salePrice(const std::vector<const platform::Value*>& cards) const {
  double sum = 0;
  for (const auto* c : cards)
    if (const Kind* k = kind((*c)["cardSID"].textOr(""))) sum += levelOf(*c) * k->effOfPrice;
  return sum;
}

double CardRules::mostFusionExp(const platform::Value& target, const std::vector<const platform::Value*>& fodder) const {
  const std::string targetSID = target["cardSID"].textOr("");
  const Kind* t = kind(targetSID);
  double sum = 0;
  for (const auto* f : fodder) {
    const std::string sid = (*f)["cardSID"].textOr("");
    const Kind* k = kind(sid);
    if (!k) continue;
    double exp = k->baseExpToGive * levelOf(*f);
    if (t && k->attribute == t->attribute) exp *= effOfSameAttribute_;
    if (race(sid) == race(targetSID)) exp *= 1.5;
    sum += exp;
  }
  return std::ceil(std::ceil(sum) * effOfExcellent_);
}

std::string CardRules::promotionFault(const platform::Value& target, const std::string& nextCardSID,
                                      const std::vector<const platform::Value*>& consumed, double money) const {
  const Kind* k = kind(target["cardSID"].textOr(""));
  if (!k || k->nextCardSID.empty()) return "the card has no next rank";
  if (k->nextCardSID != nextCardSID) return "nextCardSID is not the card's next rank";
  const double level = levelOf(target);
  if (level < k->maxLevelOfThisRank) return "the card is not at its rank's top level";
  std::vector<std::string> given, needed = k->cardsToEvolve;
  for (const auto* c : consumed) given.push_back((*c)["cardSID"].textOr(""));
  std::sort(given.begin(), given.end());
  std::sort(needed.begin(), needed.end());
  if (given != needed) return "the cards consumed are not the recipe's";
  if (money != level * 100 * static_cast<double>(needed.size())) return "moneyToConsume is not the promotion's price";
  return "";
}

bool CardRules::isStoryExchange(const platform::Value& target, const std::string& nextCardSID, size_t consumed,
                                double money) const {
  if (consumed != 0 || money != 0) return false;
  const std::string sid = target["cardSID"].textOr("");
  if (sid == PARTNER_BEFORE) return nextCardSID == PARTNER_AFTER;
  return sid == STARTING_LEADER &&
         std::find(tutorialCards_.begin(), tutorialCards_.end(), nextCardSID) != tutorialCards_.end();
}

}  // namespace devserver
