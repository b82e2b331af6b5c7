#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "models/app/ItemOwnedObject.h"
#include "platform/core/CallbackScope.h"
#include "platform/display/DisplayObjectContainer.h"
#include "utils/soundUtil.h"
#include "view/setup/PageShell.h"
#include "view/setup/SymbolUse.h"

namespace qwd {

class commentUtil;
class dataController;

// The trap window of a road or dungeon place: one cell per trap item the
// place offers (a road the monster trap, a dungeon the monster trap and
// then the human trap) with its name and the player's count; a cell with a
// count above 0 asks for confirmation and sets the trap
// (`dataController.registerTrap`). On success the window closes and `placed` runs; on failure the retry
// dialog, whose tap sends the same request again, with the window still
// open. Nothing of it runs after `close` or destruction.
class trapWindowMenu {
 public:
  using Placed = std::function<void()>;

  static constexpr const char* QUESTION_TAIL = "を設置しますか？<br><br>※罠が発動した場合<br>メールで結果が報告されます。";

  // What the window binds ends with `scope`, the scope of the page it serves.
  trapWindowMenu(platform::CallbackScope& scope, std::shared_ptr<platform::DisplayObjectContainer> page,
                 dataController* facade, PageShell& game, Placed placed);
  ~trapWindowMenu();
  trapWindowMenu(const trapWindowMenu&) = delete;
  trapWindowMenu& operator=(const trapWindowMenu&) = delete;

  // Opens the window for the place `placeSID` named `placeName`.
  void open(const std::string& placeSID, const std::string& placeName);
  // Empties and removes the window and its blocking layer.
  void close();

  bool isOpen() const { return window_ != nullptr; }
  const std::vector<std::shared_ptr<platform::DisplayObjectContainer>>& cells() const { return cells_; }
  // The confirmation text for a trap named `trapName` at `placeName`.
  static std::string question(const std::string& placeName, const std::string& trapName);

  static std::span<const SymbolUse> symbolUses();

 private:
  void showCells(const std::vector<ItemOwnedObject>& items);
  void confirm(const ItemOwnedObject& item);
  void place(const ItemOwnedObject& item);

  std::shared_ptr<platform::DisplayObjectContainer> page_;
  dataController* facade_;
  PageShell& game_;
  Placed placed_;
  std::string placeSID_, placeName_;
  std::shared_ptr<platform::DisplayObject> blockLayer_;
  std::shared_ptr<platform::DisplayObjectContainer> window_;
  std::vector<std::shared_ptr<platform::DisplayObjectContainer>> cells_;
  std::unique_ptr<commentUtil> dialog_;
  soundUtil sound_;
  platform::CallbackScope scope_;
};

}  // namespace qwd
