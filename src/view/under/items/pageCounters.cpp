/*
 * Lays out one numbered counter clip per page in a centred row and colours the current page's
 * number. It works in two passes, because the row's width is known only once a counter exists.
 */
#include "view/under/items/pageCounters.h"

#include "platform/display/Library.h"
#include "platform/display/TextField.h"

namespace qwd {

void pageCounters::build(platform::DisplayObjectContainer& clip, size_t pages, double y) {
  remove();
  auto& lib = platform::Library::instance();
  double width = 0;
  for (size_t i = 0; i < pages; ++i) {
    auto c = lib.createAs<platform::MovieClip>("pageCounter");
    c->setName("pageCounter" + std::to_string(i));
    c->setMouseEnabled(false);
    c->setMouseChildren(false);
    c->childAs<platform::TextField>("count")->setText(std::to_string(i + 1));
    width = c->width();
    counters_.push_back(c);
  }
  // Three counters 20 wide give 3 * 25 - 5 = 70, so the row starts at 320 - 35 = 285 and steps by
  // 25.
  const double row = static_cast<double>(pages) * (width + kGap) - kGap;
  for (size_t i = 0; i < pages; ++i) {
    counters_[i]->setPosition(320 - row / 2 + static_cast<double>(i) * (width + kGap), y);
    clip.addChild(counters_[i]);
  }
}

void pageCounters::highlight(size_t current) {
  for (size_t i = 0; i < counters_.size(); ++i)
    counters_[i]->childAs<platform::TextField>("count")->setTextColor(i == current ? 0xFF0000 : 0xFFFFFF);
}

void pageCounters::remove() {
  for (auto& c : counters_) c->removeFromParent();
  counters_.clear();
}

}  // namespace qwd
