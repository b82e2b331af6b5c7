/*
 * Builds the deck for a siege: the player's own party in slot 0 and other parties in the remaining
 * slots, then takes the stamina and goes on to the battle. Entry runs as a chain, openContents(),
 * loadParties(), drawMap() and setUp(), where a failed load offers a retry of its own step. The
 * number of friends then decides between two ways: picking a candidate for a tapped slot, or a
 * fill that proposes a whole list at once. Both end in putInSlot() and, once all slots are
 * occupied, in startCheck(). `slots_`, `friendList_` and `startFlag_` are shared by both ways, and
 * separate scopes hold the listeners of the list, the detail and the totals, so that each can be
 * taken down alone.
 */
#include "view/under/game/game_siege.h"

#include <algorithm>
#include <cmath>

#include "models/TempStore.h"
#include "models/app/Topography.h"
#include "models/dataController.h"
#include "models/dynamics/Me.h"
#include "models/statics/Image.h"
#include "platform/core/Log.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Library.h"
#include "platform/display/TextField.h"
#include "platform/tween/TweenVars.h"
#include "utils/commentUtil.h"
#include "utils/countText.h"
#include "utils/failureReload.h"
#include "utils/memberChecker.h"
#include "utils/siege/siegePicture.h"
#include "utils/siegeStart.h"

namespace qwd {

using platform::TweenVars;

namespace {

constexpr std::string_view kSlotFrames[] = {"normal", "selected"};
constexpr std::string_view kOverOut[] = {"over", "out"};
constexpr ChildUse kPage[] = {
    {"title", ChildKind::Text}, {"stagename", ChildKind::Text}, {"hp", ChildKind::Text},
    {"topo", ChildKind::Text},  {"cost", ChildKind::Text},      {"ex", ChildKind::Text},
    {"map", ChildKind::Container}, {"cover", ChildKind::Container}, {"prevBtn", ChildKind::Clip, kOverOut},
    {"momc", ChildKind::Clip},
};
constexpr ChildUse kSlot[] = {{"a_num", ChildKind::Text}};
constexpr ChildUse kComment[] = {{"comment", ChildKind::Text}};
constexpr ChildUse kResetBar[] = {{"resetBtn", ChildKind::Any}};
constexpr ChildUse kList[] = {{"thumLayer", ChildKind::Container}};
constexpr ChildUse kDetail[] = {
    {"img", ChildKind::Container}, {"name_id", ChildKind::Text}, {"at", ChildKind::Text},
    {"def", ChildKind::Text},      {"hp", ChildKind::Text},      {"lv", ChildKind::Text},
    {"element", ChildKind::Text},  {"style", ChildKind::Text},   {"skill", ChildKind::Text},
    {"btn", ChildKind::Any},
};
// The fill's detail has the same fields as the manual one but a close button instead of a choosing
// one, since the fill is accepted or refused as a whole.
constexpr ChildUse kDetailAuto[] = {
    {"img", ChildKind::Container}, {"name_id", ChildKind::Text}, {"at", ChildKind::Text},
    {"def", ChildKind::Text},      {"hp", ChildKind::Text},      {"lv", ChildKind::Text},
    {"element", ChildKind::Text},  {"style", ChildKind::Text},   {"skill", ChildKind::Text},
    {"closeBtn", ChildKind::Any},
};
constexpr ChildUse kTotal[] = {{"num", ChildKind::Text}};
constexpr SymbolUse kUses[] = {
    {"gameSiegePage", kPage},
    {"layoutThum", kSlot},
    {"detailCommentMc", kComment},
    {"friendResetBtnBar", kResetBar},
    {"castleFriendList", kList},
    {"nextSBtn", {}},
    {"prevSBtn", {}},
    {"confirmedFriend", kDetail},
    {"confirmedFriendAuto", kDetailAuto},
    {"blockLayer", {}},
    {"siegeStartFlag", {}},
    {"displayParamsAt", kTotal},
    {"displayParamsDef", kTotal},
    {"displayParamsHp", kTotal},
    {"siegeSkillIconMc", {}},
};

// Also the y from which the list, the reset bar and the guide slide in, and to which the list
// slides out: just below the visible stage.
constexpr double kStageHeight = 960;
constexpr double kStageWidth = 640;
constexpr double kCommentY = 710;
constexpr double kResetY = 490;
constexpr double kListY = 430;
// The paging arrows stand under the list (430 to 550), clear of its pictures.
constexpr double kArrowsY = 560;
constexpr double kFillListY = 300;
// The map moves up by 50 while the manual list is open and back to 0 when it closes.
constexpr double kMapUp = -50;
constexpr double kDetailY = 100;
constexpr double kDetailAutoY = 50;
// Side of a candidate's picture. showWhole() uses it too, to tell whether a picture fits into the
// window, so the drawn size and that test must stay the same value.
constexpr double kPictureSize = 95;
constexpr double kStripY = 10;
constexpr double kManualStripX = 50;
constexpr double kFillStripX = 100;
}  // namespace

std::span<const SymbolUse> game_siege::symbolUses() { return kUses; }

game_siege::game_siege(Clip clip, dataController* facade, PageShell& game)
    : PageController(std::move(clip), facade, game) {
  // Made with the page and kept through closeContents(), so the rest of the code uses it without a
  // test.
  comment_ = std::make_unique<commentUtil>(clip_, &game_);
}

game_siege::~game_siege() = default;

std::shared_ptr<platform::DisplayObject> game_siege::child(const std::string& path) const { return clip_->child(path); }

std::shared_ptr<platform::DisplayObjectContainer> game_siege::container(const std::string& path) const {
  return std::dynamic_pointer_cast<platform::DisplayObjectContainer>(child(path));
}

// A path that does not lead to a text field is passed over without an error.
void game_siege::setText(const std::string& path, const std::string& text) {
  if (auto t = std::dynamic_pointer_cast<platform::TextField>(child(path))) t->setText(text);
}

// One entry for each slot, in slot order, with an empty optional for a free slot, so that an index
// here is a slot number.
std::vector<std::optional<PartyObject>> game_siege::placed() const {
  std::vector<std::optional<PartyObject>> out;
  for (const auto& s : slots_) out.push_back(s.occupant);
  return out;
}

std::shared_ptr<platform::DisplayObjectContainer> game_siege::candidatePicture(size_t i) const {
  return i < listPictures_.size() ? listPictures_[i] : nullptr;
}

// ---- entering ----------------------------------------------------------------

void game_siege::openContents() {
  // Blanked before the castle is looked up, so that a visit ending without a castle does not show
  // the texts of an earlier one.
  for (const char* field : {"title", "stagename", "hp", "topo", "cost", "ex"}) setText(field, "");
  for (auto& s : slots_) s = Slot{};
  // The cover itself takes no mouse events and so does not shut off the map under it; the reset
  // bar, the list and the detail are added to it and have listeners of their own.
  container("cover")->setMouseEnabled(false);
  // The map stays invisible until setUp() fades it in, when picture and slots are in place.
  container("map")->setAlpha(0);
  // No item serves on the deck: the item box goes with the menus and comes
  // back with them (the siege battle brings it out in the player's turn).
  game_.itemBoxClose();
  castle_ = siegeStart::castle();
  if (!castle_) {
    // A castle record the master data does not hold: nothing to besiege.
    comment_->tapWindow(NO_CASTLE, 0, false, scope_.guard([this] { goToEntrance(); }));
    return;
  }
  if (auto t = std::dynamic_pointer_cast<platform::TextField>(child("title"))) t->setHtmlText(TITLE);
  setText("stagename", castle_->name_id);
  setText("hp", countText(castle_->hp, Rounding::Nearest));
  setText("topo", castle_->topo ? std::string(castle_->topo->topo_name) : std::string());
  setText("cost", countText(castle_->cost, Rounding::Nearest));
  setText("ex", countText(castle_->ex, Rounding::Nearest));
  game_.setUpSoundByName(castle_->battle_sound, 0.8);
  loadParties();
}

void game_siege::loadParties() {
  // Fetches the player's own party and the friends together. Clearing `friendList_` matters:
  // tapSlot() refills it from `friends_` when it is empty, so a list left from before would hide
  // the new friends.
  if (!facade_) return;
  facade_->getPartyObjectOfMineAndFriendsWhoseLevelIsUnderMinePlus5().then(
      scope_.guard([this](const std::pair<PartyObject, dataController::PartyList>& got) {
        myParams_ = got.first;
        friends_ = got.second;
        friendList_.clear();
        drawMap();
      }),
      scope_.guard([this](const platform::Error& e) {
        platform::logLine("siege deck: the parties did not load: " + e.message());
        game_.loadingOut(scope_.guard([this] { loadParties(); }));
      }));
}

void game_siege::drawMap() {
  // A castle without a map picture can still be besieged: the set-up goes on after the same delay,
  // without a picture. A picture that fails to load, in contrast, holds the set-up back until a
  // retry succeeds.
  if (!castle_->map) {
    platform::logLine("siege deck: the castle names no map picture");
    scope_.setTimeout(kSetUpDelayMs, [this] { setUp(); });
    return;
  }
  castle_->map->getBmpDataPromise().then(
      scope_.guard([this](const std::shared_ptr<platform::BitmapData>& bmp) {
        if (mapPicture_) mapPicture_->removeFromParent();
        mapPicture_ = std::make_shared<platform::Bitmap>(bmp);
        mapPicture_->setName("mapPicture");
        auto map = container("map");
        // An empty container reports no size; the picture then takes the stage's 640 by 960.
        mapPicture_->setWidth(map->width() > 0 ? map->width() : 640);
        mapPicture_->setHeight(map->height() > 0 ? map->height() : kStageHeight);
        mapPicture_->setPosition(0, 0);
        // Index 0 puts the picture beneath whatever the map holds, so that it never covers the
        // slots.
        map->addChildAt(mapPicture_, 0);
        scope_.setTimeout(kSetUpDelayMs, [this] { setUp(); });
      }),
      scope_.guard([this](const platform::Error& e) {
        // Without its map the deck offers no control: ask again.
        platform::logLine("siege deck: the map picture did not load: " + e.message());
        game_.loadingOut(scope_.guard([this] { drawMap(); }));
      }));
}

void game_siege::setUp() {
  // From here on tapSlot() reacts; closeGame() takes the flag back when the page is left.
  setUp_ = true;
  auto back = std::dynamic_pointer_cast<platform::MovieClip>(child("prevBtn"));
  scope_.on(*back, platform::PointerEvent::MOUSE_DOWN, [this](platform::Event&) { leaveAsk(); });
  scope_.on(*back, platform::PointerEvent::ROLL_OVER, [back](platform::Event&) { back->gotoAndStop("over"); });
  scope_.on(*back, platform::PointerEvent::ROLL_OUT, [back](platform::Event&) { back->gotoAndStop("out"); });

  const auto& library = platform::Library::instance();
  detailComment_ = library.createAs<platform::MovieClip>("detailCommentMc");
  detailComment_->setMouseEnabled(false);
  detailComment_->setMouseChildren(false);
  detailComment_->setPosition(0, kStageHeight);
  clip_->addChild(detailComment_);
  // The guide text appears when the bar has arrived. The member is tested in the callback because
  // closeContents() may have released the clip meanwhile.
  scope_.tween(*detailComment_, TweenVars().to("y", kCommentY).time(1).transition("easeOutQuint").onComplete(scope_.guard([this] {
    if (auto t = detailComment_ ? detailComment_->childAs<platform::TextField>("comment") : nullptr) t->setHtmlText(GUIDE);
  })));

  // Order matters: putInSlot() draws into the slot's clip, which placeSlots() creates.
  placeSlots();
  putInSlot(0, myParams_);
  scope_.tween(*child("map"), TweenVars().to("alpha", 1).time(1).transition("easeInQuint"));

  // The fill mode gets no reset bar and opens with a question instead; its slots are emptied by
  // fill().
  autoFlag_ = SiegeDeckRules::fillMode(friends_.size());
  if (autoFlag_) {
    offerFill();
    return;
  }
  resetBar_ = library.createAs<platform::MovieClip>("friendResetBtnBar");
  resetBar_->setName("resetBar");
  resetBar_->setPosition(0, kStageHeight);
  container("cover")->addChild(resetBar_);
  scope_.tween(*resetBar_, TweenVars().to("y", kResetY).time(1).transition("easeInQuint"));
  scope_.on(*resetBar_->child("resetBtn"), platform::PointerEvent::MOUSE_DOWN, [this](platform::Event&) {
    // With the list open a slot is waiting for its choice, so a reset is ignored until the list is
    // gone.
    if (list_) return;
    sound_.setSound();
    resetSlots();
  });
}

void game_siege::leaveAsk() {
  auto options = std::make_shared<DialogOptions>();
  options->action = scope_.guard([this](const std::vector<DialogArg>&) { goToEntrance(); });
  comment_->commentWindow(LEAVE_QUESTION, true, options);
}

void game_siege::goToEntrance() {
  // The page change is asked for first, then closeGame() brings back the menus and the item box
  // that the deck had put away.
  game_.autoPageChange(Pages::my_game);
  closeGame();
}

void game_siege::closeGame() {
  game_.inUpMenu();
  game_.inUnderMenuWithSoundReset();
  game_.itemBoxOpen();
  setUp_ = false;
}

// ---- the slots -----------------------------------------------------------------

void game_siege::placeSlots() {
  // Slot numbers count from 0 in the code and from 1 on the screen, so slot 0 reads "1".
  const auto& library = platform::Library::instance();
  auto map = container("map");
  for (size_t i = 0; i < slots_.size(); ++i) {
    auto slot = library.createAs<platform::MovieClip>("layoutThum");
    slot->setName("slot" + std::to_string(i));
    slot->setPosition(kSlotPlaces[i].x, kSlotPlaces[i].y);
    slot->setProp("num", platform::Value(static_cast<double>(i)));
    slot->childAs<platform::TextField>("a_num")->setText(std::to_string(i + 1));
    slot->childAs<platform::TextField>("a_num")->setMouseEnabled(false);
    slot->gotoAndStop("normal");
    map->addChild(slot);
    slots_[i].clip = slot;
    // Slot 0 belongs to the player's own party: it gets no listener and takes no taps, and the
    // loops that empty or unlock slots during a visit start at 1 for the same reason.
    if (i == 0) {
      slot->setMouseEnabled(false);
      slot->setMouseChildren(false);
      continue;
    }
    scope_.on(*slot, platform::PointerEvent::MOUSE_DOWN, [this, i](platform::Event&) { tapSlot(i); });
  }
}

// Locks or unlocks the slots for other parties together. Slots without a clip are skipped, so it
// may be called before placeSlots() has run.
void game_siege::slotsTakeTaps(bool on) {
  for (size_t i = 1; i < slots_.size(); ++i)
    if (slots_[i].clip) slots_[i].clip->setMouseEnabled(on);
}

// Needs the slot's clip to exist. An earlier picture is taken off first, so a slot can be filled
// again without being emptied.
void game_siege::putInSlot(size_t i, const PartyObject& party) {
  Slot& s = slots_[i];
  if (s.picture) s.picture->removeFromParent();
  // Each slot has its own controller, so that emptying one slot deletes its pictures without
  // touching the others. It must stand before the picture is made, which draws through it.
  s.composer = std::make_unique<cardImgController>("thum_list");
  s.picture = picture(party, *s.composer, true);
  s.picture->setMouseEnabled(false);
  s.picture->setMouseChildren(false);
  s.clip->addChild(s.picture);
  s.clip->gotoAndStop("selected");
  s.occupant = party;
}

// Works on a slot that is empty or was never placed, since each part is tested; resetSlots() and
// closeContents() rely on that.
void game_siege::emptySlot(size_t i) {
  Slot& s = slots_[i];
  if (s.picture) s.picture->removeFromParent();
  // The pictures are deleted while the controller still exists; after the reset nothing could
  // reach them through the slot.
  if (s.composer) s.composer->deleteAllCardImg();
  s.picture.reset();
  s.composer.reset();
  s.occupant.reset();
  if (s.clip) s.clip->gotoAndStop("normal");
}

bool game_siege::allFilled() const {
  // Slot 0 counts as well, so this is true only with the player's own party in place.
  return std::all_of(slots_.begin(), slots_.end(), [](const Slot& s) { return s.occupant.has_value(); });
}

// Keeps slot 0. Totals and start flag describe the deck that is being emptied and go with it.
void game_siege::resetSlots() {
  for (size_t i = 1; i < slots_.size(); ++i) emptySlot(i);
  removeTotals();
  removeStartFlag();
}

std::shared_ptr<platform::DisplayObjectContainer> game_siege::picture(const PartyObject& party,
                                                                      cardImgController& composer, bool icon) {
  return siegePicture::make(party, composer, kPictureSize, icon, scope_);
}

// ---- manual choice -------------------------------------------------------------------

void game_siege::tapSlot(size_t i) {
  // Ignored while a list is open, before the set-up or after the page is being left, and while the
  // stamina request is under way, since its reply reads the occupants of all slots.
  if (list_ || !setUp_ || spending_) return;
  Slot& s = slots_[i];
  s.clip->gotoAndStop("selected");
  sound_.setSound();
  // No second slot may be tapped while the list is open, because `setThumNumber_` remembers a
  // single target. closeManualList() unlocks the slots after the slide.
  slotsTakeTaps(false);
  setThumNumber_ = i;
  // An occupied slot is emptied before the list is built, so its former party is offered again and
  // not greyed out as taken. The deck is then no longer full, so the start flag goes. emptySlot()
  // leaves the "normal" frame, hence the second "selected".
  if (s.occupant) {
    emptySlot(i);
    s.clip->gotoAndStop("selected");
    removeStartFlag();
  }
  // After an accepted fill the list still holds the fill's candidates, and these are offered then;
  // the friends are used when nothing is there yet.
  if (friendList_.empty()) friendList_ = friends_;
  openManualList();
}

void game_siege::openManualList() {
  // The scope is opened before the pictures get their listeners and removeList() ends it, so
  // listeners live as long as the list.
  listScope_.begin();
  scope_.tween(*child("map"), TweenVars().to("y", kMapUp).time(1).transition("easeOutQuint"));
  const auto& library = platform::Library::instance();
  list_ = library.createAs<platform::MovieClip>("castleFriendList");
  list_->setName("friendList");
  list_->setPosition(0, kStageHeight);
  container("cover")->addChild(list_);
  scope_.tween(*list_, TweenVars().to("y", kListY).time(1).transition("easeOutQuint"));
  auto strip = list_->childAs<platform::DisplayObjectContainer>("thumLayer");
  listComposer_ = std::make_unique<cardImgController>("thum_selectlist");
  listPictures_.clear();
  for (size_t k = 0; k < friendList_.size(); ++k) {
    auto pic = picture(friendList_[k], *listComposer_, true);
    pic->setName("candidate" + std::to_string(k));
    pic->setPosition(SiegeDeckRules::kPictureStep * static_cast<double>(k) + kManualStripX, kStripY);
    // A party is recognised by its user name. One that already stands in a slot is drawn at half
    // strength and gets no listener, so the same player cannot be chosen twice.
    const bool taken = std::any_of(slots_.begin(), slots_.end(), [&](const Slot& s) {
      return s.occupant && s.occupant->user.username == friendList_[k].user.username;
    });
    if (taken) {
      pic->setAlpha(0.5);
      pic->setMouseEnabled(false);
      pic->setMouseChildren(false);
    } else {
      listScope_.on(*pic, platform::PointerEvent::MOUSE_DOWN, [this, k](platform::Event&) {
        sound_.setSound();
        showDetail(k, false);
      });
    }
    strip->addChild(pic);
    listPictures_.push_back(pic);
  }
  // A step that would leave the range from page 0 to the last page is dropped; movePage() itself
  // does not check its argument.
  arrows_ = std::make_unique<candidateStrip::Arrows>(*clip_, kArrowsY, listScope_, [this](int step) {
    const int to = page_ + step;
    if (to >= 0 && to <= SiegeDeckRules::lastPage(friendList_.size())) movePage(to);
  });
  page_ = 0;
  // Run once at the start so that the arrows and the visibility of the pictures fit page 0.
  movePage(0);
}

// Slides the strip to the page and shows just the arrows that lead somewhere: on page 0 the one
// back is off, on the last page the one forward.
void game_siege::movePage(int page) {
  page_ = page;
  const int last = SiegeDeckRules::lastPage(friendList_.size());
  if (arrows_) arrows_->show(page_ > 0, page_ < last);
  if (!list_) return;
  // Every picture shows while the strip slides; at rest only those wholly
  // in the window, so that none stands cut at its edge.
  for (auto& p : listPictures_) p->setVisible(true);
  listScope_.tween(*list_->child("thumLayer"), TweenVars()
                                                    .to("x", SiegeDeckRules::stripX(page_))
                                                    .time(1)
                                                    .transition("easeOutQuint")
                                                    .onComplete(listScope_.guard([this] { showWhole(); })));
}

// A picture's place on the stage is the strip's x plus its own. It is shown when all 95 px lie
// within 0 to 640, so one at 545 is shown and one at 546 hidden.
void game_siege::showWhole() {
  const double strip = list_->child("thumLayer")->x();
  for (auto& p : listPictures_) {
    const double left = strip + p->x();
    p->setVisible(left >= 0 && left + kPictureSize <= kStageWidth);
  }
}

void game_siege::showDetail(size_t i, bool fill) {
  if (i >= friendList_.size()) return;
  // Closing first keeps at most one detail open and ends the earlier detail's listeners before the
  // scope begins anew.
  closeDetail();
  detailScope_.begin();
  const PartyObject& party = friendList_[i];
  const auto& library = platform::Library::instance();
  auto cover = container("cover");
  // The manual choice lays a blocking layer over the map while a candidate is examined. The fill
  // leaves it out; its slots are locked already by fill().
  if (!fill) {
    block_ = library.create("blockLayer");
    block_->setPosition(0, 0);
    block_->setWidth(640);
    block_->setHeight(kStageHeight);
    container("map")->addChild(block_);
  }
  detail_ = library.createAs<platform::MovieClip>(fill ? "confirmedFriendAuto" : "confirmedFriend");
  detail_->setName("detail");
  detail_->setPosition(0, fill ? kDetailAutoY : kDetailY);
  // Looked up by name and tested, so a layout without this title is shown as it is.
  if (auto t = std::dynamic_pointer_cast<platform::TextField>(detail_->getChildByName("btn_title"))) {
    t->setText(CHOOSE);
    t->setMouseEnabled(false);
  }
  detailComposer_ = std::make_unique<cardImgController>("thum_battle");
  candidateStrip::showDetail(*detail_, party, candidateStrip::Level::Player, candidateStrip::Skill::Siege,
                             *detailComposer_, detailScope_);
  cover->addChild(detail_);
  if (fill) {
    detailScope_.on(*detail_->child("closeBtn"), platform::PointerEvent::MOUSE_DOWN, [this](platform::Event&) {
      sound_.setSound();
      closeDetail();
    });
  } else {
    detailScope_.on(*detail_->child("btn"), platform::PointerEvent::MOUSE_DOWN,
                                            [this, i](platform::Event&) { chooseCandidate(i); });
  }
}

void game_siege::closeDetail() {
  // May be called with no detail open, as showDetail() and the closing code do: each member is
  // tested, and pictures are deleted before their controller is released.
  if (detail_) detail_->removeFromParent();
  if (block_) block_->removeFromParent();
  if (detailComposer_) detailComposer_->deleteAllCardImg();
  detail_.reset();
  block_.reset();
  detailComposer_.reset();
  detailScope_.end();
}

// Puts the candidate into the slot remembered by tapSlot(). When that fills the last free slot,
// the check for the start opens right away, while the list is still sliding out; otherwise just
// the totals are renewed.
void game_siege::chooseCandidate(size_t i) {
  if (i >= friendList_.size() || !list_) return;
  // A copy, so that the party does not depend on the list while detail and slots change.
  const PartyObject chosen = friendList_[i];
  closeDetail();
  sound_.setSound();
  putInSlot(setThumNumber_, chosen);
  if (allFilled()) startCheck();
  removeTotals();
  showTotals();
  closeManualList();
}

// Slides map and list back. The slots take taps again when the list has gone, except in the fill
// mode with the start flag showing, where the deck is settled.
void game_siege::closeManualList() {
  scope_.tween(*child("map"), TweenVars().to("y", 0).time(1).transition("easeOutQuint"));
  listScope_.tween(*list_, TweenVars().to("y", kStageHeight).time(1).transition("easeOutQuint").onComplete(listScope_.guard([this] {
    removeList();
    slotsTakeTaps(!(autoFlag_ && startFlag_));
  })));
}

// Takes down the list with its detail, pictures, arrows and listeners, and may run with no list
// open. `friendList_` is left alone, because a later slot tap or acceptFill() still needs the
// candidates.
void game_siege::removeList() {
  closeDetail();
  for (auto* c : {&listComposer_, &listFriendComposer_}) {
    if (*c) (*c)->deleteAllCardImg();
    c->reset();
  }
  for (auto& p : listPictures_) p->removeFromParent();
  listPictures_.clear();
  arrows_.reset();
  if (list_) list_->removeFromParent();
  list_.reset();
  listScope_.end();
  page_ = 0;
}

// ---- the fill -------------------------------------------------------------------

void game_siege::offerFill() {
  // Asked as soon as the set-up finds the fill mode. Agreement starts the first fill, refusal
  // leaves for the entrance, as this mode has no manual start.
  auto options = std::make_shared<DialogOptions>();
  options->tcover = platform::Value(true);
  options->action = scope_.guard([this](const std::vector<DialogArg>&) { fill(); });
  options->no_action = scope_.guard([this](const std::vector<DialogArg>&) { goToEntrance(); });
  comment_->commentWindow(FILL_OFFER, true, options);
}

// Starts a proposal from an empty deck with locked slots. It also serves as the way to a new
// proposal after a refusal, and fetches the friends anew each time.
void game_siege::fill() {
  resetSlots();
  slotsTakeTaps(false);
  facade_->getPartyObjectsOfFriends(true).then(
      scope_.guard([this](const dataController::PartyList& friends) { fillWithFriends(friends); }),
      scope_.guard([this](const platform::Error& e) {
        platform::logLine("siege deck: the friends did not load: " + e.message());
        game_.loadingOut(scope_.guard([this] { fill(); }));
      }));
}

// Completes the friends with other players drawn at random; the player's own name is passed along
// with the friends to drawOthers(). The callbacks hold a copy of the friends, so a retry asks
// again just for the other players.
void game_siege::fillWithFriends(const std::vector<PartyObject>& friends) {
  facade_->npcList().then(
      scope_.guard([this, friends](const dataController::PartyList& others) {
        const std::string own = myParams_.user.username;
        showFillList(friends, SiegeDeckRules::drawOthers(others, friends, own, SiegeDeckRules::drawNeed(friends.size()), random_));
      }),
      scope_.guard([this, friends](const platform::Error& e) {
        platform::logLine("siege deck: the other players did not load: " + e.message());
        game_.loadingOut(scope_.guard([this, friends] { fillWithFriends(friends); }));
      }));
}

void game_siege::showFillList(const std::vector<PartyObject>& friends, const std::vector<PartyObject>& drawn) {
  // A list of an earlier round is taken down before the new one is built, which also ends
  // `listScope_` before it begins again.
  removeList();
  listScope_.begin();
  // Friends come first and drawn players after them. The order is relied on twice: below, where an
  // index from friends.size() on means a drawn player, and in acceptFill(), which fills the slots
  // from the front.
  friendList_ = friends;
  friendList_.insert(friendList_.end(), drawn.begin(), drawn.end());
  const auto& library = platform::Library::instance();
  list_ = library.createAs<platform::MovieClip>("castleFriendList");
  list_->setName("friendList");
  list_->setPosition(0, kStageHeight);
  container("cover")->addChild(list_);
  auto strip = list_->childAs<platform::DisplayObjectContainer>("thumLayer");
  // Friends and drawn players use different picture kinds and so one controller each; removeList()
  // clears both.
  listComposer_ = std::make_unique<cardImgController>("thum_selectlist");
  listFriendComposer_ = std::make_unique<cardImgController>("thum_list");
  for (size_t k = 0; k < friendList_.size(); ++k) {
    // With 2 friends and 3 drawn players, indices 0 and 1 are friends and 2 to 4 are drawn, which
    // get the coloured square behind them.
    const bool isDrawn = k >= friends.size();
    std::shared_ptr<platform::DisplayObjectContainer> pic;
    if (isDrawn) {
      pic = siegePicture::onSquare(friendList_[k], *listComposer_, kPictureSize, kDrawnBack, scope_);
    } else {
      pic = picture(friendList_[k], *listFriendComposer_, true);
    }
    pic->setName("candidate" + std::to_string(k));
    pic->setPosition(SiegeDeckRules::kPictureStep * static_cast<double>(k) + kFillStripX, kStripY);
    listScope_.on(*pic, platform::PointerEvent::MOUSE_DOWN, [this, k](platform::Event&) {
      sound_.setSound();
      showDetail(k, true);
    });
    strip->addChild(pic);
    listPictures_.push_back(pic);
  }
  // A shortage is logged and the list is shown all the same. Slots without a candidate then stay
  // empty, and allFilled() keeps the start check from opening.
  if (drawn.size() < SiegeDeckRules::drawNeed(friends.size()))
    platform::logLine("siege deck: fewer other players than the fill needs");
  listScope_.tween(*list_, TweenVars().to("y", kFillListY).time(1).transition("easeOutQuint").onComplete(
                               listScope_.guard([this] { confirmFill(); })));
}

void game_siege::confirmFill() {
  auto options = std::make_shared<DialogOptions>();
  options->cover = platform::Value(false);
  options->height = 260;
  options->action = scope_.guard([this](const std::vector<DialogArg>&) { acceptFill(); });
  // Refusing slides this list out first and then makes a new proposal, so two lists never overlap.
  options->no_action = scope_.guard([this](const std::vector<DialogArg>&) {
    closeDetail();
    slideListOut([this] { fill(); });
  });
  comment_->commentWindow(FILL_CONFIRM, true, options);
}

void game_siege::slideListOut(std::function<void()> then) {
  // Without a list there is nothing to slide, and the follow-up runs at once instead of being
  // lost.
  if (!list_) {
    if (then) then();
    return;
  }
  listScope_.tween(*list_, TweenVars().to("y", kStageHeight).time(1).transition("easeOutQuint").onComplete(
                               scope_.guard([this, then] {
                                 // The list is removed before the follow-up runs, so that it may
                                 // build a new list in a fresh `listScope_`.
                                 removeList();
                                 if (then) then();
                               })));
}

void game_siege::acceptFill() {
  closeDetail();
  // The slots are filled from this copy, which is stored back below. A slot tapped later therefore
  // offers the candidates of the accepted fill.
  const std::vector<PartyObject> candidates = friendList_;
  // The start flag is tested when the slide ends, not now: if it has appeared by then, the slots
  // stay locked.
  slideListOut([this] { slotsTakeTaps(!startFlag_); });
  // Slot i takes candidate i - 1, because slot 0 is the player's own: slot 1 gets candidate 0.
  for (size_t i = 1; i < slots_.size(); ++i)
    if (i - 1 < candidates.size()) putInSlot(i, candidates[i - 1]);
  friendList_ = candidates;
  if (allFilled()) startCheck();
  showTotals();
}

// ---- totals, the start and the payment -------------------------------------------

void game_siege::showTotals() {
  // Ends the running animation of earlier labels before the scope begins again for the new ones.
  removeTotals();
  std::vector<PartyObject> placed;
  // Free slots are left out, so the sums are those of the parties placed so far.
  for (const auto& s : slots_)
    if (s.occupant) placed.push_back(*s.occupant);
  const SiegeDeckRules::Totals t = SiegeDeckRules::totals(placed);
  struct Label {
    const char* symbol;
    double value, dx, dy;
  };
  // The last two numbers are offsets of a label's centre from the map's centre: attack 150 to the
  // left and defence 150 to the right, both 30 down, and HP 100 straight down.
  const Label labels[] = {{"displayParamsAt", t.attack, -150, 30},
                          {"displayParamsDef", t.defence, 150, 30},
                          {"displayParamsHp", t.hp, 0, 100}};
  totalsScope_.begin();
  const auto& library = platform::Library::instance();
  for (const auto& l : labels) {
    auto mc = library.createAs<platform::MovieClip>(l.symbol);
    mc->childAs<platform::TextField>("num")->setText(countText(l.value, Rounding::Nearest));
    mc->setMouseEnabled(false);
    mc->setMouseChildren(false);
    mc->setProp("dx", platform::Value(l.dx));
    mc->setProp("dy", platform::Value(l.dy));
    totals_.push_back(mc);
  }
  showTotal(0);
}

// One label after the other, each shrinking from four times its size at the
// map's centre to its place.
void game_siege::showTotal(size_t k) {
  if (k >= totals_.size() || totalsScope_.ended()) return;
  auto mc = totals_[k];
  // Measured before scaling, since both positions are worked out from the plain size. At four
  // times its size a label reaches 2w to each side of its centre: 120 wide, it starts 240 left of
  // the map's centre and, with dx 150, ends at 150 - 60 = 90 right of it.
  const double w = mc->width(), h = mc->height();
  mc->setScaleX(4);
  mc->setScaleY(4);
  mc->setAlpha(0);
  mc->setPosition(kMapCentreX - w * 2, kMapCentreY - h * 2);
  container("map")->addChild(mc);
  const double x = kMapCentreX + mc->prop("dx").numberOr(0) - w / 2;
  const double y = kMapCentreY + mc->prop("dy").numberOr(0) - h / 2;
  totalsScope_.tween(*mc, TweenVars()
                              .to("scaleX", 1)
                              .to("scaleY", 1)
                              .to("alpha", 1)
                              .to("x", x)
                              .to("y", y)
                              .time(0.5)
                              .transition("easeOutQuint")
                              .onComplete(totalsScope_.guard([this, k] { showTotal(k + 1); })));
}

void game_siege::removeTotals() {
  // The scope ends first, so that the chain from label to label cannot go on over an emptied list.
  totalsScope_.end();
  for (auto& mc : totals_) mc->removeFromParent();
  totals_.clear();
}

// Decides what stands between a full deck and the battle. The membership check comes first and
// stops everything if it fails; then the cost is compared with the stamina, and last the credits.
// With cost 30, stamina 30 is enough, while 29 leads to the refill offer, or to the entrance
// without credits.
void game_siege::startCheck() {
  // The flag goes while a question is open; refusing in manual mode, a refill or a failed payment
  // brings it back.
  removeStartFlag();
  if (!Me::my || !castle_) return;
  member_ = std::make_unique<memberChecker>(clip_, facade_, &game_);
  if (!member_->checkMember([this] { closeGame(); })) return;
  const double cost = castle_->cost;
  if (cost <= Me::my->stamina) {
    auto options = std::make_shared<DialogOptions>();
    options->tcover = platform::Value(true);
    options->action = scope_.guard([this](const std::vector<DialogArg>&) { spendStamina(); });
    options->no_action = scope_.guard([this](const std::vector<DialogArg>&) { refuseStart(); });
    comment_->commentWindow(STAMINA_QUESTION + countText(cost, Rounding::Nearest), true, options);
    return;
  }
  if (Me::my->credits() > 0) {
    auto options = std::make_shared<DialogOptions>();
    options->size = commentUtil::BIG;
    options->action = scope_.guard([this](const std::vector<DialogArg>&) {
      // The start flag waits for the refill, so that its tap finds the
      // stamina it paid for.
      game_.stoneUsed().then(scope_.guard([this] { showStartFlag(); }),
                             scope_.guard([this](const platform::Error&) { showStartFlag(); }));
    });
    options->no_action = scope_.guard([this](const std::vector<DialogArg>&) { refuseStart(); });
    comment_->commentWindow(REFILL_QUESTION + countText(Me::my->credits(), Rounding::Nearest) + REFILL_COST +
                                countText(cost, Rounding::Nearest),
                            true, options);
    return;
  }
  comment_->tapWindow(NO_STAMINA + countText(cost, Rounding::Nearest), 0, false,
                      scope_.guard([this] { goToEntrance(); }));
}

// In the fill mode a refusal discards the deck and proposes a new one. In manual mode the deck
// stays, and the flag lets the player start later.
void game_siege::refuseStart() {
  if (autoFlag_) fill();
  else showStartFlag();
}

// The flag's tap runs the whole startCheck() again, because stamina and credits may have changed
// since it appeared.
void game_siege::showStartFlag() {
  removeStartFlag();
  // With the flag up a filled deck can be started but not altered.
  if (autoFlag_) slotsTakeTaps(false);
  startFlag_ = platform::Library::instance().createAs<platform::MovieClip>("siegeStartFlag");
  startFlag_->setName("startFlag");
  startFlag_->setPosition(320, 280);
  clip_->addChild(startFlag_);
  scope_.on(*startFlag_, platform::PointerEvent::MOUSE_DOWN, [this](platform::Event&) {
    if (spending_) return;
    sound_.setSound();
    startCheck();
  });
}

void game_siege::removeStartFlag() {
  if (startFlag_) startFlag_->removeFromParent();
  startFlag_.reset();
}

// Expects every slot to be occupied, because the reply dereferences each occupant. `spending_`
// refuses a second request and, in tapSlot(), changes to the slots until the reply has come.
void game_siege::spendStamina() {
  if (spending_ || !Me::my) return;
  spending_ = true;
  Me::my->consumeStamina(castle_->cost).then(
      scope_.guard([this] {
        spending_ = false;
        // The list for the battle is written after the payment has succeeded and before the page
        // change. It keeps slot order, so the player's own party stands first.
        TempStore::friendsSelected.clear();
        for (const auto& s : slots_) TempStore::friendsSelected.push_back(*s.occupant);
        game_.autoPageChange(Pages::game_siege_battle);
      }),
      scope_.guard([this](const platform::Error& e) {
        spending_ = false;
        platform::logLine("siege deck: the stamina was not spent: " + e.message());
        showFailureAndReload(game_);
        // The deck is kept after a failed payment, and the flag offers the start again.
        showStartFlag();
      }));
}

// ---- closing ------------------------------------------------------------------------

void game_siege::closeContents() {
  // The helpers used here accept parts that were never built, so a visit that ended early, for
  // instance without a castle, closes the same way.
  removeList();
  removeTotals();
  removeStartFlag();
  closeDetail();
  for (size_t i = 0; i < slots_.size(); ++i) {
    emptySlot(i);
    // The clips were made by placeSlots() for this visit; left on the map they would stand under
    // those of the next one.
    if (slots_[i].clip) slots_[i].clip->removeFromParent();
    slots_[i] = Slot{};
  }
  if (mapPicture_) mapPicture_->removeFromParent();
  mapPicture_.reset();
  for (auto* mc : {&resetBar_, &detailComment_}) {
    if (*mc) (*mc)->removeFromParent();
    mc->reset();
  }
  if (member_) member_->close();
  member_.reset();
  comment_->closeCommentWindow();
  // The map clip is part of the page and outlives the visit. If the list was open it stands at
  // -50, and if the set-up never ran it is still invisible, so both values are put back.
  container("map")->setY(0);
  container("map")->setAlpha(1);
}

}  // namespace qwd
