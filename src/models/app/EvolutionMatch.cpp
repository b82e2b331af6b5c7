/*
 * Pairs each promotion material with one owned card, in the constructor, and keeps the result for
 * `materials` and `allMet`. It only reads the owned cards and consumes none.
 */
#include "models/app/EvolutionMatch.h"

#include <map>
#include <string>

#include "models/dynamics/CardOwnedGroup.h"
#include "models/statics/Card.h"
#include "platform/core/Error.h"

namespace qwd {

EvolutionMatch::EvolutionMatch(const Card& card, const CardOwnedGroup& owned, std::string_view targetCardOwnedID,
                               const std::function<bool(const CardOwned&)>& unusable) {
  // Counts, per staticID, how many candidates earlier materials have taken.
  std::map<std::string, size_t, std::less<>> used;
  for (size_t p = 0; p < card.cardsToEvolve.size(); ++p) {
    const auto material = card.cardsToEvolve[p].row();
    if (!material)
      throw platform::Error("進化素材のカードがありません: " + card.staticID.str() + " " +
                            card.cardsToEvolve[p].key().str());
    const std::string sid = material->staticID.str();
    std::vector<std::shared_ptr<CardOwned>> candidates;
    // Cards refused by `unusable` are left out of `ownedCount` as well.
    for (const auto& c : owned.array())
      if (c->base()->staticID == sid && c->cardOwnedID() != targetCardOwnedID && !(unusable && unusable(*c)))
        candidates.push_back(c);
    size_t& u = used[sid];
    Material m{material, nullptr, candidates.size()};
    // With two candidates and the same material listed three times, the first two take candidates
    // 0 and 1, and the third stays unmet with `ownedCount` 2.
    if (candidates.size() > u) m.metBy = candidates[u++];
    materials_.push_back(std::move(m));
  }
}

bool EvolutionMatch::allMet() const {
  for (const auto& m : materials_)
    if (!m.metBy) return false;
  return true;
}

}  // namespace qwd
