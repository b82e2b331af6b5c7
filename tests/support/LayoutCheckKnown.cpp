#include "support/LayoutCheckKnown.h"

#include <algorithm>

namespace testsupport {

namespace {
constexpr std::string_view kSeeThrough = "a see-through dialog";
constexpr std::string_view kBlock = "an opaque block of one colour lies over a picture of another layer";
constexpr std::string_view kCovered = "a button's centre lies under an object of another layer";
constexpr std::string_view kBareNumber = "a number without a caption";
constexpr std::string_view kOverlap = "texts overlap";
}  // namespace

const std::vector<KnownLayoutFault>& knownLayoutFaults() {
  static const std::vector<KnownLayoutFault> rows = {
      // The party's thumbnails stand upright at the shown place, which the
      // map's tilt (to y 300) brings under the place panel at y 515 when the
      // place lies low on the area's picture.
      {"gameMapPage", kCovered, ".gameMapPage.map.map_base.thumb"},
      {"gameMapPage", kBlock, ".gameMapPage.map.map_base.thumb"},
      // The tournament panel is drawn at alpha 0.5 while trials remain: it
      // says by its look that it cannot be played yet.
      {"gameTrainingRoomPage", kSeeThrough, ".gameTrainingRoomPage.timeAttack "},
  };
  return rows;
}

bool knownLayoutFault(std::string_view page, std::string_view moment, std::string_view fault) {
  const auto& rows = knownLayoutFaults();
  return std::any_of(rows.begin(), rows.end(), [&](const KnownLayoutFault& k) {
    return (k.page == page || k.page == moment) && fault.starts_with(k.kind) &&
           fault.find(k.object) != std::string_view::npos;
  });
}

}  // namespace testsupport
