// The tavern: each bartender asks with his own words; yes opens the player
// list, no only closes, and the bar keeper asks again on every tap.
#include "view/under/game/game_bar.h"

#include <gtest/gtest.h>

#include "PageFixture.h"
#include "view/under/game/EventProcessor.h"

namespace {

using qwd::game_bar;

class BarTest : public testgame::PageFixture {
 protected:
  // Alice, who has heard the tavern's story talk already.
  void signIn() {
    signInOffline({{"situation", platform::Record{{"storyEvents", platform::Record{{"A1_P1_Bar_radios_01", true}}}}}});
  }
  game_bar& openBar() {
    auto& p = open<game_bar>("gameBarPage");
    EXPECT_TRUE(until([&] { return p.events()->talker() != nullptr; }, 30000)) << "no bar keeper";
    return p;
  }
  void tapKeeper(game_bar& p) {
    tapOn(p.events()->talker());
    driver.advance(3000);
  }
};

TEST_F(BarTest, NoClosesAndTheKeeperAsksAgainYesOpensThePlayerList) {
  signIn();
  auto& p = openBar();
  EXPECT_TRUE(shows(*clip, game_bar::TITLE_SUFFIX));
  tapKeeper(p);
  ASSERT_TRUE(dialogBox(*clip));
  tapDialog(*clip, "btn1");
  driver.advance(500);
  EXPECT_FALSE(dialogBox(*clip));
  EXPECT_TRUE(p.events()->talkerBound());
  tapKeeper(p);
  tapDialog(*clip, "btn0");
  driver.advance(100);
  ASSERT_FALSE(shell.calls.empty());
  EXPECT_EQ(shell.calls.back(), testsupport::pageChange(qwd::Pages::game_players, qwd::Transition::left));
}

TEST_F(BarTest, EachBartenderSpeaksHisOwnWords) {
  signIn();
  auto& p = openBar();
  const qwd::SceneEventObject keeper = *p.events()->object();
  for (const auto& bartender : game_bar::bartenders()) {
    SCOPED_TRACE(bartender.handler);
    qwd::SceneEventObject o = keeper;
    o.func = bartender.handler;
    p.events()->play(o);
    ASSERT_TRUE(p.events()->talker());
    tapKeeper(p);
    const std::string words = bartender.words;
    const std::string firstLine = words.substr(0, words.find("<br>"));
    EXPECT_TRUE(shows(*clip, firstLine));
    tapDialog(*clip, "btn1");
    driver.advance(500);
  }
}

}  // namespace
