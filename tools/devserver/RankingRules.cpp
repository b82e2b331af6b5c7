/*
 * Orders players by one training key, cuts pages out of that order and writes ranks into records.
 * A rank is the row's index in the sorted list plus one, so `window` needs the whole result of
 * `ranked`, not a slice of it. `addOwnRanks` sorts anew for each matching key to find one player's
 * place.
 */
#include "RankingRules.h"

#include <algorithm>
#include <cmath>

namespace devserver {

using platform::Value;

namespace {
size_t whole(double v, size_t fallback) { return std::isfinite(v) && v >= 0 ? static_cast<size_t>(v) : fallback; }
}  // namespace

std::vector<Value> RankingRules::ranked(std::vector<Value> everyone, const std::string& category, const std::string& key) {
  const std::string field = category + key;
  const std::string tie = category + (key == "Score" ? "Combo" : "Score");
  const auto value = [](const Value& r, const std::string& f) { return r["record"][f].numberOr(0); };
  std::erase_if(everyone, [&](const Value& r) { return !r["record"][field].isNumber() || !(value(r, field) > 0); });
  // Score and combo pairs 500/12, 300/99 and 500/20 sort by score to 500/20, 500/12, 300/99.
  // Players equal in both keep their incoming order and still get separate ranks.
  std::stable_sort(everyone.begin(), everyone.end(), [&](const Value& a, const Value& b) {
    if (value(a, field) != value(b, field)) return value(a, field) > value(b, field);
    return value(a, tie) > value(b, tie);
  });
  return everyone;
}

std::vector<Value> RankingRules::window(const std::vector<Value>& ranked, const std::string& category,
                                        const std::string& key, double from, double quantity, double page,
                                        double perPage) {
  const size_t first = whole(from, 1) > 0 ? whole(from, 1) - 1 : 0;
  const size_t per = std::min<size_t>(whole(perPage, 10), 100);
  const size_t pageIndex = whole(page, 1) > 0 ? whole(page, 1) - 1 : 0;
  const size_t last = std::min(first + std::min<size_t>(whole(quantity, 1000), 1000), ranked.size());
  std::vector<Value> out;
  // From 11, quantity 25, page 3 and perPage 10 give first 10 and last 35, so the loop starts at
  // index 30 and returns ranks 31 to 35, if that many players are ranked.
  for (size_t i = first + pageIndex * per; i < last && out.size() < per; ++i) {
    Value row = ranked[i];
    Value record = row["record"].isRecord() ? row["record"] : Value(platform::Record{});
    record.set(category + "Rank" + key, static_cast<double>(i + 1));
    row.set("record", record);
    out.push_back(std::move(row));
  }
  return out;
}

void RankingRules::addOwnRanks(Value& own, const std::vector<Value>& everyone) {
  if (!own["record"].isRecord()) return;
  Value record = own["record"];
  const std::string me = own["username"].textOr("");
  for (const auto& field : own["record"].asRecord().keys()) {
    for (const char* key : {"Score", "Combo"}) {
      const std::string k = key;
      // "trainingBattleRankScore" also starts with "training" and ends in "Score"; the "Rank" test
      // keeps such written ranks from being ranked themselves.
      if (field.size() <= k.size() || field.rfind("training", 0) != 0 || field.compare(field.size() - k.size(), k.size(), k) != 0 ||
          field.find("Rank") != std::string::npos)
        continue;
      const std::string category = field.substr(0, field.size() - k.size());
      const auto order = ranked(everyone, category, k);
      for (size_t i = 0; i < order.size(); ++i)
        if (order[i]["username"].textOr("") == me) record.set(category + "Rank" + k, static_cast<double>(i + 1));
    }
  }
  own.set("record", record);
}

}  // namespace devserver
