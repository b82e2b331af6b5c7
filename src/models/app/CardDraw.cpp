/*
 * Does the whole draw in the constructor, so a finished object holds both card lists with matching
 * indexes.
 */
#include "models/app/CardDraw.h"

#include "models/dynamics/CardOwned.h"
#include "models/statics/Card.h"
#include "models/statics/Lot.h"
#include "platform/core/Error.h"

namespace qwd {

CardDraw::CardDraw(Request request) : request_(std::move(request)) {
  const auto lot = Lot::findOneBySID(request_.lotSID);
  if (!lot) throw platform::Error("存在しないくじです: " + request_.lotSID);
  cards_ = lot->pick(request_.count);
  // Checks the whole draw before the first ownize call, since the loop below dereferences each
  // card.
  for (const auto& card : cards_)
    if (!card) throw platform::Error("くじの引いた枠にカードがありません: " + request_.lotSID);
  owned_.reserve(cards_.size());
  for (const auto& card : cards_) owned_.push_back(card->ownize(request_.expInitial));
}

}  // namespace qwd
