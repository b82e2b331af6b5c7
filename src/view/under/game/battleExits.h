#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "models/app/CardOwnedObject.h"
#include "cevent/endMcEvent.h"
#include "platform/core/CallbackScope.h"
#include "platform/core/Promise.h"
#include "platform/display/Bitmap.h"
#include "platform/display/DisplayObjectContainer.h"
#include "view/setup/Pages.h"

namespace qwd {

class PageShell;
class commentUtil;
class soundUtil;
class dataController;

// Every way out of the quest battle but the reward road: the revive offer
// for one magic stone, the defeat, the quit dialog, the return to the
// exploration page, the end of the quest (with the way back of a warp) and
// the reinforcement's farewell.
//
// What each exit leaves in the run state (TempStore):
//   exit          next page     myHp   poison  run loot, experience  reinforcement
//   ordinary win  ("game", 4)   kept   kept    kept                  kept unless it left
//   flight        ("game", 4)   kept   kept    kept                  a one-battle one leaves
//   boss win      ("game", 2)   kept   kept    emptied               cleared
//   defeat        ("game", 2)   0      ended   emptied               cleared
//   quit          ("game", 2)   kept   kept    emptied               cleared
// The quest's stat boosts end with the quest. A defeat and a quit empty the
// run loot and the experience, so that no later report posts them as earned.
//
// A story battle (Host::story) has no quest to end: a defeat opens the area
// map and a quit the scene page it came from, both with the run state
// untouched and the story event unfinished; a win empties the run loot and
// the experience (they were reported), finishes the story event and returns
// to the scene page. No reinforcement says farewell there.
//
// Each failed request shows the retry dialog: "credit/consume" offers the
// revive again, "users/sayByeToPartner" sends the farewell again, the warp
// back repeats the return and the page change only. Continuations run on
// later turns and never after this object is gone or the scope of the page
// it serves has ended.
class battleExits {
 public:
  static constexpr const char* REVIVE_QUESTION = "味方全滅寸前です! 魔石を消費して体力を回復しますか!?";
  static constexpr const char* WIPED_OUT = "味方が全滅した!";
  static constexpr const char* ESCAPED = "あなたは命からがら敵から逃げた。";
  static constexpr const char* QUIT_QUESTION =
      "入口に戻ります。<br>※消費したスタミナ、獲得した経験値、セレタ、アイテムは入手できなくなります。<br>本当にあきらめますか?";
  static constexpr const char* COIN = "友人と協力したので「信義の硬貨」を獲得しました";
  static constexpr const char* FAREWELL_HEAD = "戦闘が無事終了したので";
  static constexpr const char* FAREWELL_TAIL = "は去っていきました……。";
  static constexpr const char* kStone = "credit";

  // The page's side of the exits. Every function is required.
  struct Host {
    std::shared_ptr<platform::DisplayObjectContainer> layer;  // thumLayer: the defeat movie
    std::shared_ptr<platform::DisplayObjectContainer> momc;   // the farewell picture
    commentUtil* dialog = nullptr;
    std::function<void(const std::string&)> title;
    // The revive's heal: fills the party bar (TempStore::myHp to the
    // maximum) and runs its argument once the bar is full.
    std::function<void(std::function<void()>)> heal;
    // After a revive: the next member's turn.
    std::function<void()> nextTurn;
    // The fight stops: input refused, quit blocked, tap area removed,
    // battle items faded, enemy clips removed (and with `lost` the music
    // gives way to the place's lose sound as the page's own music).
    std::function<void(bool lost)> stopFight;
    // Leaving the field: the enemy layer's tweens stop, the enemy clips,
    // the attack movie, the SP panel and the tap area are removed.
    std::function<void()> clearField;
    // The page's own sound player, whose music fades down at the quest's
    // end; may be null (no music to fade).
    soundUtil* sound = nullptr;
    // The quit dialog's opening and its "no": the tap area and the quit
    // button are blocked (false) or opened again (true).
    std::function<void(bool open)> openInput;
    // The cards of the fight and whether it is the boss battle.
    std::function<const std::vector<CardOwnedObject>&()> team;
    std::function<bool()> bossBattle;
    // The story battle's road: the scene to go back to, and the finishing
    // of its story event (null when it names none).
    bool story = false;
    std::string sceneName;
    std::function<platform::Promise<void>()> finishEvent;
  };

  // The page a story battle returns to for the scene it was started from:
  // "city" the town, "bar" the bar, "basecamp" the base camp, any other or
  // none the game tab's home.
  static PageAddress scenePage(std::string_view sceneName);

  // What the exits bind ends with `scope`, the scope of the page they serve.
  battleExits(platform::CallbackScope& scope, dataController& dc, PageShell& game, Host host);
  ~battleExits();
  battleExits(const battleExits&) = delete;
  battleExits& operator=(const battleExits&) = delete;

  // The party fell: the revive offer when the player holds a magic stone,
  // else the defeat.
  void loseCheck();
  // The revive: one stone spent, then the heal and the next turn; counted
  // once in the mission's items used when it succeeds.
  void StoneUsed();
  // The defeat movie and its dialog, then the end of the quest.
  void lose();
  // The quit button: asks whether to give up.
  void prevGame();
  // Leaves an ordinary battle (a win or a flight) for the exploration page.
  void deleteEn();
  // Ends the quest: the farewell, the field cleared, the menus back (the
  // bottom one with the place's music) and the page's music faded down, the
  // reinforcement and the stat boosts cleared, the way back of a warp, then
  // the area map.
  void closeGameWithWarpBackAndChangePage();
  // A story battle won and reported: the run loot and experience emptied,
  // the close step, the story event finished, then the scene page. A failed
  // finishing shows the retry dialog, whose tap finishes again.
  void leaveAfterStoryWin();

  // The farewell: `next` runs once the reinforcement has gone (or at once
  // when none leaves here).
  void checkFriends(std::function<void()> next);
  bool doesFriendByeBye() const;
  std::optional<CardOwnedObject> findFriend() const;

  bool offering() const { return offering_; }
  const std::shared_ptr<platform::Bitmap>& friendImgMc() const { return friendImgMc_; }

 private:
  void EscapeGame();
  void restartGame();
  void sayBye();
  void farewellDialog();
  // After an ordinary battle's farewell: the farewell picture goes, the item
  // box opens and the exploration page opens.
  void continuGame();
  // The area map opens.
  void changePageToEntrance();
  void closeGame();
  void warpBack();
  void emptyRunLoot();
  void finishStoryEvent();
  void backToScene();
  void dialog(const std::string& text, double height, bool transparent, std::function<void()> tap);

  dataController& dc_;
  PageShell& game_;
  Host host_;
  std::optional<CardOwnedObject> friend_;
  std::function<void()> _nextFunc;
  std::shared_ptr<platform::Bitmap> friendImgMc_;
  std::shared_ptr<platform::MovieClip> emc_;
  std::unique_ptr<endMcEvent> eme_;
  bool offering_ = false;
  bool ending_ = false;
  platform::CallbackScope scope_;
  // The defeat movie's end, heard once.
  platform::CallbackScope movieScope_{scope_};
};

}  // namespace qwd
