#include "models/statics/Enemy.h"

#include "platform/media/Sound.h"
#include "platform/media/SoundClass.h"

#include <utility>

#include "models/statics/Area.h"
#include "models/statics/AttackOfEnemy.h"
#include "models/statics/Columns.h"
#include "models/statics/Image.h"

namespace qwd {

const Schema<Enemy>& Enemy::schema() {
  using F = Fields<Enemy>;
  using E = Enemy;
  using V = Convention;
  static const Schema<Enemy> s(collectionName,
                               {
                                   F::col("staticID", &E::staticID),
                                   F::col("name", &E::name),
                                   F::col("areaSIDsStr", &E::areaSIDsStr, V::ReferenceList),
                                   F::col("imageSID", &E::imageSID, V::Reference),
                                   F::col("imageDetailSID", &E::imageDetailSID, V::Reference),
                                   F::col("expToGet", &E::expToGet),
                                   F::col("isForwardPositionBool", &E::isForwardPositionBool, V::Flag),
                                   F::col("attribute", &E::attribute),
                                   F::col("job", &E::job),
                                   F::col("hp", &E::hp),
                                   F::col("attackOfEnemySID", &E::attackOfEnemySID, V::Reference),
                                   F::col("attackSpOfEnemySID", &E::attackSpOfEnemySID, V::Reference),
                                   F::col("winSe", &E::winSe, V::Symbol),
                                   F::col("power", &E::power),
                                   F::col("powerSp", &E::powerSp),
                                   F::col("defence", &E::defence),
                                   F::col("agility", &E::agility),
                                   F::col("piety", &E::piety),
                                   F::col("luck", &E::luck),
                                   F::col("level", &E::level),
                                   F::col("variety", &E::variety),
                                   F::col("moneyToGet", &E::moneyToGet),
                                   F::col("poison", &E::poison),
                                   F::col("paralysis", &E::paralysis),
                                   F::col("description", &E::description),
                                   F::derived("areaSIDs", &E::areaSIDs),
                                   F::derived("areas", &E::areas),
                                   F::derived("image", &E::image),
                                   F::derived("imageDetail", &E::imageDetail),
                                   F::derived("attackOfEnemy", &E::attackOfEnemy),
                                   F::derived("attackSpOfEnemy", &E::attackSpOfEnemy),
                               });
  return s;
}

void Enemy::build() {
  areaSIDs = model_support::parseList(areaSIDsStr);
  areas = refList<Area>(areaSIDsStr);
  image = ref<Image>(imageSID);
  imageDetail = ref<Image>(imageDetailSID);
  attackOfEnemy = ref<AttackOfEnemy>(attackOfEnemySID);
  attackSpOfEnemy = ref<AttackOfEnemy>(attackSpOfEnemySID);
}

double Enemy::intensityOf(const Text& word) {
  static constexpr std::pair<std::string_view, double> table[] = {
      {"none", 0}, {"normal", 1}, {"strong", 2}, {"deadly", 3}};
  for (const auto& [w, n] : table)
    if (word && *word == w) return n;
  return kNaN;
}

bool Enemy::isForwardPosition() const { return columns::flagOf(isForwardPositionBool); }

std::shared_ptr<const platform::SoundClass> Enemy::winSeClass() const { return columns::soundOrNull(winSe); }
std::shared_ptr<platform::Sound> Enemy::winSeObj() const { return columns::sound(winSe)->create(); }

}  // namespace qwd
