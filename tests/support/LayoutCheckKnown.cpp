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
      {"gameMapPage", kBlock, ".gameMapPage.<questListMc>"},
      {"gameMapPage", kBlock, ".gameMapPage.<eventBtn>"},
      {"gameMapPage", kBareNumber, ".gameMapPage.<questListMc>.st)"},
      {"myGame", kSeeThrough, ".myGame.<detailCommentMc> "},
      {"gameTrainingPage", kBareNumber, ".<successNumMc>.numMc.num)"},
      {"rulesPage", kCovered, ".sns_layer.<snsBtn> "},
      {"gameTrainingRoomPage", kBareNumber, ".gameTrainingRoomPage.room.trial"},
      {"gameTrainingRoomPage", kSeeThrough, ".gameTrainingRoomPage.timeAttack "},
      // The item box's cells: a count on a block that stands for the item.
      {"myGame", kBareNumber, ".itemBoxLayer.itemBoxPage.itemBoxMc.addArea."},
      // Battle, banners and numbers.
      {"gameBattlePage", kOverlap, ".<levelUpEvent>.title)"},
      {"gameCityBattlePage", kOverlap, ".<levelUpEvent>.title)"},
      {"gameDungeonsPage", kOverlap, ".<mov_mission_clear>)"},
      {"gameDungeonsPage", kBareNumber, ".<mov_mission_clear>.win_exp)"},
      {"gameDungeonsPage", kSeeThrough, ".<itemGetMc> "},
      {"gameDungeonsPage", kBlock, ".gameDungeonsPage.mylife.gauge "},
      {"gachaResultPage", kBareNumber, ".gachaResultPage.addArea.card"},
      {"gacha_gachaResultPage", kBareNumber, ".gachaResultPage.addArea.card"},
      {"monsterList", kBareNumber, ".pageCounters.pageCounter"},
      {"etc-monsterList", kBareNumber, ".pageCounters.pageCounter"},
      {"mailsPage", kBareNumber, ".pageCounters.pageCounter"},
      {"friendsList", kBareNumber, ".pageCounters.pageCounter"},
      {"selectList", kBareNumber, ".pageCounters.pageCounter"},
      {"gameSiegePage", kBareNumber, ".gameSiegePage.map.slot"},
      {"gameSiegePage", kBlock, ".gameSiegePage.nextSBtn "},
      {"gameSiegePage", kBlock, ".gameSiegePage.cover.friendList.thumLayer.candidate"},
      {"siege deck fill", kBlock, ".gameSiegePage.cover.friendList.thumLayer.candidate"},
      {"gameSiegePage", kCovered, ".gameSiegePage.cover.resetBar.resetBtn "},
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
