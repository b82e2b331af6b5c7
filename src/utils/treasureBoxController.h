#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cevent/endMcEvent.h"
#include "models/app/Stock.h"
#include "platform/core/CallbackScope.h"
#include "platform/core/Promise.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Event.h"
#include "platform/display/Library.h"
#include "platform/display/MovieClip.h"
#include "utils/lootRows.h"
#include "utils/scrollBar.h"
#include "view/setup/SymbolUse.h"

namespace qwd {

class dataController;
class GameShell;

// The treasure icon (`treasure`, a clip of the page clip) shown while the
// run loot holds anything, and the window listing that loot under the run's
// experience, one row per entry of the loot's rows (`lootRows`: the money,
// the item kinds in their order, then the card icon labels in the order they
// were first won); the rows scroll when they are taller than 600 px. What it
// binds goes through a child of the scope of the page it serves: nothing of
// the controller runs after `closeTreasureBox` for the window's work, or
// after the page's scope ends or the controller goes for any of it.
class treasureBoxController {
 public:
  using ItemSource = lootRows::ItemSource;
  static constexpr int maxItemLength = 10;
  static constexpr double kViewHeight = 600;
  static constexpr double kRowsTop = 85;
  static constexpr double kRowsX = 5;
  static constexpr double kIconSize = 65;

  // `scope` is the scope of the page it serves. Reads `stock` (the run's by
  // default) and lists its item kinds from `items` (see `lootRows::make`).
  // `kind` is kept and changes nothing.
  treasureBoxController(platform::CallbackScope& scope, dataController* facade,
                        std::shared_ptr<platform::DisplayObjectContainer> page, GameShell* game, std::string kind,
                        Stock* stock = nullptr, ItemSource items = nullptr,
                        const platform::Library& library = platform::Library::instance());
  ~treasureBoxController();
  treasureBoxController(const treasureBoxController&) = delete;
  treasureBoxController& operator=(const treasureBoxController&) = delete;

  // Shows the icon when the loot holds anything, hides it otherwise.
  void checkItem();
  // With loot: shows the icon, plays it from "start" and calls `then` once
  // when it reaches its last frame (never, if the controller or the page's
  // scope goes first).
  // Without loot, or without an icon: calls `then` at once, before returning.
  void startAnim(std::function<void()> then);
  // Opens the window (a second call first closes the open one). The rows
  // arrive on a later turn; a list of item kinds that cannot be made is
  // logged and leaves the money, the card rows and the experience.
  void setTreasureBox(platform::Event* event = nullptr);
  // Closes the window; nothing when none is open.
  void closeTreasureBox(platform::Event* event = nullptr);

  bool isOpen() const { return window_ != nullptr; }
  const std::shared_ptr<platform::DisplayObjectContainer>& window() const { return window_; }
  // The rows shown, top first.
  const std::vector<std::shared_ptr<platform::DisplayObjectContainer>>& rows() const { return rows_; }
  const scrollBar* scroller() const { return scroll_.get(); }

  static std::vector<SymbolUse> symbolUses();

 private:
  std::shared_ptr<platform::MovieClip> icon() const;
  void buildRows(const std::vector<lootRow>& rows);
  std::shared_ptr<platform::DisplayObjectContainer> addRow(const std::string& title, double count);

  std::shared_ptr<platform::DisplayObjectContainer> page_clip;
  std::string kind_;
  Stock& stock_;
  ItemSource items_;
  const platform::Library& library_;
  endMcEvent iconEnd_;
  std::shared_ptr<platform::DisplayObjectContainer> window_, cover_, rowArea_;
  std::vector<std::shared_ptr<platform::DisplayObjectContainer>> rows_;
  std::unique_ptr<scrollBar> scroll_;
  platform::CallbackScope scope_;
  // The watch of the icon's movie, begun afresh by each `startAnim`.
  platform::CallbackScope iconScope_{scope_};
  // The open window's button and rows' arrival, begun by `setTreasureBox`.
  platform::CallbackScope windowScope_{scope_};
};

}  // namespace qwd
