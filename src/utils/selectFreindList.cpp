/*
 * Lets the player pick friends from a sliding row and reports the pick only after a confirming
 * dialog. Both setFriends forms end in open, which closes whatever was showing, begins a new
 * listener scope and builds the row from friends_. Presses change chosen_, a list of indices into
 * friends_, and ask puts the question; a yes copies the chosen friends, closes the chooser and
 * then runs the callback. The detail card has its own scope, so it can open and close while the
 * row stays up. setSiegeForm has to come before setFriends, because layout and pictures read
 * siege_ while they are built.
 */
#include "utils/selectFreindList.h"

#include <algorithm>

#include "platform/core/Error.h"
#include "platform/display/Event.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/TweenVars.h"
#include "utils/siege/siegePicture.h"

namespace qwd {

namespace {

constexpr std::string_view kWindow = "attackFriendList";
constexpr std::string_view kButton = "commentBoxBtnWithText";
constexpr std::string_view kCard = "confirmedFriend";
constexpr std::string_view kCover = "blockLayer2";
constexpr std::string_view kPanel = "siegeFriendSelectMc";
constexpr double kLayoutWidth = 640;
constexpr double kThumbY = 10;
constexpr double kButtonDrop = 110;
constexpr double kThumbSize = 90;
constexpr double kArrowsY = 500;
constexpr const char* kRowMode = "thum_selectlist";
constexpr const char* kCardMode = "thum_battle";

constexpr ChildUse kWindowChildren[] = {{"thumLayer", ChildKind::Container}};
constexpr ChildUse kButtonChildren[] = {{"btn"}, {"title", ChildKind::Text}};
constexpr ChildUse kPanelChildren[] = {{"selectBtn"}, {"closeBtn"}};
constexpr ChildUse kCardChildren[] = {{"name_id", ChildKind::Text}, {"at", ChildKind::Text},
                                      {"def", ChildKind::Text},     {"hp", ChildKind::Text},
                                      {"lv", ChildKind::Text},      {"style", ChildKind::Text},
                                      {"element", ChildKind::Text}, {"skill", ChildKind::Text},
                                      {"img", ChildKind::Container}};

}  // namespace

std::vector<SymbolUse> selectFreindList::symbolUses() {
  return {{kWindow, kWindowChildren},
          {kButton, kButtonChildren},
          {kPanel, kPanelChildren},
          {kCard, kCardChildren},
          {kCover},
          {"nextSBtn"},
          {"prevSBtn"}};
}

selectFreindList::selectFreindList(platform::CallbackScope& scope, std::shared_ptr<platform::DisplayObjectContainer> page,
                                   dataController*, GameShell* game, const platform::Library& library)
    : page_clip(std::move(page)), game_(game), library_(library), scope_(scope) {}

selectFreindList::~selectFreindList() { close(); }

void selectFreindList::setFriends(std::vector<PartyObject> friends, bool single, Callback callback,
                                  std::string question, platform::Value params) {
  // The check stands before open, so a chooser already on screen stays as it is when this throws.
  if (!single) throw platform::Error("selectFreindList: the multi mode hands on a list of friends");
  MultiCallback one;
  // front() needs a non-empty list, which answerYes ensures by returning early when nothing is
  // chosen. An empty callback is not wrapped, because the wrapper would test as set and then throw
  // when called.
  if (callback) one = [callback = std::move(callback)](const std::vector<PartyObject>& list) { callback(list.front()); };
  open(std::move(friends), true, std::move(one), std::move(question), std::move(params));
}

void selectFreindList::setFriends(std::vector<PartyObject> friends, bool single, MultiCallback callback,
                                  std::string question, platform::Value params) {
  open(std::move(friends), single, std::move(callback), std::move(question), std::move(params));
}

void selectFreindList::open(std::vector<PartyObject> friends, bool single, MultiCallback callback,
                            std::string question, platform::Value params) {
  // Closing comes first because the old listeners hold indices into friends_, which is replaced
  // below.
  close();
  scope_.begin();
  friends_ = std::move(friends);
  layout_ = friendRowLayout(friends_.size(), siege_ ? friendRowLayout::Form::Siege : friendRowLayout::Form::Centred);
  single_ = single;
  callback_ = std::move(callback);
  question_ = std::move(question);
  params_ = std::move(params);
  chosen_.clear();
  page_ = 0;

  window_ = library_.createAs<platform::DisplayObjectContainer>(kWindow);
  row_ = window_->childAs<platform::DisplayObjectContainer>("thumLayer");
  // The window starts at the clip's current height, read before the window becomes its child, and
  // the tween then carries it to kWindowY.
  window_->setPosition(0, page_clip->height());
  page_clip->addChild(window_);
  scope_.tween(*window_, platform::TweenVars().to("y", kWindowY).time(kSlideSeconds).transition("easeOutQuint"));

  rowPictures_ = std::make_unique<cardImgController>(kRowMode, library_);
  for (size_t i = 0; i < friends_.size(); ++i) {
    auto thumb = thumbnail(friends_[i], kThumbSize, *rowPictures_);
    // The index in the name belongs to friends_; showChoice finds the matching "choose" button
    // again by the same numbering.
    thumb->setName("thumb" + std::to_string(i));
    thumb->setPosition(layout_.thumbX(i), kThumbY);
    row_->addChild(thumb);
    scope_.on(*thumb, platform::PointerEvent::MOUSE_DOWN, [this, i](platform::Event&) {
      sound_.setSound();
      showDetail(i);
    });
    auto choose = button(kChoose);
    choose->setName("choose" + std::to_string(i));
    choose->setPosition(layout_.buttonX(i), kThumbY + kButtonDrop);
    row_->addChild(choose);
    scope_.on(*choose, platform::PointerEvent::CLICK, [this, i](platform::Event&) {
      if (single_)
        this->choose(i);
      else
        toggle(i);
    });
  }
  if (!single_) addPanel();

  arrows_ = std::make_unique<candidateStrip::Arrows>(*page_clip, kArrowsY, scope_, [this](int step) {
    // The limit is tested again for the direction pressed, so a press at either end of the row
    // moves nothing.
    if (step > 0 ? layout_.showNext(page_) : layout_.showPrev(page_)) movBar(page_ + step);
  }, library_);
  setArrows();
}

void selectFreindList::movBar(int page) {
  // row_ is null while the chooser is closed, so a call from outside then does nothing.
  if (!row_) return;
  page_ = std::clamp(page, 0, layout_.lastPage());
  // A slide still under way is dropped first; otherwise two tweens would set x on the same row.
  platform::removeTweens(*row_);
  scope_.tween(*row_, platform::TweenVars().to("x", layout_.rowX(page_)).time(kSlideSeconds));
  setArrows();
}

void selectFreindList::setArrows() {
  if (arrows_) arrows_->show(layout_.showPrev(page_), layout_.showNext(page_));
}

std::vector<PartyObject> selectFreindList::chosen() const {
  std::vector<PartyObject> out;
  for (size_t i : chosen_) out.push_back(friends_[i]);
  return out;
}

void selectFreindList::choose(size_t i) {
  sound_.setSound();
  // The assignment replaces any earlier pick, including one whose question was answered with no,
  // so single mode holds exactly one index.
  chosen_.assign(1, i);
  ask();
}

void selectFreindList::toggle(size_t i) {
  sound_.setSound();
  const std::string& name = friends_[i].user.username;
  // Friends are matched by username, so a friend listed twice counts as one. With A, B, A in the
  // row and index 0 chosen, a press on index 2 removes index 0 and adds nothing, which leaves A
  // unchosen.
  auto same = [&](size_t j) { return friends_[j].user.username == name; };
  const auto before = chosen_.size();
  std::erase_if(chosen_, same);
  // An unchanged size means nothing was removed, so the friend was not chosen before and is
  // appended, which keeps the order of choosing.
  if (chosen_.size() == before) chosen_.push_back(i);
  for (size_t j = 0; j < friends_.size(); ++j)
    if (same(j)) showChoice(j);
}

void selectFreindList::showChoice(size_t i) {
  // The state is worked out from chosen_ by username and not by index, so each button of a friend
  // listed twice shows the same choice.
  const bool on = std::any_of(chosen_.begin(), chosen_.end(),
                              [&](size_t j) { return friends_[j].user.username == friends_[i].user.username; });
  auto b = row_->childAs<platform::MovieClip>("choose" + std::to_string(i));
  b->gotoAndStop(on ? "over " : "out");
  b->childAs<platform::TextField>("title")->setText(on ? kChosen : kChoose);
}

void selectFreindList::addPanel() {
  panel_ = library_.createAs<platform::DisplayObjectContainer>(kPanel);
  // Centres the panel across the layout width: a panel 400 wide stands at x 120.
  panel_->setPosition((kLayoutWidth - panel_->width()) / 2, kPanelY);
  page_clip->addChild(panel_);
  scope_.on(*panel_->child("selectBtn"), platform::PointerEvent::CLICK, [this](platform::Event&) {
    sound_.setSound();
    ask();
  });
  scope_.on(*panel_->child("closeBtn"), platform::PointerEvent::CLICK, [this](platform::Event&) {
    sound_.setSound();
    close();
  });
}

void selectFreindList::ask() {
  // A question still open is closed before its owner is replaced, so at most one dialog belongs to
  // the chooser.
  if (dialog_) dialog_->closeCommentWindow();
  dialog_ = std::make_unique<commentUtil>(page_clip, game_);
  // Reached from the panel's select button in multi mode; the notice carries no action, so the row
  // stays open for a choice.
  if (chosen_.empty()) {
    dialog_->commentWindow(kNobody, false, std::make_shared<DialogOptions>());
    return;
  }
  auto options = std::make_shared<DialogOptions>();
  options->tcover = true;
  // The guard ties the answer to scope_, which close ends, so a late yes cannot reach a chooser
  // that has gone.
  options->action = scope_.guard([this](const std::vector<DialogArg>&) { answerYes(); });
  // "No" only closes the dialog: the row stays open for another choice.
  dialog_->commentWindow(question_, true, options);
}

void selectFreindList::answerYes() {
  if (chosen_.empty()) return;
  // The callback may drop the chooser: take what it needs first.
  const std::vector<PartyObject> list = chosen();
  // The local copy also keeps the function alive while it runs, even if it calls setFriends and so
  // overwrites callback_. No member is used after the call, since the chooser may be destroyed by
  // then.
  MultiCallback callback = callback_;
  close();
  if (callback) callback(list);
}

void selectFreindList::showDetail(size_t i) {
  // Only one card shows at a time; the previous card, its cover and its listener go before the new
  // scope begins.
  closeDetail();
  cardScope_.begin();
  const PartyObject& party = friends_[i];
  cardCover_ = library_.createAs<platform::DisplayObjectContainer>(kCover);
  // The cover is added before the card, so it lies above the row and beneath the card.
  page_clip->addChild(cardCover_);
  auto card = library_.createAs<platform::MovieClip>(kCard);
  card->gotoAndStop("normal");
  // The detail card closes with its own button; the choose button of the
  // siege deck's panel has no use here.
  for (const char* unused : {"btn", "btn_title"})
    if (auto o = card->getChildByName(unused)) o->setVisible(false);
  card->setPosition(0, 200);
  cardPictures_ = std::make_unique<cardImgController>(kCardMode, library_);
  candidateStrip::showDetail(*card, party, candidateStrip::Level::Leader,
                             siege_ ? candidateStrip::Skill::Siege : candidateStrip::Skill::Battle, *cardPictures_,
                             scope_);
  auto closeBtn = button(kCloseCard);
  closeBtn->setName("closeCard");
  closeBtn->setPosition(220, 520);
  card->addChild(closeBtn);
  cardScope_.on(*closeBtn, platform::PointerEvent::CLICK, [this](platform::Event&) {
    sound_.setSound();
    closeDetail();
  });
  page_clip->addChild(card);
  card_ = card;
}

void selectFreindList::closeDetail() {
  cardScope_.end();
  cardPictures_.reset();
  // Each layer is tested before removal, so this also works with no card open, as at the start of
  // showDetail and in close.
  for (auto* layer : {&card_, &cardCover_}) {
    if (*layer) (*layer)->removeFromParent();
    layer->reset();
  }
}

// Also runs from the destructor and before each opening, so it has to work when nothing is open.
// friends_ and chosen_ are kept, so chosen() still answers afterwards until the next opening.
void selectFreindList::close() {
  if (dialog_) dialog_->closeCommentWindow();
  dialog_.reset();
  closeDetail();
  rowPictures_.reset();
  scope_.end();
  for (auto* layer : {&window_, &panel_}) {
    if (*layer) (*layer)->removeFromParent();
    layer->reset();
  }
  row_.reset();
  arrows_.reset();
}

std::shared_ptr<platform::DisplayObjectContainer> selectFreindList::button(const std::string& title) const {
  auto b = library_.createAs<platform::MovieClip>(kButton);
  b->gotoAndStop("out");
  b->childAs<platform::TextField>("title")->setText(title);
  return b;
}

std::shared_ptr<platform::DisplayObjectContainer> selectFreindList::thumbnail(const PartyObject& party, double size,
                                                                             cardImgController& composer) {
  // A picture that cannot be composed leaves the holder empty; the friend
  // can still be chosen.
  return siegePicture::make(party, composer, size, siege_, scope_);
}

}  // namespace qwd
