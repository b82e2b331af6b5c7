/*
 * Turns the server's record of an owned card into an object and derives its level, attributes,
 * power and prices. Total experience is looked up in the growth ceilings to get a level, the level
 * places each attribute between the master card's minimum and maximum, and the job turns
 * attributes into power and defence. The derived values are computed on each call, so a change of
 * experience, base card or drug shows at once. They all rely on base_, which read must have set.
 * NaN marks a value that the master data cannot supply.
 */
#include "models/dynamics/CardOwned.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <utility>

#include "connector/Utils.h"
#include "models/TempStore.h"
#include "models/consts/Rarity.h"
#include "models/dynamics/WireValue.h"
#include "models/statics/Card.h"
#include "models/statics/Config.h"
#include "models/statics/Growth.h"
#include "models/statics/Job.h"
#include "platform/core/Error.h"

namespace qwd {

namespace {

constexpr double kNaNValue = std::numeric_limits<double>::quiet_NaN();

constexpr std::array<const char*, 7> kWeekdays{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// HP gained per level-up, as a share of vitality, by the master card's rarity.
constexpr std::array<std::pair<std::string_view, double>, 8> kHpFactorByRarity{{
    {"ESA", 0.10},
    {"SH", 0.10},
    {"N", 0.11},
    {"HN", 0.12},
    {"R", 0.13},
    {"HR", 0.14},
    {"SR", 0.15},
    {"SSR", 0.16},
}};

// An unknown key or growth type yields a shared empty column, so callers need only check the size,
// and the returned reference stays valid.
const Growth::Column& expDiffs(std::string_view key, std::string_view growthType) {
  static const Growth::Column none;
  auto k = Growth::arrayOfExpDiff.find(std::string(key));
  if (k == Growth::arrayOfExpDiff.end()) return none;
  auto t = k->second.find(std::string(growthType));
  return t == k->second.end() ? none : t->second;
}

std::string growthKey(const Card& card) { return Rarity::rarityAndType(card); }

std::string_view growthType(const Card& card) { return card.growthType ? card.growthType.view() : std::string_view(); }

const Growth::Column& ceilingsOf(const Card& card) { return Growth::ceilings(growthKey(card), growthType(card)); }

std::string requiredText(const platform::Value& value, std::string_view field) {
  Utils::mustBeNotEmpty(value, field);
  if (!value.isText()) throw platform::Error(std::string(field) + " : not a text");
  return value.asText();
}

double requiredNumber(const platform::Value& value, std::string_view field) {
  double n = WireValue::number(value);
  // The check sees the converted number rather than the raw value, so a value that converts to NaN
  // reaches it as NaN.
  Utils::mustBeNotEmpty(platform::Value(n), field);
  return n;
}

// The record fields an owned card reads, in the order the server sends them.
enum Field : size_t {
  kCardOwnedID, kCardSID, kExpTotal, kHp, kBonusPoint, kSkillLevel, kPartySkillLevel, kTrustPoint,
  kNumOfBooksRead, kIsFavBool, kHasBeenReadBool, kJoinedAtStr, kPointAdded, kFieldCount
};
// Indexed by the Field enum, so the names must keep the enum's order, and a new field has to be
// added to both, ahead of kFieldCount.
constexpr std::array<std::string_view, kFieldCount> kFieldNames{
    "cardOwnedID", "cardSID", "expTotal", "hp", "bonusPoint",
    "skillLevel", "partySkillLevel", "trustPoint", "numOfBooksRead", "isFavBool", "hasBeenReadBool",
    "joinedAtStr", "pointAdded"};

// The values of the fields in one pass over a record, as Record::get finds
// them (the first entry of a name; absent when there is none). Each name is
// looked for from the field after the one found last, so that a record in
// the server's order costs one comparison a field.
class OwnedCardFields {
 public:
  explicit OwnedCardFields(const platform::Record& record) {
    size_t next = 0;
    for (const auto& [name, value] : record) {
      // The search wraps round: after "hp" (3) it starts at "bonusPoint" (4), and after the last
      // field 13 % 13 leads back to 0. A name not in the list costs 13 comparisons and leaves the
      // start where it was.
      for (size_t k = 0; k < kFieldCount; ++k) {
        const size_t f = (next + k) % kFieldCount;
        if (name == kFieldNames[f]) {
          // Stores pointers into the record, not copies, so the record must outlive this object.
          if (!at_[f]) at_[f] = &value;
          next = f + 1;
          break;
        }
      }
    }
  }
  const platform::Value& operator[](Field f) const { return at_[f] ? *at_[f] : absent(); }

 private:
  static const platform::Value& absent() {
    static const platform::Value none;
    return none;
  }
  std::array<const platform::Value*, kFieldCount> at_{};
};

// The fields of a date text exactly as `dateText` writes it ("Thu Jan 1
// 09:00:00 GMT+0900 2026": letters, single spaces, two-digit times, a
// four-digit zone, a year of up to four digits): what the general sscanf
// reading gives for it, without its cost on every owned card. False for any
// other text, which that reading then takes.
bool readAsWritten(std::string_view t, char (&weekday)[4], char (&month)[4], int& day, int& hour, int& minute,
                   int& second, char& sign, int& zone, int& year) {
  // Position of the next unread character. The helpers below move it only on success. Outputs may
  // be partly filled when the function returns false, so the caller must not use them then.
  size_t at = 0;
  auto letters = [&](char (&out)[4]) {
    if (at + 3 > t.size()) return false;
    for (size_t k = 0; k < 3; ++k) {
      const char c = t[at + k];
      if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
      out[k] = c;
    }
    out[3] = '\0';
    at += 3;
    return true;
  };
  auto digits = [&](int& out, size_t fewest, size_t most) {
    size_t n = 0;
    int v = 0;
    while (at + n < t.size() && n < most && t[at + n] >= '0' && t[at + n] <= '9') v = v * 10 + (t[at + n++] - '0');
    if (n < fewest) return false;
    out = v;
    at += n;
    return true;
  };
  auto literal = [&](std::string_view s) {
    // The position never passes the end of the text, so substr cannot throw; a text cut short
    // simply compares unequal.
    if (t.substr(at, s.size()) != s) return false;
    at += s.size();
    return true;
  };
  if (!letters(weekday) || !literal(" ") || !letters(month) || !literal(" ") || !digits(day, 1, 2) || !literal(" ") ||
      !digits(hour, 2, 2) || !literal(":") || !digits(minute, 2, 2) || !literal(":") || !digits(second, 2, 2) ||
      !literal(" GMT") || at >= t.size() || (t[at] != '+' && t[at] != '-'))
    return false;
  sign = t[at++];
  // Requiring the end of the text here turns away a fifth year digit or trailing characters, which
  // are left to the general reading.
  return digits(zone, 4, 4) && literal(" ") && digits(year, 1, 4) && at == t.size();
}

// The getters that `valueOf` reads by name.
using Getter = double (CardOwned::*)() const;
// The order matters: jobBaseValue searches only the first kJobBaseValues entries, so new getters
// belong after "hp".
constexpr std::array<std::pair<std::string_view, Getter>, 15> kGetters{{
    {"strength", &CardOwned::strength},
    {"vitality", &CardOwned::vitality},
    {"intelligence", &CardOwned::intelligence},
    {"piety", &CardOwned::piety},
    {"agility", &CardOwned::agility},
    {"luck", &CardOwned::luck},
    {"hp", &CardOwned::hp},
    {"power", &CardOwned::power},
    {"powerSp", &CardOwned::powerSp},
    {"defence", &CardOwned::defence},
    {"at", &CardOwned::at},
    {"price", &CardOwned::price},
    {"expToGive", &CardOwned::expToGive},
    {"hpToGet", &CardOwned::hpToGet},
    {"expTotal", &CardOwned::expTotal},
}};

// The values a job may name as the base of its attack power: the first seven
// getters (the six attributes and HP).
constexpr size_t kJobBaseValues = 7;

}  // namespace

CardOwned::CardOwned(const platform::Record& record) {
  try {
    read(record);
  } catch (const platform::Error&) {
    // The ID itself may be what failed to read, so it is logged only if it is a text. The error is
    // then passed on, and no half-read card comes into being.
    const auto& id = record.get("cardOwnedID");
    Utils::log(std::string("所有カードオブジェクトのインスタンス化に失敗しました。 cardOwnedID:") +
               (id.isText() ? id.asText() : std::string()));
    throw;
  }
}

void CardOwned::read(const platform::Record& record) {
  const OwnedCardFields field(record);
  cardOwnedID_ = requiredText(field[kCardOwnedID], "cardOwnedID");
  cardSID_ = requiredText(field[kCardSID], "cardSID");
  expTotal_ = requiredNumber(field[kExpTotal], "expTotal");
  // The record's "hp" is the HP gained so far, not the card's full HP, which hp() works out. Like
  // trustPoint and numOfBooksRead it may be missing and then counts as 0, whereas the fields read
  // with requiredNumber go through the emptiness check.
  hpGained_ = WireValue::numberOrZero(field[kHp]);
  bonusPoint_ = requiredNumber(field[kBonusPoint], "bonusPoint");
  skillLevel_ = requiredNumber(field[kSkillLevel], "skillLevel");
  partySkillLevel_ = requiredNumber(field[kPartySkillLevel], "partySkillLevel");
  trustPoint_ = WireValue::numberOrZero(field[kTrustPoint]);
  numOfBooksRead_ = WireValue::numberOrZero(field[kNumOfBooksRead]);
  isFav_ = requiredNumber(field[kIsFavBool], "isFavBool") != 0;
  hasBeenRead_ = requiredNumber(field[kHasBeenReadBool], "hasBeenReadBool") != 0;
  joinedAtStr_ = requiredText(field[kJoinedAtStr], "joinedAtStr");
  // An absent or null pointAdded means no added points; any other value that is not a record is an
  // error.
  const auto& points = field[kPointAdded];
  if (points.isRecord()) pointsAdded_ = points;
  else if (!points.isNullish()) throw platform::Error("pointAdded : not an object");
  base_ = Card::findOneBySID(cardSID_);
  if (!base_) Utils::mustBeNotEmpty(platform::Value(), "base");
  // The date form written by dateText is tried first, then ISO 8601. The text itself is kept too,
  // so toObject gives it back unchanged.
  joinedAt_ = parseDateText(joinedAtStr_);
  if (!joinedAt_) joinedAt_ = Utils::fromISO8601(joinedAtStr_);
}

std::shared_ptr<const Card> CardOwned::changeBaseCardSID(std::string_view cardSID) {
  auto card = Card::findOneBySID(cardSID);
  if (!card) Utils::mustBeNotEmpty(platform::Value(), "base");
  // Only the master card is exchanged. cardSID_ keeps its value, and toObject goes on writing that
  // one.
  base_ = std::move(card);
  return base_;
}

// Level by experience alone, without the rank's cap. A ceiling is the last experience value of its
// level, and lower_bound needs the column in ascending order. With ceilings 100 and 250,
// experience 100 gives level 1, 101 gives level 2 and 251 gives level 3. An empty column gives
// level 1.
double CardOwned::potentialLevel(std::optional<double> exp) const {
  const double e = exp.value_or(expTotal_);
  const auto& c = ceilingsOf(*base_);
  return 1 + static_cast<double>(std::lower_bound(c.begin(), c.end(), e) - c.begin());
}

// The potential level cut off at the rank's maximum; experience beyond it is kept but does not
// raise the level.
double CardOwned::level(std::optional<double> exp) const {
  const double p = potentialLevel(exp);
  const double top = base_->maxLevelOfThisRank;
  return p > top ? top : p;
}

bool CardOwned::canBecomeLevelUpPotentially(std::optional<double> exp) const {
  return potentialLevel(exp) > base_->maxLevelOfThisRank;
}

double CardOwned::expDiff(std::optional<double> exp) const {
  const double e = exp.value_or(expTotal_);
  const auto p = static_cast<size_t>(potentialLevel(e));
  if (p == 1) return e;
  // A level starts one point above the previous ceiling. With ceilings 100 and 250, experience 180
  // is level 2 and gives 180 - 101 = 79. Level 1 has no previous ceiling, hence the early return.
  return e - (ceilingsOf(*base_)[p - 2] + 1);
}

double CardOwned::expDiffNeededToNext(std::optional<double> exp) const {
  const auto p = static_cast<size_t>(potentialLevel(exp));
  const auto& d = expDiffs(growthKey(*base_), growthType(*base_));
  // Entry p - 1 is the span of level p. NaN means that the table has no span for this level or no
  // column for this card, and callers must test for it. The level used is the uncapped one.
  return p - 1 < d.size() ? d[p - 1] : kNaNValue;
}

double CardOwned::effOfDrug(std::string_view attributeName) const { return TempStore::drug.getEffOfDrug(attributeName); }

// Straight line from min at level 1 to max at the highest level of the race. With min 100, max 200
// and a top level of 51, level 26 gives 100 + 100 * 25 / 50 = 150. A top level of 1 would divide
// by zero, so it returns min.
double CardOwned::currentParam(double min, double max) const {
  const double top = base_->maxLevelOfThisRace;
  if (top == 1) return min;
  return min + (max - min) * (level() - 1) / (top - 1);
}

const platform::Record& CardOwned::pointsAdded() const {
  static const platform::Record none;
  return pointsAdded_.isRecord() ? pointsAdded_.asRecord() : none;
}

double CardOwned::addedPoints(std::string_view attributeName) const {
  return WireValue::numberOrZero(pointsAdded_[attributeName]);
}

// Added points are put in before the multipliers, so trust and drugs enlarge them too, and
// rounding down happens once at the end. For 150 plus 10 points, a trust factor of 1.25 gives 200,
// and a drug factor of 1.5 on top gives 300.
double CardOwned::attribute(double min, double max, std::string_view name, bool drugged) const {
  const double value = currentParam(min, max) + addedPoints(name);
  if (!drugged) return std::floor(effOfTrust() * value);
  return std::floor(effOfDrug(name) * effOfTrust() * value);
}

// Strength and vitality pass false and so ignore drugs, unlike the four attributes after them.
// Defence and hpToGet, built on these two, therefore do not change with a drug either.
double CardOwned::strength() const { return attribute(base_->strengthMin, base_->strengthMax, "strength", false); }
double CardOwned::vitality() const { return attribute(base_->vitalityMin, base_->vitalityMax, "vitality", false); }
double CardOwned::intelligence() const {
  return attribute(base_->intelligenceMin, base_->intelligenceMax, "intelligence", true);
}
double CardOwned::piety() const { return attribute(base_->pietyMin, base_->pietyMax, "piety", true); }
double CardOwned::agility() const { return attribute(base_->agilityMin, base_->agilityMax, "agility", true); }
double CardOwned::luck() const { return attribute(base_->luckMin, base_->luckMax, "luck", true); }

// HP does not follow the level: it is the master card's minimum plus the HP gained, and trust
// plays no part.
double CardOwned::hp() const { return std::floor(effOfDrug("hp") * (base_->hpMin + hpGained_)); }

double CardOwned::jobBaseValue() const {
  const Job* job = base_->job.get();
  if (!job || !job->baseParamName) return kNaNValue;
  // Stopping after the attributes and HP also prevents endless recursion: power and powerSp call
  // this method, so a job naming one of them must not find it here.
  for (size_t i = 0; i < kJobBaseValues; ++i)
    if (kGetters[i].first == job->baseParamName.view()) return (this->*kGetters[i].second)();
  return kNaNValue;
}

double CardOwned::effOfPower() const {
  const Job* job = base_->job.get();
  return job ? job->effOfPower : kNaNValue;
}

// The base value is already rounded down by its own getter and is rounded down again here. Without
// a usable job the NaN passes through floor to the caller.
double CardOwned::power() const { return std::floor(jobBaseValue() / kPowerDivisor * effOfPower()); }

double CardOwned::powerSp() const { return std::floor(jobBaseValue() / kPowerSpDivisor * effOfPower()); }

double CardOwned::defence() const {
  const Job* job = base_->job.get();
  const double eff = job ? job->effOfDefence : kNaNValue;
  // Vitality counts half as much as strength: strength 300, vitality 200 and a factor of 10 give
  // (3 + 1) * 10 = 40.
  return std::floor((strength() / 100 + vitality() / 100 / 2) * eff);
}

double CardOwned::at() const {
  if (base_->jobSID.view() != Job::options.thief) return 1;
  // The agility must exceed the threshold, not just equal it. It includes the drug effect, so a
  // drug can lift a thief from 3 to 4.
  return agility() > Config::thresholdOfAgilityToBeFastThiefAttack() ? 4 : 3;
}

double CardOwned::price() const { return level() * base_->effOfPrice; }

double CardOwned::expToGive() const { return base_->baseExpToGive * level(); }

double CardOwned::hpToGet() const {
  const std::string_view rarity = base_->rarity ? base_->rarity.view() : std::string_view();
  // Rounds up, so vitality 210 at rarity "SR" gives 31.5 and thus 32. The vitality is that of the
  // current level. A rarity missing from the table gives NaN, not 0.
  for (const auto& [name, factor] : kHpFactorByRarity)
    if (name == rarity) return std::ceil(vitality() * factor);
  return kNaNValue;
}

std::optional<double> CardOwned::valueOf(std::string_view name) const {
  // Level takes an optional argument, does not fit the Getter type and so is handled apart. For an
  // unknown name the result is nullopt, while a known value that cannot be computed comes back as
  // NaN.
  if (name == "level") return level();
  for (const auto& [getterName, getter] : kGetters)
    if (getterName == name) return (this->*getter)();
  return std::nullopt;
}

// Levels gained by adding exp, plus the progress into the level reached, cut to one decimal. With
// ceilings 100 and 250 and a span of 150 for level 2, going from 50 to 180 gives 1 + 79 / 150 =
// 1.526, so 1.5. A card already at its rank's maximum gets 0.
double CardOwned::getLevelupNumOfCardAfterTrained(double exp) const {
  const double l1 = level();
  if (l1 == base_->maxLevelOfThisRank) return 0;
  const double e = expTotal_ + exp;
  const double l2 = level(e);
  const double span = expDiffNeededToNext(e);
  // A missing or zero span would make the division meaningless, so the progress then counts as 0.
  const double f = std::isnan(span) || span == 0 ? 0 : expDiff(e) / span;
  return std::floor((l2 - l1 + f) * 10) / 10;
}

double CardOwned::calcTotalHpToGet(double levels) const {
  // Works on a copy, so the simulated experience never reaches this card.
  CardOwned card = clone();
  double total = 0;
  // Fractions are dropped, so 2.7 runs two steps; NaN, zero and negative counts run none and give
  // 0.
  const double n = std::isnan(levels) ? 0 : std::trunc(levels);
  for (double i = 0; i < n; ++i) {
    const double span = card.expDiffNeededToNext();
    if (std::isnan(span)) break;
    // Adds just the experience still missing from the current span: at 180, with 79 of 150 done,
    // 71 more leads to 251. hpToGet must come after this step, because it uses the vitality of the
    // level just reached.
    card.setExpTotal(card.expTotal() + (span - card.expDiff()));
    total += card.hpToGet();
  }
  return total;
}

// The counterpart of read, using the same field names. Flags go out as 1 or 0, "hp" carries the
// gained HP rather than the result of hp(), and pointAdded is left out when empty.
platform::Record CardOwned::toObject() const {
  platform::Record out{
      {"cardOwnedID", platform::Value(cardOwnedID_)},
      {"cardSID", platform::Value(cardSID_)},
      {"expTotal", platform::Value(expTotal_)},
      {"hp", platform::Value(hpGained_)},
      {"bonusPoint", platform::Value(bonusPoint_)},
      {"skillLevel", platform::Value(skillLevel_)},
      {"partySkillLevel", platform::Value(partySkillLevel_)},
      {"trustPoint", platform::Value(trustPoint_)},
      {"numOfBooksRead", platform::Value(numOfBooksRead_)},
      {"isFavBool", platform::Value(isFav_ ? 1.0 : 0.0)},
      {"hasBeenReadBool", platform::Value(hasBeenRead_ ? 1.0 : 0.0)},
      {"joinedAtStr", platform::Value(joinedAtStr_)},
  };
  if (pointsAdded_.size() > 0) out.set("pointAdded", pointsAdded_);
  return out;
}

std::string CardOwned::dateText(platform::Date date) {
  // Rounds down for dates before 1970 as well: -1 ms becomes second -1, where plain division would
  // give 0.
  std::time_t seconds = static_cast<std::time_t>(date.ms >= 0 ? date.ms / 1000 : (date.ms - 999) / 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  long offset = local.tm_gmtoff / 60;
  char sign = offset < 0 ? '-' : '+';
  // The sign is printed separately, so hours and minutes are split from a positive number: an
  // offset of 330 minutes prints as +0530.
  if (offset < 0) offset = -offset;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%s %s %d %02d:%02d:%02d GMT%c%02ld%02ld %d", kWeekdays[local.tm_wday],
                kMonths[local.tm_mon], local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, sign, offset / 60,
                offset % 60, local.tm_year + 1900);
  return buffer;
}

std::optional<platform::Date> CardOwned::parseDateText(std::string_view text) {
  char weekday[4] = {}, month[4] = {}, sign = 0;
  int day = 0, hour = 0, minute = 0, second = 0, zone = 0, year = 0;
  if (!readAsWritten(text, weekday, month, day, hour, minute, second, sign, zone, year)) {
    // The reading below needs "GMT" in the text; most other texts are the
    // other date forms an owned card may carry.
    if (text.find("GMT") == std::string_view::npos) return std::nullopt;
    int used = 0;
    // sscanf needs a terminated string, which a string_view does not promise. %n is not counted
    // among the nine conversions; it records how far the reading got, so trailing text is refused.
    std::string copy(text);
    if (std::sscanf(copy.c_str(), "%3s %3s %d %d:%d:%d GMT%c%4d %d%n", weekday, month, &day, &hour, &minute, &second,
                    &sign, &zone, &year, &used) != 9 ||
        static_cast<size_t>(used) != copy.size() || (sign != '+' && sign != '-'))
      return std::nullopt;
  }
  int mon = -1;
  for (int i = 0; i < 12; ++i)
    if (std::string_view(month) == kMonths[static_cast<size_t>(i)]) mon = i;
  // Second 60 is let through, and day 31 passes for every month; timegm carries such values over,
  // so April 31 becomes May 1. The month name must match in case, while the weekday is read but
  // not compared with the date.
  if (mon < 0 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60 || zone % 100 > 59) return std::nullopt;
  std::tm utc{};
  utc.tm_year = year - 1900;
  utc.tm_mon = mon;
  utc.tm_mday = day;
  utc.tm_hour = hour;
  utc.tm_min = minute;
  utc.tm_sec = second;
  int64_t seconds = static_cast<int64_t>(timegm(&utc));
  // The zone is hours and minutes written as one number: 530 means 5 * 3600 + 30 * 60 = 19800
  // seconds.
  int64_t offset = (zone / 100) * 3600 + (zone % 100) * 60;
  // timegm took the fields as UTC, so a zone ahead of UTC is subtracted: 09:00 at GMT+0900 is
  // 00:00 UTC.
  seconds -= sign == '+' ? offset : -offset;
  return platform::Date{seconds * 1000};
}

}  // namespace qwd
