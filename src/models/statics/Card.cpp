/*
 * Maps card rows, resolves and validates them, and derives further facts from them. `build` needs
 * the columns filled; it first resolves references and pairs up the stat bounds, then throws at
 * the first check that fails. The remaining methods work on demand from the columns:
 * `maxExpOfThisRank`, `title` and `rank` search other tables, so their answers depend on the rows
 * those tables hold at the time. `ownize` goes the other way and makes a new owned card that
 * points back to this row by `staticID`.
 */
#include "models/statics/Card.h"

#include "models/statics/Columns.h"

#include <cmath>
#include <cstdio>
#include <random>
#include <utility>

#include "connector/Utils.h"
#include "models/dynamics/CardOwned.h"
#include "models/consts/Rarity.h"
#include "models/statics/Attack.h"
#include "models/statics/CombinedAttack.h"
#include "models/statics/Growth.h"
#include "models/statics/Image.h"
#include "models/statics/Job.h"
#include "models/statics/PartyAttack.h"
#include "models/statics/Rank.h"
#include "models/statics/Title.h"

namespace qwd {

// The schema is created on the first call and shared afterwards. `col` entries are the row's own
// columns and `derived` entries are computed later. The last four derived entries, about
// evolution, are not set by `build`: the card relation writes them.
const Schema<Card>& Card::schema() {
  using F = Fields<Card>;
  using C = Card;
  using V = Convention;
  static const Schema<Card> s(collectionName,
                              {
                                  F::col("staticID", &C::staticID),
                                  F::col("name", &C::name),
                                  F::col("imageSID", &C::imageSID, V::Reference),
                                  F::col("imageDetailSID", &C::imageDetailSID, V::Reference),
                                  F::col("frameLabelOfIcon", &C::frameLabelOfIcon),
                                  F::col("description", &C::description),
                                  F::col("attribute", &C::attribute),
                                  F::col("growthType", &C::growthType),
                                  F::col("rarity", &C::rarity),
                                  F::col("jobSID", &C::jobSID, V::Reference),
                                  F::col("baseExpToGive", &C::baseExpToGive),
                                  F::col("effOfPrice", &C::effOfPrice),
                                  F::col("cost", &C::cost),
                                  F::col("maxLevelOfThisRank", &C::maxLevelOfThisRank),
                                  F::col("maxLevelOfThisRace", &C::maxLevelOfThisRace),
                                  F::col("atTime", &C::atTime),
                                  F::col("attackSID", &C::attackSID, V::Reference),
                                  F::col("attackSpSID", &C::attackSpSID, V::Reference),
                                  F::col("combinedAttackSID", &C::combinedAttackSID, V::Reference),
                                  F::col("skillLevelMax", &C::skillLevelMax),
                                  F::col("motionClassOfGuard", &C::motionClassOfGuard, V::Symbol),
                                  F::col("partyAttackSID", &C::partyAttackSID, V::Reference),
                                  F::col("partyAttackSpSID", &C::partyAttackSpSID, V::Reference),
                                  F::col("partySkillLevelMax", &C::partySkillLevelMax),
                                  F::col("rankNum", &C::rankNum),
                                  F::col("indexOnSupporters", &C::indexOnSupporters),
                                  F::col("hpMin", &C::hpMin),
                                  F::col("agilityMin", &C::agilityMin),
                                  F::col("agilityMax", &C::agilityMax),
                                  F::col("strengthMin", &C::strengthMin),
                                  F::col("strengthMax", &C::strengthMax),
                                  F::col("vitalityMin", &C::vitalityMin),
                                  F::col("vitalityMax", &C::vitalityMax),
                                  F::col("intelligenceMin", &C::intelligenceMin),
                                  F::col("intelligenceMax", &C::intelligenceMax),
                                  F::col("luckMin", &C::luckMin),
                                  F::col("luckMax", &C::luckMax),
                                  F::col("pietyMin", &C::pietyMin),
                                  F::col("pietyMax", &C::pietyMax),
                                  F::derived("image", &C::image),
                                  F::derived("imageDetail", &C::imageDetail),
                                  F::derived("job", &C::job),
                                  F::derived("attack", &C::attack),
                                  F::derived("attackSp", &C::attackSp),
                                  F::derived("combinedAttack", &C::combinedAttack),
                                  F::derived("partyAttack", &C::partyAttack),
                                  F::derived("partyAttackSp", &C::partyAttackSp),
                                  F::derived("agilityRange", &C::agilityRange),
                                  F::derived("strengthRange", &C::strengthRange),
                                  F::derived("vitalityRange", &C::vitalityRange),
                                  F::derived("intelligenceRange", &C::intelligenceRange),
                                  F::derived("luckRange", &C::luckRange),
                                  F::derived("pietyRange", &C::pietyRange),
                                  F::derived("cardSIDsToEvolve", &C::cardSIDsToEvolve),
                                  F::derived("cardsToEvolve", &C::cardsToEvolve),
                                  F::derived("nextCardSID", &C::nextCardSID),
                                  F::derived("nextCard", &C::nextCard),
                              });
  return s;
}

namespace {

// Keeps the bounds exactly as given, even when reversed or NaN; judging them is left to the
// `isRangeValid` calls in `build`.
NumberPair rangeOf(double min, double max) { return {min, max}; }

// Turns a reference into a value that `mustBeNotEmpty` can test: a null reference becomes null,
// and a resolved one becomes its key, or "" if it has no key.
template <class T>
platform::Value present(const Ref<T>& r) {
  return r ? platform::Value(r.key().value_or("")) : platform::Value::null();
}

// Keeps a null text distinct from an empty one, so the check can still tell the two apart.
platform::Value textValue(const Text& t) { return t ? platform::Value(*t) : platform::Value::null(); }

}  // namespace

// The lookups must come before the checks, because the checks test the resolved references and not
// the identifier columns. A `jobSID` that names no row therefore fails like a missing one, since
// `job` is null in both cases.
void Card::build() {
  image = ref<Image>(imageSID);
  imageDetail = ref<Image>(imageDetailSID);
  job = ref<Job>(jobSID);
  attack = ref<Attack>(attackSID);
  attackSp = ref<Attack>(attackSpSID);
  // This is the one reference set here that no check below covers, so a card may have no combined
  // attack and users of this member must allow for null.
  combinedAttack = ref<CombinedAttack>(combinedAttackSID);
  partyAttack = ref<PartyAttack>(partyAttackSID);
  partyAttackSp = ref<PartyAttack>(partyAttackSpSID);

  // `hpMin` has no matching maximum, which is why there is no range for it.
  agilityRange = rangeOf(agilityMin, agilityMax);
  strengthRange = rangeOf(strengthMin, strengthMax);
  vitalityRange = rangeOf(vitalityMin, vitalityMax);
  intelligenceRange = rangeOf(intelligenceMin, intelligenceMax);
  luckRange = rangeOf(luckMin, luckMax);
  pietyRange = rangeOf(pietyMin, pietyMax);

  // The order of the checks decides which error is reported: a row that lacks both its image and
  // its job fails with the message for "image".
  Utils::mustBeNotEmpty(present(image), "image");
  Utils::mustBeNotEmpty(present(imageDetail), "imageDetail");
  Utils::mustBeNotEmpty(textValue(frameLabelOfIcon), "frameLabelOfIcon");
  // Numbers are passed as they are; a column that was never filled still holds its NaN default
  // here.
  Utils::mustBeNotEmpty(baseExpToGive, "baseExpToGive");
  Utils::mustBeNotEmpty(effOfPrice, "effOfPrice");
  Utils::mustBeNotEmpty(maxLevelOfThisRank, "maxLevelOfThisRank");
  Utils::mustBeNotEmpty(maxLevelOfThisRace, "maxLevelOfThisRace");
  Utils::mustBeNotEmpty(present(job), "job");
  Utils::mustBeNotEmpty(present(attack), "attack");
  Utils::mustBeNotEmpty(present(attackSp), "attackSp");
  Utils::mustBeNotEmpty(present(partyAttack), "partyAttack");
  Utils::mustBeNotEmpty(present(partyAttackSp), "partyAttackSp");
  // The checks take the raw bounds but report the name of the derived range, so the label must
  // follow the member set above.
  Utils::isRangeValid({agilityMin, agilityMax}, "agilityRange");
  Utils::isRangeValid({strengthMin, strengthMax}, "strengthRange");
  Utils::isRangeValid({vitalityMin, vitalityMax}, "vitalityRange");
  Utils::isRangeValid({intelligenceMin, intelligenceMax}, "intelligenceRange");
  Utils::isRangeValid({luckMin, luckMax}, "luckRange");
  Utils::isRangeValid({pietyMin, pietyMax}, "pietyRange");
}

// Only the first hyphen counts. For "card0037-1" `find` gives 8 and the first 8 characters,
// "card0037", are returned. With no hyphen `find` gives `npos`, and `substr` then takes the whole
// text.
std::string Card::getRace(std::string_view cardSID) {
  return std::string(cardSID.substr(0, cardSID.find('-')));
}

// A null `staticID` is treated as empty text, so the race is then empty too.
std::string Card::race() const { return getRace(staticID.value_or("")); }

// Compares the identifier column and not the resolved `job`, so it does not depend on `build`; a
// null `jobSID` gives 0.
int Card::spToAll() const { return jobSID && *jobSID == Job::options.wizard ? 1 : 0; }

// Position 0 of the list holds the ceiling of level 1, so the level below the top one sits at top
// level minus 2. With a top level of 10 the code reads position 8; if that entry were 400, the top
// level would begin at 401.
double Card::maxExpOfThisRank() const {
  const auto& list = Growth::ceilings(Rarity::rarityAndType(*this), growthType.value_or(""));
  double at = maxLevelOfThisRank - 2;
  // A rank whose top level is level 1 begins there, at no experience.
  if (at < 0) return 0;
  // Written as a negated "less than" so that NaN, from an unset `maxLevelOfThisRank`, is caught as
  // well. A plain `at >= size` would be false for NaN and let it reach the cast to an index below.
  if (!(at < static_cast<double>(list.size()))) return kNaN;
  return list[static_cast<size_t>(at)] + 1;
}

// Both the job and the rarity must match, and the first such row wins, so the order of the title
// table matters if two rows share the pair.
Text Card::title() const {
  auto t = Title::find([&](const Title& r) { return r.jobSID == jobSID && r.rarity == rarity; });
  return t ? t->name : Text();
}

Text Card::rank() const {
  // Wrapped once outside the search, because `looselyEquals` works on `platform::Value` and the
  // number is the same for every row tested.
  const platform::Value number(rankNum);
  auto r = Rank::find([&](const Rank& row) {
    // The job is compared first, so numbers of other jobs' ranks are not looked at. A row without
    // a number is compared as null and is not dereferenced.
    return row.jobSID == jobSID && (row.rankNum ? platform::Value(*row.rankNum) : platform::Value::null()).looselyEquals(number);
  });
  return r ? r->name : Text();
}

std::shared_ptr<const platform::Symbol> Card::motionClassOfGuardObj() const { return columns::symbolOrNull(motionClassOfGuard); }

namespace {

// A version 4 UUID from the device's random source, in lower-case text form.
std::string newUuid() {
  // Each thread has its own engine, seeded on that thread's first call from four draws of the
  // device. Calls from different threads therefore share no state and need no lock.
  thread_local std::mt19937_64 bits{[] {
    std::random_device device;
    std::seed_seq seed{device(), device(), device(), device()};
    return std::mt19937_64(seed);
  }()};
  uint64_t high = bits(), low = bits();
  // Sets bits 12 to 15 to 4, the version digit that opens the third group: low bits 0x1234 become
  // 0x4234.
  high = (high & ~0xF000ull) | 0x4000ull;
  // Sets the top two bits to binary 10, the variant mark, so the fourth group starts with 8, 9, a
  // or b: 0xFFFF becomes 0xBFFF.
  low = (low & ~(0xC000ull << 48)) | (0x8000ull << 48);
  // Room for 32 hexadecimal digits, 4 hyphens and the terminating null.
  char text[37];
  // Zero padding keeps every group at its full width when a part is small, and the casts give each
  // argument the exact type its format expects.
  std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                static_cast<unsigned>((high >> 16) & 0xFFFF), static_cast<unsigned>(high & 0xFFFF),
                static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
  return text;
}

}  // namespace

// `expTotal` is stored as given; it is not compared with `maxExpOfThisRank` here.
std::shared_ptr<CardOwned> Card::ownize(double expTotal) const {
  const std::string sid = staticID.value_or("");
  // The UUID keeps two copies of the same card apart. For "card0037-1" the identifier is
  // "card0037-1-" plus 36 characters, so the text before its first hyphen is still the race.
  return std::make_shared<CardOwned>(platform::Record{
      {"cardOwnedID", platform::Value(sid + "-" + newUuid())},
      {"cardSID", platform::Value(sid)},
      {"expTotal", platform::Value(expTotal)},
      {"bonusPoint", platform::Value(0.0)},
      {"hp", platform::Value(0.0)},
      {"trustPoint", platform::Value(0.0)},
      {"skillLevel", platform::Value(1.0)},
      {"partySkillLevel", platform::Value(1.0)},
      {"isFavBool", platform::Value(0.0)},
      {"hasBeenReadBool", platform::Value(0.0)},
      {"joinedAtStr", platform::Value(CardOwned::dateText(Utils::now()))},
  });
}

}  // namespace qwd
