/*
 * Runs the shop menu: two buttons change the page, and a tap on shop_top plays a sound and opens
 * the shopkeeper's talk. The fixed labels are set once in the constructor, while the handlers are
 * attached through scope_ at each opening.
 */
#include "view/under/my_shop.h"

#include "models/dataController.h"
#include "platform/display/Event.h"
#include "utils/commentUtil.h"
#include "utils/soundUtil.h"
#include "view/under/gacha/talkDialog.h"
#include "view/up/PageWiring.h"

namespace qwd {

namespace {
constexpr std::string_view kButtonFrames[] = {"out", "over"};
constexpr ChildUse kPage[] = {{"title", ChildKind::Text},
                              {"mt0", ChildKind::Text},
                              {"mt1", ChildKind::Text},
                              {"btn0", ChildKind::Clip, kButtonFrames},
                              {"btn1", ChildKind::Clip, kButtonFrames},
                              {"btn0.c0", ChildKind::Any},
                              {"btn1.c0", ChildKind::Any},
                              {"shop_top", ChildKind::Any}};
constexpr SymbolUse kUses[] = {{"myShop", kPage}};
}  // namespace

std::span<const SymbolUse> my_shop::symbolUses() { return kUses; }

my_shop::my_shop(Clip clip, dataController* facade, PageShell& game)
    : PageController(std::move(clip), facade, game), comment_(std::make_unique<commentUtil>(clip_, &game_)) {
  PageWiring::label(*clip_, "title", "商店");
  PageWiring::label(*clip_, "mt0", "魔石屋");
  PageWiring::label(*clip_, "mt1", "部隊拡張");
}

// Defined here, where commentUtil is complete: the header only declares it, and unique_ptr needs
// the full type to delete it.
my_shop::~my_shop() = default;

void my_shop::openContents() {
  PageWiring::button(scope_, *clip_, "btn0", scope_.guard([this] { game_.autoPageChange(Pages::point_shop_android, Transition::left); }));
  PageWiring::button(scope_, *clip_, "btn1", scope_.guard([this] { game_.autoPageChange(Pages::box_upgrade, Transition::left); }));
  for (const char* badge : {"btn0.c0", "btn1.c0"}) clip_->child(badge)->setVisible(false);
  scope_.on(*clip_->child("shop_top"), platform::PointerEvent::MOUSE_DOWN, scope_.guard([this](platform::Event&) {
    if (!facade_) return;
    // Fetched anew at each tap. With no speech the tap ends before the sound, and front() below
    // relies on the list not being empty.
    const auto speeches = facade_->getTalk(TALK);
    if (speeches.empty()) return;
    soundUtil().setSound();
    // Only the first speech is shown, with options made from that same entry.
    comment_->commentWindow(speeches.front().talk, false, talkDialogOptions(speeches.front()));
  }));
}

void my_shop::closeContents() { comment_->closeCommentWindow(); }

}  // namespace qwd
