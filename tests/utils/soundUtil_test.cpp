/*
 * Checks sound playback against a recording backend and a manually advanced loop, so plays, volume
 * steps and timer ticks can be read exactly. Effects and music are gated by two switches kept in
 * the local store, while music also has a current channel that fades, mutes and stops act on. The
 * fixture gives each test its own store directory. Every channel keeps the list of volumes it went
 * through, starting with its initial one, and the fade tests count and compare those entries.
 */
#include "utils/soundUtil.h"

#include <gtest/gtest.h>

#include "models/io/LocalKVS.h"
#include "platform/media/RecordingSoundBackend.h"
#include "platform/media/Sounds.h"
#include "platform/store/DataDirectory.h"
#include "support/LoopFixture.h"
#include "support/TempDir.h"

namespace {

using platform::Value;
using qwd::LocalKVS;
using qwd::soundUtil;

class SoundUtilTest : public testsupport::LoopFixture {
 protected:
  void SetUp() override {
    // The store is closed before the root moves, so its next use opens in this test's directory.
    LocalKVS::close();
    platform::DataDirectory::setRoot(dir.path());
  }
  void TearDown() override {
    LocalKVS::close();
    platform::DataDirectory::setRoot("");
  }
  // The volumes the music channel of play `i` went through.
  const std::vector<double>& volumes(size_t i) { return sounds.plays().at(i).channel->volumes(); }

  testsupport::TempDir dir;
  platform::RecordingSoundBackend sounds;
  // Declared after `sounds`, so the scope ends before the backend it refers to is destroyed.
  platform::Sounds::Scope soundScope{sounds};
};

TEST_F(SoundUtilTest, FirstOneWritesBothSwitchesLaterOnesLeaveThem) {
  EXPECT_TRUE(LocalKVS::load("enabled_bgm").isAbsent());
  // Construction fills in the switches only where they are absent, which is why the second
  // instance below keeps the saved false.
  soundUtil first;
  EXPECT_EQ(LocalKVS::load("enabled_bgm"), Value(true));
  EXPECT_EQ(LocalKVS::load("enabled_se"), Value(true));
  LocalKVS::save("enabled_se", false);
  soundUtil second;
  EXPECT_EQ(LocalKVS::load("enabled_se"), Value(false));
  EXPECT_EQ(LocalKVS::load("enabled_bgm"), Value(true));
}

TEST_F(SoundUtilTest, SwitchesGateEveryPlay) {
  struct Case {
    bool se, bgm;
    std::vector<std::string> played;
  };
  const Case cases[] = {
      {true, true, {"open_se", "potion_se", "bgm_town", "bgm_area"}},
      {false, true, {"bgm_town", "bgm_area"}},
      {true, false, {"open_se", "potion_se"}},
      {false, false, {}},
  };
  for (const auto& c : cases) {
    sounds.clear();
    soundUtil s;
    // Saved after construction, so the results show that the switches are read at play time.
    LocalKVS::save("enabled_se", c.se);
    LocalKVS::save("enabled_bgm", c.bgm);
    s.setSound();
    s.setSoundByName("potion_se");
    s.DirectPlaySoundByName("bgm_town");
    s.setUpSoundByName("bgm_area");
    EXPECT_EQ(sounds.names(), c.played) << "se " << c.se << " bgm " << c.bgm;
  }
}

TEST_F(SoundUtilTest, EffectsPlayOnceMusicLoops) {
  soundUtil s;
  s.setSound();
  s.setSoundByName("getitem2", 0.5);
  s.DirectPlaySoundByName("bgm_battle", 0.6);
  ASSERT_EQ(sounds.plays().size(), 3u);
  EXPECT_EQ(sounds.plays()[0].name, "open_se");
  EXPECT_DOUBLE_EQ(sounds.plays()[0].volume, 0.8);
  EXPECT_EQ(sounds.plays()[0].loops, 1);
  EXPECT_DOUBLE_EQ(sounds.plays()[1].volume, 0.5);
  EXPECT_EQ(sounds.plays()[2].loops, 9999);
  EXPECT_DOUBLE_EQ(sounds.plays()[2].volume, 0.6);
  // Effects never become the current music, although two were played before it.
  EXPECT_EQ(s.music(), sounds.plays()[2].channel);
}

TEST_F(SoundUtilTest, MusicOffStopsTheOldMusicAndStartsNothing) {
  soundUtil s;
  s.DirectPlaySoundByName("bgm_town");
  LocalKVS::save("enabled_bgm", false);
  s.setSoundByName("potion_se");  // effects are not music
  EXPECT_FALSE(sounds.plays()[0].channel->stopped());  // switching does not stop it
  s.setUpSoundByName("bgm_area");
  EXPECT_TRUE(sounds.plays()[0].channel->stopped());
  EXPECT_EQ(sounds.names(), (std::vector<std::string>{"bgm_town", "potion_se"}));
  EXPECT_EQ(s.music(), sounds.plays()[0].channel);  // the stopped one stays its own
  // Direct play obeys the switch as well, so the count stays at two.
  s.DirectPlaySoundByName("bgm_other");
  EXPECT_EQ(sounds.plays().size(), 2u);
}

TEST_F(SoundUtilTest, FadeInStopsOnTheFirstTenthAboveTheTarget) {
  struct Case {
    double target;
    double last;
    int ticks;
  };
  // A rise of 0.1 ends the fade only once the volume is above the target or has reached 1.0.
  // Target 0.6 is therefore passed: 0.6 is not above it, so a seventh tick gives 0.7. Target 1.5
  // ends at 1.0 after ten ticks, and target 0.0 still takes one.
  const Case cases[] = {{0.6, 0.7, 7}, {0.8, 0.9, 9}, {0.7, 0.8, 8}, {1.0, 1.0, 10}, {1.5, 1.0, 10}, {0.0, 0.1, 1}};
  for (const auto& c : cases) {
    sounds.clear();
    soundUtil s;
    s.setUpSoundByName("bgm_area", c.target);
    ASSERT_EQ(sounds.plays().size(), 1u);
    EXPECT_EQ(volumes(0), std::vector<double>{0.0});
    // One millisecond before the last tick. For target 0.6 that is 1399 ms: the initial 0.0 plus
    // six rises make seven entries, and the next millisecond adds the eighth.
    loop.advance(200 * c.ticks - 1);
    EXPECT_EQ(volumes(0).size(), static_cast<size_t>(c.ticks)) << c.target;
    EXPECT_TRUE(s.fading());
    loop.advance(1);
    EXPECT_FALSE(s.fading()) << c.target;
    ASSERT_EQ(volumes(0).size(), static_cast<size_t>(c.ticks + 1)) << c.target;
    // Repeated steps of 0.1 are not exact in binary, so a tolerance is used.
    EXPECT_NEAR(volumes(0).back(), c.last, 1e-12) << c.target;
    // Time for many more ticks, to show that the fade has really ended.
    loop.advance(5'000);
    EXPECT_EQ(volumes(0).size(), static_cast<size_t>(c.ticks + 1)) << c.target;
  }
}

TEST_F(SoundUtilTest, FadeInToSixTenthsStepsByATenthEvery200ms) {
  soundUtil s;
  s.setUpSoundByName("bgm_area", 0.6);
  std::vector<double> seen;
  for (int i = 0; i < 10; ++i) {
    loop.advance(200);
    seen.push_back(sounds.plays()[0].channel->volume());
  }
  const std::vector<double> expected{0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.7, 0.7, 0.7};
  ASSERT_EQ(seen.size(), expected.size());
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-12) << i;
  // The object's own volume has to agree with the channel's after the overshoot.
  EXPECT_NEAR(s.volume(), 0.7, 1e-12);
}

TEST_F(SoundUtilTest, FadeOutLowersByTwoTenthsUntilSilent) {
  struct Case {
    double start;
    std::vector<double> steps;
  };
  const Case cases[] = {
      {0.9, {0.7, 0.5, 0.3, 0.1, 0.0}},  // the fifth tick goes below 0: silent
      {0.8, {0.6, 0.4, 0.2, 0.0}},       // reaches 0 on the fourth tick and stops
      {1.0, {0.8, 0.6, 0.4, 0.2, 0.0}},
  };
  for (const auto& c : cases) {
    sounds.clear();
    soundUtil s;
    s.DirectPlaySoundByName("bgm_town", c.start);
    s.setDownSound();
    // Long enough for the longest case, five steps, with time left over to show that nothing
    // follows.
    loop.advance(2'000);
    const auto& v = volumes(0);
    ASSERT_EQ(v.size(), c.steps.size() + 1) << c.start;
    // Entry 0 is the starting volume, so step i is at i + 1.
    for (size_t i = 0; i < c.steps.size(); ++i) EXPECT_NEAR(v[i + 1], c.steps[i], 1e-12) << c.start;
    // Only an upper bound, since the step from 0.1 passes below zero while the channel is given
    // 0.0.
    EXPECT_LE(s.volume(), 0);
    EXPECT_FALSE(sounds.plays()[0].channel->stopped());  // it plays on, silent
  }
}

TEST_F(SoundUtilTest, FadeOutWithoutMusicDoesNothing) {
  soundUtil s;
  s.setDownSound();
  loop.advance(2'000);
  EXPECT_TRUE(sounds.plays().empty());
  EXPECT_FALSE(s.fading());
}

TEST_F(SoundUtilTest, NewMusicOrFadeEndsTheFadeInProgress) {
  soundUtil s;
  s.setUpSoundByName("bgm_area", 0.8);
  // Three ticks of 200 ms bring the volume to 0.3. The fade-out continues from there, not from the
  // target 0.8, giving 0.1 and then 0.0.
  loop.advance(600);
  s.setDownSound();  // from 0.3
  loop.advance(2'000);
  const auto& v = volumes(0);
  EXPECT_NEAR(v.back(), 0.0, 1e-12);
  EXPECT_EQ(v.size(), 1u + 3u + 2u);  // start, three steps up, two down

  s.setUpSoundByName("bgm_town", 0.6);
  EXPECT_TRUE(sounds.plays()[0].channel->stopped());
  loop.advance(400);
  s.DirectPlaySoundByName("bgm_battle");
  loop.advance(2'000);
  // The initial 0.0 and the two ticks in 400 ms; a surviving fade would have added more entries
  // here or to the new music below.
  EXPECT_EQ(volumes(1).size(), 3u);  // the fade of bgm_town ended with it
  EXPECT_EQ(volumes(2), std::vector<double>{0.8});
}

TEST_F(SoundUtilTest, MuteAndRemute) {
  soundUtil s;
  s.DirectPlaySoundByName("bgm_town", 0.6);
  s.muteSound();
  EXPECT_DOUBLE_EQ(s.music()->volume(), 0);
  s.remuteSound();
  // Unmuting sets a fixed 0.8 and does not restore the 0.6 that was playing before.
  EXPECT_DOUBLE_EQ(s.music()->volume(), 0.8);
  // A mute during a fade-in stays a mute.
  s.setUpSoundByName("bgm_area", 0.8);
  loop.advance(400);
  s.muteSound();
  // Without the mute, the fade towards 0.8 would go on ticking within this time and raise the
  // volume again.
  loop.advance(2'000);
  EXPECT_DOUBLE_EQ(s.music()->volume(), 0);
}

TEST_F(SoundUtilTest, CallsWithoutMusicAndAnEndedOwnerAreHarmless) {
  {
    soundUtil s;
    s.stopSound();
    s.muteSound();
    s.remuteSound();
    EXPECT_EQ(s.music(), nullptr);
    // Starts a fade whose timer is pending when the block destroys its owner.
    s.setUpSoundByName("bgm_area");
  }
  loop.advance(3'000);  // the fade's timer went with its owner
  // The recorder still has the channel, which saw no volume beyond the initial one.
  EXPECT_EQ(volumes(0), std::vector<double>{0.0});
  EXPECT_EQ(loop.pendingTimers(), 0u);
}

}  // namespace
