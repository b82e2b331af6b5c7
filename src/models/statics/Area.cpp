/*
 * Gives a map region its pictures and sounds and offers the regions in order of `index`. `build`
 * resolves the map image and the opening-movie images from their id columns, while sounds are
 * looked up from their class names at each call.
 */
#include "models/statics/Area.h"

#include "platform/media/Sound.h"
#include "platform/media/SoundClass.h"

#include "models/statics/Columns.h"

#include <algorithm>
#include <cmath>

#include "models/statics/Image.h"

namespace qwd {

const Schema<Area>& Area::schema() {
  using F = Fields<Area>;
  using A = Area;
  using V = Convention;
  static const Schema<Area> s(collectionName,
                              {
                                  F::col("staticID", &A::staticID),
                                  F::col("name", &A::name),
                                  F::col("index", &A::index, V::Index1),
                                  F::col("imageSID", &A::imageSID, V::Reference),
                                  F::col("imageSIDsOfInitialMovieStr", &A::imageSIDsOfInitialMovieStr, V::ReferenceList),
                                  F::col("movieSoundClass", &A::movieSoundClass, V::Symbol),
                                  F::col("mainBgmClass", &A::mainBgmClass, V::Symbol),
                                  F::derived("mapImage", &A::mapImage),
                                  F::derived("imageSIDsOfInitialMovie", &A::imageSIDsOfInitialMovie),
                                  F::derived("imagesOfInitialMovie", &A::imagesOfInitialMovie),
                              });
  return s;
}

void Area::build() {
  mapImage = ref<Image>(imageSID);
  // The id list and the image list are both derived from the one column, so a change to how it is
  // read concerns both lines.
  imageSIDsOfInitialMovie = model_support::parseList(imageSIDsOfInitialMovieStr);
  imagesOfInitialMovie = refList<Image>(imageSIDsOfInitialMovieStr);
}

Area::Rows Area::getSortedInstancesByNumber() {
  Rows out = instances();
  // Areas without a number go last: 2, NaN, 0 becomes 0, 2, NaN. Without the two NaN tests the
  // comparison would not be a valid ordering for the sort, as NaN would seem equal to every
  // number. Equal indexes keep their order in `instances`.
  std::stable_sort(out.begin(), out.end(), [](const Row& a, const Row& b) {
    if (std::isnan(a->index)) return false;
    if (std::isnan(b->index)) return true;
    return a->index < b->index;
  });
  return out;
}

Area::Row Area::findOneBy(const platform::Value& value, std::string_view field) {
  return _findOneBySID(value, field);
}

std::shared_ptr<const platform::SoundClass> Area::movieSoundClassObj() const { return columns::soundOrNull(movieSoundClass); }
std::shared_ptr<const platform::SoundClass> Area::mainBgmClassObj() const { return columns::soundOrNull(mainBgmClass); }
// Uses the lookup that throws, not `soundOrNull`, because the result is dereferenced at once.
std::shared_ptr<platform::Sound> Area::movieSound() const { return columns::sound(movieSoundClass)->create(); }

}  // namespace qwd
