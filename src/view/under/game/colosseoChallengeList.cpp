/*
 * Shows the challenges as rows over a blocking layer and takes a picked row through the stamina
 * question to its start. open builds the window anew and binds the presses in scope_; a press on a
 * row goes to choose, which asks in a dialog. A yes leads either to enter_, when the page has set
 * one, or through warp and then spend to start_. close ends scope_ and with it the guarded
 * callbacks still waiting, so a late reply does not reach a closed list. The picked challenge is
 * shared through TempStore.
 */
#include "view/under/game/colosseoChallengeList.h"

#include "models/TempStore.h"
#include "models/consts/GuidUrl.h"
#include "models/dataController.h"
#include "models/dynamics/Me.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Event.h"
#include "platform/display/HtmlText.h"
#include "platform/display/Library.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "utils/DialogOptions.h"
#include "utils/TodayTimer.h"
#include "utils/commentUtil.h"
#include "utils/countText.h"
#include "utils/scrollBar.h"
#include "utils/staminaGate.h"
#include "utils/webViewer.h"

namespace qwd {

namespace {

// The names in these tables repeat the strings that open passes to create, child and childAs, so a
// renamed symbol has to change in both places. A dot steps into a child.
constexpr ChildUse kWindow[] = {{"todayBtn"}, {"clBtn"}, {"scBar"}, {"addArea", ChildKind::Container},
                                {"addArea.base"}};
constexpr ChildUse kRow[] = {{"icon", ChildKind::Container}, {"icon.items", ChildKind::Clip},
                             {"icon.back", ChildKind::Clip}, {"st", ChildKind::Text}, {"subject", ChildKind::Text}};
constexpr ChildUse kBadge[] = {{"num", ChildKind::Text}};
constexpr SymbolUse kUses[] = {{"colosseoChallengeList", kWindow},
                               {"colosseo_challenge_list_btn", kRow},
                               {"taskItemNum", kBadge},
                               {"challengeRankIconMc"},
                               {"blockLayer"}};


const platform::Library& library() { return platform::Library::instance(); }

void removeFrom(const std::shared_ptr<platform::DisplayObject>& o) {
  if (o && o->parent()) o->removeFromParent();
}

// Moves the clip only when it has a frame of that name. An unknown label is logged, and the clip
// stays on the frame it was on.
void stopAtIfKnown(platform::MovieClip& clip, const std::string& label) {
  for (const auto& l : clip.currentLabels())
    if (l.name == label) {
      clip.gotoAndStop(label);
      return;
    }
  platform::logLine("colosseum list: no icon frame " + platform::printableText(label));
}

}  // namespace

std::span<const SymbolUse> colosseoChallengeList::symbolUses() { return kUses; }

colosseoChallengeList::colosseoChallengeList(platform::CallbackScope& scope,
                                             std::shared_ptr<platform::DisplayObjectContainer> page,
                                             dataController* facade, PageShell& game, Start start)
    : page_(std::move(page)), facade_(facade), game_(game), start_(std::move(start)), scope_(scope) {}

colosseoChallengeList::~colosseoChallengeList() { close(); }

// A missing reward kind gives an empty label, on which open leaves the icon's frame alone. A kind
// other than "card" is its own label.
std::string colosseoChallengeList::iconLabel(const ChallengeEntry& entry) {
  const std::string item = entry.item.value_or("");
  return item == "card" ? entry.frameLabelOfIcon : item;
}

// The icon is tested before the quantity: "card_sh" with -1 gives an empty badge, not "?".
std::string colosseoChallengeList::badgeText(const std::string& iconLabel, double quantity) {
  if (iconLabel == "card_sh") return "";
  if (quantity == -1) return "?";
  return countText(quantity, Rounding::None);
}

void colosseoChallengeList::open() {
  // Closing first ends the bindings of an earlier round, and scope_.begin then starts a new one.
  // With a null facade an open list is still closed, but none is shown.
  close();
  if (!facade_) return;
  scope_.begin();
  sound_.setSound();
  entries_ = facade_->getChallengeListArray();
  blockLayer_ = library().create("blockLayer");
  blockLayer_->setWidth(640);
  blockLayer_->setHeight(960);
  auto layer = game_.menuLayer();
  layer->addChild(blockLayer_);
  window_ = library().createAs<platform::DisplayObjectContainer>("colosseoChallengeList");
  window_->setPosition((640 - window_->width()) / 2, (960 - window_->height()) / 2);
  layer->addChild(window_);
  dialog_ = std::make_unique<commentUtil>(layer, &game_);
  for (const char* name : {"clBtn", "todayBtn"}) {
    auto b = window_->child(name);
    b->setButtonMode(true);
    if (auto* c = dynamic_cast<platform::DisplayObjectContainer*>(b.get())) c->setMouseChildren(false);
  }
  scope_.on(*window_->child("clBtn"), platform::PointerEvent::CLICK, [this](platform::Event&) {
    sound_.setSound();
    close();
  });
  scope_.on(*window_->child("todayBtn"), platform::PointerEvent::CLICK,
                                         [this](platform::Event&) { showGuide(); });
  auto area = window_->childAs<platform::DisplayObjectContainer>("addArea");
  double rowHeight = 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    const ChallengeEntry& entry = entries_[i];
    auto row = library().createAs<platform::DisplayObjectContainer>("colosseo_challenge_list_btn");
    // The height is read once, from the first row before its texts, badge and stars are set, and
    // is the step for every row. With a height of 60 the rows lie at y 85, 145 and 205.
    if (rowHeight <= 0) rowHeight = row->height();
    row->setPosition(ROW_X, rowHeight * static_cast<double>(i) + ROW_TOP);
    const std::string label = iconLabel(entry);
    if (!label.empty()) stopAtIfKnown(*row->childAs<platform::MovieClip>("icon.items"), label);
    if (entry.attribute != "none") stopAtIfKnown(*row->childAs<platform::MovieClip>("icon.back"), entry.attribute);
    auto badge = library().createAs<platform::DisplayObjectContainer>("taskItemNum");
    badge->childAs<platform::TextField>("num")->setText(badgeText(label, entry.quantity));
    // The bitmap reaches from the badge's origin to the right and lower edge of its content: an x
    // of 2 and a width of 30.5 give 32 pixels. The minimum of 1 keeps the size above zero when the
    // bounds are empty.
    const platform::Rect b = badge->getBounds(badge.get());
    auto data = std::make_shared<platform::BitmapData>(std::max(1, static_cast<int>(b.x + b.width)),
                                                       std::max(1, static_cast<int>(b.y + b.height)), true, 0);
    data->draw(*badge);
    auto badgeBitmap = std::make_shared<platform::Bitmap>(data);
    badgeBitmap->setPosition(-7.5, 14.5);
    row->childAs<platform::DisplayObjectContainer>("icon")->addChild(badgeBitmap);
    // The fraction of the difficulty is cut off, and zero or less adds no star. Stars run
    // leftwards from x 350 with a gap of 2: at a width of 20 they stand at 350, 328 and 306.
    for (int k = 0; k < static_cast<int>(entry.difficulty); ++k) {
      auto star = library().create("challengeRankIconMc");
      star->setPosition(350 - (star->width() + 2) * k, 40);
      row->addChild(star);
    }
    auto st = row->childAs<platform::TextField>("st");
    st->setText(": " + countText(entry.st, Rounding::None));
    st->setMouseEnabled(false);
    auto subject = row->childAs<platform::TextField>("subject");
    subject->setText(entry.title);
    subject->setMouseEnabled(false);
    row->setName("row" + std::to_string(i));
    row->setButtonMode(true);
    row->setMouseChildren(false);
    scope_.on(*row, platform::PointerEvent::CLICK, [this, i](platform::Event&) { choose(i); });
    area->addChild(row);
    rows_.push_back(std::move(row));
  }
  if (rows_.empty()) return;
  // The background grows with the rows up to ten: at a row height of 60, 3 rows give 180 and 14
  // rows give 600.
  area->child("base")->setHeight(static_cast<double>(std::min(rows_.size(), ROWS_SHOWN)) * rowHeight);
  auto* stage = window_->stage();
  if (!stage || !(rowHeight > 0)) return;
  scroll_ = std::make_unique<scrollBar>(window_->childAs<platform::DisplayObjectContainer>("scBar"), area, *stage);
  scroll_->setupItem(VIEW_HEIGHT, rows_.size(), rowHeight, 1, MARGIN);
  scroll_->stopScroll();
}

void colosseoChallengeList::close() {
  // The steps down to the window_ test run on every call, even when the list is not open; the
  // sound and the removal follow only for an open one. The scroll bar goes before the window,
  // whose children it works on.
  scope_.end();
  if (dialog_) dialog_->closeCommentWindow();
  if (guide_) guide_->closeWebView();
  if (scroll_) scroll_->deleteBar();
  scroll_.reset();
  if (!window_) return;
  sound_.setSound();
  rows_.clear();
  removeFrom(window_);
  window_.reset();
  removeFrom(blockLayer_);
  blockLayer_.reset();
}

void colosseoChallengeList::showGuide() {
  if (!guide_) guide_ = std::make_unique<webViewer>(page_, game_);
  TodayTimer today;
  today.nowTime();
  guide_->webView(GuidUrl::pageFor(today.day));
}

void colosseoChallengeList::choose(size_t i) {
  if (i >= entries_.size() || !Me::my || !facade_) return;
  const ChallengeEntry& entry = entries_[i];
  TempStore::currentChallengeSID = entry.staticID;
  facade_->setCurrentChallengeBossIndexByRandom();
  // The cost is copied because the callbacks run after this call, while entry refers into
  // entries_, which the next open replaces.
  const double st = entry.st;
  const staminaGate::Ask ask = staminaGate::decide("「" + entry.title + "」", st, Me::my->stamina, Me::my->credits());
  auto options = std::make_shared<DialogOptions>();
  // Away from the colosseum a challenge that does not start now leaves none
  // recorded: a quest started later elsewhere must not carry its boss. At
  // the colosseum's entrance (an `Enter` set) the choice stays.
  const bool keep = static_cast<bool>(enter_);
  auto forget = [keep] {
    if (!keep) TempStore::resetCurrentChallenge();
  };
  switch (ask.decision) {
    case staminaGate::Decision::Enter:
      options->change = false;
      options->cover = platform::Value(true);
      options->action = scope_.guard([this, st](const std::vector<DialogArg>&) {
        if (enter_) enter_(st);
        else warp(st);
      });
      options->no_action = [forget](const std::vector<DialogArg>&) { forget(); };
      dialog_->commentWindow(ask.text, true, options);
      break;
    case staminaGate::Decision::Refill:
      // Neither Refill nor Short starts the challenge from its dialog, so the record is dropped
      // before the dialog is shown and does not wait for the answer.
      forget();
      options->size = commentUtil::BIG;
      options->action = scope_.guard([this](const std::vector<DialogArg>&) {
        game_.stoneUsed().otherwise([](const platform::Error&) {});
      });
      dialog_->commentWindow(ask.text, true, options);
      break;
    case staminaGate::Decision::Short:
      forget();
      dialog_->commentWindow(ask.text, false, options);
      break;
  }
}

// Looks up the place, moves the player when he stands elsewhere, and goes on to spend. colosseum_
// has to be set before that, since spend hands it to start_. A failed lookup calls loadingOut
// without a retry step; a failed move passes warp as the step to repeat.
void colosseoChallengeList::warp(double st) {
  if (!Me::my || !facade_) return;
  try {
    colosseum_ = std::make_shared<const PlaceObject>(facade_->getThePlaceObject(COLOSSEO_PLACE));
  } catch (const platform::Error& e) {
    platform::logLine("colosseum list: " + e.message());
    game_.loadingOut();
    return;
  }
  if (Me::my->position().placeSID == COLOSSEO_PLACE) {
    spend(st);
    return;
  }
  TempStore::warp.go(COLOSSEO_PLACE)
      .then(scope_.guard([this, st] { spend(st); }), scope_.guard([this, st](const platform::Error&) {
              game_.loadingOut(scope_.guard([this, st] { warp(st); }));
            }));
}

// start_ runs only after the stamina has been taken. A failure repeats spend alone, so a move
// already made is not requested again.
void colosseoChallengeList::spend(double st) {
  if (!Me::my) return;
  Me::my->consumeStamina(st).then(scope_.guard([this] {
              if (start_) start_(colosseum_);
            }),
            scope_.guard([this, st](const platform::Error&) {
              game_.loadingOut(scope_.guard([this, st] { spend(st); }));
            }));
}

}  // namespace qwd
