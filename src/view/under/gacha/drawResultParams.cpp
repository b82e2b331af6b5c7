/*
 * Moves a draw's parameters between pages through TempStore; take() falls back to default values
 * when nothing was stored.
 */
#include "view/under/gacha/drawResultParams.h"

#include "models/TempStore.h"

namespace qwd {

void drawResultParams::handOn() const { TempStore::setTypedParamsForNextPage(*this); }

drawResultParams drawResultParams::take() {
  return TempStore::takeTypedParamsFromPrevPage<drawResultParams>().value_or(drawResultParams{});
}

}  // namespace qwd
