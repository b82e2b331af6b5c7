/*
 * Loads the draw tables and performs the weighted card draws. build resolves nine identifier
 * columns into nine card lists, and ratios and cardsOfGroup expose weights and lists under one
 * common index. pick uses that index to go from a drawn group to its cards, and majorityIndex uses
 * it to describe the heaviest group. The group draws go through one chooser shared by the whole
 * class, which seedChooser and resetChooser replace.
 */
#include "models/statics/Lot.h"

#include "connector/Utils.h"
#include "models/statics/Card.h"
#include "utils/random/RandomUniformedPercent.h"

namespace qwd {

const Schema<Lot>& Lot::schema() {
  using F = Fields<Lot>;
  using L = Lot;
  using V = Convention;
  static const Schema<Lot> s(collectionName,
                             {
                                 F::col("staticID", &L::staticID),
                                 F::col("name", &L::name),
                                 F::col("ratioOfESA1", &L::ratioOfESA1),
                                 F::col("ratioOfESA2", &L::ratioOfESA2),
                                 F::col("ratioOfN", &L::ratioOfN),
                                 F::col("ratioOfHN", &L::ratioOfHN),
                                 F::col("ratioOfR", &L::ratioOfR),
                                 F::col("ratioOfHR", &L::ratioOfHR),
                                 F::col("ratioOfSR", &L::ratioOfSR),
                                 F::col("ratioOfSSR", &L::ratioOfSSR),
                                 F::col("ratioOfSH", &L::ratioOfSH),
                                 F::col("cardSIDsOfESA1", &L::cardSIDsOfESA1, V::ReferenceList),
                                 F::col("cardSIDsOfESA2", &L::cardSIDsOfESA2, V::ReferenceList),
                                 F::col("cardSIDsOfN", &L::cardSIDsOfN, V::ReferenceList),
                                 F::col("cardSIDsOfHN", &L::cardSIDsOfHN, V::ReferenceList),
                                 F::col("cardSIDsOfR", &L::cardSIDsOfR, V::ReferenceList),
                                 F::col("cardSIDsOfHR", &L::cardSIDsOfHR, V::ReferenceList),
                                 F::col("cardSIDsOfSR", &L::cardSIDsOfSR, V::ReferenceList),
                                 F::col("cardSIDsOfSSR", &L::cardSIDsOfSSR, V::ReferenceList),
                                 F::col("cardSIDsOfSH", &L::cardSIDsOfSH, V::ReferenceList),
                                 F::derived("cardsOfESA1", &L::cardsOfESA1),
                                 F::derived("cardsOfESA2", &L::cardsOfESA2),
                                 F::derived("cardsOfN", &L::cardsOfN),
                                 F::derived("cardsOfHN", &L::cardsOfHN),
                                 F::derived("cardsOfR", &L::cardsOfR),
                                 F::derived("cardsOfHR", &L::cardsOfHR),
                                 F::derived("cardsOfSR", &L::cardsOfSR),
                                 F::derived("cardsOfSSR", &L::cardsOfSSR),
                                 F::derived("cardsOfSH", &L::cardsOfSH),
                             });
  return s;
}

void Lot::build() {
  cardsOfESA1 = refList<Card>(cardSIDsOfESA1);
  cardsOfESA2 = refList<Card>(cardSIDsOfESA2);
  cardsOfN = refList<Card>(cardSIDsOfN);
  cardsOfHN = refList<Card>(cardSIDsOfHN);
  cardsOfR = refList<Card>(cardSIDsOfR);
  cardsOfHR = refList<Card>(cardSIDsOfHR);
  cardsOfSR = refList<Card>(cardSIDsOfSR);
  cardsOfSSR = refList<Card>(cardSIDsOfSSR);
  cardsOfSH = refList<Card>(cardSIDsOfSH);
}

// The order here must match groupNames and cardsOfGroup, since only the position links a weight to
// its group: index 2 is N in all three.
std::array<double, Lot::kGroups> Lot::ratios() const {
  return {ratioOfESA1, ratioOfESA2, ratioOfN, ratioOfHN, ratioOfR, ratioOfHR, ratioOfSR, ratioOfSSR, ratioOfSH};
}

const RefList<Card>& Lot::cardsOfGroup(size_t index) const {
  // Holds pointers so that no list is copied; the returned reference is to a member and lasts as
  // long as this Lot.
  const RefList<Card>* lists[kGroups] = {&cardsOfESA1, &cardsOfESA2, &cardsOfN,   &cardsOfHN, &cardsOfR,
                                         &cardsOfHR,   &cardsOfSR,   &cardsOfSSR, &cardsOfSH};
  return *lists[index];
}

// Returns the owning pointer itself by reference, which lets seedChooser and resetChooser swap or
// drop the object that chooser hands out.
std::unique_ptr<RandomUniformedPercent>& Lot::chooserSlot() {
  static std::unique_ptr<RandomUniformedPercent> c;
  return c;
}

// Created on first use. Do not keep the returned reference across seedChooser or resetChooser, as
// both destroy the object behind it.
RandomUniformedPercent& Lot::chooser() {
  auto& c = chooserSlot();
  if (!c) c = std::make_unique<RandomUniformedPercent>();
  return *c;
}

void Lot::seedChooser(double seed) { chooserSlot() = std::make_unique<RandomUniformedPercent>(platform::Value(seed)); }

void Lot::resetChooser() { chooserSlot().reset(); }

std::vector<std::shared_ptr<Card>> Lot::pick(double num) const {
  std::vector<std::shared_ptr<Card>> out;
  // Written as a negated test so that NaN is turned away too, along with 0.9 and negatives;
  // converting NaN or a negative number of -1 or less to size_t would be undefined.
  if (!(num >= 1)) return out;
  // The cast drops the fraction, so 3.7 draws three cards.
  const auto count = static_cast<size_t>(num);
  const auto w = ratios();
  const std::vector<double> weights(w.begin(), w.end());
  std::vector<std::optional<int>> groups;
  groups.reserve(count);
  // All groups are drawn before any card is picked. Merging the two loops would change the order
  // of the random calls.
  for (size_t i = 0; i < count; ++i) groups.push_back(chooser().get(weights));
  for (const auto& g : groups) {
    // A failed draw still adds an entry, so the result has exactly count entries.
    if (!g) {
      out.push_back(nullptr);
      continue;
    }
    const auto& cards = cardsOfGroup(static_cast<size_t>(*g));
    // Picks among positions instead of cards: a group of three gives 0, 1, 2, and a drawn 2
    // selects the last card. The seeded chooser takes no part in this step.
    platform::Value::List positions;
    for (size_t i = 0; i < cards.size(); ++i) positions.emplace_back(static_cast<double>(i));
    const auto chosen = Utils::pickByRandom(positions, 1);
    if (chosen.empty() || !chosen[0].isNumber()) {
      out.push_back(nullptr);
      continue;
    }
    out.push_back(cards[static_cast<size_t>(chosen[0].asNumber())].row());
  }
  return out;
}

size_t Lot::majorityIndex() const {
  const auto w = ratios();
  size_t best = 0;
  // The strict comparison keeps the earlier group on a tie: weights 10, 30, 30 followed by zeros
  // give index 1.
  for (size_t i = 1; i < kGroups; ++i)
    if (w[i] > w[best]) best = i;
  return best;
}

std::string Lot::getRarityOrTypeOfMajority() const { return std::string(groupNames[majorityIndex()]); }

std::string Lot::getFrameLabelOfIconOfMajority() const {
  const auto& cards = cardsOfGroup(majorityIndex());
  // The empty test must come first, because front() on an empty list is undefined.
  if (cards.empty() || !cards.front()) return "";
  return cards.front()->frameLabelOfIcon.value_or("");
}

}  // namespace qwd
