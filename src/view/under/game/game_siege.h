#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/app/CastleObject.h"
#include "models/app/PartyObject.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "utils/battle/SeededBattleRandom.h"
#include "utils/candidateStrip.h"
#include "utils/cardImgController.h"
#include "utils/siege/SiegeDeckRules.h"
#include "utils/soundUtil.h"
#include "view/setup/PageController.h"

namespace qwd {

class commentUtil;
class memberChecker;

// Page ("game", 6), the siege deck, on the clip `gameSiegePage`: before a
// siege the player places four reinforcements beside his own team on the
// map of the castle's approaches, then pays the castle's stamina and hands
// over to the siege battle ("game", 7).
//
// How a page opens the deck: it writes the castle (siegeStart::setCastle),
// slides both menus out and opens ("game", 6) with "normal". The deck writes
// TempStore::friendsSelected (the player's own party first, then the four
// reinforcements in slot order) only when the stamina is spent, just before
// it opens the battle; it leaves the castle record as it found it.
//
// Two modes, fixed on entry: manual (four or more friends below the
// player's level + 5: each reinforcement chosen from the paged candidate
// strip) and fill (fewer: other players drawn to complete the deck, the
// draw confirmed or made anew). Failed reads of players or of the map
// picture show the retry dialog; a failed stamina payment the plain
// connection-error dialog, after which the start flag stays to try again.
class game_siege final : public PageController {
 public:
  static constexpr const char* TITLE = "攻城戦 - 采配デッキ";
  static constexpr const char* GUIDE =
      "この配置画面では自分の援軍(友人)を左右の前方後方を<br>クリックして配置することができます。<br>"
      "配置が完了したら攻城戦を開始します。";
  static constexpr const char* CHOOSE = "選択する";
  static constexpr const char* FILL_OFFER =
      "友人の援軍の数が満たされていません。他ユーザー(NPC含む)の援軍を追加して攻城戦を開始しますか？";
  static constexpr const char* FILL_CONFIRM = "以上の援軍で攻城戦を開始しますか？";
  static constexpr const char* STAMINA_QUESTION = "援軍すべての配置が完了しました。攻城戦に参加しますか?<br>消費スタミナ :";
  static constexpr const char* REFILL_QUESTION = "スタミナが足りません。<br>魔石を消費してスタミナを<br>回復しますか?<br>所持している魔石数:";
  static constexpr const char* REFILL_COST = "<br>消費スタミナ : ";
  static constexpr const char* NO_STAMINA = "スタミナが足りません。入口に戻ります。<br>消費スタミナ : ";
  static constexpr const char* LEAVE_QUESTION = "攻城戦をあきらめて<br>入口に戻りますか？";
  static constexpr const char* NO_CASTLE = "攻城戦の城が見つかりません。入口に戻ります。";
  static constexpr int64_t kSetUpDelayMs = 1500;
  static constexpr double kMapCentreX = 320, kMapCentreY = 480;
  static constexpr uint32_t kDrawnBack = 0xFF9900;

  // The slot places on the map clip, slot 0 the player's own.
  struct SlotPlace {
    double x, y;
  };
  static constexpr std::array<SlotPlace, SiegeDeckRules::kSlots> kSlotPlaces{
      {{270, 350}, {156, 205}, {387, 205}, {96, 332}, {445, 332}}};

  game_siege(Clip clip, dataController* facade, PageShell& game);
  ~game_siege() override;

  bool hasOpenContents() const override { return true; }
  void openContents() override;
  void closeContents() override;
  static std::span<const SymbolUse> symbolUses();

  // Leaves the deck for any page but the battle: both menus back in, the
  // place's music again, the set-up timer stopped. Also the closer of the
  // box-full dialog.
  void closeGame();

  // ---- what the deck shows (for tests and the playthrough)
  bool autoFlag() const { return autoFlag_; }
  // The occupant of each slot, slot 0 the player's own.
  std::vector<std::optional<PartyObject>> placed() const;
  // The candidates of the open list (empty while none is open).
  const std::vector<PartyObject>& friendList() const { return friendList_; }
  int listPage() const { return page_; }
  bool listOpen() const { return list_ != nullptr; }
  bool startFlagShown() const { return startFlag_ != nullptr; }
  const std::shared_ptr<platform::MovieClip>& slotClip(int i) const { return slots_[static_cast<size_t>(i)].clip; }
  // The picture of candidate i in the open list, or null.
  std::shared_ptr<platform::DisplayObjectContainer> candidatePicture(size_t i) const;
  // The draws of the fill come from here; a test seeds it.
  void seedDraws(uint32_t seed) { random_ = SeededBattleRandom(seed); }

 private:
  struct Slot {
    std::shared_ptr<platform::MovieClip> clip;
    std::optional<PartyObject> occupant;
    std::shared_ptr<platform::DisplayObjectContainer> picture;
    std::unique_ptr<cardImgController> composer;
  };

  std::shared_ptr<platform::DisplayObject> child(const std::string& path) const;
  std::shared_ptr<platform::DisplayObjectContainer> container(const std::string& path) const;
  void setText(const std::string& path, const std::string& text);

  // Entering and setting up.
  void loadParties();
  void drawMap();
  void setUp();
  void leaveAsk();
  void goToEntrance();

  // The slots.
  void placeSlots();
  void slotsTakeTaps(bool on);
  void putInSlot(size_t i, const PartyObject& party);
  void emptySlot(size_t i);
  bool allFilled() const;
  void resetSlots();

  // A picture of `party` in the composer's mode, with the siege skill icon once loaded
  // (not for the detail panel).
  std::shared_ptr<platform::DisplayObjectContainer> picture(const PartyObject& party, cardImgController& composer,
                                                            bool icon);

  // Manual choice.
  void tapSlot(size_t i);
  void openManualList();
  void movePage(int page);
  // The pictures of the strip at rest: shown when wholly in the window.
  void showWhole();
  void showDetail(size_t i, bool fill);
  void closeDetail();
  void chooseCandidate(size_t i);
  void closeManualList();
  void removeList();

  // The fill.
  void offerFill();
  void fill();
  void fillWithFriends(const std::vector<PartyObject>& friends);
  void showFillList(const std::vector<PartyObject>& friends, const std::vector<PartyObject>& drawn);
  void confirmFill();
  void slideListOut(std::function<void()> then);
  void acceptFill();

  // Totals, the start and the payment.
  void showTotals();
  void showTotal(size_t k);
  void removeTotals();
  void startCheck();
  void refuseStart();
  void showStartFlag();
  void removeStartFlag();
  void spendStamina();

  std::shared_ptr<CastleObject> castle_;
  PartyObject myParams_;
  std::vector<PartyObject> friends_;
  std::vector<PartyObject> friendList_;
  std::array<Slot, SiegeDeckRules::kSlots> slots_;
  bool autoFlag_ = false;
  size_t setThumNumber_ = 0;
  bool setUp_ = false;
  bool spending_ = false;
  SeededBattleRandom random_;

  std::unique_ptr<commentUtil> comment_;
  std::unique_ptr<memberChecker> member_;
  std::unique_ptr<cardImgController> listComposer_, listFriendComposer_, detailComposer_;
  std::shared_ptr<platform::Bitmap> mapPicture_;
  std::shared_ptr<platform::MovieClip> detailComment_, resetBar_, list_, detail_, startFlag_;
  std::unique_ptr<candidateStrip::Arrows> arrows_;
  std::shared_ptr<platform::DisplayObject> block_;
  std::vector<std::shared_ptr<platform::DisplayObjectContainer>> listPictures_;
  std::vector<std::shared_ptr<platform::MovieClip>> totals_;
  platform::CallbackScope listScope_{scope_};
  platform::CallbackScope detailScope_{scope_};
  platform::CallbackScope totalsScope_{scope_};
  int page_ = 0;
  soundUtil sound_;
};

}  // namespace qwd
