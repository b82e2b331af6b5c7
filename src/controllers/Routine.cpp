/*
 * Draws a task's reward as up to two bitmaps, a picture and a quantity badge, and takes them down
 * again. The caller keeps the returned Icon, since it is the handle through which `deleteIcons`
 * later removes both from the holder. A card reward uses a frame of the holder's own `items` clip,
 * so only its badge is a new bitmap.
 */
#include "controllers/Routine.h"

#include <cmath>

#include "models/statics/Image.h"
#include "models/statics/ItemType.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Library.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace qwd {

namespace {
constexpr ChildUse kBadge[] = {{"num", ChildKind::Text}};
constexpr SymbolUse kUses[] = {{"taskItemNum", kBadge}};

// Whole quantities print without decimals: 3.0 gives "3", while 2.5 gives "2.500000".
std::string quantityText(double q) {
  const auto n = static_cast<long long>(q);
  return static_cast<double>(n) == q ? std::to_string(n) : std::to_string(q);
}
}  // namespace

std::span<const SymbolUse> Routine::symbolUses() { return kUses; }

void Routine::Icon::dispose() {
  for (auto* c : {&picture, &count}) {
    // `picture` is never converted for a card or when no bitmap was found, so its container is
    // tested first.
    if (auto box = c->container()) box->removeFromParent();
    c->deleteBmp();
  }
}

bool Routine::hasIncentive(const TaskObject& task) {
  const auto& sid = task.incentive.itemTypeSID;
  if (!sid || sid->empty()) return false;
  // Only "card" needs a positive quantity; another item type with quantity 0 still counts and gets
  // a badge reading "0".
  return *sid != "card" || task.incentive.quantity > 0;
}

std::shared_ptr<Routine::Icon> Routine::setIncentiveItemIcon(const TaskObject& task,
                                                            platform::DisplayObjectContainer& holder) {
  if (!hasIncentive(task)) return nullptr;
  auto icon = std::make_shared<Icon>();
  auto items = std::dynamic_pointer_cast<platform::MovieClip>(holder.findChild("items"));
  if (*task.incentive.itemTypeSID == "card") {
    if (items && !task.frameLabelOfIcon.empty()) {
      const auto& labels = items->currentLabels();
      // A label that `items` lacks leaves the clip on its present frame.
      const bool known = std::any_of(labels.begin(), labels.end(),
                                     [&](const auto& l) { return l.name == task.frameLabelOfIcon; });
      if (known) items->gotoAndStop(task.frameLabelOfIcon);
    }
  } else {
    if (items) {
      items->stop();
      items->setVisible(false);  // the item's own picture takes its place
    }
    const auto& kind = task.incentive.itemType;
    std::shared_ptr<platform::BitmapData> bmd;
    if (kind && kind->iconImage) {
      bmd = kind->iconImage->getBmpData();
      // Falls back to a copy of the loaded picture when the image has no bitmap data of its own.
      // With neither, no picture is drawn but the badge still is.
      if (!bmd && kind->iconImage->loaderCompleted())
        bmd = std::make_shared<platform::BitmapData>(kind->iconImage->loaderCompleted()->clone());
    }
    if (bmd) {
      auto holderOfPicture = std::make_shared<platform::Sprite>();
      auto bmp = std::make_shared<platform::Bitmap>(bmd);
      bmp->setSmoothing(true);
      bmp->setWidth(ICON_SIZE);
      bmp->setHeight(ICON_SIZE);
      holderOfPicture->addChild(bmp);
      auto drawn = icon->picture.convertToBmp(holderOfPicture);
      drawn->setMouseEnabled(false);
      holder.addChild(drawn);
    }
  }
  auto badge = platform::Library::instance().createAs<platform::MovieClip>("taskItemNum");
  badge->childAs<platform::TextField>("num")->setText(quantityText(task.incentive.quantity));
  auto drawn = icon->count.convertToBmp(badge);
  drawn->setPosition(COUNT_X, COUNT_Y);
  drawn->setMouseEnabled(false);
  // Added after the picture, so the badge lies on top where they overlap.
  holder.addChild(drawn);
  return icon;
}

void Routine::deleteIcons(std::vector<std::shared_ptr<Icon>>& icons) {
  for (auto& icon : icons) {
    // Slots may be null, because a task without reward yields no icon.
    if (icon) icon->dispose();
    icon.reset();
  }
  icons.clear();
}

}  // namespace qwd
