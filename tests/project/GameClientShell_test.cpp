/*
 * Checks that GameClientShell passes the busy indicator and notices on to the running game, where
 * they appear in its loading slot and on its menu layer.
 */
#include "project/GameClientShell.h"

#include <gtest/gtest.h>

#include "models/io/RESTClient.h"
#include "support/ShellFixture.h"
#include "utils/loadingController.h"

namespace {

class GameClientShellTest : public testsupport::ShellFixture {};

TEST_F(GameClientShellTest, TheServerClientShowsTheBusyIndicatorAndTheNoticesThroughTheShell) {
  launchToTitle();
  qwd::GameClientShell shell(*game);
  shell.loadingStart();
  ASSERT_NE(game->loadingSlot(), nullptr);
  EXPECT_TRUE(game->loadingSlot()->lmc);
  shell.loadingStop();
  EXPECT_EQ(game->loadingSlot(), nullptr);

  int taps = 0;
  shell.showDialogAndCallBackByTap(platform::Value("ただいまメンテナンス中です"), [&] { ++taps; });
  EXPECT_TRUE(hasText(*game->menu_layer, "ただいまメンテナンス中です"));
  // A tap at the middle of the stage must both run the callback once and remove the notice.
  driver.tapAt(320, 480);
  EXPECT_EQ(taps, 1);
  EXPECT_FALSE(hasText(*game->menu_layer, "ただいまメンテナンス中です"));

  // A reply without a message: the notice stands with an empty text.
  EXPECT_NO_THROW(shell.showRequestForUpgrade(platform::Value(), platform::Value()));
}

}  // namespace
