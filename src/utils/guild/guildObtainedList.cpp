/*
 * Builds a modal list box from library symbols, fills it with a row per item and takes it down
 * again. `open` starts from a closed state, begins the callback scope and adds the block layer
 * before the box, so the box lies above it. `close` undoes this and is shared by the close button,
 * a repeated `open` and the destructor. A non-null `box_` is what marks the list as open.
 */
#include "utils/guild/guildObtainedList.h"

#include <algorithm>

#include "platform/core/Value.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Event.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "utils/countText.h"
#include "utils/guild/TradeRules.h"
#include "utils/scrollBar.h"
#include "utils/soundUtil.h"

namespace qwd {

namespace {
constexpr std::string_view kBox = "taskItemsBox";
constexpr std::string_view kRow = "getitem_list_btn";
constexpr std::string_view kBlock = "blockLayer";
constexpr double kLayoutWidth = 640, kLayoutHeight = 960;
constexpr double kRowX = 5, kRowTop = 15, kExtraHeight = 5;

// `open` looks these children up by name, so this table and the lookups there have to change
// together.
constexpr ChildUse kBoxChildren[] = {{"title", ChildKind::Text},        {"btn"},
                                     {"btnTitle", ChildKind::Text},     {"clBtn"},
                                     {"addArea", ChildKind::Container}, {"addArea.base"},
                                     {"scBar", ChildKind::Container}};
constexpr ChildUse kRowChildren[] = {{"title", ChildKind::Text}, {"num", ChildKind::Text}, {"icon", ChildKind::Container}};
}  // namespace

std::vector<SymbolUse> guildObtainedList::symbolUses() {
  return {{kBox, kBoxChildren}, {kRow, kRowChildren}, {kBlock}};
}

guildObtainedList::guildObtainedList(platform::CallbackScope& scope,
                                     std::shared_ptr<platform::DisplayObjectContainer> layer,
                                     const platform::Library& library)
    : layer_(std::move(layer)), library_(library), scope_(scope) {}

guildObtainedList::~guildObtainedList() { close(); }

void guildObtainedList::open(const std::vector<ItemOwnedObject>& items) {
  // Without this, a second call would overwrite `block_` and `box_` while the old clips stayed on
  // the layer.
  close();
  scope_.begin();
  block_ = library_.createAs<platform::DisplayObjectContainer>(kBlock);
  block_->setWidth(kLayoutWidth);
  block_->setHeight(kLayoutHeight);
  layer_->addChild(block_);
  box_ = library_.createAs<platform::DisplayObjectContainer>(kBox);
  box_->setName("taskItemsBox");
  box_->setPosition((kLayoutWidth - box_->width()) / 2, (kLayoutHeight - box_->height()) / 2);
  layer_->addChild(box_);
  box_->childAs<platform::TextField>("title")->setText(TITLE);
  box_->child("btn")->setVisible(false);
  box_->child("btnTitle")->setVisible(false);
  scope_.on(*box_->child("clBtn"), platform::PointerEvent::CLICK, [this](platform::Event&) {
    soundUtil().setSound();
    close();
  });

  auto area = box_->childAs<platform::DisplayObjectContainer>("addArea");
  double rowHeight = 0;
  size_t k = 1;
  for (const auto& item : items) {
    auto row = library_.createAs<platform::DisplayObjectContainer>(kRow);
    rowHeight = row->height();
    // Counting starts at 1, so with rows 60 high the first row sits at y = 75 and the second at y
    // = 135.
    row->setPosition(kRowX, static_cast<double>(k) * rowHeight + kRowTop);
    row->childAs<platform::TextField>("title")->setText(item.name_id);
    row->childAs<platform::TextField>("num")->setText(countText(item.quantity, Rounding::None));
    // An item without a picture keeps its row but gets no icon. The size test also protects the
    // divisions below from a zero.
    if (item.img && item.img->width() > 0 && item.img->height() > 0) {
      auto icon = std::make_shared<platform::Bitmap>(item.img, platform::Bitmap::PixelSnapping::Auto, true);
      // Each axis is scaled separately to fill 65 px: a picture 130 wide and 65 high gets the
      // scales 0.5 and 1, so its proportions are not kept.
      icon->setScaleX(kIconSize / item.img->width());
      icon->setScaleY(kIconSize / item.img->height());
      row->childAs<platform::DisplayObjectContainer>("icon")->addChild(icon);
    }
    row->setMouseChildren(false);
    area->addChild(row);
    ++k;
  }
  // An empty list leaves the box open with its title and close button. `rowHeight` is still 0
  // here, so there is nothing to size or scroll.
  if (items.empty()) return;
  area->child("base")->setHeight(static_cast<double>(std::min(items.size(), TradeRules::maxItemLength)) * rowHeight);
  // The scroller needs the stage, so a layer that is not on one shows the rows without it.
  if (auto* stage = layer_->stage()) {
    scroll_ = std::make_unique<scrollBar>(box_->childAs<platform::DisplayObjectContainer>("scBar"), area, *stage,
                                          library_);
    scroll_->setupItem(kViewHeight, items.size(), rowHeight, 1, kExtraHeight);
  }
}

// Each step tolerates a missing part, so this may run twice or before the first `open`. The
// scroller goes before the box because its bar and area are children of that box.
void guildObtainedList::close() {
  scope_.end();
  if (scroll_) scroll_->deleteBar();
  scroll_.reset();
  if (box_) box_->removeFromParent();
  box_.reset();
  if (block_) block_->removeFromParent();
  block_.reset();
}

}  // namespace qwd
