/*
 * Fills a profile page's fields from a PartyObject and shows the leader's card large over the
 * page. `fill` keeps a copy of the party, and `openLarge` later draws from that copy, so a fill
 * must come before the first zoom. Two callback scopes take turns: `zoom_` holds the thumbnail's
 * tap while the large view is shut, `view_` holds the large view's handlers and slide while it is
 * open. `frame_` doubles as the open flag for `openLarge`, `closeLarge` and `largeOpen`.
 */
#include "view/under/friend/profileCard.h"

#include <cmath>

#include "platform/display/Event.h"
#include "platform/display/Library.h"
#include "platform/display/TextField.h"
#include "platform/tween/TweenVars.h"
#include "utils/cardImgController.h"
#include "utils/countText.h"
#include "utils/soundUtil.h"
#include "view/up/PageWiring.h"

namespace qwd {

namespace {
constexpr std::string_view kComment[] = {"left"};
constexpr ChildUse kFrame[] = {{"back", ChildKind::Container}, {"name_id", ChildKind::Text}, {"stars", ChildKind::Text},
                               {"bsa", ChildKind::Text},       {"ssa", ChildKind::Text},     {"num", ChildKind::Text}};
constexpr ChildUse kBox[] = {{"comment", ChildKind::Text}};
// Kept apart from `kUses` because these children sit on the page's own clip, not on a symbol the
// card creates; `pageChildren` joins them to the page's table.
constexpr ChildUse kOnPage[] = {
    {"title_name"},               {"title", ChildKind::Text},     {"img", ChildKind::Container},
    {"stars", ChildKind::Text},   {"name_id", ChildKind::Text},   {"rank", ChildKind::Text},
    {"lv", ChildKind::Text},      {"friend", ChildKind::Text},    {"solider", ChildKind::Text},
    {"style", ChildKind::Text},   {"element", ChildKind::Text},   {"at", ChildKind::Text},
    {"def", ChildKind::Text},     {"hp", ChildKind::Text},        {"card_name", ChildKind::Text},
    {"readerslv", ChildKind::Text}, {"ssa", ChildKind::Text},     {"sslv", ChildKind::Text}};
// The four symbols `openLarge` creates from the library; a symbol created there under another name
// needs its entry changed here too.
constexpr SymbolUse kUses[] = {{"blockLayer"}, {"card_list_btn", kFrame}, {"cbtn"}, {"detailCommentMc", kBox}};

// A count the profile lacks shows blank.
std::string n(double v) { return std::isfinite(v) ? countText(v, Rounding::None) : ""; }

}  // namespace

std::span<const SymbolUse> profileCard::symbolUses() { return kUses; }

std::vector<ChildUse> profileCard::pageChildren(std::span<const ChildUse> own) {
  std::vector<ChildUse> all(own.begin(), own.end());
  all.insert(all.end(), std::begin(kOnPage), std::end(kOnPage));
  return all;
}

// Adding 0.5 before the floor rounds halves up: 15 / 6 = 2.5 gives 3, 100 / 6 = 16.67 gives 17,
// and -2.5 gives -2. A NaN total stays NaN, which `n` then shows as blank.
double profileCard::perSix(double total) { return std::floor(total / 6 + 0.5); }

profileCard::profileCard(platform::CallbackScope& scope, std::shared_ptr<platform::MovieClip> page, PageShell& game,
                         double commentY)
    : page_(std::move(page)), game_(game), commentY_(commentY), zoom_(scope), view_(scope) {}

// May call into `game_` through `closeLarge`, so the shell must outlive the card.
profileCard::~profileCard() { close(); }

void profileCard::fill(const PartyObject& party, bool noNameForEmpty) {
  // Copied because the large view may open long after the caller's object is gone.
  party_ = party;
  auto& p = *page_;
  const auto& u = party.user;
  const auto& l = party.leader;
  PageWiring::label(p, "stars", l.stars);
  PageWiring::label(p, "name_id", u.name_id.empty() && noNameForEmpty ? "NO NAME" : u.name_id);
  PageWiring::label(p, "title", l.titleName);
  p.child("title_name")->setVisible(!l.titleName.empty());
  PageWiring::label(p, "rank", l.rank);
  PageWiring::label(p, "lv", n(u.level));
  // A missing half leaves the slash standing: 3 friends with no known maximum reads "3/".
  PageWiring::label(p, "friend", n(u.friends) + "/" + n(u.friends_max));
  PageWiring::label(p, "solider", n(u.members) + "/" + n(u.member_box_max));
  PageWiring::label(p, "style", l.style);
  PageWiring::label(p, "element", l.element);
  // Attack and defence are divided by six, hp is shown whole: totals of 100, 15 and 600 read 17, 3
  // and 600.
  PageWiring::label(p, "at", n(perSix(party.totals.attack)));
  PageWiring::label(p, "def", n(perSix(party.totals.defence)));
  PageWiring::label(p, "hp", n(party.totals.hp));
  PageWiring::label(p, "card_name", l.nameOfCard);
  PageWiring::label(p, "readerslv", n(l.lv));
  PageWiring::label(p, "ssa", l.ssa_name);
  PageWiring::label(p, "sslv", n(l.sslv) + "/" + n(l.sslvm));
  // The old picture is taken down first, since the assignment below destroys the controller that
  // put it up.
  if (thumb_) thumb_->deleteAllCardImg();
  thumb_ = std::make_unique<cardImgController>("thum_item");
  auto img = p.childAs<platform::DisplayObjectContainer>("img");
  // With its children out of play, a press on the loaded picture lands on `img` itself, the object
  // `enableZoom` listens on.
  img->setMouseChildren(false);
  // A picture that fails to load is passed over; the text fields are already filled.
  thumb_->addCardImg(img, cardImgSource::fromLeader(party)).otherwise([](const platform::Error&) {});
}

void profileCard::enableZoom() {
  zoom_.begin();
  zoom_.on(*page_->child("img"), platform::PointerEvent::MOUSE_DOWN,
                                 [this](platform::Event&) { openLarge(); });
}

void profileCard::openLarge() {
  // A second opening would overwrite the handles of the first view, and `closeLarge` could no
  // longer remove it.
  if (frame_) return;
  soundUtil().setSound();
  zoom_.end();
  view_.begin();
  const auto& library = platform::Library::instance();
  block_ = library.create("blockLayer");
  block_->setName("blockLayer");
  block_->setWidth(640);
  block_->setHeight(960);
  block_->setMouseEnabled(true);
  // The cover swallows every tap meant for the page beneath.
  view_.on(*block_, platform::PointerEvent::MOUSE_DOWN, [](platform::Event& e) { e.stopPropagation(); });
  // Later children lie over earlier ones, so the cover goes in first; added after the close
  // button, it would take that button's presses.
  page_->addChild(block_);
  frame_ = library.createAs<platform::DisplayObjectContainer>("card_list_btn");
  frame_->setName("largeCard");
  // Centred on the 640 by 960 stage, then lifted by FRAME_RAISE: a frame of 500 by 700 lands at x
  // 70, y 130 - 30 = 100.
  frame_->setPosition((640 - frame_->width()) / 2, (960 - frame_->height()) / 2 - FRAME_RAISE);
  PageWiring::label(*frame_, "name_id", party_.leader.nameOfCard + " " + party_.leader.titleName);
  PageWiring::label(*frame_, "stars", party_.leader.stars);
  for (const char* f : {"bsa", "ssa", "num"}) PageWiring::label(*frame_, f, "");
  page_->addChild(frame_);
  big_ = std::make_unique<cardImgController>("detail_prof_big");
  big_->addCardImg(frame_->childAs<platform::DisplayObjectContainer>("back"), cardImgSource::fromLeader(party_))
      .otherwise([](const platform::Error&) {});
  close_ = library.create("cbtn");
  close_->setName("largeClose");
  close_->setWidth(50);
  close_->setHeight(50);
  // The button is 50 wide and keeps 40 clear of the frame's right edge: for a frame at x 70, 500
  // wide, x is 480.
  close_->setPosition(frame_->x() + frame_->width() - 40 - 50, frame_->y() + 10);
  view_.on(*close_, platform::PointerEvent::MOUSE_DOWN, [this](platform::Event&) {
    soundUtil().setSound();
    closeLarge();
  });
  page_->addChild(close_);
  comment_ = library.createAs<platform::DisplayObjectContainer>("detailCommentMc");
  comment_->setName("largeComment");
  std::static_pointer_cast<platform::MovieClip>(comment_)->gotoAndStop("left");
  PageWiring::label(*comment_, "comment", party_.leader.detail_text, true);
  // Starts below the 960 high cover, so the box is out of sight until the slide brings it to
  // `commentY_`.
  comment_->setY(COMMENT_FROM_Y);
  page_->addChild(comment_);
  view_.tween(*comment_, platform::TweenVars().to("y", commentY_).time(1).transition("easeOutQuint"));
  game_.outUnderMenu();
}

void profileCard::closeLarge() {
  // `close` calls this whether or not the view is open; without the test it would bring the menu
  // back and bind the thumbnail for a view that was never shown.
  if (!frame_) return;
  view_.end();
  if (big_) big_->deleteAllCardImg();
  big_.reset();
  if (block_) block_->removeFromParent();
  if (frame_) frame_->removeFromParent();
  if (close_) close_->removeFromParent();
  if (comment_) comment_->removeFromParent();
  block_.reset();
  frame_.reset();
  close_.reset();
  comment_.reset();
  game_.inUnderMenuWithSoundReset();
  enableZoom();
}

void profileCard::close() {
  // The order matters: `closeLarge` binds the thumbnail's tap again through `enableZoom`, so
  // `zoom_` has to end after it, or the tap would outlast the thumbnail.
  closeLarge();
  zoom_.end();
  if (thumb_) thumb_->deleteAllCardImg();
  thumb_.reset();
}

}  // namespace qwd
