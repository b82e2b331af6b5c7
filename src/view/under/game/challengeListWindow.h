#pragma once

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "models/app/ChallengeEntry.h"
#include "platform/core/Subscription.h"
#include "platform/display/DisplayObjectContainer.h"
#include "view/setup/SymbolUse.h"

namespace qwd {

// The colosseum's list of today's challenges over an input-blocking layer:
// one row per challenge with its reward icon and count, its element, its
// difficulty marks, its cost and title; a press on a row selects it. The
// guide button asks for today's guide page, the close button closes the
// list. The list holds at most ten rows in view and does not scroll.
class challengeListWindow {
 public:
  static constexpr double ROW_X = 5;
  static constexpr double ROW_Y = 85;
  static constexpr size_t ROWS_IN_VIEW = 10;

  using Select = std::function<void(const ChallengeEntry&)>;
  // Shows the list on `layer`, centred on the 640 x 960 layout. The
  // callbacks run on presses while the list is open.
  challengeListWindow(std::shared_ptr<platform::DisplayObjectContainer> layer, std::vector<ChallengeEntry> entries,
                      Select onSelect, std::function<void()> onGuide, std::function<void()> onClose);
  // Removes the list and its layer.
  ~challengeListWindow();
  challengeListWindow(const challengeListWindow&) = delete;
  challengeListWindow& operator=(const challengeListWindow&) = delete;

  void close();
  bool isOpen() const { return window_ != nullptr; }
  const std::shared_ptr<platform::DisplayObjectContainer>& window() const { return window_; }
  // The rows in challenge order.
  const std::vector<std::shared_ptr<platform::DisplayObjectContainer>>& rows() const { return rows_; }

  static std::span<const SymbolUse> symbolUses();

 private:
  void addRow(size_t i, const ChallengeEntry& entry);

  std::shared_ptr<platform::DisplayObjectContainer> layer_;
  std::vector<ChallengeEntry> entries_;
  Select onSelect_;
  std::shared_ptr<platform::DisplayObject> block_;
  std::shared_ptr<platform::DisplayObjectContainer> window_;
  std::vector<std::shared_ptr<platform::DisplayObjectContainer>> rows_;
  std::vector<platform::Subscription> presses_;
};

}  // namespace qwd
