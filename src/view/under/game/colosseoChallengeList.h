#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/app/ChallengeEntry.h"
#include "models/app/PlaceObject.h"
#include "platform/core/CallbackScope.h"
#include "platform/display/DisplayObjectContainer.h"
#include "utils/soundUtil.h"
#include "view/setup/PageShell.h"
#include "view/setup/SymbolUse.h"

namespace qwd {

class commentUtil;
class dataController;
class scrollBar;
class webViewer;

// Today's colosseum challenges over the area map: one row per challenge
// (reward icon and quantity, element, difficulty stars, stamina cost and
// title) and the guide page of today's weekday. Choosing a row records the
// challenge and draws its boss (they stay when the player says no), runs
// the stamina gate, moves the player to the colosseum place when he stands
// elsewhere ("story/setCurrentPosition" through the run's warp) and spends
// the stamina ("users/consumeStamina"); then `start` runs with the
// colosseum's place object. A failed step shows the retry dialog, whose tap
// repeats that step alone. The rows sit in a scroll controller over `scBar`
// whose thumb shows when they need more than 600 px; the list itself is
// not dragged. Nothing of it runs after `close` or destruction.
//
// At the colosseum's own entrance the page starts the challenge itself: with
// an `Enter` set, a "yes" runs it with the challenge's cost in place of the
// move and the spending, and a challenge the player declines (or cannot pay
// for) stays recorded with its boss.
class colosseoChallengeList {
 public:
  using Start = std::function<void(std::shared_ptr<const PlaceObject> colosseum)>;
  using Enter = std::function<void(double st)>;

  static constexpr const char* COLOSSEO_PLACE = "A5_P4";
  static constexpr double ROW_X = 5;
  static constexpr double ROW_TOP = 85;
  static constexpr size_t ROWS_SHOWN = 10;
  static constexpr double VIEW_HEIGHT = 600;
  static constexpr double MARGIN = 5;

  // What the list binds ends with `scope`, the scope of the page it serves.
  colosseoChallengeList(platform::CallbackScope& scope, std::shared_ptr<platform::DisplayObjectContainer> page,
                        dataController* facade, PageShell& game, Start start);
  ~colosseoChallengeList();
  colosseoChallengeList(const colosseoChallengeList&) = delete;
  colosseoChallengeList& operator=(const colosseoChallengeList&) = delete;

  // Hands the start to the page (see above); set before `open`.
  void setEnter(Enter enter) { enter_ = std::move(enter); }

  // Opens the list (closing an open one first).
  void open();
  // Removes the list and its blocking layer; nothing when it is not open.
  void close();
  // A press on row `i`.
  void choose(size_t i);

  bool isOpen() const { return window_ != nullptr; }
  const std::shared_ptr<platform::DisplayObjectContainer>& window() const { return window_; }
  const std::vector<std::shared_ptr<platform::DisplayObjectContainer>>& rows() const { return rows_; }
  // The list's dialog (the stamina questions), or null before `open`.
  commentUtil* dialog() const { return dialog_.get(); }
  // The rows' scroll controller while the list is open with rows on a stage.
  const scrollBar* scroll() const { return scroll_.get(); }
  // The badge text of a row: empty for the icon "card_sh", "?" for an
  // unknown quantity, else the quantity.
  static std::string badgeText(const std::string& iconLabel, double quantity);
  // The icon label of an entry: the card's icon frame for a card reward,
  // else the reward kind.
  static std::string iconLabel(const ChallengeEntry& entry);

  static std::span<const SymbolUse> symbolUses();

 private:
  void warp(double st);
  void spend(double st);
  void showGuide();

  std::shared_ptr<platform::DisplayObjectContainer> page_;
  dataController* facade_;
  PageShell& game_;
  Start start_;
  Enter enter_;
  std::vector<ChallengeEntry> entries_;
  std::shared_ptr<platform::DisplayObject> blockLayer_;
  std::shared_ptr<platform::DisplayObjectContainer> window_;
  std::vector<std::shared_ptr<platform::DisplayObjectContainer>> rows_;
  std::shared_ptr<const PlaceObject> colosseum_;
  std::unique_ptr<commentUtil> dialog_;
  std::unique_ptr<webViewer> guide_;
  std::unique_ptr<scrollBar> scroll_;
  soundUtil sound_;
  platform::CallbackScope scope_;
};

}  // namespace qwd
