/*
 * Builds the two menu bars on demand and moves them in and out of the 960 px high stage. showFor
 * decides by page category which bars exist, and the highlight and slide methods act on whatever
 * it left. The bottom bar belongs to this class and is dropped on "up" pages, while the top bar
 * sits in pointers shared with the shell and is kept once made.
 */
#include "project/MenuBars.h"

#include <array>
#include <string>

#include "models/consts/Pages.h"
#include "platform/display/TextField.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/TweenVars.h"
#include "project/ShellClip.h"
#include "view/ui/under_menu_ui.h"
#include "view/ui/up_menu_ui.h"

namespace qwd {

namespace {
// The six tab labels of the bottom menu, in tab order.
constexpr std::array<const char*, 6> kTabLabels = {"移動", "部隊", "商店", "傭兵", "友人", "その他"};
constexpr double kMenuSlideSeconds = 1;
constexpr double kStageHeight = 960;
}  // namespace

MenuBars::MenuBars(std::shared_ptr<platform::Sprite> menuLayer, std::shared_ptr<platform::MovieClip>& upMenu,
                   std::shared_ptr<up_menu_ui>& upMenuClass, GameShell& shell)
    : menuLayer_(std::move(menuLayer)), up_(upMenu), upClass_(upMenuClass), shell_(shell) {}

MenuBars::~MenuBars() = default;

bool MenuBars::showFor(std::string_view category, MenuFacade* facade) {
  if (category == "up") {
    if (under_) {
      under_->removeFromParent();
      underClass_.reset();
      under_.reset();
    }
    return false;
  }
  bool madeUnder = false;
  if (!under_) {
    under_ = makeShellClip("underMenu");
    for (size_t i = 0; i < kTabLabels.size(); ++i) {
      // The cast gives null when the label is absent, as in the empty clip makeShellClip can
      // return, and that label is then skipped.
      if (auto label = std::dynamic_pointer_cast<platform::TextField>(under_->findChild("mt" + std::to_string(i)))) {
        label->setText(kTabLabels[i]);
        label->setMouseEnabled(false);
      }
    }
    // The bar rests on the lower edge: one 100 px high stands at y = 860.
    under_->setPosition(0, kStageHeight - under_->height());
    menuLayer_->addChild(under_);
    underClass_ = under_menu_ui::create(under_, facade, &shell_);
    madeUnder = true;
  }
  // up_ refers to the shell's own pointer, so a bar already there is reused and one made here is
  // seen by the shell at once.
  if (!up_) {
    up_ = makeShellClip("upMenu");
    up_->setPosition(0, 0);
    menuLayer_->addChild(up_);
    upClass_ = up_menu_ui::create(up_, facade, &shell_);
  }
  return madeUnder;
}

void MenuBars::highlightTab(std::string_view category) {
  if (!under_) return;
  for (size_t i = 0; i < Pages::mainPageArray.size(); ++i) {
    if (auto tab = std::dynamic_pointer_cast<platform::MovieClip>(under_->findChild("btn" + std::to_string(i))))
      tab->gotoAndStop("out");
  }
  // Tab "btn" + i belongs to entry i of mainPageArray. A category outside that array leaves all
  // tabs at "out".
  for (size_t i = 0; i < Pages::mainPageArray.size(); ++i) {
    if (Pages::mainPageArray[i] != category) continue;
    if (auto tab = std::dynamic_pointer_cast<platform::MovieClip>(under_->findChild("btn" + std::to_string(i))))
      tab->gotoAndStop("over");
  }
}

void MenuBars::slide(platform::DisplayObject& menu, double y) {
  platform::addTween(menu, platform::TweenVars().to("x", 0).to("y", y).time(kMenuSlideSeconds).transition("easeOutExpo"));
}

void MenuBars::outUp() {
  if (up_) slide(*up_, -up_->height());
}
void MenuBars::inUp() {
  if (up_) slide(*up_, 0);
}
void MenuBars::outUnder() {
  // Goes one full height past the edge: a 100 px bar slides to y = 1060, and inUnder brings it
  // back to 860, the place showFor gave it.
  if (under_) slide(*under_, kStageHeight + under_->height());
}
void MenuBars::inUnder() {
  if (under_) slide(*under_, kStageHeight - under_->height());
}

}  // namespace qwd
