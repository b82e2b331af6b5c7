/*
 * Runs the box in which a card's bonus points are spread over its six stats. Opening builds the
 * box and binds its buttons; each plus or minus moves one point between the points left and the
 * allocation record and rewrites the two labels concerned. The record is sent only on closing,
 * after which the box comes down and the after-close step runs. The row number ties it all
 * together: it picks the stat, its label and the names of the child clips.
 */
#include "view/under/items/parameterController.h"

#include "connector/Logger.h"
#include "models/dataController.h"
#include "platform/core/Timer.h"
#include "platform/display/Event.h"
#include "platform/display/Library.h"
#include "platform/display/MovieClip.h"
#include "utils/countText.h"
#include "utils/soundUtil.h"
#include "view/under/items/itemsKit.h"
#include "view/up/PageWiring.h"

namespace qwd {

using platform::DisplayObjectContainer;

namespace {
// Names the children of rows 0 and 5, the two ends of the six numbered rows.
constexpr ChildUse kBox[] = {{"ppoint", ChildKind::Text},          {"closeBtn", ChildKind::Any},
                             {"count0", ChildKind::Text},          {"up0.upBtn", ChildKind::Any},
                             {"up0.downBtn", ChildKind::Any},      {"item0", ChildKind::Container},
                             {"count5", ChildKind::Text},          {"up5.upBtn", ChildKind::Any},
                             {"up5.downBtn", ChildKind::Any},      {"item5", ChildKind::Container}};
constexpr ChildUse kGain[] = {{"getNum", ChildKind::Text}};
constexpr SymbolUse kUses[] = {{"parameterBox", kBox}, {"getParamsMc", kGain}, {"blockLayer"}};
}  // namespace

std::span<const SymbolUse> parameterController::symbolUses() { return kUses; }

parameterController::parameterController(platform::CallbackScope& scope, dataController* facade,
                                         std::shared_ptr<DisplayObjectContainer> clip, PageShell& game, std::string mode,
                                         CardOwnedObject card, std::function<void()> afterClose)
    : facade_(facade),
      clip_(std::move(clip)),
      game_(game),
      mode_(std::move(mode)),
      card_(std::move(card)),
      afterClose_(std::move(afterClose)),
      sound_(std::make_unique<soundUtil>()),
      scope_(scope) {
  // Every stat starts with an explicit zero, so the record that is sent carries all six keys.
  for (const char* s : kStats) allocation_.set(s, 0.0);
}

parameterController::~parameterController() { remove(); }

// The order here must match kStats, since the same row number indexes both; a swap would show one
// stat and add points to another.
double parameterController::statOf(const CardOwnedObject& card, size_t row) {
  const double values[] = {card.strength, card.vitality, card.intelligence, card.piety, card.agility, card.luck};
  return values[row];
}

void parameterController::setItempbox() {
  sound_->setSound();
  // Takes down an earlier box and its bindings first, so opening twice does not stack two boxes or
  // bind clicks twice.
  remove();
  scope_.begin();
  auto& lib = platform::Library::instance();
  block_ = lib.create("blockLayer");
  block_->setName("blockLayer");
  // The block goes in before the box, so it covers the page but lies under the box.
  clip_->addChild(block_);
  box_ = lib.createAs<DisplayObjectContainer>("parameterBox");
  box_->setName("parameterBox");
  // Centres the box on (320, 480); a box 500 wide lands at x = 70.
  box_->setPosition(320 - box_->width() / 2, 480 - box_->height() / 2);
  clip_->addChild(box_);
  left_ = card_.bonusPoint;
  PageWiring::label(*box_, "ppoint", countText(left_, Rounding::None));
  for (size_t row = 0; row < kStats.size(); ++row) {
    const std::string n = std::to_string(row);
    PageWiring::label(*box_, "label" + n, kLabels[row]);
    PageWiring::label(*box_, "count" + n, countText(statOf(card_, row), Rounding::None));
    auto pair = box_->childAs<DisplayObjectContainer>("up" + n);
    scope_.on(*pair->child("upBtn"), platform::PointerEvent::CLICK, [this, row](platform::Event&) { plus(row); });
    scope_.on(*pair->child("downBtn"), platform::PointerEvent::CLICK, [this, row](platform::Event&) { minus(row); });
  }
  scope_.on(*box_->child("closeBtn"), platform::PointerEvent::CLICK, [this](platform::Event&) { closeItempbox(); });
}

// The card itself is not changed: the label shows its stat plus the allocation. A stat of 12 with
// 2 points allocated becomes 3 allocated and shows 15.
void parameterController::plus(size_t row) {
  if (left_ <= 0) return;
  const char* key = kStats[row];
  allocation_.set(key, allocation_.get(key).numberOr(0) + 1);
  left_ -= 1;
  PageWiring::label(*box_, "count" + std::to_string(row),
                    countText(statOf(card_, row) + allocation_.get(key).numberOr(0), Rounding::None));
  PageWiring::label(*box_, "ppoint", countText(left_, Rounding::None));
}

// Takes back only points allocated here, so a stat cannot drop below the card's own value.
void parameterController::minus(size_t row) {
  const char* key = kStats[row];
  if (allocation_.get(key).numberOr(0) <= 0) return;
  allocation_.set(key, allocation_.get(key).numberOr(0) - 1);
  left_ += 1;
  PageWiring::label(*box_, "count" + std::to_string(row),
                    countText(statOf(card_, row) + allocation_.get(key).numberOr(0), Rounding::None));
  PageWiring::label(*box_, "ppoint", countText(left_, Rounding::None));
}

// Needs an open box, because the gain clips are placed inside its rows.
void parameterController::getParams() {
  if (!box_) return;
  const auto gains = dataController::getLevelParams(card_.style, card_.title, card_.level);
  auto& lib = platform::Library::instance();
  std::vector<std::shared_ptr<platform::MovieClip>> clips;
  for (size_t row = 0; row < kStats.size(); ++row) {
    auto gain = lib.createAs<platform::MovieClip>("getParamsMc");
    gain->setMouseEnabled(false);
    gain->setMouseChildren(false);
    // A row beyond the end of the gain list counts as no gain.
    const double g = row < gains.size() ? gains[row] : 0;
    // A row without gain keeps its clip, only invisible, so the clip index stays equal to the row
    // and the rhythm does not change.
    if (g == 0) gain->setAlpha(0);
    else PageWiring::label(*gain, "getNum", std::string("+").append(countText(g, Rounding::None)));
    auto place = box_->childAs<DisplayObjectContainer>("item" + std::to_string(row));
    place->setMouseEnabled(false);
    place->addChild(gain);
    gains_.push_back(gain);
    clips.push_back(gain);
  }
  clips[0]->gotoAndPlay("start");
  gainsPlayed_ = 1;
  timer_ = std::make_unique<platform::Timer>(kGainStepMs, 6);
  // Row 0 has already started, and each tick starts the row of its count; the test keeps a count
  // of 6 from reading past the last clip. At 800 ms a step, row 5 starts 4 seconds after row 0.
  timer_->onTick([this, clips](int count) {
    if (count <= 5) {
      clips[static_cast<size_t>(count)]->gotoAndPlay("start");
      gainsPlayed_ = static_cast<size_t>(count) + 1;
    }
  });
  timer_->start();
}

// Points added and then taken back sum to zero, so the box closes without a request; it does the
// same when there is no player object.
void parameterController::closeItempbox() {
  double sum = 0;
  for (const char* s : kStats) sum += allocation_.get(s).numberOr(0);
  if (sum == 0 || !Me::my) return _closeItempbox();
  Me::my->assignPointsAdded(card_.cardOwnedID, allocation_)
      .then(scope_.guard([this] { _closeItempbox(); }),
            scope_.guard([this](const platform::Error& e) {
              Logger::log("parameterController", 1, "card/assignPointsAdded failed: " + e.message());
              game_.loadingOut(nullptr);
            }))
      .done();
}

void parameterController::_closeItempbox() {
  remove();
  if (afterClose_) {
    // The callback runs from a local copy, so it stays alive even if it destroys this object; no
    // member may be touched after the call.
    auto after = afterClose_;
    after();
  }
}

void parameterController::discard() { remove(); }

// Runs on opening, closing, discarding and destruction, so pointers are tested and reset and a
// second call finds nothing to remove. The timer goes first, so that no tick starts a clip being
// taken down. The allocation is left as it is.
void parameterController::remove() {
  timer_.reset();
  scope_.end();
  for (auto& g : gains_) g->removeFromParent();
  gains_.clear();
  if (box_) box_->removeFromParent();
  if (block_) block_->removeFromParent();
  box_.reset();
  block_.reset();
}

}  // namespace qwd
