#pragma once

#include <span>

#include "view/setup/PageController.h"

namespace qwd {

// Page ("friend", 0), the friends tab home, on the clip `myFriend`: four
// buttons to the friend list, the search, the mail list and the player's
// own greeting, each with a badge of what is new (new friends on the first,
// unread mail of the last load on the third). It makes no request.
class my_friend final : public PageController {
 public:
  static constexpr const char* TITLE = "友人";
  static constexpr const char* LABELS[4] = {"友人一覧", "検索", "メッセージ", "プロフィール"};

  using PageController::PageController;

  bool hasOpenContents() const override { return true; }
  void openContents() override;
  void closeContents() override {}

  static std::span<const SymbolUse> symbolUses();

 private:
  void setBadge(int button, int count);
};

}  // namespace qwd
