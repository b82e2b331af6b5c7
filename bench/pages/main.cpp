// Real pages of the client on the headless stage, on the manual clock and
// offline, at their busiest: the quest battle against four enemies while a
// special attack's movie plays (the party, the gauges and the item box tab
// on screen), and a step of the exploration page. For each frame it prints
// the median of one frame tick plus one capture: drawn whole, and kept from
// frame to frame as the window keeps it. Target: <= 10 % of a 33.3 ms frame.
//
// Runs from the source folder (or with CARDRPG_ASSETS naming the assets).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "platform/render/IncrementalCapture.h"
#include "platform/render/StageCapture.h"
#include "utils/spAttackPanel.h"
#include "view/under/game/BattlePageFixture.h"
#include "view/under/game/game_dungeons.h"

namespace {

constexpr double kFrameMs = 1000.0 / 30;

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

template <class F>
double timeMs(F&& f) {
  auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

class PageBench : public testbattle::BattlePageFixture {
 protected:
  // Ticks one frame at a time while `going` holds (at most `maxFrames`),
  // timing each tick, a whole capture and the kept capture's update.
  void measure(const char* what, const std::function<bool()>& going, int maxFrames) {
    platform::IncrementalCapture kept(640, 960);
    kept.update(*stage);
    std::vector<double> ticks, whole, updates;
    double share = 0;
    for (int i = 0; i < maxFrames && going(); ++i) {
      ticks.push_back(timeMs([&] { loop.stepFrames(1); }));
      whole.push_back(timeMs([&] { platform::StageCapture::capture(*stage); }));
      updates.push_back(timeMs([&] { kept.update(*stage); }));
      for (const platform::Rect& r : kept.redrawn()) share += r.width * r.height / (640.0 * 960.0);
    }
    ASSERT_GE(ticks.size(), 5u) << what << ": too few frames";
    double t = median(ticks), w = median(whole), k = median(updates);
    std::printf("%s, %zu frames, median ms: tick %.2f; capture whole %.2f, kept %.2f (%.0f %% of the picture redrawn "
                "a frame)\n",
                what, ticks.size(), t, w, k, 100 * share / static_cast<double>(ticks.size()));
    std::printf("  tick + capture: whole %.2f ms (%.1f %% of a frame), kept %.2f ms (%.1f %%); target <= 10 %%\n",
                t + w, 100 * (t + w) / kFrameMs, t + k, 100 * (t + k) / kFrameMs);
  }
};

TEST_F(PageBench, QuestBattleWhileASpecialsMoviePlays) {
  startOfflineQuest();
  ASSERT_FALSE(HasFatalFailure());
  qwd::TempStore::spArray = std::vector<double>(7, 170);
  open("party-A6-3");
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(use("NostrumUsed"));
  driver.advance(2500);
  ASSERT_TRUE(battle()->spPanel() && battle()->spPanel()->shown());
  tapCentre(battle()->spPanel()->panel()->child("attBtn"));
  driver.advance(700);
  ASSERT_FALSE(battle()->spPanel()->shownGesture().empty());
  traceShownGesture();
  ASSERT_TRUE(advanceUntil([&] { return battle()->spPanel()->chainMoviePlaying(); }, 3000));
  measure("quest battle, a special's movie playing", [&] { return battle()->spPanel()->chainMoviePlaying(); }, 300);
}

TEST_F(PageBench, ExplorationStep) {
  startOfflineQuest();
  ASSERT_FALSE(HasFatalFailure());
  game->autoPageChange(4, "normal", "game");
  ASSERT_TRUE(reach("gameDungeonsPage"));
  auto page = [&] { return dynamic_cast<qwd::game_dungeons*>(game->setup->clc()); };
  ASSERT_TRUE(advanceUntil([&] { return page() && page()->takesSteps(); }, 20000));
  driver.tapAt(kTapX, kTapY);
  measure("exploration page, one step", [&] { return page() && !page()->takesSteps(); }, 300);
}

}  // namespace
