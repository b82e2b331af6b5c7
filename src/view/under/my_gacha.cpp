/*
 * Sets up the recruiting menu on each opening: labels, the contract buttons, their badges and the
 * press area of the recruiter. areaOffered_ is worked out before the buttons, because it decides
 * both whether the area contract's clips show and whether its button is wired. A press on the
 * recruiter goes through talk to the comment window, which closeContents closes again.
 */
#include "view/under/my_gacha.h"

#include "models/dataController.h"
#include "models/dynamics/Me.h"
#include "platform/display/TextField.h"
#include "utils/commentUtil.h"
#include "utils/soundUtil.h"
#include "view/under/gacha/talkDialog.h"
#include "view/up/PageWiring.h"

namespace qwd {

namespace {
constexpr std::string_view kButtonFrames[] = {"out", "over"};
constexpr ChildUse kPage[] = {{"title", ChildKind::Text},         {"ntitle", ChildKind::Text},
                              {"stitle", ChildKind::Text},        {"ncptitle", ChildKind::Text},
                              {"scptitle", ChildKind::Text},      {"atitle", ChildKind::Text},
                              {"acptitle", ChildKind::Text},      {"acp", ChildKind::Text},
                              {"new_flg", ChildKind::Any},        {"a_new_flg", ChildKind::Any},
                              {"btn0", ChildKind::Clip, kButtonFrames}, {"btn1", ChildKind::Clip, kButtonFrames},
                              {"btn2", ChildKind::Clip, kButtonFrames}, {"btn0.c0", ChildKind::Container},
                              {"btn0.c0.counter", ChildKind::Text}, {"btn1.c0", ChildKind::Container},
                              {"btn1.c0.counter", ChildKind::Text}, {"btn2.c0", ChildKind::Container},
                              {"btn2.c0.counter", ChildKind::Text}, {"gacha_top", ChildKind::Any}};
constexpr SymbolUse kUses[] = {{"myGacha", kPage}};
}  // namespace

std::span<const SymbolUse> my_gacha::symbolUses() { return kUses; }

// The base class is built first and takes the moved clip, so the comment window must be given
// clip_ and not the emptied parameter.
my_gacha::my_gacha(Clip clip, dataController* facade, PageShell& game)
    : PageController(std::move(clip), facade, game), comment_(std::make_unique<commentUtil>(clip_, &game_)) {}

// Defined here because the header only forward-declares commentUtil, and unique_ptr needs the full
// type to delete it.
my_gacha::~my_gacha() = default;

void my_gacha::openContents() {
  PageWiring::label(*clip_, "title", "傭兵");
  PageWiring::label(*clip_, "ntitle", "通常契約");
  PageWiring::label(*clip_, "stitle", "特殊契約");
  PageWiring::label(*clip_, "ncptitle", "(水晶片消費)");
  PageWiring::label(*clip_, "scptitle", "(魔石消費)");
  // These texts and flags are only drawn; without mouse input they cannot become the target of a
  // press themselves.
  for (const char* drawn : {"atitle", "acptitle", "acp", "new_flg", "a_new_flg"}) clip_->child(drawn)->setMouseEnabled(false);

  // Chapter 1 gives false and chapter 2 gives true; with nobody signed in the contract is not
  // offered either.
  areaOffered_ = Me::my && Me::my->getCurrentChapter() >= 2;
  PageWiring::button(scope_, *clip_, "btn0", scope_.guard([this] { game_.autoPageChange(Pages::gacha, Transition::left); }));
  PageWiring::button(scope_, *clip_, "btn1", scope_.guard([this] { game_.autoPageChange(Pages::k_gacha, Transition::left); }));
  // Visibility is set in both directions, so opening the page again follows the chapter reached by
  // then.
  for (const char* area : {"btn2", "atitle", "acptitle", "acp", "a_new_flg"}) clip_->child(area)->setVisible(areaOffered_);
  if (areaOffered_)
    PageWiring::button(scope_, *clip_, "btn2", scope_.guard([this] { game_.autoPageChange(Pages::a_gacha, Transition::left); }));

  badge("btn0", 0);
  badge("btn1", facade_ ? facade_->numOfNewCards() : 0);
  badge("btn2", 0);

  scope_.on(*clip_->child("gacha_top"), platform::PointerEvent::MOUSE_DOWN, scope_.guard([this](platform::Event&) { talk(); }));
}

// A count of 0 hides the badge and returns before its text is touched; a count of 3 shows "3".
// Every button is passed through here, so a badge drawn visible in the clip does not stay on
// without a count.
void my_gacha::badge(const char* button, int count) {
  auto c0 = clip_->childAs<platform::DisplayObjectContainer>(std::string(button) + ".c0");
  c0->setVisible(count > 0);
  if (count <= 0) return;
  c0->setMouseEnabled(false);
  c0->setMouseChildren(false);
  c0->childAs<platform::TextField>("counter")->setText(std::to_string(count));
}

// Only the first speech is used. With no facade or no speech the press does nothing, and the sound
// is not played either.
void my_gacha::talk() {
  if (!facade_) return;
  const auto speeches = facade_->getTalk(TALK);
  if (speeches.empty()) return;
  soundUtil().setSound();
  comment_->commentWindow(speeches.front().talk, true, talkDialogOptions(speeches.front()));
}

void my_gacha::closeContents() { comment_->closeCommentWindow(); }

}  // namespace qwd
