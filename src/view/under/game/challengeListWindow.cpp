/*
 * Builds a modal list of challenges over a blocking layer and reports presses through callbacks.
 * The constructor creates the window, hooks its two buttons and adds one row per entry, then fits
 * the list's base to the rows. Listener handles and rows are kept in members until close drops
 * them, and the destructor calls close too. The tables at the top declare the library symbols and
 * children that this code looks up by name, so they have to change together with those lookups.
 */
#include "view/under/game/challengeListWindow.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/display/Event.h"
#include "platform/display/Library.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "utils/convertBmp.h"

namespace qwd {

namespace {
constexpr std::string_view kOutOver[] = {"out", "over"};
constexpr ChildUse kWindow[] = {{"todayBtn", ChildKind::Clip, kOutOver},
                                {"clBtn", ChildKind::Clip, kOutOver},
                                {"addArea", ChildKind::Container},
                                {"addArea.base", ChildKind::Any}};
constexpr ChildUse kRow[] = {{"icon", ChildKind::Container},
                             {"icon.items", ChildKind::Clip},
                             {"icon.back", ChildKind::Clip},
                             {"st", ChildKind::Text},
                             {"subject", ChildKind::Text}};
constexpr ChildUse kCount[] = {{"num", ChildKind::Text}};
constexpr SymbolUse kUses[] = {{"colosseoChallengeList", kWindow},
                               {"colosseo_challenge_list_btn", kRow},
                               {"taskItemNum", kCount},
                               {"challengeRankIconMc"},
                               {"blockLayer"}};

// An empty label leaves the clip on its current frame, and a label the clip lacks is only logged,
// so a row is still built when its artwork has no matching frame.
void showFrame(platform::MovieClip& clip, const std::string& label) {
  if (label.empty()) return;
  if (clip.hasLabel(label)) clip.gotoAndStop(label);
  else platform::logLine("challengeListWindow: no frame \"" + label + "\" in " + clip.name());
}
}  // namespace

// The span points into a constant with static storage, so it stays valid for the whole run.
std::span<const SymbolUse> challengeListWindow::symbolUses() { return kUses; }

challengeListWindow::challengeListWindow(std::shared_ptr<platform::DisplayObjectContainer> layer,
                                         std::vector<ChallengeEntry> entries, Select onSelect,
                                         std::function<void()> onGuide, std::function<void()> onClose)
    : layer_(std::move(layer)), entries_(std::move(entries)), onSelect_(std::move(onSelect)) {
  auto& library = platform::Library::instance();
  block_ = library.create("blockLayer");
  // Added before the window so that it lies beneath it.
  layer_->addChild(block_);
  window_ = library.createAs<platform::DisplayObjectContainer>("colosseoChallengeList");
  // Centres the window on a 640 by 960 stage: one of 600 by 800 lands at (20, 80).
  window_->setPosition((640 - window_->width()) / 2, (960 - window_->height()) / 2);
  layer_->addChild(window_);
  presses_.push_back(window_->child("todayBtn")->addEventListener(
      platform::PointerEvent::MOUSE_DOWN, [onGuide = std::move(onGuide)](platform::Event&) {
        if (onGuide) onGuide();
      }));
  presses_.push_back(window_->child("clBtn")->addEventListener(
      platform::PointerEvent::MOUSE_DOWN, [onClose = std::move(onClose)](platform::Event&) {
        if (onClose) onClose();
      }));
  // Reads the member, because the `entries` parameter has already been moved from.
  for (size_t i = 0; i < entries_.size(); ++i) addRow(i, entries_[i]);
  // The base grows with the list only up to ROWS_IN_VIEW rows. An empty list has no row to
  // measure, so the base keeps its height.
  if (!rows_.empty()) {
    const double rowHeight = rows_.front()->height();
    window_->child("addArea.base")
        ->setHeight(rowHeight * static_cast<double>(std::min(rows_.size(), ROWS_IN_VIEW)));
  }
}

challengeListWindow::~challengeListWindow() { close(); }

// Can be called again, as the destructor does after an explicit close: the vectors are then empty
// and the null checks skip the display objects.
void challengeListWindow::close() {
  presses_.clear();
  rows_.clear();
  if (window_) window_->removeFromParent();
  if (block_) block_->removeFromParent();
  window_.reset();
  block_.reset();
}

void challengeListWindow::addRow(size_t i, const ChallengeEntry& entry) {
  auto& library = platform::Library::instance();
  auto row = library.createAs<platform::DisplayObjectContainer>("colosseo_challenge_list_btn");
  // Rows stack by their own height: with a height of 80, the row at index 2 sits 160 below ROW_Y.
  row->setPosition(ROW_X, ROW_Y + static_cast<double>(i) * row->height());
  auto icon = row->childAs<platform::DisplayObjectContainer>("icon");
  const std::string item = entry.item.value_or("");
  // For a card the frame comes from frameLabelOfIcon; for other items the item name is itself the
  // frame label.
  showFrame(*icon->childAs<platform::MovieClip>("items"), item == "card" ? entry.frameLabelOfIcon : item);
  if (entry.attribute != "none") showFrame(*icon->childAs<platform::MovieClip>("back"), entry.attribute);

  auto count = library.createAs<platform::DisplayObjectContainer>("taskItemNum");
  // A quantity of -1 marks an unknown amount and shows as a question mark.
  count->childAs<platform::TextField>("num")->setText(entry.quantity == -1 ? "?" : platform::numberToText(entry.quantity));
  auto badge = convertBmp().convertToBmp(count);
  badge->setPosition(-7.5, 14.5);
  icon->addChild(badge);

  // Marks run from right to left, and a fractional difficulty is cut down. With marks 20 wide,
  // difficulty 3 puts them at x 350, 330 and 310.
  for (int j = 0; j < static_cast<int>(entry.difficulty); ++j) {
    auto mark = library.create("challengeRankIconMc");
    mark->setPosition(350 - j * mark->width(), 14);
    row->addChild(mark);
  }
  auto st = row->childAs<platform::TextField>("st");
  st->setText(": " + platform::numberToText(entry.st));
  // Keeps the text field from taking presses meant for the row beneath it.
  st->setMouseEnabled(false);
  auto subject = row->childAs<platform::TextField>("subject");
  subject->setText(entry.title);
  subject->setMouseEnabled(false);
  // Captures the index and looks the entry up at press time, so entries_ must keep its order while
  // the rows are live.
  presses_.push_back(row->addEventListener(platform::PointerEvent::MOUSE_DOWN,
                                           [this, i](platform::Event&) { onSelect_(entries_[i]); }));
  window_->childAs<platform::DisplayObjectContainer>("addArea")->addChild(row);
  rows_.push_back(row);
}

}  // namespace qwd
