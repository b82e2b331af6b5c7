// Hit tests prune subtrees by cached bounds; whatever the tree goes through,
// they must find exactly what a search of every object finds.
#include <gtest/gtest.h>

#include <random>

#include "platform/display/Sprite.h"
#include "support/StageFixture.h"

using namespace platform;

namespace {

// The last object in drawing order whose own fill lies under the point (all
// objects visible and taking the pointer): what the hit test must return.
DisplayObject* searchAll(DisplayObjectContainer& c, Point stagePoint, DisplayObject* found) {
  if (auto* s = dynamic_cast<Sprite*>(&c); s && s->graphics().hitFill(s->globalToLocal(stagePoint))) found = s;
  for (const auto& child : c.children())
    if (auto* cc = dynamic_cast<DisplayObjectContainer*>(child.get())) found = searchAll(*cc, stagePoint, found);
  return found;
}

class HitBoundsTest : public testsupport::StageFixture {};

TEST_F(HitBoundsTest, PrunedHitTestsMatchASearchOfEveryObject) {
  std::mt19937 rng(2024);
  auto uni = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
  auto pickIndex = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
  std::vector<std::shared_ptr<Sprite>> nodes;
  auto root = std::make_shared<Sprite>();
  stage->addChild(root);
  nodes.push_back(root);
  for (int i = 0; i < 60; ++i) {
    auto s = std::make_shared<Sprite>();
    s->setPosition(uni(0, 200), uni(0, 300));
    if (i % 2) {
      s->graphics().beginFill(0xFFFFFF, 0);
      s->graphics().drawRect(uni(-20, 20), uni(-20, 20), uni(5, 80), uni(5, 80));
    }
    nodes[pickIndex(nodes.size())]->addChild(s);
    nodes.push_back(s);
  }
  int mismatches = 0, hits = 0;
  for (int op = 0; op < 1500; ++op) {
    Sprite& n = *nodes[1 + pickIndex(nodes.size() - 1)];
    switch (op % 7) {
      case 0: n.setX(n.x() + uni(-60, 60)); break;
      case 1: n.setY(n.y() + uni(-60, 60)); break;
      case 2: n.setScale(uni(0.2, 2.5)); break;
      case 3: n.setRotation(uni(-180, 180)); break;
      case 4:
        if (op % 3) {
          n.graphics().beginFill(0, 1);
          n.graphics().drawRect(uni(-40, 40), uni(-40, 40), uni(5, 60), uni(5, 60));
        } else {
          n.graphics().clear();
        }
        break;
      case 5: {
        // Move a subtree under another object that is not inside it.
        Sprite& to = *nodes[pickIndex(nodes.size())];
        if (!n.contains(to)) to.addChild(n.handle());
        break;
      }
      case 6:
        n.setScaleX(-n.scaleX());
        break;
    }
    for (int k = 0; k < 12; ++k) {
      Point p{uni(-100, 700), uni(-100, 1000)};
      DisplayObject* expected = searchAll(*stage, p, nullptr);
      DisplayObject* got = stage->hitTarget(p.x, p.y);
      if (!expected) expected = stage.get();
      if (expected != stage.get()) ++hits;
      if (got != expected) ++mismatches;
    }
  }
  EXPECT_EQ(mismatches, 0);
  EXPECT_GT(hits, 1000);  // the points did land on art often enough to tell
}

}  // namespace
