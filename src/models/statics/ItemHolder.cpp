/*
 * Maps the columns of an item holder, resolves its picture and punishment parties, and draws one
 * of those parties by weight. `build` prepares the identifiers and the weights as two lists
 * matched by position, and the draw uses an index into the weights to choose the identifier.
 */
#include "models/statics/ItemHolder.h"

#include "models/statics/Columns.h"
#include "models/statics/Fortune.h"
#include "models/statics/Image.h"
#include "models/statics/PartyOfEnemy.h"
#include "utils/random/RandomUniformedPercent.h"

namespace qwd {

const Schema<ItemHolder>& ItemHolder::schema() {
  using F = Fields<ItemHolder>;
  using H = ItemHolder;
  using V = Convention;
  static const Schema<ItemHolder> s(
      collectionName,
      {
          F::col("staticID", &H::staticID),
          F::col("name", &H::name),
          F::col("form", &H::form),
          F::col("typeNumber", &H::typeNumber),
          F::col("level", &H::level),
          F::col("rank", &H::rank),
          F::col("partySIDsOfEnemiesAsPunishmentStr", &H::partySIDsOfEnemiesAsPunishmentStr, V::ReferenceList),
          F::col("probsOfEncounteringEachPartyOfEnemiesStr", &H::probsOfEncounteringEachPartyOfEnemiesStr,
                 V::NumberList),
          F::col("imageSID", &H::imageSID, V::Reference),
          F::derived("image", &H::image),
          F::derived("partySIDsOfEnemiesAsPunishment", &H::partySIDsOfEnemiesAsPunishment),
          F::derived("partiesOfEnemiesAsPunishment", &H::partiesOfEnemiesAsPunishment),
          F::derived("probsOfEncounteringEachPartyOfEnemies", &H::probsOfEncounteringEachPartyOfEnemies),
      });
  return s;
}

void ItemHolder::build() {
  image = ref<Image>(imageSID);
  partySIDsOfEnemiesAsPunishment = model_support::parseList(partySIDsOfEnemiesAsPunishmentStr);
  // The references come from the same text as the identifiers above, but the draw reads only the
  // identifiers.
  partiesOfEnemiesAsPunishment = refList<PartyOfEnemy>(partySIDsOfEnemiesAsPunishmentStr);
  probsOfEncounteringEachPartyOfEnemies =
      columns::numberList(probsOfEncounteringEachPartyOfEnemiesStr, "probsOfEncounteringEachPartyOfEnemiesStr");
}

std::optional<std::string> ItemHolder::getPartySIDOfEnemiesAsPunishment() {
  // The chooser is made at the row's first draw and then reused, so a seed set through `Fortune`
  // affects this row only if it was set before that draw.
  if (!chooser_) chooser_ = std::make_shared<RandomUniformedPercent>(platform::Value(Fortune::chooserSeed()));
  const auto& probs = probsOfEncounteringEachPartyOfEnemies;
  const auto weights = probs.isList() ? columns::reals(probs.asList()) : std::vector<double>{};
  // Without a list of weights there is nothing to draw from, and the result is null without asking
  // the chooser.
  if (weights.empty()) return std::nullopt;
  const auto index = chooser_->get(weights);
  // The weights may outnumber the parties: with weights 70, 30 and one party, index 0 gives that
  // party and index 1 gives null, so surplus weight acts as the chance of no punishment.
  if (!index || static_cast<size_t>(*index) >= partySIDsOfEnemiesAsPunishment.size()) return std::nullopt;
  return partySIDsOfEnemiesAsPunishment[static_cast<size_t>(*index)].str();
}

}  // namespace qwd
