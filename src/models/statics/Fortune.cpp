#include "models/statics/Fortune.h"

#include <algorithm>
#include <cmath>

#include "models/statics/Columns.h"
#include "models/statics/Item.h"
#include "models/statics/Lot.h"
#include "models/statics/SignedInPlayer.h"
#include "utils/random/RandomUniformedPercent.h"

namespace qwd {

namespace {
double seedForChoosers = kNaN;
}

const Schema<Fortune>& Fortune::schema() {
  using F = Fields<Fortune>;
  using R = Fortune;
  using V = Convention;
  static const Schema<Fortune> s(collectionName,
                                 {
                                     F::col("staticID", &R::staticID),
                                     F::col("name", &R::name),
                                     F::col("itemSIDsToGetStr", &R::itemSIDsToGetStr, V::TextList),
                                     F::col("ratiosOfItemsToDropStr", &R::ratiosOfItemsToDropStr, V::NumberList),
                                     F::col("probToDropCard", &R::probToDropCard),
                                     F::col("lotSIDToPickCard", &R::lotSIDToPickCard, V::Reference),
                                     F::col("numberOfTrialsToLot", &R::numberOfTrialsToLot),
                                     F::col("expInitial", &R::expInitial),
                                     F::col("maxUserLevelOfMaxEff", &R::maxUserLevelOfMaxEff),
                                     F::col("eff99", &R::eff99),
                                     F::derived("ratiosOfItemsToDrop", &R::ratiosOfItemsToDrop),
                                     F::derived("itemSIDsToGet", &R::itemSIDsToGet),
                                     F::derived("lotToPickCard", &R::lotToPickCard),
                                     F::derived("probToGetNothing", &R::probToGetNothing),
                                 });
  return s;
}

void Fortune::build() {
  ratiosOfItemsToDrop = columns::numberList(ratiosOfItemsToDropStr, "ratiosOfItemsToDropStr");
  itemSIDsToGet = model_support::parseList(itemSIDsToGetStr);
  lotToPickCard = ref<Lot>(lotSIDToPickCard);
}

void Fortune::seedChoosers(double seed) { seedForChoosers = seed; }
double Fortune::chooserSeed() { return seedForChoosers; }

double Fortune::levelFactor(double level) const {
  // Above level 99 the straight line would fall below eff99 (and divide by
  // zero for a table whose full effect reaches 99): such levels count as 99.
  const double L = std::min(level, 99.0);
  if (L <= maxUserLevelOfMaxEff) return 1;
  return ((99 - L) / (99 - maxUserLevelOfMaxEff) * (100 - eff99) + eff99) / 100;
}

std::vector<double> Fortune::weights() {
  auto player = SignedInPlayer::current();
  const double e = player ? levelFactor(player->level()) : 1;
  std::vector<double> raw{probToDropCard};
  if (ratiosOfItemsToDrop.isList())
    for (double r : columns::reals(ratiosOfItemsToDrop.asList())) raw.push_back(r);
  std::vector<double> w{0};
  double sum = 0;
  for (double r : raw) {
    w.push_back(r * e);
    sum += r * e;
  }
  w[0] = 100 - sum;
  probToGetNothing = w[0];
  return w;
}

std::optional<std::string> Fortune::pick() {
  if (!chooser_) chooser_ = std::make_shared<RandomUniformedPercent>(platform::Value(seedForChoosers));
  const auto index = chooser_->get(weights());
  if (!index || *index == 0) return std::nullopt;
  if (*index == 1) return std::string(CARD);
  const auto item = static_cast<size_t>(*index - 2);
  if (item >= itemSIDsToGet.size()) return std::nullopt;
  return itemSIDsToGet[item].str();
}

size_t Fortune::majorityIndex(const std::vector<double>& w) const {
  size_t best = 0;
  for (size_t i = 1; i < w.size(); ++i)
    if (w[i] > w[best]) best = i;
  return best;
}

std::optional<std::string> Fortune::getItemTypeOfMajority() {
  const auto w = weights();
  const size_t i = majorityIndex(w);
  if (i == 0) return std::nullopt;
  if (i == 1) return std::string(CARD);
  if (i - 2 >= itemSIDsToGet.size()) return std::nullopt;
  auto item = Item::fromDic(itemSIDsToGet[i - 2]);
  if (!item || !item->itemTypeSID) return std::nullopt;
  return item->itemTypeSID.str();
}

double Fortune::getItemQuantityOfMajority() {
  const auto w = weights();
  const size_t i = majorityIndex(w);
  if (w[i] != 100) return -1;
  if (i == 0) return 0;
  if (i == 1) return numberOfTrialsToLot;
  if (i - 2 >= itemSIDsToGet.size()) return -1;
  auto item = Item::fromDic(itemSIDsToGet[i - 2]);
  return item ? item->quantity : -1;
}

}  // namespace qwd
