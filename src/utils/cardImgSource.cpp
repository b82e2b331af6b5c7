/*
 * Flattens a master card, an owned card, a card object or a party leader into the one record the
 * composer draws from. The master card route turns absent texts into empty strings and asks its
 * image rows for pictures, while the object and leader routes share one helper. An owned card
 * without a master card gives the default record.
 */
#include "utils/cardImgSource.h"

#include <utility>

#include "models/app/CardObject.h"
#include "models/app/PartyObject.h"
#include "models/dynamics/CardOwned.h"
#include "models/statics/Card.h"
#include "models/statics/Image.h"

namespace qwd {

namespace {

// What the composer reads of a card view's keys, with its two pictures.
cardImgSource fromKeys(const CardKeys& keys, std::shared_ptr<const platform::BitmapData> img,
                       std::shared_ptr<const platform::BitmapData> detail) {
  cardImgSource s;
  s.title = keys.title;
  s.element = keys.element;
  s.rank_num = keys.rank_num;
  s.img = std::move(img);
  s.detail_img = std::move(detail);
  return s;
}

}  // namespace

cardImgSource cardImgSource::fromCard(const Card& card) {
  cardImgSource s;
  s.title = card.rarity.value_or(std::string());
  s.element = card.attribute.value_or(std::string());
  s.rank_num = card.rankNum;
  // The two image rows are tested apart, so a card may come out with one picture and a null for
  // the other.
  if (auto* thumb = card.image.get()) s.img = thumb->loaderCompleted();
  if (auto* full = card.imageDetail.get()) s.detail_img = full->loaderCompleted();
  return s;
}

cardImgSource cardImgSource::fromCardOwned(const CardOwned& owned) {
  return owned.base() ? fromCard(*owned.base()) : cardImgSource{};
}

cardImgSource cardImgSource::fromCardObject(const CardObject& card) {
  return fromKeys(card, card.img, card.detail_img);
}

cardImgSource cardImgSource::fromLeader(const PartyObject& party) {
  return fromKeys(party.leader, party.leader.img, party.detail_img);
}

}  // namespace qwd
