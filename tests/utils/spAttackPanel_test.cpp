// The SP panel and its gesture phase on the manual clock: the panel on a
// stage, strokes traced with the stage driver over the real gesture grid.
#include "utils/spAttackPanel.h"

#include <gtest/gtest.h>

#include "platform/core/Promise.h"
#include "platform/display/Event.h"
#include "platform/display/Library.h"
#include "platform/display/Sprite.h"
#include "platform/tween/TweenEngine.h"
#include "support/DialogFixture.h"
#include "utils/gameGesture.h"
#include "utils/spAllAttackWindow.h"
#include "utils/spAllMode.h"

namespace {

using platform::Point;
using qwd::CoattackObject;
using qwd::spAttackPanel;

const std::vector<int> kOwn = {8, 9, 10, 11};
const std::vector<int> kChain = {36, 37, 38};

class SpAttackPanelTest : public testsupport::DialogFixture {
 protected:
  platform::TweenEngine tweens{loop};
  std::shared_ptr<platform::Sprite> page = std::make_shared<platform::Sprite>();
  // The scope of the page the panel serves.
  platform::CallbackScope pageScope;
  std::unique_ptr<spAttackPanel> panel;
  std::optional<CoattackObject> coattack;
  bool armed = false;
  int pressed = 0, added = 0, movies = 0, lost = 0;
  std::vector<double> effects;

  void SetUp() override {
    DialogFixture::SetUp();
    pressed = added = movies = lost = 0;
    effects.clear();
    coattack.reset();
    armed = false;
    pageScope.begin();
    page = std::make_shared<platform::Sprite>();
    stage->addChild(page);
    spAttackPanel::Hooks hooks;
    hooks.front = [] { return spAttackPanel::Card{"card-1", 100, 3, 1000, kOwn, {1, 2, 3}}; };
    hooks.partyArmed = [this] { return armed; };
    hooks.coattack = [this](const std::string&) { return platform::Promise<std::optional<CoattackObject>>::resolved(coattack); };
    hooks.pressed = [this] { ++pressed; };
    hooks.added = [this] { ++added; };
    hooks.chainMovie = [this] { ++movies; };
    hooks.effect = [this](double d) { effects.push_back(d); };
    hooks.lost = [this] { ++lost; };
    // skillAtPlusNum 0.2, skillAtBase 1: a level-3 card adds 1.6 × its attack.
    panel = std::make_unique<spAttackPanel>(pageScope, page, std::move(hooks), 0.2, 1);
  }
  void TearDown() override {
    panel.reset();
    page->removeFromParent();
    DialogFixture::TearDown();
  }

  // Shows the panel and presses its button; the gesture phase starts.
  void pressButton() {
    panel->check(true);
    ASSERT_TRUE(panel->shown());
    driver.advance(400);
    EXPECT_DOUBLE_EQ(panel->panel()->x(), spAttackPanel::kShownX);
    const platform::Rect r = panel->panel()->child("attBtn")->getBounds(stage.get());
    driver.tapAt(r.x + r.width / 2, r.y + r.height / 2);
    driver.advance(10);
    ASSERT_EQ(pressed, 1) << "the button's press";
    const int64_t pressedAt = clock.nowMs();
    // The panel slides over the screen in 0.5 s; then the grid and the time limit.
    driver.advance(400);
    EXPECT_FALSE(panel->grid()) << "no grid while the panel slides";
    for (int i = 0; i < 30 && !panel->grid(); ++i) driver.advance(10);
    ASSERT_TRUE(panel->grid());
    phaseStart = clock.nowMs();
    EXPECT_NEAR(static_cast<double>(phaseStart - pressedAt), 500, 20);
    EXPECT_DOUBLE_EQ(panel->panel()->x(), spAttackPanel::kGridX);
  }
  // Traces `cells` so that the grid reports the match (0.5 s after the
  // release) `reportMs` after the phase began.
  void traceReportedAt(int64_t reportMs, const std::vector<int>& cells) {
    const int64_t strokeMs = 150;
    const int64_t wait = phaseStart + reportMs - 500 - strokeMs - clock.nowMs();
    if (wait > 0) driver.advance(wait);
    stroke(cells);
  }
  int64_t phaseStart = 0;
  Point centre(int cell) const {
    const Point p = gameGesture::cellPosition(cell);
    return panel->panel()->localToGlobal({p.x + 44, p.y + 44});
  }
  void stroke(const std::vector<int>& cells) {
    std::vector<Point> points;
    for (int c : cells) {
      const Point p = centre(c);
      points.push_back({p.x - 10, p.y});
      points.push_back({p.x + 10, p.y});
    }
    driver.trace(points);
  }
  // Advances until the phase has told the page how it ended.
  void settle(int64_t ms = 4000) {
    for (int64_t t = 0; t < ms; t += 10) driver.advance(10);
  }
  using gameGesture = qwd::gameGesture;
};

TEST_F(SpAttackPanelTest, FiveTicksToTraceAndTheChainOnlyWithinThree) {
  struct Case {
    const char* name;
    int64_t tracedAtMs;  // when the grid reports the match, since the phase began; -1 for never
    bool coattack;
    bool reversed;
    int movies;
    size_t effects;
    int lost;
  };
  for (const Case c : {Case{"traced at 2.9 s with a co-attack", 2900, true, false, 1, 0, 0},
                       Case{"traced at 3.1 s", 3100, true, false, 0, 1, 0},
                       Case{"traced in reverse", 1000, false, true, 0, 1, 0},
                       // Released before the fifth tick, reported after it.
                       Case{"reported at 5.3 s", 5300, true, false, 0, 1, 0},
                       Case{"nothing traced", -1, true, false, 0, 0, 1}}) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    if (c.coattack) coattack = CoattackObject{"絆の一撃", kChain, nullptr, {}};
    pressButton();
    if (c.tracedAtMs >= 0) {
      auto cells = kOwn;
      if (c.reversed) std::reverse(cells.begin(), cells.end());
      traceReportedAt(c.tracedAtMs, cells);
    }
    if (c.tracedAtMs < 0) {
      // The five ticks count from the end of the slide.
      driver.advance(phaseStart + 4950 - clock.nowMs());
      EXPECT_TRUE(panel->grid()) << "the phase still runs just before its fifth tick";
    }
    // The match reports 0.5 s after the release; the panel leaves in 0.5 s.
    settle(c.tracedAtMs >= 0 ? 1500 : 1200);
    EXPECT_EQ(movies, c.movies);
    EXPECT_EQ(effects.size(), c.effects);
    EXPECT_EQ(lost, c.lost);
    if (!effects.empty()) {
      EXPECT_DOUBLE_EQ(effects[0], 160) << "100 × (3 × 0.2 + 1)";
    }
  }
}

TEST_F(SpAttackPanelTest, TheChainMovieThenTheCoattacksGestureAddsASecondShare) {
  coattack = CoattackObject{"絆の一撃", kChain, nullptr, {}};
  pressButton();
  stroke(kOwn);
  settle(1200);
  ASSERT_EQ(movies, 1);
  EXPECT_TRUE(panel->chainMoviePlaying());
  EXPECT_TRUE(panel->inPhase()) << "the page ignores presses while the movie plays";
  // The movie's frames, then a new panel and the press step again.
  for (int i = 0; i < 200 && panel->chainMoviePlaying(); ++i) driver.advance(50);
  ASSERT_FALSE(panel->chainMoviePlaying());
  EXPECT_EQ(pressed, 2) << "the SP is spent again";
  EXPECT_EQ(added, 2);
  driver.advance(600);
  ASSERT_TRUE(panel->grid());
  EXPECT_EQ(panel->shownGesture(), kChain) << "the chain phase asks for the co-attack's gesture";
  stroke(kChain);
  settle(1500);
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_DOUBLE_EQ(effects[0], 320);
  EXPECT_EQ(movies, 1) << "one chain at most";
}

TEST_F(SpAttackPanelTest, TheButtonTakesNoPressWhenOffAndArmedModeAsksForTheCombinedGesture) {
  panel->check(true);
  panel->closeSp();
  driver.advance(400);
  const platform::Rect r = panel->panel()->child("attBtn")->getBounds(stage.get());
  driver.tapAt(r.x + r.width / 2, r.y + r.height / 2);
  driver.advance(10);
  EXPECT_EQ(pressed, 0);
  panel->check(false);
  EXPECT_FALSE(panel->buttonOn());
  // A check outside the moment a special can start keeps the button off.
  panel->check(true, false);
  EXPECT_FALSE(panel->buttonOn());
  EXPECT_EQ(panel->panel()->childAs<platform::MovieClip>("attBtn")->currentFrameLabel(), "off");
  driver.tapAt(r.x + r.width / 2, r.y + r.height / 2);
  driver.advance(10);
  EXPECT_EQ(pressed, 0);
  armed = true;
  panel->check(true);
  driver.tapAt(r.x + r.width / 2, r.y + r.height / 2);
  driver.advance(10);
  ASSERT_EQ(pressed, 1);
  driver.advance(600);
  ASSERT_TRUE(panel->grid());
  EXPECT_EQ(panel->shownGesture(), (std::vector<int>{1, 2, 3}));
  // Closing mid-phase: nothing reports afterwards.
  panel->close();
  settle(6000);
  EXPECT_EQ(lost, 0);
  EXPECT_FALSE(panel->shown());
}

TEST_F(SpAttackPanelTest, AButtonTurnedOnTakesPressesOverAnythingLaidOnThePageSince) {
  panel->check(true);
  driver.advance(400);
  // A tap area laid on the page after the panel (the hunter's choice gives it back).
  auto area = std::make_shared<platform::Sprite>();
  area->graphics().beginFill(0, 0);
  area->graphics().drawRect(0, 0, 610, 960);
  area->graphics().endFill();
  int areaPresses = 0;
  auto listening = area->addEventListener(platform::PointerEvent::MOUSE_DOWN, [&](platform::Event&) { ++areaPresses; });
  page->addChild(area);
  panel->closeSp();
  panel->check(true);
  const platform::Rect r = panel->panel()->child("attBtn")->getBounds(stage.get());
  ASSERT_LT(r.x + 5, 610) << "the button's left edge lies where the tap area reaches";
  driver.tapAt(r.x + 5, r.y + r.height / 2);
  driver.advance(10);
  EXPECT_EQ(pressed, 1) << "the left edge of the button takes the press";
  EXPECT_EQ(areaPresses, 0);
}

TEST_F(SpAttackPanelTest, PartyModeButtonArmsOnlyWhenEveryBarIsFull) {
  auto button = platform::Library::instance().createAs<platform::MovieClip>("spSingleBar");  // any clip of two frames
  auto attPanel = platform::Library::instance().createAs<platform::MovieClip>("spAttackLayer");
  std::vector<double> widths = {170, 100};
  qwd::spAllMode mode(pageScope, button, [&] { return attPanel; }, [&] { return widths; });
  page->addChild(button);
  mode.addSpCheckBtn();
  EXPECT_EQ(button->currentFrameLabel(), "on");
  mode.tap();
  EXPECT_FALSE(mode.spAllUsed());
  widths = {170, 170};
  mode.addSpCheckBtn();
  EXPECT_EQ(button->currentFrameLabel(), "off");
  const platform::Rect r = button->getBounds(stage.get());
  driver.tapAt(r.x + r.width / 2, r.y + r.height / 2);
  EXPECT_TRUE(mode.spAllUsed()) << "a tap on the button arms";
  EXPECT_EQ(button->currentFrameLabel(), "on");
  EXPECT_EQ(attPanel->childAs<platform::MovieClip>("attBtn")->currentFrameLabel(), "spAll");
  mode.addSpCheckBtn();
  EXPECT_FALSE(mode.spAllUsed()) << "a refresh disarms";
  // The panel's button switched off (the turn has had its first tap, or the
  // enemies act): neither a refresh nor arming shows it as pressable.
  auto attBtn = attPanel->childAs<platform::MovieClip>("attBtn");
  attBtn->gotoAndStop("off");
  attBtn->setMouseEnabled(false);
  mode.addSpCheckBtn();
  EXPECT_EQ(attBtn->currentFrameLabel(), "off");
  driver.tapAt(r.x + r.width / 2, r.y + r.height / 2);
  ASSERT_TRUE(mode.spAllUsed());
  EXPECT_EQ(attBtn->currentFrameLabel(), "off");
  driver.tapAt(r.x + r.width / 2, r.y + r.height / 2);
  ASSERT_FALSE(mode.spAllUsed());
  EXPECT_EQ(attBtn->currentFrameLabel(), "off");
  mode.deleteSpCheckBtn();
  driver.tapAt(r.x + r.width / 2, r.y + r.height / 2);
  EXPECT_FALSE(mode.spAllUsed()) << "no listener after deleteSpCheckBtn";
}

TEST_F(SpAttackPanelTest, TheBannerShowsItsLinesAndThenGoes) {
  qwd::spAllAttackWindow window(pageScope, layer);
  int done = 0;
  window.spAllAttack("部隊モード 3ターン発動!", "突撃", "味方の攻撃20%上昇！", [&] { ++done; });
  EXPECT_TRUE(window.showing());
  EXPECT_EQ(layer->numChildren(), 1u);
  settle(4000);
  EXPECT_FALSE(window.showing());
  EXPECT_EQ(done, 1);
  EXPECT_EQ(layer->numChildren(), 0u);
  window.spAllAttack("a", "b", "c", [&] { ++done; });
  window.spAllAttackRemove();
  EXPECT_EQ(done, 2);
  window.spAllAttackRemove();
  EXPECT_EQ(done, 2) << "only once";
}

// The panel, the party-mode button and the banner bind through the scope of
// the page they serve: when it ends (the page is left mid-way), nothing of
// theirs reports any more.
TEST_F(SpAttackPanelTest, NothingReportsOnceThePagesScopeHasEnded) {
  {
    SCOPED_TRACE("the panel mid-phase");
    pressButton();
    pageScope.end();
    settle(6000);
    EXPECT_EQ(lost, 0);
    EXPECT_TRUE(effects.empty());
    EXPECT_EQ(movies, 0);
  }
  {
    SCOPED_TRACE("the party-mode button");
    TearDown();
    SetUp();
    auto button = platform::Library::instance().createAs<platform::MovieClip>("spSingleBar");
    std::vector<double> widths = {170, 170};
    qwd::spAllMode mode(pageScope, button, [] { return nullptr; }, [&] { return widths; });
    page->addChild(button);
    mode.addSpCheckBtn();
    pageScope.end();
    const platform::Rect r = button->getBounds(stage.get());
    driver.tapAt(r.x + r.width / 2, r.y + r.height / 2);
    EXPECT_FALSE(mode.spAllUsed());
  }
  {
    SCOPED_TRACE("the banner");
    TearDown();
    SetUp();
    qwd::spAllAttackWindow window(pageScope, layer);
    int done = 0;
    window.spAllAttack("a", "b", "c", [&] { ++done; });
    pageScope.end();
    settle(4000);
    EXPECT_EQ(done, 0);
  }
}

}  // namespace
