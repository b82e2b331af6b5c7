/*
 * Answers what can still be raised on an owned card, its level, skill levels or evolution, and
 * builds the objects that show it. Lookups go through cardNamed and myCardOwned, which throw for
 * an unknown id; the plain queries let that error out, while the promise methods for evolution
 * catch it and return a rejection. canBeEvolved and the material list run the same EvolutionMatch
 * with the same unusableMaterial filter, so the verdict and the list shown rest on the same rules.
 */
#include <array>
#include <cmath>
#include <unordered_set>

#include "models/app/EvolutionMatch.h"
#include "models/dataController.h"
#include "models/dynamics/CardOwned.h"
#include "models/dynamics/CardOwnedGroup.h"
#include "models/dynamics/Me.h"
#include "models/statics/Card.h"
#include "models/statics/Coattack.h"
#include "models/statics/Gesture.h"
#include "models/statics/Image.h"
#include "platform/core/Error.h"

namespace qwd {

namespace {

// Base percent of a skill rise by the number of fusion materials (1 to 5).
constexpr std::array<double, 5> kSkillUpBasePercent = {10, 18, 24, 29, 32};
// Applied once for each same-race material, so two of them multiply the chance by 1.44.
constexpr double kSameRaceFactor = 1.2;

std::shared_ptr<const Card> cardNamed(const std::string& cardSID) {
  auto card = Card::findOneBySID(cardSID);
  if (!card) throw platform::Error("存在しないカードID: " + cardSID);
  return card;
}

}  // namespace

std::shared_ptr<CardOwned> dataController::myCardOwned(const std::string& cardOwnedID) const {
  std::shared_ptr<CardOwned> card = Me::my ? Me::my->cardsOwned().findOneByID(cardOwnedID) : nullptr;
  if (!card) throw platform::Error(Me::NO_SUCH_CARD);
  return card;
}

double dataController::getExpDiffNeededToNext(const std::string& cardOwnedID) const {
  const auto card = myCardOwned(cardOwnedID);
  if (isLevelMax(cardOwnedID)) return -1;
  return card->expDiffNeededToNext();
}

bool dataController::isLevelMax(const std::string& cardOwnedID) const {
  const auto card = myCardOwned(cardOwnedID);
  return card->level() == card->base()->maxLevelOfThisRank;
}

bool dataController::isSkillLevelMax(const std::string& cardOwnedID) const {
  const auto card = myCardOwned(cardOwnedID);
  return card->skillLevel() == card->base()->skillLevelMax;
}

bool dataController::isPartySkillLevelMax(const std::string& cardOwnedID) const {
  const auto card = myCardOwned(cardOwnedID);
  return card->partySkillLevel() == card->base()->partySkillLevelMax;
}

bool dataController::isAllLevelMax(const std::string& cardOwnedID) const {
  return isLevelMax(cardOwnedID) && isSkillLevelMax(cardOwnedID) && isPartySkillLevelMax(cardOwnedID);
}

double dataController::getLevelupNumOfCardAfterTrained(const std::string& cardOwnedID, double exp) const {
  return myCardOwned(cardOwnedID)->getLevelupNumOfCardAfterTrained(exp);
}

bool dataController::canBeEvolvedPre(const std::string& cardOwnedID) const {
  const auto card = myCardOwned(cardOwnedID);
  return static_cast<bool>(card->base()->nextCard) && isLevelMax(cardOwnedID);
}

// Checks the materials only; the level and the existence of a next card are canBeEvolvedPre's
// part. Signed out there are no cards to match, so only a card that needs no materials passes.
bool dataController::canBeEvolved(const std::string& cardSID, const std::string& targetCardOwnedID) const {
  const auto card = cardNamed(cardSID);
  if (!Me::my) return card->cardsToEvolve.empty();
  return EvolutionMatch(*card, Me::my->cardsOwned(), targetCardOwnedID, unusableMaterial()).allMet();
}

// The result is a percentage. Three materials, one of the same race, at skill level 2 give 24 / 2
// * 1.2 = 14.4. The highest value the accepted input can reach is five same-race materials at
// level 1, 32 * 1.2^5, or about 79.6, so no cap is needed.
double dataController::getProbToIncreaseSkillLv(int numOfMaterials, double skillLevel, int numOfSameRace) {
  if (numOfMaterials < 1 || numOfMaterials > static_cast<int>(kSkillUpBasePercent.size()))
    throw platform::Error("合成素材の数は1から5です: " + std::to_string(numOfMaterials));
  // Written as a negated comparison so that NaN is refused as well; it also keeps the division
  // below away from zero.
  if (!(skillLevel >= 1)) throw platform::Error("スキルレベルは1以上です");
  if (numOfSameRace < 0 || numOfSameRace > numOfMaterials)
    throw platform::Error("同じ種族の素材の数が正しくありません: " + std::to_string(numOfSameRace));
  return kSkillUpBasePercent[static_cast<size_t>(numOfMaterials - 1)] / skillLevel *
         std::pow(kSameRaceFactor, numOfSameRace);
}

platform::Promise<std::optional<CoattackObject>> dataController::getActiveCoattackObjects(
    const std::string& cardSID) const {
  using Result = std::optional<CoattackObject>;
  const auto coattack = Coattack::findByCardSID(cardSID);
  if (!coattack || !Me::my) return platform::Promise<Result>::resolved(Result{});
  // Cooperation needs every listed card in the main team. Cards are compared by the id of their
  // base card, so any owned copy will do, and one missing card gives an empty result rather than
  // an error.
  std::unordered_set<std::string> team;
  for (const auto& c : Me::my->ownedCardsInMainTeam().array()) team.insert(c->base()->staticID.str());
  for (const auto& sid : coattack->cardSIDsToCooperate)
    if (!team.count(sid.str())) return platform::Promise<Result>::resolved(Result{});
  const auto image = coattack->imageOfEffect.row();
  if (!image) return platform::Promise<Result>::rejected(platform::Error("連携攻撃の画像がありません: " + coattack->staticID.str()));
  CoattackObject object;
  object.name = coattack->name.str();
  // The gesture is optional, unlike the image: without one the object is still delivered, with an
  // empty path. Cells that are not numbers become 0.
  if (const auto gesture = coattack->gestureToCommand.row(); gesture && gesture->path.isList())
    for (const auto& cell : gesture->path.asList()) object.gesture.push_back(static_cast<int>(cell.numberOr(0)));
  return image->getLoaderPromise().then([object](const std::shared_ptr<const platform::BitmapData>& picture) mutable {
    object.image = picture;
    return Result(std::move(object));
  });
}

}  // namespace qwd

namespace qwd {

std::function<bool(const CardOwned&)> dataController::unusableMaterial() {
  // Favourites and cards that belong to a team must not be used up as materials. Me::my is read
  // each time the test runs, not when it is made.
  return [](const CardOwned& c) {
    return c.isFav() || (Me::my && !Me::my->getTeamNumsBelongsTo(c.cardOwnedID()).empty());
  };
}

platform::Promise<std::vector<dataController::MaterialPair>> dataController::getCardObjectsToEvolveWithCardOwnedInfo(
    const std::string& cardSID, const std::string& targetCardOwnedID) {
  using Result = std::vector<MaterialPair>;
  std::vector<EvolutionMatch::Material> materials;
  try {
    const auto card = cardNamed(cardSID);
    static const CardOwnedGroup none;
    materials = EvolutionMatch(*card, Me::my ? Me::my->cardsOwned() : none, targetCardOwnedID, unusableMaterial()).materials();
  } catch (const platform::Error& e) {
    return platform::Promise<Result>::rejected(e);
  }
  std::vector<platform::Promise<MaterialPair>> pairs;
  for (size_t p = 0; p < materials.size(); ++p) {
    const auto& m = materials[p];
    const int count = static_cast<int>(m.ownedCount);
    const int position = static_cast<int>(p);
    // A material the player can supply is shown as his own card, any other as the plain card. Both
    // carry the number owned, and the index keeps their place in the list.
    if (m.metBy)
      pairs.push_back(getCardOwnedObject(m.metBy, position).then([count](const CardOwnedObject& o) {
        return MaterialPair{o, count};
      }));
    else
      pairs.push_back(
          getCardObject(m.card, position).then([count](const CardObject& o) { return MaterialPair{o, count}; }));
  }
  return platform::all(pairs);
}

platform::Promise<CardObject> dataController::getCardObjectsOfNext(const std::string& cardSID) {
  std::shared_ptr<const Card> next;
  try {
    next = cardNamed(cardSID)->nextCard.row();
  } catch (const platform::Error& e) {
    return platform::Promise<CardObject>::rejected(e);
  }
  if (!next) return platform::Promise<CardObject>::rejected(platform::Error("進化先のカードがありません: " + cardSID));
  return getCardObject(next, 0);
}

platform::Promise<dataController::EvolutionBundle> dataController::getObjectsAboutEvolution(
    const std::string& cardOwnedID) {
  std::shared_ptr<CardOwned> card;
  try {
    card = myCardOwned(cardOwnedID);
  } catch (const platform::Error& e) {
    return platform::Promise<EvolutionBundle>::rejected(e);
  }
  const std::string sid = card->base()->staticID.str();
  // The three results are read by position, so the order of the calls must match the order of the
  // EvolutionBundle fields. A card without a next one makes the second promise a rejection.
  return platform::when(getCardOwnedObject(card, 0), getCardObjectsOfNext(sid),
                        getCardObjectsToEvolveWithCardOwnedInfo(sid, cardOwnedID))
      .then([](const auto& parts) {
        return EvolutionBundle{std::get<0>(parts), std::get<1>(parts), std::get<2>(parts)};
      });
}

}  // namespace qwd
