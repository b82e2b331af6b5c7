#include "platform/render/IncrementalCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/display/Bitmap.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Symbol.h"
#include "platform/display/TextField.h"
#include "platform/render/StageCapture.h"

namespace {

using namespace platform;

std::shared_ptr<Shape> box(double x, double y, double w, double h, uint32_t rgb, double alpha = 1) {
  auto s = std::make_shared<Shape>();
  s->graphics().beginFill(rgb, alpha);
  s->graphics().drawRect(0, 0, w, h);
  s->graphics().endFill();
  s->setPosition(x, y);
  return s;
}

// A small page with one object of each kind, overlapping, some inside a
// masked panel.
struct Page {
  std::shared_ptr<Sprite> root = std::make_shared<Sprite>();
  std::shared_ptr<Shape> back = box(10, 10, 120, 90, 0x336699);
  std::shared_ptr<Shape> front = box(60, 40, 50, 50, 0xCC3300, 0.5);
  std::shared_ptr<Sprite> panel = std::make_shared<Sprite>();
  std::shared_ptr<Shape> inPanel = box(0, 0, 80, 80, 0x00AA00);
  std::shared_ptr<Shape> window = box(150, 20, 40, 40, 0);
  std::shared_ptr<BitmapData> picture = std::make_shared<BitmapData>(16, 16, true, 0xFF808000);
  std::shared_ptr<Bitmap> bitmap = std::make_shared<Bitmap>(picture);
  std::shared_ptr<TextField> text = std::make_shared<TextField>();
  std::shared_ptr<Sprite> card;

  Page() {
    root->addChild(back);
    root->addChild(front);
    panel->setPosition(140, 10);
    panel->addChild(inPanel);
    panel->setMask(window);
    root->addChild(panel);
    root->addChild(window);
    bitmap->setPosition(20, 120);
    bitmap->setRotation(10);
    root->addChild(bitmap);
    TextFormat f;
    f.size = 16;
    f.color = 0xFFFFFF;
    text->setDefaultTextFormat(f);
    text->setWidth(120);
    text->setHeight(24);
    text->setText("レベル 12");
    text->setPosition(10, 160);
    root->addChild(text);
    auto symbol = std::make_shared<Symbol>();
    symbol->name = "card_frame";
    symbol->kind = "sprite";
    symbol->bounds = Rect{0, 0, 60, 40};
    symbol->look.color = 0x6633CC;
    symbol->look.border = 0xFFFFFF;
    symbol->look.caption = "card";
    card = std::make_shared<Sprite>(symbol);
    card->setPosition(120, 140);
    root->addChild(card);
  }
};

struct Change {
  const char* what;
  std::function<void(Page&)> make;
};

// Every kind of change a frame can bring shows in the kept picture exactly
// as in a picture drawn whole, and only around what changed is drawn again.
TEST(IncrementalCapture, EachChangeGivesThePixelsOfAWholeCapture) {
  const Change changes[] = {
      {"a box moves", [](Page& p) { p.front->setX(p.front->x() + 7); }},
      {"a box fades", [](Page& p) { p.front->setAlpha(0.25); }},
      {"a box hides", [](Page& p) { p.back->setVisible(false); }},
      {"the order changes", [](Page& p) { p.root->swapChildren(*p.back, *p.front); }},
      {"a child leaves", [](Page& p) { if (p.front->parent()) p.root->removeChild(*p.front); }},
      {"a child comes", [](Page& p) { p.root->addChildAt(box(30, 30, 20, 20, 0xFFFF00), 1); }},
      {"a text changes", [](Page& p) { p.text->setText("レベル 13"); }},
      {"a text changes colour", [](Page& p) { p.text->setTextColor(0xFF0000); }},
      {"graphics grow", [](Page& p) { p.back->graphics().lineStyle(2, 0xFFFFFF); p.back->graphics().lineTo(100, 80); }},
      {"a picture's pixels change", [](Page& p) { p.picture->fillRect(Rect{0, 0, 8, 8}, 0xFF00FFFF); }},
      {"a colour transform", [](Page& p) { ColorTransform c; c.redOffset = 90; p.card->setColorTransform(c); }},
      {"the mask moves", [](Page& p) { p.window->setY(40); }},
      {"a masked child moves", [](Page& p) { p.inPanel->setX(-20); }},
      {"the whole page turns", [](Page& p) { p.root->setRotation(3); }},
  };
  for (const auto& change : changes) {
    SCOPED_TRACE(change.what);
    Page page;
    IncrementalCapture kept(240, 200);
    kept.update(*page.root);
    change.make(page);
    const BitmapData& got = kept.update(*page.root);
    BitmapData want = StageCapture::capture(*page.root, 240, 200);
    EXPECT_EQ(got.pixels(), want.pixels());
    EXPECT_FALSE(kept.redrawn().empty());
    // And again, the change undone or carried on, from the kept picture.
    change.make(page);
    EXPECT_EQ(kept.update(*page.root).pixels(), StageCapture::capture(*page.root, 240, 200).pixels());
  }
}

TEST(IncrementalCapture, RedrawsOnlyWhatChanged) {
  Page page;
  IncrementalCapture kept(240, 200);
  kept.update(*page.root);
  ASSERT_EQ(kept.redrawn().size(), 1u);
  EXPECT_EQ(kept.redrawn()[0].width * kept.redrawn()[0].height, 240.0 * 200.0);

  kept.update(*page.root);
  EXPECT_TRUE(kept.redrawn().empty()) << "nothing changed";

  page.text->setText("レベル 99");
  kept.update(*page.root);
  double area = 0;
  for (const Rect& r : kept.redrawn()) {
    area += r.width * r.height;
    // The text sits at (10, 160), 120 x 24: the redrawn tiles hold it.
    EXPECT_GE(r.y, 128);
  }
  EXPECT_GT(area, 0);
  EXPECT_LE(area, 240.0 * 200.0 / 4);
}

TEST(IncrementalCapture, KeepsTheBackgroundOfAWholeCapture) {
  auto root = std::make_shared<Sprite>();
  auto moving = box(0, 0, 10, 10, 0x000000);
  root->addChild(moving);
  IncrementalCapture kept(40, 40, 0x123456);
  kept.update(*root);
  moving->setPosition(25, 25);
  const BitmapData& got = kept.update(*root);
  EXPECT_EQ(got.getPixel32(5, 5), 0xFF123456u);
  EXPECT_EQ(got.pixels(), StageCapture::capture(*root, 40, 40, 0x123456).pixels());
}

// A capture leaves out art hidden under large opaque art (a page's
// background over the page below it): the pixels stay those of a plain draw,
// also where the opaque art is turned, faded, moved off whole pixels or
// clipped by a mask, or where a part below shows past its edge.
TEST(StageCapture, ArtUnderLargeOpaqueArtGivesThePixelsOfAPlainDraw) {
  const std::function<void(Sprite&, DisplayObject&)> variants[] = {
      [](Sprite&, DisplayObject&) {},
      [](Sprite&, DisplayObject& top) { top.setRotation(7); },
      [](Sprite&, DisplayObject& top) { top.setAlpha(0.6); },
      [](Sprite&, DisplayObject& top) { top.setPosition(top.x() + 0.4, top.y() + 0.7); },
      [](Sprite&, DisplayObject& top) { top.setScale(1.3); },
      [](Sprite& root, DisplayObject& top) {
        auto window = box(30, 30, 100, 60, 0);
        root.addChild(window);
        top.setMask(window);
      },
  };
  for (bool bitmapOnTop : {false, true}) {
    for (const auto& vary : variants) {
      auto root = std::make_shared<Sprite>();
      for (int i = 0; i < 6; ++i) root->addChild(box(20 * i, 15 * i, 70, 50, 0x102030 * (i + 1), i % 2 ? 0.5 : 1));
      auto text = std::make_shared<TextField>();
      text->setText("下の文字");
      text->setPosition(60, 90);
      root->addChild(text);
      std::shared_ptr<DisplayObject> top;
      if (bitmapOnTop) {
        auto picture = std::make_shared<BitmapData>(150, 110, false, 0xFF446688);
        picture->fillRect(Rect{10, 10, 20, 20}, 0xFFFF0000);
        top = std::make_shared<Bitmap>(picture, Bitmap::PixelSnapping::Auto, true);
      } else {
        top = box(0, 0, 150, 110, 0x446688);
      }
      top->setPosition(25, 20);
      root->addChild(top);
      root->addChild(box(100, 100, 40, 40, 0xFFFFFF, 0.5));
      vary(*root, *top);
      BitmapData plain(240, 200, false, 0xFFFFFF);
      SoftwareRasterizer::draw(*root, plain);
      EXPECT_EQ(StageCapture::capture(*root, 240, 200).pixels(), plain.pixels());
    }
  }
}

}  // namespace
