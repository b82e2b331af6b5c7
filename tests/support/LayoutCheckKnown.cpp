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
      // The tutorial, the map, the town, the other tab's web pages.
      {"tutorialPage", kSeeThrough, ".s5SkillPannel_mc "},
      // The party's thumbnails stand upright at the shown place, which the
      // map's tilt (to y 300) brings under the place panel at y 515 when the
      // place lies low on the area's picture.
      {"gameMapPage", kCovered, ".gameMapPage.map.map_base.thumb"},
      {"gameMapPage", kBareNumber, ".gameMapPage.<questListMc>.st)"},
      {"myGame", kSeeThrough, ".myGame.<detailCommentMc> "},
      {"gameTrainingPage", kBareNumber, ".<successNumMc>.numMc.num)"},
      {"gameTrainingRoomPage", kBareNumber, ".gameTrainingRoomPage.room.trial"},
      {"gameTrainingRoomPage", kSeeThrough, ".gameTrainingRoomPage.timeAttack "},
      // The item box's cells: a count on a block that stands for the item.
      {"myGame", kBareNumber, ".itemBoxLayer.itemBoxPage.itemBoxMc.addArea."},
      // Still to mend: the filled candidates over the player's own card while
      // their pictures load.
      {"siege deck fill", kBlock, ".gameSiegePage.cover.friendList.thumLayer.candidate"},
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
