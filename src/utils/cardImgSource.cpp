#include "utils/cardImgSource.h"

#include "models/app/CardObject.h"
#include "models/app/PartyObject.h"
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

cardImgSource cardImgSource::fromCardObject(const CardObject& card) {
  cardImgSource s;
  s.title = card.title;
  s.element = card.element;
  s.rank_num = card.rank_num;
  s.img = card.img;
  s.detail_img = card.detail_img;
  return s;
}

cardImgSource cardImgSource::fromLeader(const PartyObject& party) {
  cardImgSource s;
  s.title = party.leader.title;
  s.element = party.leader.element;
  s.rank_num = party.leader.rank_num;
  s.img = party.leader.img;
  s.detail_img = party.detail_img;
  return s;
}

}  // namespace qwd
