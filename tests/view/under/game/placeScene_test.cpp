// What the place pages share, on the tavern's clip: the place menu, the
// picture in the room, the dialogs, their take-down in one step, and the
// menu set up anew at the end of an event.
#include "view/under/game/placeScene.h"

#include <gtest/gtest.h>

#include "PageFixture.h"
#include "cevent/SEvent.h"
#include "models/dataController.h"
#include "utils/DialogOptions.h"
#include "utils/commentUtil.h"

namespace {

using qwd::placeScene;

// Used both as the scene's menu mark and in the clip name "under.btn3", so the assertions look at
// the very button the setting names.
constexpr int kBarButton = 3;

class PlaceSceneTest : public testgame::PageFixture {
 protected:
  void SetUp() override {
    PageFixture::SetUp();
    signInOffline();
    clip = platform::Library::instance().createAs<platform::MovieClip>("gameBarPage");
    stage->addChildAt(clip, 0);
  }
  // The tests vary just menuAfterEvent; the other settings stay fixed.
  static placeScene::Setting tavern(bool menuAfterEvent) {
    return {.room = "bar", .sceneName = "bar", .menuMark = kBarButton, .dialogsOverMenus = false,
            .sceneComment = true, .menuAfterEvent = menuAfterEvent};
  }
  std::shared_ptr<platform::MovieClip> barButton() const {
    return clip->childAs<platform::MovieClip>("under.btn" + std::to_string(kBarButton));
  }
  size_t inRoom() const { return clip->childAs<platform::DisplayObjectContainer>("bar")->children().size(); }
};

TEST_F(PlaceSceneTest, TheMenuComesUpAndCloseTakesEverythingDown) {
  platform::CallbackScope visit;
  placeScene scene(visit, clip, facade.get(), shell, tavern(true));
  // Counted after the scene is built and before the picture, so the later checks see the picture's
  // one child and nothing else.
  const size_t bare = inRoom();
  scene.standOnMenu(facade->currentPlaceObject());
  EXPECT_TRUE(barButton()->visible()) << "the menu is up";
  scene.showPicture("thirfGuildImg");
  EXPECT_EQ(inRoom(), bare + 1);
  scene.comment().commentWindow("酒場へようこそ", false, std::make_shared<qwd::DialogOptions>());
  driver.advance(500);
  EXPECT_TRUE(dialogBox(*clip));

  scene.close();
  driver.advance(500);
  EXPECT_EQ(inRoom(), bare) << "the picture is gone";
  EXPECT_FALSE(dialogBox(*clip)) << "the dialog is closed";
  EXPECT_FALSE(barButton()->visible()) << "the menu is down";
}

TEST_F(PlaceSceneTest, TheEndOfAnEventSetsTheMenuUpAnewWhereThePageAsksWhileTheVisitLasts) {
  struct Case {
    const char* name;
    bool menuAfterEvent;
    bool visitEnded;
    bool menuBack;
  };
  const Case cases[] = {
      {"asked", true, false, true},
      {"not asked", false, false, false},
      {"asked, after the visit", true, true, false},
  };
  // The clip is shared between the cases, while visit and scene are new each time; an ended visit
  // must not carry over into the next case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::CallbackScope visit;
    placeScene scene(visit, clip, facade.get(), shell, tavern(c.menuAfterEvent));
    scene.standOnMenu(facade->currentPlaceObject());
    scene.runEvent();
    // Hidden by hand, so a visible button afterwards can come from nothing but the handling of the
    // event's end.
    barButton()->setVisible(false);
    // Ended before the dispatch: the third case asks for the menu like the first, and the ended
    // visit alone keeps it down.
    if (c.visitEnded) visit.end();
    qwd::SEvent done(qwd::EventProcessor::EVENT_COMPLETE, false, false, platform::Value());
    scene.events().dispatchEvent(done);
    EXPECT_EQ(barButton()->visible(), c.menuBack);
    // Takes down a menu that came back, so the next case starts without it.
    scene.close();
  }
}

}  // namespace
