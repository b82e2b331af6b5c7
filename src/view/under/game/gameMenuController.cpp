/*
 * Runs the place menu as a set-up and take-down pair around the list `buttons_`. A set-up resolves
 * the place's button numbers through `kTargets`, shows and flags the clips and binds presses,
 * which end in a page change on `game_`. A take-down empties that list, but flags that play their
 * closing animation move to `closing_` and stay there until the animation reports its end or the
 * controller goes.
 */
#include "view/under/game/gameMenuController.h"

#include <algorithm>

#include "models/app/PlaceObject.h"
#include "models/dataController.h"
#include "platform/core/Error.h"
#include "platform/display/Event.h"
#include "platform/display/Library.h"
#include "utils/countText.h"

namespace qwd {

namespace {
constexpr SymbolUse kUses[] = {{"eventFlag"}};

// A child of the right name that is no MovieClip is reported as missing too, since the callers
// need its frames.
std::shared_ptr<platform::MovieClip> buttonClip(const platform::DisplayObjectContainer& menu, int b) {
  const std::string name = "btn" + std::to_string(b);
  auto clip = std::dynamic_pointer_cast<platform::MovieClip>(menu.findChild(name));
  if (!clip) throw platform::Error(menu.name() + ": the place menu has no button \"" + name + "\"");
  return clip;
}

const gameMenuController::Target* targetOf(int b) {
  for (const auto& t : gameMenuController::kTargets)
    if (t.button == b) return &t;
  return nullptr;
}
}  // namespace

std::span<const SymbolUse> gameMenuController::symbolUses() { return kUses; }

// The callers pass only the numbers 0 to 4, which are all in `kTargets`, so the lookup is not
// tested for null. A new opener needs its table row first.
void gameMenuController::open(int button) { game_.autoPageChange(targetOf(button)->page); }
void gameMenuController::openEnter() { open(0); }
void gameMenuController::openBasecamp() { open(1); }
void gameMenuController::openCity() { open(2); }
void gameMenuController::openBar() { open(3); }
void gameMenuController::openMap() { open(4); }

gameMenuController::gameMenuController(dataController* facade, PageRequests& game) : facade_(facade), game_(game) {}

gameMenuController::~gameMenuController() {
  for (auto& c : closing_) {
    c->watcher->clear();
    if (c->flag) c->flag->removeFromParent();
  }
}

void gameMenuController::disableBtn(platform::DisplayObjectContainer& menu) {
  for (const auto& t : kTargets) buttonClip(menu, t.button)->setVisible(false);
}

// Three buttons start at 320 - 60 * 3 = 140 and follow at 260 and 380, so their slots span 140 to
// 500 around the middle, 320.
double gameMenuController::buttonX(size_t i, size_t n) {
  return 320 - kSlot / 2 * static_cast<double>(n) + kSlot * static_cast<double>(i);
}

// Before the place is cleared, the entrance (0) and the map (4) are open anywhere and the base
// camp (1) anywhere but in a city; the city scene (2) and the bar (3) wait for the clearing.
bool gameMenuController::canPress(int b, const std::string& label, bool cleared) {
  if (cleared) return true;
  if (b == 0 || b == 4) return true;
  return b == 1 && label != "city";
}

// An unknown button, a button without a scene type and a scene type absent from the counts all
// give 0, so no flag is shown for them.
int gameMenuController::flagCount(int b, const std::map<std::string, int>& countsByScene) {
  const Target* t = targetOf(b);
  if (!t || !*t->scene) return 0;
  const auto it = countsByScene.find(t->scene);
  return it == countsByScene.end() ? 0 : it->second;
}

std::unique_ptr<gameMenuController> gameMenuController::standOn(const platform::DisplayObjectContainer& page,
                                                                dataController* facade, PageRequests& game,
                                                                const PlaceObject& place, int current) {
  auto under = page.childAs<platform::DisplayObjectContainer>("under");
  // `settingBtn` only shows the buttons the place lists and hides none, so those left visible by
  // an earlier place must go first.
  disableBtn(*under);
  auto menu = std::make_unique<gameMenuController>(facade, game);
  menu->settingBtn(under, place, current);
  return menu;
}

void gameMenuController::settingBtn(std::shared_ptr<platform::DisplayObjectContainer> menu, const PlaceObject& place,
                                    int current, bool presses) {
  if (!menu) throw platform::Error("gameMenuController: no menu clip");
  // Every clip is looked up before anything changes, so a bad list shows nothing.
  std::vector<Button> next;
  for (double value : place.top_btn) {
    const int b = static_cast<int>(value);
    // The list holds doubles: 2.5 is cut to 2 and fails the comparison, while 7 survives the cast
    // but has no target.
    if (b != value || !targetOf(b))
      throw platform::Error("gameMenuController: the place " + place.staticID + " lists no such button: " +
                            countText(value, Rounding::None));
    next.push_back(Button{b, buttonClip(*menu, b), nullptr, {}});
  }
  // Without a facade the menu still works: no button is flagged and the place counts as not
  // cleared.
  const auto counts = facade_ ? facade_->getNumOfEventsPlayableOnThePlace(place.staticID)
                              : std::map<std::string, int>{};
  const bool cleared = facade_ && facade_->isPointCleared(place.staticID);
  buttons_ = std::move(next);
  const size_t n = buttons_.size();
  for (size_t i = 0; i < n; ++i) {
    Button& button = buttons_[i];
    const int b = button.number;
    button.clip->setVisible(true);
    if (flagCount(b, counts) > 0) {
      button.flag = platform::Library::instance().createAs<platform::MovieClip>("eventFlag");
      button.flag->setPosition(kFlagX, kFlagY);
      // The flag lies on top of the button and must not take the presses meant for it.
      button.flag->setMouseEnabled(false);
      button.clip->addChild(button.flag);
    }
    if (canPress(b, place.label, cleared)) {
      button.clip->gotoAndStop(b == current ? "over" : "out");
      if (presses) {
        const auto handler = targetOf(b)->handler;
        button.press = button.clip->addEventListener(platform::PointerEvent::MOUSE_DOWN,
                                                     [this, handler](platform::Event&) { (this->*handler)(); });
      }
    } else {
      // A blocked button stays visible and keeps its slot in the row, but gets no listener.
      button.clip->gotoAndStop("block");
    }
    button.clip->setX(buttonX(i, n));
  }
}

void gameMenuController::deleteBtn(bool atOnce) {
  for (Button& button : buttons_) {
    button.press.reset();
    button.clip->setVisible(false);
    if (!button.flag) continue;
    if (atOnce) {
      button.flag->removeFromParent();
      continue;
    }
    auto closing = std::make_unique<Closing>();
    // The entry shares ownership of the flag, which therefore outlives the `buttons_.clear()`
    // below.
    closing->flag = button.flag;
    closing->watcher = std::make_unique<endMcEvent>();
    platform::MovieClip* raw = button.flag.get();
    // The listener and the watched clip are both in place before "close" starts to play, so the
    // end of the animation cannot be missed. The raw pointer serves only as the key by which
    // `finishClosing` finds the entry.
    closing->done = closing->watcher->once(AnimationEvent::ANIMATION_COMPLETE,
                                           [this, raw](platform::Event&) { finishClosing(raw); });
    closing->watcher->setMc(button.flag);
    button.flag->gotoAndPlay("close");
    closing_.push_back(std::move(closing));
  }
  buttons_.clear();
}

std::shared_ptr<platform::MovieClip> gameMenuController::flagOf(int b) const {
  for (const Button& button : buttons_)
    if (button.number == b) return button.flag;
  return nullptr;
}

void gameMenuController::finishClosing(platform::MovieClip* flag) {
  const auto it = std::find_if(closing_.begin(), closing_.end(), [flag](const auto& c) { return c->flag.get() == flag; });
  if (it == closing_.end()) return;
  (*it)->flag->removeFromParent();
  (*it)->flag.reset();
  // The watcher is dispatching this very call: drop the entry on a later turn.
  auto entry = std::shared_ptr<Closing>(std::move(*it));
  // The entry has been moved out, so this erases an empty pointer and `closingFlags` drops at
  // once. The posted task does nothing but hold the last reference until it has run.
  closing_.erase(it);
  platform::EventLoop::current().post([entry] {});
}

}  // namespace qwd
