// One frame tick and one hit test of a busy headless stage: 5,000 display
// objects in 8 levels, 50 playing clips with frame scripts and 300 running
// tweens. Prints medians in microseconds.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <memory>
#include <random>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/EventLoop.h"
#include "platform/display/Library.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/TweenVars.h"

using namespace platform;

namespace {

constexpr int kObjects = 5000;
constexpr int kLevels = 8;
constexpr int kClips = 50;
constexpr int kTweens = 300;

constexpr const char* kManifest = R"({"symbols": {
  "BenchPart": {"kind": "sprite", "bounds": [0, 0, 12, 12]},
  "BenchClip": {"kind": "movieclip", "frames": 30, "bounds": [0, 0, 40, 40],
    "labels": {"start": 1, "mid": 15, "end": 30},
    "children": [{"name": "part", "symbol": "BenchPart", "span": [10, 20], "params": {"num": 1}}]}
}})";

// A timeline class with scripts of its own on several frames.
class BenchClip : public MovieClip {
 public:
  explicit BenchClip(std::shared_ptr<const Symbol> s) : MovieClip(std::move(s)) {
    addFrameScript(1, [this] { ++runs; });
    addFrameScript("mid", [this] { setAlpha(alpha() == 1 ? 0.9 : 1); });
    addFrameScript(30, [this] { ++runs; });
  }
  int runs = 0;
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

template <class F>
double timeUs(F&& f) {
  auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main() {
  ManualClock clock;
  EventLoop loop(clock);
  EventLoop::Scope scope(loop);
  TweenEngine tweens(loop);
  Library library;
  library.bind<BenchClip>("BenchClip");
  library.loadText("bench.json", kManifest);
  auto stage = std::make_shared<Stage>();
  stage->attach(loop);

  // Breadth first: 3 children per node on the upper levels, 4 further down,
  // until 5,000 objects; the deepest level holds shapes.
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> dx(0, 80), dy(0, 120);
  struct Node {
    std::shared_ptr<DisplayObjectContainer> obj;
    int level;
  };
  std::deque<Node> open;
  int count = 0, clips = 0;
  std::vector<std::shared_ptr<DisplayObject>> leaves;
  auto rootSprite = std::make_shared<Sprite>();
  stage->addChild(rootSprite);
  ++count;
  open.push_back({rootSprite, 0});
  while (!open.empty() && count < kObjects) {
    Node n = open.front();
    open.pop_front();
    int fanout = n.level < 5 ? 3 : 4;
    for (int i = 0; i < fanout && count < kObjects; ++i) {
      int level = n.level + 1;
      std::shared_ptr<DisplayObject> child;
      if (level == kLevels - 1) {
        auto s = std::make_shared<Shape>();
        s->graphics().beginFill(0x336699, 1);
        s->graphics().drawRect(0, 0, 20, 20);
        leaves.push_back(s);
        child = s;
      } else if (level == 5 && clips < kClips) {
        auto c = library.createAs<BenchClip>("BenchClip");
        c->gotoAndPlay(1 + clips % 30);
        ++clips;
        child = c;
        open.push_back({c, level});
      } else {
        auto s = std::make_shared<Sprite>();
        child = s;
        open.push_back({s, level});
      }
      child->setPosition(dx(rng), dy(rng));
      n.obj->addChild(child);
      ++count;
    }
  }
  for (int i = 0; i < kTweens && i < static_cast<int>(leaves.size()); ++i) {
    addTween(*leaves[static_cast<size_t>(i) * leaves.size() / kTweens],
             TweenVars().to("x", 300).to("alpha", 0.2).time(600).transition(i % 2 ? "easeOutQuint" : "linear"));
  }

  for (int i = 0; i < 30; ++i) loop.stepFrames(1);
  std::vector<double> ticks;
  for (int i = 0; i < 600; ++i) ticks.push_back(timeUs([&] { loop.stepFrames(1); }));
  double tick = median(ticks);

  // Hit tests: over art (the topmost object there takes it), and inside the
  // crowd on no art (every subtree whose bounds hold the point is searched);
  // each right after a frame tick, so the bounds that the tweens changed are
  // measured again, and once more on the same frame (bounds cached).
  Point onArt{200, 300}, inCrowd{-1, -1};
  Rect crowd = rootSprite->getBounds(stage.get());
  for (double y = crowd.y + 5; y < crowd.bottom() && inCrowd.x < 0; y += 7)
    for (double x = crowd.x + 5; x < crowd.right(); x += 7)
      if (stage->hitTarget(x, y) == stage.get()) {
        inCrowd = {x, y};
        break;
      }
  std::vector<double> hitsAfterTick, missesAfterTick, hitsCached, missesCached;
  DisplayObject* sink = nullptr;
  for (int i = 0; i < 300; ++i) {
    loop.stepFrames(1);
    hitsAfterTick.push_back(timeUs([&] { sink = stage->hitTarget(onArt.x, onArt.y); }));
    hitsCached.push_back(timeUs([&] { sink = stage->hitTarget(onArt.x, onArt.y); }));
    loop.stepFrames(1);
    missesAfterTick.push_back(timeUs([&] { sink = stage->hitTarget(inCrowd.x, inCrowd.y); }));
    missesCached.push_back(timeUs([&] { sink = stage->hitTarget(inCrowd.x, inCrowd.y); }));
  }

  std::printf("stage: %d objects in %d levels, %d playing clips with frame scripts, %zu running tweens\n", count,
              kLevels, clips, tweens.count());
  std::printf("frame tick: median %.1f us = %.2f%% of a 33.3 ms frame (target < 2%%)\n", tick, tick / 33333.3 * 100);
  std::printf("hit test over art: median %.1f us after a tick, %.1f us on the same frame (target < 50 us)\n",
              median(hitsAfterTick), median(hitsCached));
  std::printf("hit test on no art inside the crowd at (%.0f, %.0f): median %.1f us after a tick, %.1f us on the same"
              " frame (target < 50 us)\n",
              inCrowd.x, inCrowd.y, median(missesAfterTick), median(missesCached));
  return sink == nullptr ? 1 : 0;
}
