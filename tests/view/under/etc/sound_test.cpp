/*
 * Drives the sound settings page through its four switches and checks the stored values, the
 * frames shown, the shell's music calls and the tap sounds played. Buttons 0 and 1 turn the music
 * on and off, buttons 2 and 3 the effects. A tap stores its value first and then acts on it, which
 * decides whether that very tap is heard.
 */
#include "view/under/etc/sound.h"

#include <gtest/gtest.h>

#include "models/io/LocalKVS.h"
#include "utils/soundUtil.h"
#include "view/under/etc/EtcFixture.h"

namespace {

using platform::Value;

class SoundPageTest : public testetc::EtcFixture {
 protected:
  qwd::sound& openPage() {
    // Calls left over from signing in or an earlier page would break the exact comparisons of the
    // tests.
    shell.calls.clear();
    return open<qwd::sound>("soundPage");
  }
  // The labels come in button order: music on, music off, effects on, effects off. The switch in
  // force stands on "out" and its partner on "block", so music off with effects on reads block,
  // out, out, block.
  std::vector<std::string> frames() {
    std::vector<std::string> out;
    for (int i = 0; i < 4; ++i) out.push_back(driver.label("soundPage.btn" + std::to_string(i)));
    return out;
  }
  // Counts only the tap sound among all the sound names recorded since the last clear().
  size_t taps() {
    size_t n = 0;
    for (const auto& name : sounds.names()) n += name == qwd::soundUtil::TAP_SOUND;
    return n;
  }
};

TEST_F(SoundPageTest, TheSwitchesShowTheStoredValuesAMissingOneBeingOn) {
  signInOffline();
  struct Case {
    Value bgm, se;
    std::vector<std::string> frames;
  } cases[] = {
      {Value(), Value(), {"out", "block", "out", "block"}},
      {Value(false), Value(true), {"block", "out", "out", "block"}},
      {Value(true), Value(false), {"out", "block", "block", "out"}},
  };
  for (const auto& c : cases) {
    // Both values are stored before the page opens, as its first frames are taken from them. An
    // empty Value stands for a key without a setting and shows as on.
    qwd::LocalKVS::save(qwd::soundUtil::KEY_BGM, c.bgm);
    qwd::LocalKVS::save(qwd::soundUtil::KEY_SE, c.se);
    openPage();
    EXPECT_EQ(frames(), c.frames);
    EXPECT_EQ(driver.text("soundPage.title"), "サウンド");
    page->endVisit();
    page->closeContents();
    page.reset();
    clip->removeFromParent();
  }
  EXPECT_EQ(qwd::LocalKVS::load(qwd::soundUtil::KEY_BGM), Value(true)) << "the page's sound player filled the missing key";
}

TEST_F(SoundPageTest, EachSwitchStoresItsValueAndTakesEffectAtOnce) {
  signInOffline();
  openPage();
  const std::string music = facade->currentPlaceObject().mainBgmClass;
  // An empty name would leave the "playSound" comparisons below with nothing to tell the right
  // music by.
  ASSERT_FALSE(music.empty());

  driver.tap("soundPage.btn1");  // music off
  EXPECT_EQ(qwd::LocalKVS::load(qwd::soundUtil::KEY_BGM), Value(false));
  EXPECT_EQ(shell.calls, (std::vector<std::string>{"stopSound"}));
  EXPECT_EQ(frames(), (std::vector<std::string>{"block", "out", "out", "block"}));
  // Turning the music off leaves the effects alone, so this tap is still heard.
  EXPECT_EQ(taps(), 1u);

  shell.calls.clear();
  driver.tap("soundPage.btn0");  // music on: the place's music from its beginning
  driver.tap("soundPage.btn0");  // again: it starts once more
  EXPECT_EQ(qwd::LocalKVS::load(qwd::soundUtil::KEY_BGM), Value(true));
  EXPECT_EQ(shell.calls, (std::vector<std::string>{"playSound " + music, "playSound " + music}));
  EXPECT_EQ(frames()[0], "out");

  sounds.clear();
  driver.tap("soundPage.btn3");  // effects off: this tap is already silent
  EXPECT_EQ(qwd::LocalKVS::load(qwd::soundUtil::KEY_SE), Value(false));
  EXPECT_EQ(taps(), 0u);
  EXPECT_EQ(frames(), (std::vector<std::string>{"out", "block", "block", "out"}));
  driver.tap("soundPage.btn1");
  EXPECT_EQ(taps(), 0u) << "no tap sound while the effects are off";
  driver.tap("soundPage.btn2");  // effects on: this tap sounds
  EXPECT_EQ(qwd::LocalKVS::load(qwd::soundUtil::KEY_SE), Value(true));
  // The sounds were cleared before btn3, so this total covers three taps: two silent ones and the
  // one that turned the effects back on.
  EXPECT_EQ(taps(), 1u);
  EXPECT_EQ(frames(), (std::vector<std::string>{"block", "out", "out", "block"}));

  // The switches last beyond the page: the store reaches the disk.
  qwd::LocalKVS::flush();
  qwd::LocalKVS::close();
  // The music is off from the btn1 tap made while the effects were silent; that switch stored its
  // value all the same.
  EXPECT_EQ(qwd::LocalKVS::load(qwd::soundUtil::KEY_BGM), Value(false));
  EXPECT_EQ(qwd::LocalKVS::load(qwd::soundUtil::KEY_SE), Value(true));

  driver.tap("soundPage.prevBtn");
  EXPECT_EQ(shell.calls.back(), testsupport::pageChange(qwd::Pages::setting, qwd::Transition::right));
}

}  // namespace
