#include "utils/cardImgSource.h"

#include "models/dynamics/CardOwned.h"
#include "models/statics/Card.h"
#include "models/statics/Image.h"

namespace qwd {

cardImgSource cardImgSource::fromCard(const Card& card) {
  cardImgSource s;
  s.title = card.rarity.value_or(std::string());
  s.element = card.attribute.value_or(std::string());
  s.rank_num = card.rankNum;
  if (auto* thumb = card.image.get()) s.img = thumb->loaderCompleted();
  if (auto* full = card.imageDetail.get()) s.detail_img = full->loaderCompleted();
  return s;
}

cardImgSource cardImgSource::fromCardOwned(const CardOwned& owned) {
  return owned.base() ? fromCard(*owned.base()) : cardImgSource{};
}

}  // namespace qwd
