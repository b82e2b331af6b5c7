/*
 * Runs a small modal flow on the game's menu layer. `open` puts up the blocking layer and the
 * window and asks the facade for the items, and `showCells` fills the window once they arrive. A
 * tap on a cell leads through `confirm` to `place`, which registers the trap and closes the
 * window. `placeSID_` and `placeName_` carry the place from `open` to these later steps. `open`
 * begins `scope_` and `close` ends it, which ties the bound callbacks to one showing of the
 * window.
 */
#include "view/under/game/trapWindowMenu.h"

#include "models/dataController.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Event.h"
#include "platform/display/Library.h"
#include "platform/display/TextField.h"
#include "utils/DialogOptions.h"
#include "utils/commentUtil.h"
#include "utils/countText.h"

namespace qwd {

namespace {

constexpr ChildUse kWindow[] = {{"clbtn"}};
constexpr ChildUse kCell[] = {{"quantity", ChildKind::Text}, {"name_id", ChildKind::Text}, {"item"},
                              {"img", ChildKind::Container}};
constexpr SymbolUse kUses[] = {{"trapWindow", kWindow}, {"itemBoxThumMc", kCell}, {"blockLayer"}};


const platform::Library& library() { return platform::Library::instance(); }

// Accepts null and an object without a parent, which lets `close` run before any `open` or twice
// in a row.
void removeFrom(const std::shared_ptr<platform::DisplayObject>& o) {
  if (o && o->parent()) o->removeFromParent();
}

}  // namespace

std::span<const SymbolUse> trapWindowMenu::symbolUses() { return kUses; }

trapWindowMenu::trapWindowMenu(platform::CallbackScope& scope, std::shared_ptr<platform::DisplayObjectContainer> page,
                               dataController* facade, PageShell& game, Placed placed)
    : page_(std::move(page)), facade_(facade), game_(game), placed_(std::move(placed)), scope_(scope) {}

trapWindowMenu::~trapWindowMenu() { close(); }

std::string trapWindowMenu::question(const std::string& placeName, const std::string& trapName) {
  // The line break is markup inside the text: "森" and "罠" give "森に<br>罠を設置しますか？" and so on.
  return placeName + "に<br>" + trapName + QUESTION_TAIL;
}

void trapWindowMenu::open(const std::string& placeSID, const std::string& placeName) {
  // An earlier window goes first, even when there is no facade and no new one opens. It has to
  // come before `scope_.begin()`, because `close` ends the scope.
  close();
  if (!facade_) return;
  scope_.begin();
  placeSID_ = placeSID;
  placeName_ = placeName;
  sound_.setSound();
  blockLayer_ = library().create("blockLayer");
  blockLayer_->setWidth(640);
  blockLayer_->setHeight(960);
  auto layer = game_.menuLayer();
  // Added before the window, so it lies under it and over what the layer already held.
  layer->addChild(blockLayer_);
  window_ = library().createAs<platform::DisplayObjectContainer>("trapWindow");
  // Centred on y 480, half the height of the blocking layer: a window 600 high starts at 180.
  window_->setPosition(20, 480 - window_->height() / 2);
  layer->addChild(window_);
  dialog_ = std::make_unique<commentUtil>(layer, &game_);
  auto closeButton = window_->child("clbtn");
  closeButton->setButtonMode(true);
  scope_.on(*closeButton, platform::PointerEvent::CLICK, [this](platform::Event&) {
    sound_.setSound();
    close();
  });
  platform::Promise<std::vector<ItemOwnedObject>> items;
  try {
    // The call may throw at once instead of rejecting. The catch turns that into a rejected
    // promise, so both kinds of failure reach the one handler below.
    items = facade_->getTrapItemOwnedObjectAvailableHere(placeSID);
  } catch (const platform::Error& e) {
    items = platform::Promise<std::vector<ItemOwnedObject>>::rejected(e);
  }
  // A failure is only logged: the window stays open without cells and can still be closed. That
  // handler captures nothing, so it needs no guard.
  items.then(scope_.guard([this](const std::vector<ItemOwnedObject>& list) { showCells(list); }),
             [](const platform::Error& e) { platform::logLine("trap window: " + e.message()); });
}

void trapWindowMenu::showCells(const std::vector<ItemOwnedObject>& items) {
  for (size_t i = 0; i < items.size(); ++i) {
    const ItemOwnedObject& item = items[i];
    auto cell = library().createAs<platform::DisplayObjectContainer>("itemBoxThumMc");
    // Cells run left to right with a gap of 10: at a width of 100 they start at x 200, 310 and
    // 420.
    cell->setPosition((cell->width() + 10) * static_cast<double>(i) + 200, 70);
    cell->childAs<platform::TextField>("quantity")->setText(countText(item.quantity, Rounding::None));
    cell->child("quantity")->setMouseEnabled(false);
    cell->childAs<platform::TextField>("name_id")->setText(item.name_id);
    if (item.img) {
      auto icon = std::make_shared<platform::Bitmap>(item.img);
      icon->setSmoothing(true);
      cell->childAs<platform::DisplayObjectContainer>("img")->addChild(icon);
    }
    if (item.quantity > 0) {
      auto button = cell->child("item");
      button->setButtonMode(true);
      // The item is captured by value, because `items` is only a reference and the tap comes after
      // this call has returned.
      scope_.on(*button, platform::PointerEvent::CLICK,
                         [this, item](platform::Event&) { confirm(item); });
    }
    window_->addChild(cell);
    cells_.push_back(std::move(cell));
  }
}

void trapWindowMenu::confirm(const ItemOwnedObject& item) {
  sound_.setSound();
  auto options = std::make_shared<DialogOptions>();
  options->size = commentUtil::BIG;
  options->height = 100;
  options->cover = platform::Value(false);
  options->tcover = platform::Value(true);
  options->img = item.detail_img;
  options->action = scope_.guard([this, item](const std::vector<DialogArg>&) { place(item); });
  dialog_->commentWindow(question(placeName_, item.name_id), true, options);
}

void trapWindowMenu::place(const ItemOwnedObject& item) {
  if (!facade_) return;
  platform::Promise<void> call;
  try {
    call = facade_->registerTrap(placeSID_, item);
  } catch (const platform::Error& e) {
    // Refused on the device before any request (a trap set here already, a
    // place that takes none): sending again would be refused the same way.
    platform::logLine("trap window: the trap was not set: " + e.message());
    game_.loadingOut();
    return;
  }
  // `placed_` runs last, when the window is already gone: it sees `isOpen()` false and may open
  // the window again without this handler closing it.
  call.then(scope_.guard([this] {
              close();
              if (placed_) placed_();
            }),
            scope_.guard([this, item](const platform::Error&) {
              // The retry reads `placeSID_` again. It is still the same place, since opening
              // another one closes this window and ends the guard.
              game_.loadingOut(scope_.guard([this, item] { place(item); }));
            }));
}

void trapWindowMenu::close() {
  // Ended before anything is taken down, so that no late answer or tap works on a window that is
  // being emptied.
  scope_.end();
  if (dialog_) dialog_->closeCommentWindow();
  cells_.clear();
  if (window_) window_->removeChildren();
  removeFrom(window_);
  window_.reset();
  removeFrom(blockLayer_);
  blockLayer_.reset();
}

}  // namespace qwd
