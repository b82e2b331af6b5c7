#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/CallbackScope.h"
#include "platform/core/Subscription.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "view/setup/PageShell.h"
#include "view/setup/SymbolUse.h"
#include "view/up/debugActions.h"

namespace qwd {

class EventProcessor;
class commentUtil;
class dataController;
class pagedList;
class scrollBar;
class soundUtil;

// The developer menu: a panel on the shell's developer layer that slides in
// from the left (x −640 ↔ 0, 0.5 s at constant speed) through its tab
// `slideBtn` or its close button `prevBtn`, over every page for the whole
// run, listing the entries of `debugMenuArray` in a scrolling list (one page
// of up to `maxItemLength`). A row's button runs its action (debugActions)
// with the text of its field at that moment; a refused check shows its text
// in the panel's own dialog and sends nothing. While an action's requests
// run, the busy indicator lies over the panel and further presses of rows
// are ignored; when they have all settled the dialog says whether the
// action succeeded or failed. The device-only actions (the warp, the
// weekday) report success at once.
//
// The shell builds it once, before the facade exists, and only in debug
// mode; it reaches the facade through `dataController::instance` and the
// player through `Me::my` at each press. Rows are built once, so typed
// texts and the scroll position stay. Every callback ends with this object.
class debug_page : private debugActions::Host {
 public:
  static constexpr double RETRACTED = -640;
  static constexpr double SHOWN = 0;
  static constexpr double HIDDEN = -800;
  static constexpr double SLIDE_SECONDS = 0.5;
  static constexpr size_t maxItemLength = 100;
  static constexpr double VIEW_TOP = 120;
  static constexpr double VIEW_HEIGHT = 550;
  static constexpr double EXTRA_HEIGHT = 5;
  static constexpr double MARKERS_Y = 690;
  static constexpr const char* SUCCEEDED = "完了しました";
  static constexpr const char* FAILED = "失敗しました";

  debug_page(std::shared_ptr<platform::MovieClip> clip, dataController* facade, PageShell& game);
  ~debug_page() override;
  debug_page(const debug_page&) = delete;
  debug_page& operator=(const debug_page&) = delete;

  // Slides the panel in when it lies left of x 0, else back to x −640.
  void slideDebug();
  // Runs the action of entry `index` as a press of its button would.
  void press(size_t index);

  static std::span<const SymbolUse> symbolUses();

  // For those who look.
  const std::shared_ptr<platform::MovieClip>& clip() const { return clip_; }
  const std::vector<std::shared_ptr<platform::DisplayObjectContainer>>& rows() const { return rows_; }
  bool actionRunning() const { return running_; }
  commentUtil& dialog() { return *dialog_; }

 private:
  void addList(size_t start, size_t end);
  void slideTo(double x);
  void report(const debugOutcome& outcome);
  void show(const std::string& text);
  void hidePanel() override;
  EventProcessor& eventFinisher() override;

  std::shared_ptr<platform::MovieClip> clip_;
  PageShell& game_;
  std::unique_ptr<commentUtil> dialog_;
  std::unique_ptr<soundUtil> sound_;
  std::unique_ptr<pagedList> paging_;
  std::unique_ptr<scrollBar> scroll_;
  std::vector<std::unique_ptr<EventProcessor>> finishers_;
  std::shared_ptr<platform::Shape> mask_;
  std::vector<std::shared_ptr<platform::DisplayObjectContainer>> rows_;
  debugActions actions_;
  platform::Subscription stageWait_;
  bool running_ = false;
  platform::CallbackScope scope_;
  platform::CallbackScope slide_;
};

}  // namespace qwd
