/*
 * Maps the banner columns to fields and resolves the two images in build; staticID is listed as
 * derived because afterColumns writes it from orderOfBanner, so two rows with the same order get
 * the same key.
 */
#include "models/statics/NewCommer.h"

#include "models/statics/Image.h"

namespace qwd {

const Schema<NewCommer>& NewCommer::schema() {
  using F = Fields<NewCommer>;
  using N = NewCommer;
  static const Schema<NewCommer> s(collectionName,
                                   {
                                       F::col("orderOfBanner", &N::orderOfBanner),
                                       F::col("imageSIDOfBanner", &N::imageSIDOfBanner, Convention::Reference),
                                       F::col("imageSIDOfCardDetail", &N::imageSIDOfCardDetail, Convention::Reference),
                                       F::derived("staticID", &N::staticID),
                                       F::derived("imageOfBanner", &N::imageOfBanner),
                                       F::derived("imageOfCardDetail", &N::imageOfCardDetail),
                                   });
  return s;
}

// Needs only the two image identifiers, so it does not depend on the key set by afterColumns.
void NewCommer::build() {
  imageOfBanner = ref<Image>(imageSIDOfBanner);
  imageOfCardDetail = ref<Image>(imageSIDOfCardDetail);
}

}  // namespace qwd
