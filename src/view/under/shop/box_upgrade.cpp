/*
 * Trades a magic stone for a larger card box: press checks the balance and asks, extend sends the
 * request, and showValues draws the figures from Me::my. extending_ is the lock between them: it
 * is set before the request leaves and cleared by either outcome, and press ignores taps while it
 * is set.
 */
#include "view/under/shop/box_upgrade.h"

#include "connector/Logger.h"
#include "models/dynamics/Me.h"
#include "platform/core/Error.h"
#include "platform/display/Event.h"
#include "utils/DialogOptions.h"
#include "utils/commentUtil.h"
#include "utils/countText.h"
#include "utils/failureReload.h"
#include "utils/soundUtil.h"
#include "view/up/PageWiring.h"

namespace qwd {

namespace {
constexpr std::string_view kButtonFrames[] = {"out", "over"};
constexpr ChildUse kPage[] = {{"title", ChildKind::Text},  {"ex", ChildKind::Text},    {"nmax", ChildKind::Text},
                              {"amax", ChildKind::Text},   {"ndeck", ChildKind::Text}, {"deck", ChildKind::Text},
                              {"count0", ChildKind::Text}, {"item0", ChildKind::Any},
                              {"prevBtn", ChildKind::Clip, kButtonFrames}, {"prevBtn.btnText", ChildKind::Text},
                              {"prevBtn.num", ChildKind::Text}};
constexpr SymbolUse kUses[] = {{"boxUpgrade", kPage}};
}  // namespace

std::span<const SymbolUse> box_upgrade::symbolUses() { return kUses; }

box_upgrade::box_upgrade(Clip clip, dataController* facade, PageShell& game)
    : PageController(std::move(clip), facade, game), comment_(std::make_unique<commentUtil>(clip_, &game_)) {
  PageWiring::label(*clip_, "title", "部隊拡張");
  PageWiring::label(*clip_, "ex", "ここでは魔石を消費して契約できる<br>兵士数の上限を増やすことができます", true);
  PageWiring::label(*clip_, "nmax", "現在の上限数");
  PageWiring::label(*clip_, "amax", "使用後の上限数");
}

box_upgrade::~box_upgrade() = default;

void box_upgrade::openContents() {
  // A visit closed during a request drops the guarded reply that would clear the flag, so each
  // opening starts unlocked.
  extending_ = false;
  PageWiring::label(*clip_, "prevBtn.num", "0");
  clip_->child("prevBtn.num")->setVisible(false);
  PageWiring::label(*clip_, "prevBtn.btnText", "戻る");
  PageWiring::button(scope_, *clip_, "prevBtn", scope_.guard([this] { game_.autoPageChange(Pages::my_shop, Transition::right); }));
  showValues();
  scope_.on(*clip_->child("item0"), platform::PointerEvent::MOUSE_DOWN,
                                     scope_.guard([this](platform::Event&) { press(); }));
}

void box_upgrade::showValues() {
  // Without a player both values are 0, and the page offers a limit of 5.
  const double stones = Me::my ? Me::my->credits() : 0;
  const double limit = Me::my ? Me::my->cardBoxMax() : 0;
  PageWiring::label(*clip_, "count0", countText(stones, Rounding::Trunc));
  PageWiring::label(*clip_, "ndeck", countText(limit, Rounding::Trunc));
  // The limit after use is worked out here, before any request: a limit of 50 is shown beside 55.
  PageWiring::label(*clip_, "deck", countText(limit + STEP, Rounding::Trunc));
}

void box_upgrade::press() {
  if (extending_) return;
  soundUtil().setSound();
  auto options = std::make_shared<DialogOptions>();
  // Less than one stone, or no player, ends in a notice whose options hold no action, so this path
  // cannot reach extend.
  if (!Me::my || Me::my->credits() < 1) {
    comment_->commentWindow(NO_STONES, false, options);
    return;
  }
  options->action = scope_.guard([this](const std::vector<DialogArg>&) { extend(); });
  comment_->commentWindow(QUESTION, true, options);
}

// Needs Me::my to be set, which press has tested before it asks the question.
void box_upgrade::extend() {
  extending_ = true;
  Me::my->extendMemberBoxMax(STEP).then(scope_.guard([this] {
        extending_ = false;
        showValues();
      }),
            scope_.guard([this](const platform::Error& e) {
              Logger::log("box_upgrade", 1, "the extension failed: " + e.message());
              // Unlocked before the failure is shown, so that item0 answers again once the reload
              // is through.
              extending_ = false;
              showFailureAndReload(game_, scope_.guard([this] { showValues(); }));
            }))
      .done();
}

void box_upgrade::closeContents() { comment_->closeCommentWindow(); }

}  // namespace qwd
