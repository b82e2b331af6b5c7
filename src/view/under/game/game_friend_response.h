#pragma once

#include <memory>
#include <span>
#include <vector>

#include "utils/pagedRows.h"
#include "view/setup/PageController.h"

namespace qwd {

// Page ("game", 11), the friend-response list, on the clip
// `gameFriendResponse`: the facade's responses (always none) laid out as
// the mail list pages, 30 a page. A row would store its index for the
// detail page. The back button leads to the tavern.
class game_friend_response final : public PageController {
 public:
  static constexpr const char* TITLE = "メール";
  static constexpr size_t maxItemLength = 30;

  game_friend_response(Clip clip, dataController* facade, PageShell& game);
  ~game_friend_response() override;

  bool hasOpenContents() const override { return true; }
  void openContents() override;
  void closeContents() override;

  static std::span<const SymbolUse> symbolUses();

  size_t shownRows() const { return paged_.rows().size(); }

 private:
  void addList(size_t start, size_t end);
  void removeRows();

  pagedRows paged_{scope_, clip_};
};

}  // namespace qwd
