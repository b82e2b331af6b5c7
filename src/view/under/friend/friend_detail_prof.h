#pragma once

#include <memory>
#include <span>

#include "models/app/PartyObject.h"
#include "view/setup/PageController.h"

namespace qwd {

class commentUtil;
class profileCard;

// Page ("friend", 7), a friend's profile, on the clip `friendDetailProf`:
// the sender of the mail open on the article (loaded from the server) or
// the friend chosen in the friend list. A friend request's sender is only
// shown (requester mode); a friend is marked read on opening and can be
// made a favourite or not, written to, and removed while not a favourite.
// A failed load offers the retry dialog; a failed favourite call leaves the
// button usable.
class friend_detail_prof final : public PageController {
 public:
  static constexpr const char* TITLE_REQUESTER = "申請者詳細";
  static constexpr const char* TITLE_FRIEND = "友人詳細";
  static constexpr const char* FAV_ON = "お気に入りに追加";
  static constexpr const char* FAV_OFF = "お気に入りを解除";
  static constexpr const char* ASK_FAV_ON = "お気に入りに追加しますか？";
  static constexpr const char* ASK_FAV_OFF = "お気に入りを解除しますか？";
  static constexpr const char* ASK_REMOVE =
      "この友人を削除しますか?<br>削除した友人にはメッセージを送ることができなくなります。";
  static constexpr double COMMENT_Y = 800;

  friend_detail_prof(Clip clip, dataController* facade, PageShell& game);
  ~friend_detail_prof() override;

  bool hasOpenContents() const override { return true; }
  void openContents() override;
  void closeContents() override;

  static std::span<const SymbolUse> symbolUses();

  bool requesterMode() const { return requester_; }
  bool ready() const { return ready_; }
  const profileCard* card() const { return card_.get(); }
  const std::optional<PartyObject>& shownPlayer() const { return party_; }

 private:
  void load();
  void shown(const PartyObject& party);
  void markRead();
  void favouriteState();
  void askFavourite();
  void changeFavourite();
  void askRemove();
  void remove();
  void goReady();

  std::unique_ptr<commentUtil> comment_;
  std::unique_ptr<profileCard> card_;
  platform::CallbackScope favButtons_{scope_};
  std::optional<PartyObject> party_;
  bool requester_ = false;
  bool ready_ = false;
};

}  // namespace qwd
