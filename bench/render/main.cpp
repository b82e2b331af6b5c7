// Software capture of a busy page: 2,000 display objects (boxes, placeholder
// symbols with borders and captions, bitmaps, lines; some turned or faded)
// and 200 text fields, drawn into a 640 x 960 picture. Prints the median
// milliseconds per capture and the captures per second: drawn whole each
// time, and kept from frame to frame as the window keeps it (only what
// changed is drawn again) while a few objects move, fade and count on.
//
//   bench_render [iterations] [png path]

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Symbol.h"
#include "platform/display/TextField.h"
#include "platform/media/PngWriter.h"
#include "platform/render/IncrementalCapture.h"
#include "platform/render/SoftwareRasterizer.h"

using namespace platform;

namespace {

std::shared_ptr<Sprite> busyPage() {
  auto page = std::make_shared<Sprite>();
  uint32_t seed = 12345;
  auto rnd = [&](int n) {
    seed = seed * 1103515245 + 12345;
    return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
  };
  auto symbol = std::make_shared<Symbol>();
  symbol->name = "card_frame";
  symbol->kind = "sprite";
  symbol->bounds = Rect{0, 0, 60, 40};
  symbol->look.color = 0x336699;
  symbol->look.border = 0xFFFFFF;
  symbol->look.caption = "card";
  auto picture = std::make_shared<BitmapData>(48, 48, true, 0);
  picture->perlinNoise(24, 24, 2, 7, true, true, 7, false);

  // Eight rows of panels, each a sprite holding its own pieces (2,000 objects in all).
  int made = 0;
  for (int panel = 0; made < 2000; ++panel) {
    auto holder = std::make_shared<Sprite>();
    holder->setPosition(rnd(600), rnd(920));
    page->addChild(holder);
    ++made;
    for (int k = 0; k < 9 && made < 2000; ++k, ++made) {
      std::shared_ptr<DisplayObject> o;
      switch (rnd(5)) {
        case 0:
        case 1: {
          auto s = std::make_shared<Shape>();
          s->graphics().beginFill(static_cast<uint32_t>(rnd(0xFFFFFF)), 1);
          s->graphics().drawRect(0, 0, 10 + rnd(50), 10 + rnd(50));
          s->graphics().endFill();
          o = s;
          break;
        }
        case 2:
          o = std::make_shared<Sprite>(symbol);
          break;
        case 3:
          o = std::make_shared<Bitmap>(picture, Bitmap::PixelSnapping::Auto, true);
          break;
        default: {
          auto s = std::make_shared<Shape>();
          s->graphics().lineStyle(3, 0xFF0000, 0.5);
          s->graphics().moveTo(0, 0);
          s->graphics().lineTo(rnd(60), rnd(60));
          o = s;
        }
      }
      o->setPosition(rnd(120) - 60, rnd(120) - 60);
      if (rnd(6) == 0) o->setRotation(rnd(360));
      if (rnd(4) == 0) o->setAlpha(0.5);
      holder->addChild(o);
    }
  }
  const char* lines[] = {"攻撃力 1200", "× 閉じる", "ゴールド 35000", "レベル 12", "ＨＰ 850/850"};
  for (int i = 0; i < 200; ++i) {
    auto t = std::make_shared<TextField>();
    TextFormat f;
    f.size = 14 + rnd(3) * 4;
    f.color = 0xFFFFFF;
    t->setDefaultTextFormat(f);
    t->setWidth(160);
    t->setHeight(30);
    t->setText(lines[i % 5]);
    t->setPosition(rnd(480), rnd(930));
    page->addChild(t);
  }
  return page;
}

// Median wall and CPU milliseconds of `iterations` runs of `run`.
template <typename F>
std::array<double, 2> time(int iterations, F run) {
  std::vector<double> ms, cpu;
  for (int i = 0; i < iterations; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    std::clock_t c0 = std::clock();
    run(i);
    cpu.push_back(1000.0 * static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  std::sort(cpu.begin(), cpu.end());
  return {ms[ms.size() / 2], cpu[cpu.size() / 2]};
}

// What a lively frame of a page changes: a dozen objects move, a few fade
// in and out, a counter counts on.
class Animation {
 public:
  explicit Animation(Sprite& page) {
    for (size_t i = 0; i < page.children().size() && movers_.size() < 12; i += 97)
      movers_.push_back(page.children()[i].get());
    for (size_t i = 31; i < page.children().size() && faders_.size() < 4; i += 151)
      faders_.push_back(page.children()[i].get());
    counter_ = dynamic_cast<TextField*>(page.children().back().get());
  }
  void step(int frame) {
    double dx = frame % 2 ? 3 : -3;
    for (auto* o : movers_) o->setX(o->x() + dx);
    for (auto* o : faders_) o->setAlpha(frame % 2 ? 0.5 : 1);
    if (counter_) counter_->setText("ゴールド " + std::to_string(35000 + frame));
  }

 private:
  std::vector<DisplayObject*> movers_, faders_;
  TextField* counter_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
  int iterations = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
  std::string png = argc > 2 ? argv[2] : "";
  auto page = busyPage();
  BitmapData shot(640, 960, false, 0x000000);
  SoftwareRasterizer::draw(*page, shot);  // loads the font and fills the glyph cache
  Animation animation(*page);
  auto whole = time(iterations, [&](int i) {
    animation.step(i);
    shot.clear(0xFF000000);
    SoftwareRasterizer::draw(*page, shot);
  });
  IncrementalCapture kept(640, 960, 0x000000);
  kept.update(*page);
  double share = 0;
  auto changed = time(iterations, [&](int i) {
    animation.step(i);
    kept.update(*page);
    for (const Rect& r : kept.redrawn()) share += r.width * r.height / (640.0 * 960.0) / iterations;
  });
  auto still = time(iterations, [&](int) { kept.update(*page); });
  // CPU time shows the cost when other programs share the processor.
  std::printf("software capture, 640 x 960, 2000 objects + 200 text fields, %d runs, median; target >= 120 captures/s\n",
              iterations);
  auto line = [](const char* what, std::array<double, 2> t) {
    std::printf("  %-44s %6.2f ms wall (%6.1f captures/s), %6.2f ms CPU (%6.1f captures/s)\n", what, t[0],
                1000.0 / t[0], t[1], 1000.0 / t[1]);
  };
  line("drawn whole", whole);
  std::printf("  kept from frame to frame (%.1f %% of the picture redrawn a frame):\n", 100 * share);
  line("  16 objects moved or faded, a text changed", changed);
  line("  nothing changed", still);
  std::printf("  ratio whole / kept (changing frames): %.2f\n", whole[0] / changed[0]);
  if (!png.empty()) PngWriter::writeFile(kept.update(*page), png);
  return 0;
}
