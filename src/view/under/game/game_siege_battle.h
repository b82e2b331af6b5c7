#pragma once

#include <memory>
#include <string>
#include <vector>

#include "models/app/CastleObject.h"
#include "models/app/PartyObject.h"
#include "platform/core/Timer.h"
#include "platform/display/MovieClip.h"
#include "utils/battle/SeededBattleRandom.h"
#include "utils/cardImgController.h"
#include "utils/siege/SiegeEnding.h"
#include "utils/siege/SiegeTurn.h"
#include "utils/soundUtil.h"
#include "view/setup/PageController.h"

namespace qwd {

class commentUtil;
class gameGesture;
class getItemAnimation;
class lifeAction;
class selectFreindList;
class TaskProcessor;

// Page ("game", 7), the siege battle, on the clip `gameSiegeBattlePage`:
// the player's team and the four reinforcements of TempStore::friendsSelected
// take turns against the castle of TempStore::castle_attack_data. In the
// player's turn a tap (or a held tap area) lets the front team strike; the
// castle strikes back at the whole party; the front team goes to the back.
// The castle's counter fills one SP gauge, whose special attack the front
// team traces on the gesture grid.
//
// The state of the fight and its turns are SiegeTurn's, kept apart from the
// bars: the castle falls when its modelled bar is below 1 px as the turn
// ends (the bar's tween only shows it). One one-shot timer drives the turns: the
// start (1000 ms), the front team's hit (`at_time`), the castle's strike
// (700 ms) and the gesture limit (3000 ms).
//
// A victory runs its steps one after the other as SiegeEnding orders them,
// each with its own retry (the place cleared and the reinforcements
// thanked, the one-time drop, the free stones, the experience, the conquer
// tasks, the friend requests) and ends on the area map; thanks the server
// refuses as given already end their step with the plain connection-error
// dialog. The drop, its mark and the stones are written down as one reward
// (RewardJournal): a run killed on the way has them finished at its next
// start. A defeat ends on the entrance. Quitting leaves for the entrance
// and sends nothing.
class game_siege_battle final : public PageController {
 public:
  static constexpr const char* QUIT_TITLE = "入口に戻る";
  static constexpr const char* START = "<font color='0xFFFFFF'>攻撃開始!</font>";
  static constexpr const char* PLAYER_TURN = "<font color='0xFFFFFF'>味方の攻撃ターン!</font>";
  static constexpr const char* REVIVE = "味方全滅寸前です! 魔石を消費して体力を回復しますか!?";
  static constexpr const char* QUIT = "入口に戻りますか?<br>※消費したスタミナは戻りません。";
  static constexpr const char* RETREAT = "全軍一時撤退!";
  static constexpr const char* ESCAPED = "あなたは命からがら戦場を離れました。";
  static constexpr const char* GOT = "を獲得しました!";
  static constexpr const char* GOT_STONES = "魔石を獲得しました!";
  static constexpr const char* CONQUERED = "を攻め落とした!!<br>拠点と街が解放されました！<br>地図に戻ります。";
  static constexpr const char* FRIEND_REQUEST = "選択した方々に友人の申請を行いますか？";
  static constexpr const char* FULL_HP = "体力は満タンです。";
  static constexpr const char* FULL_SP = "SPゲージは満タンです。";
  static constexpr const char* BAD_SET_UP = "攻城戦の準備が整っていません。入口に戻ります。";
  static constexpr int64_t kStartMs = 1000, kCastleStrikeMs = 700, kGestureMs = 3000, kSpecialEffectMs = 2000;
  static constexpr double kStoneGift = 3;

  game_siege_battle(Clip clip, dataController* facade, PageShell& game);
  ~game_siege_battle() override;

  bool hasOpenContents() const override { return true; }
  void openContents() override;
  void closeContents() override;
  std::string_view field() const override { return "siege"; }
  static std::span<const SymbolUse> symbolUses();

  // The potions of kinds 93 to 96 ("PotionUsed", "PotionHalfUsed",
  // "SpPotionUsed", "SpPotionHalfUsed"); false for any other method.
  bool itemEffect(const ItemEffectCall& call) override;
  // Why the page would turn the potion down now (its gauge is full): asked
  // before the item is spent.
  std::string itemRefusal(std::string_view method) const override;
  // Items act only in the player's turn, between attacks.
  bool takesItemsNow() const override { return turn_.takesItems(timerRunning()); }
  // The revive for one magic stone ("credit/consume"): the party healed to
  // full and the next team in front. A failure offers the retry dialog,
  // whose tap offers the revive again.
  void StoneUsed();

  // ---- the fight as it stands (for tests and the playthrough)
  using Model = SiegeTurn::State;
  const Model& model() const { return turn_.state(); }
  const std::vector<PartyObject>& teams() const { return teams_; }
  bool timerRunning() const { return timer_ && timer_->running(); }
  bool backEnabled() const;
  bool panelShown() const { return panel_ != nullptr; }
  bool drawing() const { return grid_ != nullptr; }
  bool autoSignShown() const { return autoSign_ && autoSign_->visible(); }
  // The victory's steps reached so far, by name, in order.
  const std::vector<std::string>& steps() const { return ending_.steps(); }
  void seedDraws(uint32_t seed) { random_ = SeededBattleRandom(seed); }
  // A matched gesture, as the grid reports it 0.5 s after the release.
  void gestureMatched();

 private:
  std::shared_ptr<platform::DisplayObject> child(const std::string& path) const;
  std::shared_ptr<platform::DisplayObjectContainer> container(const std::string& path) const;
  void title(const std::string& html);
  void playSe(const std::string& name);
  std::shared_ptr<platform::MovieClip> motion(const std::string& name) const;
  void startTimer(int64_t ms, void (game_siege_battle::*then)());
  void stopTimer();
  // Runs `then` once the clip reaches its last frame.
  void whenEnded(const std::shared_ptr<platform::MovieClip>& clip, void (game_siege_battle::*then)());
  void refuse(const std::string& why);

  // Set-up and the turns.
  void placePictures(const std::vector<std::shared_ptr<platform::BitmapData>>& pictures);
  void begin();
  void press();
  void release();
  void attack();
  void hit();
  void memberTurnEnds();
  void castleTurn();
  void castleStrikes();
  void castleTurnEnds();
  void rotate();
  void moveMarker();
  void setDanger();
  void blockBack(bool blocked);
  void askQuit();
  void reviveOffer();
  void closeBattle();

  // The special attack.
  void updatePanel();
  void panelIn();
  void panelButton(bool on);
  void specialPressed();
  void gestureTimeOut();
  // The panel has slid out after the limit without a match: the castle's turn.
  void timeOutEnds();
  void specialEffect();
  void specialEnds();
  void removePanel();

  // Victory and defeat.
  // The fight stops: no input, the sign, the tap area, the panel, the item
  // box's menu and the music away, the back button blocked.
  void stopFight();
  void victory();
  // Runs the step of the end that SiegeEnding names.
  void go(SiegeEnding::Step step);
  void thank();
  // The drop's next call (SiegeEnding::dropCall), drawn first; its retry
  // dialog runs it again.
  void drop();
  void retryDrop();
  void dropCard();
  void dropItem();
  void markDropPlayed();
  // The drop's picture falls onto the event layer with its quantity, then
  // its dialog; the stones' picture and dialog follow.
  void dropShown();
  void stonesShown();
  // Drops `picture` (with `count` as its badge) and runs `then` when it has
  // gone; without a picture `then` runs at once.
  void dropPicture(platform::Promise<std::shared_ptr<platform::DisplayObject>> picture, double count,
                   std::function<void()> then);
  platform::Promise<std::shared_ptr<platform::DisplayObject>> itemPicture(const std::string& kind);
  platform::Promise<std::shared_ptr<platform::DisplayObject>> cardPicture(const std::string& cardSID);
  void stones();
  void castleMovie();
  void experience();
  void levelUpMovie(double level);
  void conquerTasks();
  void friendRequests();
  void sendRequests(const std::vector<PartyObject>& chosen);
  void finalDialog();
  void defeat();
  // The defeat's movie has ended: the scene goes and the retreat is told.
  void retreat();
  // The end of the fight's scene: the movie, the castle's pictures, the
  // flags, the teams, the marker, the hit effect and the healing glow go.
  void clearCastleScene();

  std::shared_ptr<CastleObject> castle_;
  std::vector<PartyObject> teams_;
  std::vector<PartyObject> notFriends_;
  std::string placeSID_, placeName_, dropEvent_;
  SiegeTurn turn_;
  SeededBattleRandom random_;
  platform::SeededRandom jitter_;
  std::unique_ptr<platform::Timer> timer_;
  SiegeEnding ending_;

  std::unique_ptr<commentUtil> comment_;
  std::unique_ptr<lifeAction> la_;
  std::unique_ptr<gameGesture> gesture_;
  std::unique_ptr<gameGesture> grid_;
  std::unique_ptr<selectFreindList> requests_;
  std::unique_ptr<TaskProcessor> tasks_;
  std::unique_ptr<cardImgController> teamComposer_, dropComposer_;
  std::unique_ptr<getItemAnimation> getAnim_;
  std::vector<std::shared_ptr<platform::DisplayObject>> added_;
  std::vector<std::shared_ptr<platform::MovieClip>> flags_;
  std::vector<std::shared_ptr<platform::DisplayObjectContainer>> teamPictures_;
  std::shared_ptr<platform::DisplayObject> castlePicture_;
  std::shared_ptr<platform::MovieClip> marker_, hitEffect_, glow_, autoSign_, attackClip_, panel_, movie_;
  std::shared_ptr<platform::DisplayObjectContainer> attackLayer_, upperLayer_, lowerLayer_;
  // The SP panel's slides and its button, from its coming in to its removal.
  platform::CallbackScope panelScope_{scope_};
  soundUtil sound_;
};

}  // namespace qwd
