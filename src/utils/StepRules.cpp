/*
 * Holds the chances, texts and prize tables of the step events as functions of their arguments.
 * The rate functions reduce a team to its best attribute per job through checkParam and divide by
 * the holder's rank; the dialogs print a rate the caller passes in. Randomness comes only from the
 * generator, roll function or chooser that is handed over. The messages are HTML, so names from
 * outside go through HtmlText::escape before they are joined to the markup.
 */
#include "utils/StepRules.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/Value.h"
#include "platform/display/HtmlText.h"
#include "utils/countText.h"

namespace qwd {

namespace {

constexpr std::array<std::string_view, 7> kSoldierAdjectives = {"革の",   "見慣れた", "派手な", "珍しい",
                                                                "豪華な", "銀の",     "金の"};
constexpr std::array<std::string_view, 7> kBoxAdjectives = {"傷ついた", "見慣れた", "派手な", "珍しい",
                                                            "豪華",     "銀製の",   "金製の"};
constexpr std::array<std::string_view, 7> kTravellerAdjectives = {"薄手の", "見慣れた", "派手な",    "珍しい",
                                                                  "豪華な", "銀飾りの", "金製飾りの"};
// The holder types the events know: the eleven traps, the attacking
// traveller and the attacking soldier.
constexpr double kTravellerAttacks = 30, kSoldierAttacks = 50, kTrapTypes = 11;

// Ranks are 1-based: rank 3 reads entry 2. NaN, fractions and anything outside 1 to 7 give no
// word, which also keeps the index inside the table.
std::optional<std::string_view> byRank(const std::array<std::string_view, 7>& table, double rank) {
  if (!(rank >= 1 && rank <= 7) || rank != std::floor(rank)) return std::nullopt;
  return table[static_cast<size_t>(rank) - 1];
}

double value(const StepRules::Member& m, StepRules::Attribute a) {
  switch (a) {
    case StepRules::Attribute::Luck: return m.luck;
    case StepRules::Attribute::Agility: return m.agility;
    case StepRules::Attribute::Intelligence: return m.intelligence;
    case StepRules::Attribute::Piety: return m.piety;
  }
  // Reached only by a value that is none of the enumerators.
  return 0;
}

// A rate: floored, 0 to 100; 0 for a rank below 1.
double rate(double sum, double rank, double bonus = 0) {
  // The negation catches NaN as well. A rank below 1 gives 0 even when there is a bonus.
  if (!(rank >= 1)) return 0;
  // The bonus is added after flooring and before the clamp: 85 at rank 2 with a bonus of 20 gives
  // 42 + 20 = 62, and 250 at rank 2 is cut from 125 to 100.
  return std::clamp(std::floor(sum / rank) + bonus, 0.0, 100.0);
}

std::string adjective(std::optional<std::string_view> a) { return a ? std::string(*a) : std::string(); }

std::string rateText(std::string_view label, double r) {
  return "<font color='#FF0000'>" + std::string(label) + countText(r, Rounding::None) + "%</font>";
}

std::string met(const std::string& nickName, double level) {
  return platform::HtmlText::escape(nickName) + "さん\u3000Lv." + countText(level, Rounding::None) + "<br>";
}

}  // namespace

// The best value among every job but the thief.
static double notThief(const StepRules::Team& team, StepRules::Attribute a) {
  // Names the five jobs one by one, so a member whose style is not listed here counts neither as a
  // thief nor as one of the others.
  return StepRules::checkParam(team, a, {"fighter", "knight", "priest", "hunter", "wizard"});
}

StepRules::Team StepRules::teamOf(const std::vector<CardOwnedObject>& cards) {
  Team team;
  team.reserve(cards.size());
  for (const auto& c : cards) team.push_back({c.style, c.luck, c.agility, c.intelligence, c.piety});
  return team;
}

// Takes the best single member and never a sum over members. The result is a whole number of at
// least 0, and 0 stands alike for no such job, a value below 1 and a value that is not finite.
// Callers use "> 0" to ask whether a job is present with a usable attribute.
double StepRules::checkParam(const Team& team, Attribute attribute, std::initializer_list<std::string_view> jobs) {
  double best = 0;
  for (const auto& m : team) {
    if (std::find(jobs.begin(), jobs.end(), m.style) == jobs.end()) continue;
    const double v = value(m, attribute);
    if (std::isfinite(v)) best = std::max(best, std::floor(v));
  }
  return best;
}

double StepRules::findStyleParam(const Team& team, std::string_view job, Attribute attribute) {
  return checkParam(team, attribute, {job});
}

bool StepRules::hasJob(const Team& team, std::string_view job) {
  return std::any_of(team.begin(), team.end(), [&](const Member& m) { return m.style == job; });
}

int StepRules::roll(platform::SeededRandom& random) {
  // Gives a whole number from 0 to 99: 0.425 becomes 42. The clamp keeps the range even if the
  // source returned 1.
  return std::clamp(static_cast<int>(std::floor(random.next() * 100)), 0, 99);
}

bool StepRules::playable(const PlaceObject::Holder& holder) {
  const double t = holder.typeNumber;
  // A NaN type fails the comparison with its own floor, and so does a fraction such as 2.5.
  const bool knownType = t == std::floor(t) && ((t >= 1 && t <= kTrapTypes) || t == kTravellerAttacks || t == kSoldierAttacks);
  // The three adjective tables cover the same ranks, so asking the box table checks the rank for
  // every kind of holder.
  return knownType && holder.level > 0 && byRank(kBoxAdjectives, holder.rank).has_value();
}

std::optional<size_t> StepRules::pickHolder(size_t count, platform::SeededRandom& random) {
  if (count == 0) return std::nullopt;
  // With 4 holders, 0.8 gives floor(3.2) = 3. The min keeps the index valid if the product rounds
  // up to count.
  return std::min(count - 1, static_cast<size_t>(std::floor(random.next() * static_cast<double>(count))));
}

std::optional<std::string_view> StepRules::soldierAdjective(double rank) { return byRank(kSoldierAdjectives, rank); }
std::optional<std::string_view> StepRules::boxAdjective(double rank) { return byRank(kBoxAdjectives, rank); }
std::optional<std::string_view> StepRules::travellerAdjective(double rank) {
  return byRank(kTravellerAdjectives, rank);
}

double StepRules::friendChance(double n) {
  if (!(n > 0)) return 0;
  // 3 points each up to 10 and 4 each beyond: 10 gives 30 and 15 gives 45 + 5 = 50. Both branches
  // agree at 10, so there is no jump.
  return n <= 10 ? 3 * n : 3 * n + (n - 10);
}

double StepRules::soldierSightChance(const Team& team, double findFirst, double findDelta) {
  const double f = findStyleParam(team, "fighter", Attribute::Piety);
  // A start of 10 and a delta of 0.5 with piety 21 give 20.5, floored to 20. The result is not
  // clamped to 0 to 100, and a start or delta that is not finite counts as 0.
  const double chance = (std::isfinite(findFirst) ? findFirst : 0) + f * (std::isfinite(findDelta) ? findDelta : 0);
  return std::floor(chance);
}

bool StepRules::soldierNoticed(const Team& team, double findFirst, double findDelta,
                               const std::function<int()>& roll) {
  // A knight with piety notices without a roll. The roll function is called only for a fighter
  // with piety, so in the other cases no random number is used up.
  if (findStyleParam(team, "knight", Attribute::Piety) > 0) return true;
  return findStyleParam(team, "fighter", Attribute::Piety) > 0 &&
         succeeds(roll(), soldierSightChance(team, findFirst, findDelta));
}

double StepRules::soldierRate(const Team& team, double rank) {
  // The two maxima may come from different members: a fighter's piety of 60 and a knight's luck of
  // 45 at rank 3 give 105 / 3 = 35.
  return rate(checkParam(team, Attribute::Piety, {"fighter", "knight"}) +
                  checkParam(team, Attribute::Luck, {"fighter", "knight"}),
              rank);
}

double StepRules::soldierRetryChance(const Team& team, double rank) {
  if (!(rank >= 1)) return 0;
  // Luck 60 at rank 3 gives 20 / 50 * 100 = 40. Unlike the rates, this is not capped: luck 90 at
  // rank 1 gives 180.
  return std::floor(findStyleParam(team, "priest", Attribute::Luck) / rank / 50 * 100);
}

double StepRules::boxRate(const Team& team, double rank) {
  const double intelligence = findStyleParam(team, "thief", Attribute::Intelligence);
  // A thief with intelligence decides the rate alone: 70 + 50 at rank 2 gives 60. Without one, the
  // best agility of the other jobs stands by itself, so 50 gives 25; a thief with no intelligence
  // adds nothing there.
  if (intelligence > 0) return rate(intelligence + findStyleParam(team, "thief", Attribute::Agility), rank);
  return rate(notThief(team, Attribute::Agility), rank);
}

double StepRules::boxRetryChance(const Team& team, double rank) {
  if (!(rank >= 1)) return -1;
  // Luck 52 at rank 2 gives (26 - 1) / 50 * 100 = 50. The result goes below 0 when luck is less
  // than the rank: no luck at all gives -2.
  return std::floor((findStyleParam(team, "thief", Attribute::Luck) / rank - 1) / 50 * 100);
}

double StepRules::travellerRate(const Team& team, double rank) {
  const double piety = findStyleParam(team, "priest", Attribute::Piety);
  // The priest's 20 points are added after the division: (50 + 40) / 3 + 20 = 50. Without a priest
  // who has piety, the best piety of the five listed jobs is used with no bonus.
  if (piety > 0) return rate(piety + findStyleParam(team, "priest", Attribute::Luck), rank, 20);
  return rate(notThief(team, Attribute::Piety), rank);
}

double StepRules::robberyEscapeChance(const Team& team, double rank) {
  // Luck decides whether the thief's sum applies: luck 40 and agility 50 at rank 3 give 30. With
  // no thief's luck, the best luck of the other jobs is divided by the rank.
  const double luck = findStyleParam(team, "thief", Attribute::Luck);
  if (luck > 0) return rate(luck + findStyleParam(team, "thief", Attribute::Agility), rank);
  return rate(notThief(team, Attribute::Luck), rank);
}

// A rank outside the table leaves the adjective empty and the sentence starts with the noun. r is
// only printed, so the caller must pass the same rate it will roll against.
std::string StepRules::boxDialog(double rank, double r, bool retry) {
  const std::string a = adjective(boxAdjective(rank));
  const std::string t = rateText("開錠確率:", r);
  if (retry) return a + "宝箱は空かなかった…。<br>" + t + "<br>仲間に再度宝箱を開錠させますか？";
  return a + "宝箱が<br>前方にあります。<br>" + t + "<br>仲間に宝箱を開錠させますか？";
}

std::string StepRules::travellerDialog(double rank, double r, bool retry) {
  const std::string a = adjective(travellerAdjective(rank));
  const std::string t = rateText("交渉成功確率:", r);
  if (retry) return a + "服を着た旅人との交渉は難航している…。<br>" + t + "<br>再度交渉させますか？";
  return a + "服を着た<br>旅人が前方にいます。<br>" + t + "<br>交渉させますか？";
}

std::string StepRules::soldierDialog(double rank, double r, bool retry) {
  const std::string a = adjective(soldierAdjective(rank));
  const std::string t = rateText("勧誘確率:", r);
  if (retry) return a + "勧誘は成功しなかった…。<br>" + t + "<br>仲間に再度勧誘させますか？";
  return a + "鎧を着た<br>兵士が前方にいます。<br>" + t + "<br>仲間に勧誘させますか？";
}

std::string StepRules::greeting(const std::string& greetingForOthers) {
  return platform::HtmlText::escape(greetingForOthers);
}

std::string StepRules::strangerMet(const std::string& nickName, double level) {
  return met(nickName, level) + "と遭遇しました。<br>友人の申請をしますか？";
}

std::string StepRules::friendMet(const std::string& nickName, double level) {
  return met(nickName, level) + "と遭遇しました。";
}

std::string StepRules::reinforcementQuestion(const std::string& nickName, const std::string& nameOfCard, double lv,
                                             double attack, double defence) {
  return platform::HtmlText::escape(nickName) + "さんのリーダー<br>" + platform::HtmlText::escape(nameOfCard) + "Lv." +
         countText(lv, Rounding::None) +
         "を<br>援軍として参加させますか？<br>攻撃力:" + countText(attack, Rounding::None) +
         "\u3000防御力:" + countText(defence, Rounding::None);
}

std::string StepRules::robbedMessage(const std::optional<std::string>& plunderer, const std::string& itemName) {
  // A missing name and an empty one both fall back to NOBODY.
  const std::string who = plunderer && !plunderer->empty() ? platform::HtmlText::escape(*plunderer) : NOBODY;
  return "<font color='#ff0000'>" + who + "</font>が仕掛けた罠によって<font color='#003399'>" +
         platform::HtmlText::escape(itemName) + "</font>を奪われた……。";
}

std::string StepRules::boxOpened(const std::string& itemName) {
  return "宝箱を開錠した!" + platform::HtmlText::escape(itemName) + "を入手した";
}

std::string StepRules::negotiated(const std::string& itemName) {
  return "交渉が成立したようだ!" + platform::HtmlText::escape(itemName) + "を入手した";
}

std::string StepRules::stepUpStatus(double confirmed, double tally, double border) {
  // Confirmed 120 with a tally of 30 and a border of 200 reads "150 / 200". A confirmed value that
  // is not finite counts as 0.
  const double c = std::isfinite(confirmed) ? confirmed : 0;
  return countText(c + tally, Rounding::None) + " / " + countText(border, Rounding::None);
}

// Each row is an amount and its weight, and the weights of an action add up to 100. Gains have
// four rows and losses three, which matters because a chooser may throw when it is reused with
// another number of options.
std::vector<StepRules::Amount> StepRules::dollAmounts(DollAction action, double held) {
  // Gives a whole amount of at least 0, so a negative or non-finite holding leaves nothing to
  // lose.
  const double h = std::isfinite(held) && held > 0 ? std::floor(held) : 0;
  switch (action) {
    case DollAction::GetMoney: return {{500, 80}, {1000, 15}, {3000, 4}, {100000, 1}};
    // No loss exceeds what is held: with 700 the rows are 500, 700 and 700. The last row takes
    // everything.
    case DollAction::LoseMoney: return {{std::min(500.0, h), 80}, {std::min(1000.0, h), 15}, {h, 5}};
    case DollAction::GetCrystal: return {{100, 80}, {500, 15}, {1000, 4}, {50000, 1}};
    case DollAction::LoseCrystal: return {{std::min(100.0, h), 80}, {std::min(500.0, h), 15}, {h, 5}};
  }
  return {};
}

double StepRules::pickOutWithProbDist(const std::vector<Amount>& amounts, RandomUniformedPercent& chooser) {
  std::vector<double> weights;
  weights.reserve(amounts.size());
  for (const auto& a : amounts) weights.push_back(a.weight);
  const std::optional<int> i = chooser.get(weights);
  // The chooser returns a row index, which is mapped back to that row's amount. No choice, or an
  // index outside the list, gives 0.
  return i && *i >= 0 && static_cast<size_t>(*i) < amounts.size() ? amounts[static_cast<size_t>(*i)].amount : 0;
}

}  // namespace qwd
