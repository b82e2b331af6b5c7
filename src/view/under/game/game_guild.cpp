/*
 * Builds a room scene with a heading and a column of category buttons, and takes all of it down
 * again on closing. The shared scene object draws the picture, marks the menu, plays the event and
 * owns the dialog used for the way back. A category button passes its choice to the trade list
 * through the parameters for the next page, so nothing is kept here between the two pages.
 */
#include "view/under/game/game_guild.h"

#include "models/TempStore.h"
#include "models/dataController.h"
#include "models/statics/ItemType.h"
#include "platform/display/Library.h"
#include "platform/display/TextField.h"
#include "utils/DialogOptions.h"
#include "utils/commentUtil.h"
#include "view/up/PageWiring.h"

namespace qwd {

namespace {
constexpr ChildUse kPage[] = {{"title", ChildKind::Text},
                              {"room", ChildKind::Container},
                              {"under", ChildKind::Container},
                              {"basecamp"}};
constexpr ChildUse kButton[] = {{"title", ChildKind::Text}, {"trainingBtn"}};
constexpr SymbolUse kUses[] = {
    {"gameGuildPage", kPage}, {"thirfGuildImg"}, {"guildMenuTitle"}, {"guildMenuBtn", kButton}};
}  // namespace

std::span<const SymbolUse> game_guild::symbolUses() { return kUses; }

// The parameter clip is moved into the base class first, so the scene is built from the inherited
// members and not from the parameters.
game_guild::game_guild(Clip clip, dataController* facade, PageShell& game)
    : PageController(std::move(clip), facade, game),
      scene_(scope_, clip_, facade_, game_,
             {.room = "room", .sceneName = "guild", .menuMark = 1, .dialogsOverMenus = false, .sceneComment = false,
              .menuAfterEvent = false}) {}

game_guild::~game_guild() = default;

void game_guild::openContents() {
  const auto& library = platform::Library::instance();
  PageWiring::label(*clip_, "title", TITLE);
  scene_.showPicture("thirfGuildImg");
  scene_.standOnMenu(facade_->currentPlaceObject());
  heading_ = library.create("guildMenuTitle");
  heading_->setPosition(30, 60);
  scene_.room()->addChild(heading_);
  scope_.on(*clip_->child("basecamp"), platform::PointerEvent::CLICK,
                                        [this](platform::Event&) { askBack(); });

  // The column grows by the real height of the button symbol: with buttons 60 high the tops fall
  // at 210, 275 and 340.
  double y = kButtonsTop;
  for (const auto& category : dataController::getEffectTypesAvailableForTrading()) {
    auto button = library.createAs<platform::DisplayObjectContainer>("guildMenuBtn");
    // The number is the count before this button is stored, so names start at categoryBtn0. This
    // relies on closeContents having emptied the list after an earlier visit.
    button->setName("categoryBtn" + std::to_string(buttons_.size()));
    button->setPosition(kButtonsX, y);
    y += button->height() + kButtonGap;
    PageWiring::label(*button, "title", std::string(ItemType::effect2Name(category)));
    scope_.on(*button->child("trainingBtn"), platform::PointerEvent::CLICK,
                                               [this, category](platform::Event&) {
                                                 // The parameter has to be set before the page
                                                 // change, because the trade list reads itemBoxType
                                                 // when it opens.
                                                 TempStore::setParamsForNextPage(
                                                     platform::Record{{"itemBoxType", category}});
                                                 game_.autoPageChange(Pages::game_guild_items, Transition::left);
                                               });
    clip_->addChild(button);
    buttons_.push_back(button);
  }
  scene_.runEvent();
}

void game_guild::askBack() {
  auto options = std::make_shared<DialogOptions>();
  options->change = false;
  options->height = 50;
  // The guard ties the answer to the visit, so a dialog answered after the page has closed does
  // not change the page again.
  options->action = scope_.guard([this](const std::vector<DialogArg>&) { game_.autoPageChange(Pages::game_basecamp, Transition::right); });
  scene_.comment().commentWindow(BACK_QUESTION, true, options);
}

// The buttons hang on the page clip itself and the heading in the scene's room, so both are
// detached here by hand. Emptying the members lets the next openContents start afresh.
void game_guild::closeContents() {
  scene_.close();
  if (heading_) heading_->removeFromParent();
  heading_.reset();
  for (auto& button : buttons_) button->removeFromParent();
  buttons_.clear();
}

}  // namespace qwd
