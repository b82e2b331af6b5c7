// Software capture of a busy page: 2,000 display objects (boxes, placeholder
// symbols with borders and captions, bitmaps, lines; some turned or faded)
// and 200 text fields, drawn into a 640 x 960 picture. Prints the median
// milliseconds per capture and the captures per second.
//
//   bench_render [iterations] [png path]

#include <algorithm>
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

}  // namespace

int main(int argc, char** argv) {
  int iterations = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
  std::string png = argc > 2 ? argv[2] : "";
  auto page = busyPage();
  BitmapData shot(640, 960, false, 0x000000);
  SoftwareRasterizer::draw(*page, shot);  // loads the font and fills the glyph cache
  std::vector<double> ms, cpu;
  for (int i = 0; i < iterations; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    std::clock_t c0 = std::clock();
    shot.clear(0xFF000000);
    SoftwareRasterizer::draw(*page, shot);
    cpu.push_back(1000.0 * static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  std::sort(cpu.begin(), cpu.end());
  double median = ms[ms.size() / 2];
  // CPU time shows the cost when other programs share the processor.
  std::printf("software capture, 640 x 960, 2000 objects + 200 text fields, %d runs: median %.2f ms wall "
              "(%.1f captures/s), %.2f ms CPU (%.1f captures/s); target >= 120 captures/s\n",
              iterations, median, 1000.0 / median, cpu[cpu.size() / 2], 1000.0 / cpu[cpu.size() / 2]);
  if (!png.empty()) PngWriter::writeFile(shot, png);
  return 0;
}
