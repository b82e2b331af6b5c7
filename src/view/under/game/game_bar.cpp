/*
 * Connects the tavern page to the shared scene code: opening reads the current place, sets up
 * menu, title and picture, and leaves the event to the picture's callback. The event player then
 * calls one of the handlers made here, which leads through `ask` to the page change.
 */
#include "view/under/game/game_bar.h"

#include "models/dataController.h"
#include "models/statics/Image.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "utils/DialogOptions.h"
#include "utils/commentUtil.h"
#include "view/up/PageWiring.h"

namespace qwd {

namespace {
constexpr ChildUse kPage[] = {
    {"title", ChildKind::Text}, {"under", ChildKind::Container}, {"bar", ChildKind::Container}};
constexpr SymbolUse kUses[] = {{"gameBarPage", kPage}};

constexpr game_bar::Bartender kBartenders[] = {
    {"meetBartender", "いらっしゃいませ! もし、攻城戦のお仲間を探されているなら<br>誰か紹介しましょうか？"},
    {"meetBoyBartender", "いらっしゃい! 攻城戦の仲間を探してるなら<br>誰か紹介しようか？"},
    {"meetGirlBartender", "いらっしゃいませ! もしかして攻城戦の仲間をお探しですか？<br>誰かご紹介しましょうか？"},
    {"meetStrongGirlBartender", "いらっしゃい! お客さん攻城戦の仲間を探してんのかい？<br>ここで飲んでいくなら紹介するよ？"},
};
}  // namespace

std::span<const game_bar::Bartender> game_bar::bartenders() { return kBartenders; }
std::span<const SymbolUse> game_bar::symbolUses() { return kUses; }

game_bar::game_bar(Clip clip, dataController* facade, PageShell& game)
    : PageController(std::move(clip), facade, game),
      scene_(scope_, clip_, facade_, game_,
             {.room = "bar", .sceneName = "bar", .menuMark = 3, .dialogsOverMenus = false, .sceneComment = true,
              .menuAfterEvent = true},
             bartenderHandlers()) {}

// Called while the constructor is still initialising `scene_`, so this may capture `this` but must
// not use `scene_` itself; the handlers touch it only when they are called later.
EventProcessor::Handlers game_bar::bartenderHandlers() {
  EventProcessor::Handlers handlers;
  for (const Bartender& b : kBartenders) {
    // The pointer refers to a string literal in the static table, so the handler can keep it
    // without a copy.
    const char* words = b.words;
    handlers[b.handler] = [this, words](platform::Event&, SceneEventObject&) { ask(words); };
  }
  return handlers;
}

game_bar::~game_bar() = default;

void game_bar::openContents() {
  // Read again at each opening, since the steps below take the menu, name and picture from this
  // copy.
  place_ = facade_->currentPlaceObject();
  scene_.standOnMenu(place_);
  PageWiring::label(*clip_, "title", place_.name_id + TITLE_SUFFIX);
  scene_.showPicture(place_.bar_back_img, "game_bar: the tavern", [this] { scene_.runEvent(); });
}

void game_bar::ask(const char* words) {
  auto options = std::make_shared<DialogOptions>();
  options->change = false;
  options->tcover = platform::Value(true);
  options->talk = platform::Value(true);
  options->height = 50;
  // The action ignores its arguments: being called at all is the yes.
  options->action = scope_.guard([this](const std::vector<DialogArg>&) { game_.autoPageChange(Pages::game_players, Transition::left); });
  scene_.comment().commentWindow(words, true, options);
}

void game_bar::closeContents() { scene_.close(); }

}  // namespace qwd
