// Real pages of the client on the headless stage, on the manual clock and
// offline, at their busiest: the quest battle against four enemies while a
// special attack's movie plays (the party, the gauges and the item box tab
// on screen), and steps of the exploration page. It prints the medians of
// one frame tick plus one capture: drawn whole, and kept from frame to frame
// as the window keeps it. Target: <= 10 % of a 33.3 ms frame.
//
// Runs from the source folder (or with CARDRPG_ASSETS naming the assets).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <functional>
#include <string>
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

// Frame costs gathered over one or more stretches of frames.
struct Samples {
  std::vector<double> ticks, whole, kept, keptCpu;
  double share = 0;  // of the picture redrawn, summed over the frames
};

class PageBench : public testbattle::BattlePageFixture {
 protected:
  // Ticks one frame at a time while `going` holds (at most `maxFrames`),
  // timing each tick, a whole capture and the kept capture's update.
  void gather(Samples& out, const std::function<bool()>& going, int maxFrames) {
    platform::IncrementalCapture kept(640, 960);
    kept.update(*stage);
    for (int i = 0; i < maxFrames && going(); ++i) {
      out.ticks.push_back(timeMs([&] { loop.stepFrames(1); }));
      out.whole.push_back(timeMs([&] { platform::StageCapture::capture(*stage); }));
      std::clock_t c0 = std::clock();
      out.kept.push_back(timeMs([&] { kept.update(*stage); }));
      out.keptCpu.push_back(1000.0 * static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC);
      for (const platform::Rect& r : kept.redrawn()) out.share += r.width * r.height / (640.0 * 960.0);
    }
  }
  static void report(const char* what, const Samples& s) {
    ASSERT_GE(s.ticks.size(), 5u) << what << ": too few frames";
    double t = median(s.ticks), w = median(s.whole), k = median(s.kept), kc = median(s.keptCpu);
    std::printf("%s, %zu frames, median ms: tick %.2f; capture whole %.2f, kept %.2f (CPU %.2f; %.0f %% of the "
                "picture redrawn a frame)\n",
                what, s.ticks.size(), t, w, k, kc, 100 * s.share / static_cast<double>(s.ticks.size()));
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
  Samples s;
  gather(s, [&] { return battle()->spPanel()->chainMoviePlaying(); }, 300);
  report("quest battle, a special's movie playing", s);
}

TEST_F(PageBench, ExplorationStep) {
  startOfflineQuest();
  ASSERT_FALSE(HasFatalFailure());
  game->autoPageChange(4, "normal", "game");
  ASSERT_TRUE(reach("gameDungeonsPage"));
  auto page = [&] { return dynamic_cast<qwd::game_dungeons*>(game->setup->clc()); };
  ASSERT_TRUE(advanceUntil([&] { return page() && page()->takesSteps(); }, 20000));
  // Up to five steps, while the walk goes on (an event met on the way, a
  // battle say, ends it).
  Samples s;
  int steps = 0;
  for (; steps < 5 && page() && page()->takesSteps(); ++steps) {
    driver.tapAt(kTapX, kTapY);
    gather(s, [&] { return page() && !page()->takesSteps(); }, 300);
    advanceUntil([&] { return page() && page()->takesSteps(); }, 3000);
  }
  const std::string what = "exploration page, " + std::to_string(steps) + " step(s)";
  report(what.c_str(), s);
}

}  // namespace
