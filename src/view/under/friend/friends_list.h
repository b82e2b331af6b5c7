#pragma once

#include <span>

#include "view/under/friend/playerListPage.h"

namespace qwd {

// Page ("friend", 1), the friend list, on the clip `friendsList`: every
// friend, a page of the player's friend-list maximum at a time, in one of
// seven orders kept under "friends_list" ("init": favourites first, then
// the latest sign-in). In normal mode a row opens the friend's profile; in
// recipient mode (`appData.friend.send`) it opens the compose page for that
// friend. The count reads friends "/" page size. A failed load shows the
// plain connection-error dialog and goes back.
class friends_list final : public playerListPage {
 public:
  static constexpr const char* TITLE = "友人";
  static constexpr const char* TITLE_RECIPIENT = "宛先選択";
  static constexpr const char* SORT_CONFIG_CTX = "friends_list";

  friends_list(Clip clip, dataController* facade, PageShell& game);

  void openContents() override;

  static std::span<const SymbolUse> symbolUses();
  // The count text: "12/30".
  static std::string countText(size_t friends, double pageSize);

  bool recipientMode() const { return recipientMode_; }

 protected:
  platform::Promise<std::vector<PartyObject>> fetch() override;
  size_t perPage() const override { return pageSize_; }
  void rowTapped(const PartyObject& row) override;
  void back() override { game_.goBackPrev(); }
  void loadFailed() override;
  void loaded() override;
  std::string rowFrame() const override { return recipientMode_ ? "send_out" : "out"; }

 private:
  bool recipientMode_ = false;
  size_t pageSize_ = 0;
  double shownSize_ = 0;
};

}  // namespace qwd
