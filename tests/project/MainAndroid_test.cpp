/*
 * Checks the application root at two stages: constructing it prepares the sound settings, and
 * adding it to the stage builds the game and plays the start sound when effects are on. Both tests
 * work on the stage and the sound record that the shared fixture provides.
 */
#include "project/MainAndroid.h"

#include <gtest/gtest.h>

#include "models/io/LocalKVS.h"
#include "platform/core/Log.h"
#include "platform/display/ViewProjection.h"
#include "project/Game.h"
#include "support/ShellFixture.h"
#include "utils/soundUtil.h"

namespace {

class MainAndroidTest : public testsupport::ShellFixture {};

TEST_F(MainAndroidTest, ShowingTheRootConfiguresBuildsTheShellAndPlaysTheStartSound) {
  platform::LogCapture log;
  auto root = std::make_shared<qwd::MainAndroid>();
  EXPECT_TRUE(sounds.ambient());
  EXPECT_EQ(qwd::LocalKVS::load(qwd::soundUtil::KEY_SE), platform::Value(true));
  EXPECT_EQ(root->game(), nullptr) << "nothing before the root is shown";
  stage->addChild(root);
  ASSERT_TRUE(root->game());
  EXPECT_EQ(root->game()->parent(), root.get());
  EXPECT_EQ(qwd::Game::instance, root->game().get());
  EXPECT_TRUE(log.contains("Main.Main"));
  EXPECT_EQ(sounds.names(), (std::vector<std::string>{"pose_se"}));
  ASSERT_TRUE(root->perspectiveProjection());
  EXPECT_EQ(root->perspectiveProjection()->fieldOfView, 1);
  EXPECT_EQ(root->perspectiveProjection()->projectionCenter.x, 0);
  EXPECT_EQ(qwd::Game::hideException, true) << "copied from the configuration";
  // Taking the root off and adding it again forces a second showing; a repeated start would leave
  // two recorded names instead of one.
  stage->removeChild(*root);
  stage->addChild(root);
  EXPECT_EQ(sounds.names().size(), 1u) << "init runs once";
  root->removeFromParent();
}

TEST_F(MainAndroidTest, WithTheEffectsSwitchOffTheStartSoundIsNotPlayed) {
  // Stored before the root is constructed, so the test also relies on the constructor leaving an
  // existing false alone.
  qwd::LocalKVS::save(qwd::soundUtil::KEY_SE, false);
  auto root = std::make_shared<qwd::MainAndroid>();
  stage->addChild(root);
  EXPECT_TRUE(sounds.names().empty());
  root->removeFromParent();
}

}  // namespace
