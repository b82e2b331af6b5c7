/*
 * Holds fixed battle tables and the lookups over them. Tables indexed by party size keep an empty
 * row 0, so the size itself is the index. The lookups scan small tables and answer an unlisted key
 * with a fallback instead of an error. Dialog of state is limited to the special titles, one
 * shared list that callers can modify; the party targets are built anew on each call.
 */
#include "models/consts/BattleVariables.h"

#include <utility>

namespace qwd {

// Row n holds each number from 0 to n-1 exactly once, for example 3, 4, 2, 1, 0 in row 5; an
// edited row must keep that.
const std::array<std::vector<int>, 8> BattleVariables::thumAddArrayBase = {{
    {},
    {0},
    {1, 0},
    {2, 1, 0},
    {3, 2, 1, 0},
    {3, 4, 2, 1, 0},
    {3, 4, 2, 5, 1, 0},
    {3, 4, 2, 5, 1, 6, 0},
}};

namespace {
struct Spot {
  double x, y, size;
};
// Positions and sizes by party size (row n) and member.
const std::array<std::vector<Spot>, 8> kPartySpots = {{
    {},
    {{220, 610, 200}},
    {{350, 620, 160}, {130, 620, 160}},
    {{220, 610, 200}, {350, 620, 160}, {130, 620, 160}},
    {{220, 610, 200}, {350, 620, 160}, {260, 600, 120}, {130, 620, 160}},
    {{220, 610, 200}, {350, 620, 160}, {370, 600, 120}, {160, 600, 120}, {130, 620, 160}},
    {{220, 610, 200}, {350, 620, 160}, {370, 600, 120}, {280, 585, 100}, {160, 600, 120}, {130, 620, 160}},
    {{220, 610, 200},
     {350, 620, 160},
     {370, 600, 120},
     {330, 585, 100},
     {220, 585, 100},
     {160, 600, 120},
     {130, 620, 160}},
}};

// label -> name in loot lists
const std::array<std::pair<std::string_view, std::string_view>, 5> kTitles = {{
    {"card", "名も無き兵士"},
    {"card_sh", "罪人"},
    {"card-master", "師範"},
    {"card-great", "豪傑"},
    {"card-st", "逞しい兵士"},
}};

// rarity -> healing percentage
const std::array<std::pair<std::string_view, double>, 6> kHealing = {{
    {"N", 50},
    {"HN", 60},
    {"R", 70},
    {"HR", 80},
    {"SR", 90},
    {"SSR", 100},
}};
// Percentage for a rarity that kHealing does not list.
constexpr double kOtherHealing = 10;

// card element -> the terrain element it beats
const std::array<std::pair<std::string_view, std::string_view>, 4> kTerrainWins = {{
    {"fire", "wind"},
    {"wind", "earth"},
    {"earth", "water"},
    {"water", "fire"},
}};
}  // namespace

std::array<std::vector<BattleVariables::ThumbTarget>, 8> BattleVariables::thumTArrayBase(
    const std::function<void()>& onComplete) {
  std::array<std::vector<ThumbTarget>, 8> out;
  // Starts at 1 because row 0 is empty and back() on it would be undefined.
  for (size_t n = 1; n < kPartySpots.size(); ++n) {
    for (const auto& s : kPartySpots[n]) out[n].push_back(ThumbTarget{s.x, s.y, s.size, s.size, 0.5, "easeOutQuint", {}});
    // Only the last target of a row carries the callback, so running a row's targets signals
    // completion once instead of once per member.
    out[n].back().onComplete = onComplete;
  }
  return out;
}

const std::array<BattleVariables::EnemySpot, 6> BattleVariables::thumEnTArray = {{
    {70, 140, 500, 500},
    {316, 188, 350, 350},
    {-35, 188, 350, 350},
    {270, 188, 280, 280},
    {70, 188, 280, 280},
    {195, 178, 250, 250},
}};

const std::vector<BattleVariables::StyleBonus> BattleVariables::avoidBasicStyle = {
    {"thief", 45}, {"hunter", 35}, {"knight", 20}, {"fighter", 10}, {"priest", 0}, {"wizard", 0},
};
// Repeats the six styles of avoidBasicStyle with equal bonuses and adds three more, so a change to
// a shared style concerns both tables.
const std::vector<BattleVariables::StyleBonus> BattleVariables::avoidMonsterBasicStyle = {
    {"thief", 45},  {"hunter", 35}, {"knight", 20},    {"fighter", 10}, {"priest", 0},
    {"wizard", 0}, {"fly", 45},    {"speedstar", 35}, {"normal", 0},
};

double BattleVariables::styleBonus(const std::vector<StyleBonus>& table, std::string_view style, bool* known) {
  for (const auto& e : table) {
    if (e.style != style) continue;
    // `known` separates a listed bonus of 0 from the fallback 0: "priest" sets it to true, while
    // "fly" looked up in avoidBasicStyle sets it to false. It may be null.
    if (known) *known = true;
    return e.bonus;
  }
  if (known) *known = false;
  return 0;
}

int BattleVariables::spLevel(double intelligence) {
  int level = 0;
  for (double t : spLvUpArray)
    if (intelligence > t) ++level;
  return level;
}

std::vector<BattleVariables::SpTitle>& BattleVariables::spAllTitles() {
  // Created on the first call and then shared; a change made through the returned reference is
  // seen by later callers.
  static std::vector<SpTitle> titles = {
      {"fighter", "突撃", "味方の攻撃20%上昇！", 1.2, true, false, {}},
      {"knight", "防御陣形", "味方の物理防御20%上昇！", 1.2, true, false, {}},
      {"hunter", "援護射撃", "毎ターン80%(弓使い)の追加攻撃！", 0.8, true, false, {}},
      {"thief", "速攻", "味方の素早さ20%上昇！", 1.2, true, false, {}},
      {"wizard", "魔法防御", "敵の魔法攻撃20%威力低下！", 0.8, false, true, {}},
      {"priest", "緊急治療", "毎ターン30%(僧侶)のHP持続回復！", 0.3, true, false, {}},
  };
  return titles;
}

double BattleVariables::RarityPercent(std::string_view rarity) {
  for (const auto& [r, percent] : kHealing)
    if (r == rarity) return percent / 100;
  return kOtherHealing / 100;
}

double BattleVariables::topographicEffect(std::string_view element, const platform::Value& terrain) {
  const platform::Value& te = terrain["element"];
  for (const auto& [card, beaten] : kTerrainWins)
    if (card == element && te.isText() && te.asText() == beaten) return terrain["inful"].numberOr(1);
  return 1;
}

std::string BattleVariables::changeTitle(std::string_view label) {
  for (const auto& [l, name] : kTitles)
    if (l == label) return std::string(name);
  // An unlisted label gives an empty name, which the caller has to expect.
  return "";
}

}  // namespace qwd
