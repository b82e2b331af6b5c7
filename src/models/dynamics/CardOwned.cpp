#include "models/dynamics/CardOwned.h"

#include <array>
#include <cstdio>
#include <ctime>

#include "connector/Utils.h"
#include "models/consts/Rarity.h"
#include "models/statics/Card.h"
#include "models/statics/Growth.h"
#include "platform/core/Error.h"

namespace qwd {

namespace {

constexpr std::array<const char*, 7> kWeekdays{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The fields every owned-card record carries, in the order they are checked.
constexpr std::array<const char*, 11> kNeeded{"cardOwnedID", "cardSID",         "expTotal",  "hp",
                                              "bonusPoint",  "skillLevel",      "partySkillLevel",
                                              "trustPoint",  "isFavBool",       "hasBeenReadBool",
                                              "joinedAtStr"};

double numberOf(const platform::Value& v) {
  if (v.isNumber()) return v.asNumber();
  if (v.isFlag()) return v.asFlag() ? 1 : 0;
  if (v.isText()) return platform::textToNumber(v.asText());
  return 0;
}

std::string textOf(const platform::Value& v) {
  if (v.isText()) return v.asText();
  if (v.isNumber()) return platform::numberToText(v.asNumber());
  return {};
}

bool flagOf(const platform::Value& v) {
  double n = numberOf(v);
  return n == n && n != 0;
}

}  // namespace

CardOwned::CardOwned(platform::Record record) : record_(std::move(record)) {
  for (const char* key : kNeeded) Utils::mustBeNotEmpty(record_.get(key), key);
  cardOwnedID = textOf(record_.get("cardOwnedID"));
  cardSID = textOf(record_.get("cardSID"));
  expTotal = numberOf(record_.get("expTotal"));
  hp = numberOf(record_.get("hp"));
  bonusPoint = numberOf(record_.get("bonusPoint"));
  pointAdded = numberOf(record_.get("pointAdded"));
  skillLevel = numberOf(record_.get("skillLevel"));
  partySkillLevel = numberOf(record_.get("partySkillLevel"));
  trustPoint = numberOf(record_.get("trustPoint"));
  numOfBooksRead = numberOf(record_.get("numOfBooksRead"));
  isFav = flagOf(record_.get("isFavBool"));
  hasBeenRead = flagOf(record_.get("hasBeenReadBool"));
  joinedAtStr = textOf(record_.get("joinedAtStr"));

  card = Card::findOneBySID(cardSID);
  if (!card) Utils::mustBeNotEmpty(platform::Value(), "card");
  auto date = parseDateText(joinedAtStr);
  if (!date) date = Utils::fromISO8601(joinedAtStr);
  if (!date) throw platform::Error("joinedAtStr : not a date");
  joinedAt = *date;
}

double CardOwned::level() const {
  const auto& ceilings = Growth::ceilings(Rarity::rarityAndType(*card), card->growthType.value_or(""));
  double level = 1;
  while (level - 1 < static_cast<double>(ceilings.size()) && expTotal > ceilings[static_cast<size_t>(level - 1)])
    level += 1;
  if (card->maxLevelOfThisRank == card->maxLevelOfThisRank && level > card->maxLevelOfThisRank)
    level = card->maxLevelOfThisRank;
  return level;
}

std::string CardOwned::dateText(platform::Date date) {
  std::time_t seconds = static_cast<std::time_t>(date.ms >= 0 ? date.ms / 1000 : (date.ms - 999) / 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  long offset = local.tm_gmtoff / 60;
  char sign = offset < 0 ? '-' : '+';
  if (offset < 0) offset = -offset;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%s %s %d %02d:%02d:%02d GMT%c%02ld%02ld %d", kWeekdays[local.tm_wday],
                kMonths[local.tm_mon], local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, sign, offset / 60,
                offset % 60, local.tm_year + 1900);
  return buffer;
}

std::optional<platform::Date> CardOwned::parseDateText(std::string_view text) {
  char weekday[4] = {}, month[4] = {}, sign = 0;
  int day = 0, hour = 0, minute = 0, second = 0, zone = 0, year = 0, used = 0;
  std::string copy(text);
  if (std::sscanf(copy.c_str(), "%3s %3s %d %d:%d:%d GMT%c%4d %d%n", weekday, month, &day, &hour, &minute, &second,
                  &sign, &zone, &year, &used) != 9 ||
      static_cast<size_t>(used) != copy.size() || (sign != '+' && sign != '-'))
    return std::nullopt;
  int mon = -1;
  for (int i = 0; i < 12; ++i)
    if (std::string_view(month) == kMonths[static_cast<size_t>(i)]) mon = i;
  if (mon < 0 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60 || zone % 100 > 59) return std::nullopt;
  std::tm utc{};
  utc.tm_year = year - 1900;
  utc.tm_mon = mon;
  utc.tm_mday = day;
  utc.tm_hour = hour;
  utc.tm_min = minute;
  utc.tm_sec = second;
  int64_t seconds = static_cast<int64_t>(timegm(&utc));
  int64_t offset = (zone / 100) * 3600 + (zone % 100) * 60;
  seconds -= sign == '+' ? offset : -offset;
  return platform::Date{seconds * 1000};
}

}  // namespace qwd
