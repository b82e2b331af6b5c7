#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "controllers/Routine.h"
#include "models/app/CardObject.h"
#include "models/app/TaskObject.h"
#include "platform/core/CallbackScope.h"
#include "platform/display/Bitmap.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MovieClip.h"
#include "utils/convertFrameToBMDAnime.h"
#include "view/setup/SymbolUse.h"

namespace qwd {

class GameShell;
class PageController;
class TaskProcessor;
class cardImgController;
class commentUtil;
class dataController;
class getItemAnimation;
class soundUtil;

// The task sheet (`strategyTaskMc`): one task's type, title, description,
// condition and reward, a new mark the first time it is seen (sending
// "users/markTasksRead"), and the cleared stamp of a cleared task.
//
// Sheets the pipeline opens (no opening page) go on after the stamp: they
// drop the reward onto the sheet (an item, or the drawn cards), say what was obtained and
// run the level check, raising the task difficulty when every standard task
// of the current level is cleared (with a silent pipeline run and the
// level-up plate). Sheets the strategy list opens only show the task.
//
// The close button is live only once a sheet has run its steps; it takes no
// tap while the window slides to the next sheet. A failed request shows the
// retry dialog, whose tap repeats it. Everything (tweens, frame listeners,
// dialogs, requests' continuations) ends with this object or with the scope
// of its owner, whichever ends first.
class taskWindow {
 public:
  static constexpr const char* TYPE_PREFIX = "作戦タイプ:";
  static constexpr const char* REQUIREMENT = "達成条件:";
  static constexpr const char* INCENTIVE = "<br>報酬:";
  static constexpr const char* GOT = "を入手した！";
  static constexpr double COMMENT_WIDTH = 458;
  static constexpr double LINE_HEIGHT = 34;
  static constexpr double CHARS_PER_LINE = 16;
  static constexpr double SLIDE_X = -600;

  using CardLists = std::vector<std::vector<CardObject>>;

  // `parentScreen` is the page that opened the window (the strategy list),
  // or null for the pipeline; `owner` is the scope of the one or the other.
  taskWindow(platform::CallbackScope& owner, GameShell& game, dataController& dc, PageController* parentScreen);
  ~taskWindow();
  taskWindow(const taskWindow&) = delete;
  taskWindow& operator=(const taskWindow&) = delete;

  // Opens the sheets one after the other; `callback` runs once after the
  // last has closed. An empty list calls back at once.
  void setOpenTasks(std::shared_ptr<platform::DisplayObjectContainer> layer, std::vector<TaskObject> tasks,
                    CardLists cards, std::function<void()> callback = nullptr);
  // Opens one sheet. The task object is the caller's: its `new_flag` is
  // cleared once the mark has been shown.
  void openTask(std::shared_ptr<platform::DisplayObjectContainer> layer, TaskObject& task,
                std::vector<CardObject> cards = {});
  // The close button's handler: the next sheet, or the end (callback).
  void closeTask();
  void clearRemove();
  void taskLevelRemove();

  // The comment's height for a description of `length` characters.
  static double commentHeight(size_t length);
  // The frame label of a task's kind: "event", "campaign", "stepup" or "normal".
  static std::string kindOf(const TaskObject& task);
  // The reward text: name, "×", quantity and unit.
  static std::string incentiveText(const TaskObject& task);

  // The sheet shown, or null.
  const std::shared_ptr<platform::MovieClip>& sheet() const { return sheet_; }
  size_t index() const { return index_; }
  bool closeBound() const { return closeBound_; }

  static std::span<const SymbolUse> symbolUses();

 private:
  void openCurrent();
  void markRead();
  void afterMark();
  void playStamp();
  void reward();
  void levelCheck();
  void raiseLevel();
  void playLevelUp();
  void bindClose();
  void removeSheet();
  std::shared_ptr<platform::MovieClip> ts() const;

  GameShell& game_;
  dataController& dc_;
  PageController* parentScreen_;
  std::shared_ptr<platform::DisplayObjectContainer> layer_;
  std::vector<TaskObject> tasks_;
  CardLists cardLists_;
  size_t index_ = 0;
  bool hasList_ = false;
  std::function<void()> callback_;
  std::shared_ptr<platform::MovieClip> sheet_;
  TaskObject* task_ = nullptr;
  TaskObject single_;
  std::vector<CardObject> cards_;
  std::vector<std::shared_ptr<Routine::Icon>> icons_;
  std::shared_ptr<platform::DisplayObject> newFlag_;
  convertFrameToBMDAnime stampAnime_;
  std::shared_ptr<platform::Bitmap> stamp_;
  convertFrameToBMDAnime plateAnime_;
  std::shared_ptr<platform::Bitmap> plate_;
  std::shared_ptr<platform::DisplayObject> plateBack_;
  double oldLevel_ = 0, newLevel_ = 0;
  bool closeBound_ = false;
  std::unique_ptr<soundUtil> sound_;
  std::unique_ptr<getItemAnimation> drop_;
  std::unique_ptr<commentUtil> comment_;
  std::vector<std::unique_ptr<cardImgController>> composers_;
  std::unique_ptr<TaskProcessor> levelRun_;
  platform::CallbackScope scope_;
  // Per sheet: ends the continuations of the sheet shown.
  platform::CallbackScope sheetScope_{scope_};
  // The frame listener of the stamp or the plate playing.
  platform::CallbackScope frames_{scope_};
  // The close button, once live.
  platform::CallbackScope close_{scope_};
};

}  // namespace qwd
