#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "cevent/endMcEvent.h"
#include "models/app/SceneEventObject.h"
#include "platform/core/CallbackScope.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Promise.h"
#include "platform/display/Bitmap.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/EventDispatcher.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "view/setup/SymbolUse.h"

namespace qwd {

class ChapterDownloadUi;
class PageShell;
class StoryEvent;
class commentUtil;
class dataController;
class storyCheck;
class trustGetWindow;

// Plays the scene event of a town scene: a story movie over the page with
// the menus out, a talker (a character's face with a pulsing glow) whose tap
// starts a talk played line by line in dialogs or runs a handler of the
// page, or a text in the scene's comment area. At the end of a story talk it
// may show the trust banner and, before a story battle, asks for the
// stamina and hands over to the story battle page. A played story event is
// finished (storyCheck::movieClear); then the menus come back, the comment
// area (if any) reads NOBODY and "event_complete" is dispatched with {title
// "イベント終了", reload true}; a `run` from its listener plays the next event.
//
// Handler names come from master data (the object's `func`, a line's
// `action`) and resolve only through the handler table: the common
// handlers `addStoryMov`, `talkEvent`, `nextTalk` and `closeTalk`, extended
// (or overridden) by the page's table. An unknown name is logged and runs
// nothing.
//
// The player binds through the scope of the page that owns it: its
// listeners, tweens and watchers are the page scope's, so the end of the
// visit ends them all. Its own callbacks also end with `dispose` or the
// player's destruction, whichever comes first.
class EventProcessor : public platform::EventDispatcher {
 public:
  // A page handler: given the tap event and the object being played.
  using Handler = std::function<void(platform::Event&, SceneEventObject&)>;
  using Handlers = std::map<std::string, Handler>;

  static constexpr const char* EVENT_COMPLETE = "event_complete";
  static constexpr const char* COMPLETE_TITLE = "イベント終了";
  static constexpr const char* NOBODY = "目の前には誰もいない…。";
  static constexpr double COMMENT_Y = 530;
  static constexpr double GLOW_MARGIN = 25;
  static constexpr double PULSE_S = 3;
  static constexpr const char* ASK_BATTLE = "戦闘を始めますか?<br>消費スタミナ : ";
  static constexpr const char* ASK_REFILL =
      "戦闘に必要なスタミナが<br>足りません。<br>魔石を消費してスタミナを<br>回復しますか?<br>所持している魔石数:";
  static constexpr const char* SHORT = "戦闘に必要なスタミナが<br>足りません。<br>消費スタミナ : ";

  // `scope` is the owning page's scope, which outlives the player's
  // bindings; `base` receives the comment area and story movies, `talkBase`
  // the talker; `dialog` is the page's dialog service. Nothing shows before
  // `run`.
  EventProcessor(platform::CallbackScope& scope, std::shared_ptr<platform::DisplayObjectContainer> base,
                 dataController* facade, PageShell& game,
                 commentUtil& dialog, std::shared_ptr<platform::DisplayObjectContainer> talkBase,
                 std::string sceneName, Handlers pageHandlers = {}, bool commentFlag = true,
                 ChapterDownloadUi* chapterUi = nullptr);
  ~EventProcessor() override;
  EventProcessor(const EventProcessor&) = delete;
  EventProcessor& operator=(const EventProcessor&) = delete;

  // Asks the scene's choice for its event and plays it.
  void run();
  // Plays `object` as the scene's event (what `run` does with the choice's
  // answer); `running` is the story event it belongs to, if any.
  void play(SceneEventObject object, std::shared_ptr<StoryEvent> running = nullptr);
  // Unbinds and removes the talker and the comment area; ends every callback.
  void dispose();
  // Finishes `event` through a fresh choice, with the busy indicator
  // suppressed while it runs; rejects with the finishing's failure.
  platform::Promise<void> finishAEvent(std::shared_ptr<StoryEvent> event);

  // For page handlers: the talker stops answering taps (it stays shown).
  void unbindTalker();
  // For page handlers: the talker goes off its layer for the rest of the visit.
  void removeTalker();
  // Shows `html` in the scene's comment area (made on first use).
  void showComment(const std::string& html);

  static std::span<const SymbolUse> symbolUses();

  // What a person sees, for tests.
  const std::shared_ptr<platform::Sprite>& talker() const { return talker_; }
  const std::shared_ptr<platform::MovieClip>& commentArea() const { return comment_; }
  const std::shared_ptr<platform::MovieClip>& movie() const { return movie_; }
  const std::optional<SceneEventObject>& object() const { return object_; }
  size_t lineIndex() const { return index_; }
  const std::string& talkerFace() const { return face_; }
  bool talkerBound() const { return talkerBound_; }
  trustGetWindow* trustBanner() const { return trust_.get(); }

 private:
  void playNow();
  // A story movie: built on a later turn, then `func` runs and it is added
  // on top of `base`. One that cannot be shown is told to the player; his
  // tap finishes the event all the same.
  void playMovie();
  void buildTalker(const std::string& face);
  void bindTalker();
  void stopPulse();
  // Wraps `f` so that it runs only while both the page's visit and this
  // player last.
  template <class F>
  auto guard(F f) const {
    return scope_.guard(alive_.guard(std::move(f)));
  }
  void runHandler(const std::string& name, platform::Event& event);
  const std::vector<SpeechObject>* lines() const;

  void addStoryMov(platform::Event& event, SceneEventObject& object);
  void talkEvent(platform::Event& event, SceneEventObject& object);
  void nextTalk(platform::Event& event, SceneEventObject& object);
  void closeTalk(platform::Event& event, SceneEventObject& object);
  void afterTrust();
  void staminaDialogs();
  void spend(double n);
  void openBattle();
  void finishing();
  void finished();

  platform::CallbackScope& scope_;
  platform::Lifetime alive_;
  std::shared_ptr<platform::DisplayObjectContainer> base_;
  dataController* facade_;
  PageShell& game_;
  commentUtil& dialog_;
  std::shared_ptr<platform::DisplayObjectContainer> talkBase_;
  std::string sceneName_;
  Handlers handlers_;
  bool commentFlag_;
  ChapterDownloadUi* chapterUi_;

  std::unique_ptr<storyCheck> story_;
  std::optional<SceneEventObject> object_;
  std::shared_ptr<platform::Sprite> talker_;
  std::shared_ptr<platform::Bitmap> glow_;
  std::string face_;
  bool talkerBound_ = false;  // the talker now shown answers taps
  std::shared_ptr<platform::MovieClip> comment_;
  std::shared_ptr<platform::MovieClip> movie_;
  std::unique_ptr<endMcEvent> movieWatcher_;
  bool movieLoading_ = false;
  std::unique_ptr<trustGetWindow> trust_;
  size_t index_ = 0;
  std::shared_ptr<std::function<void(double)>> keepPulse_;  // the glow's pulse, while it lasts
};

}  // namespace qwd
