#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "models/app/MessageRow.h"
#include "platform/display/DisplayObjectContainer.h"
#include "utils/pagedRows.h"
#include "utils/sortMemory.h"
#include "view/setup/PageController.h"

namespace qwd {

class cardImgController;

// Page ("friend", 8), the mail list, on the clip `mailsPage`: the player's
// mail not deleted, 30 a page, in one of four orders kept under
// "mail_list". A row opens the mail on the article page; "メッセージを送る"
// picks a recipient through the friend list; the back button returns to the
// entrance page when the list was opened from its mail icon (page
// parameters {top: true}), else to the friends tab home. A failed load
// offers the retry dialog once; when the retry fails too, the plain
// connection error shows and the page takes the back step.
class mails final : public PageController {
 public:
  static constexpr const char* TITLE = "メッセージ";
  static constexpr const char* SEND = "メッセージを送る";
  static constexpr size_t maxItemLength = 30;
  static constexpr double LIST_TOP = 245;
  static constexpr double VIEW_HEIGHT = 550;
  static constexpr double MARKERS_Y = 804;
  static constexpr const char* CLIENT_FRIEND = "友人";
  static constexpr const char* CLIENT_ADMIN = "運営";
  static constexpr const char* CLIENT_REQUEST = "承認";

  mails(Clip clip, dataController* facade, PageShell& game);
  ~mails() override;

  bool hasOpenContents() const override { return true; }
  void openContents() override;
  bool hasDataLoading() const override { return true; }
  void dataLoading() override;
  void closeContents() override;

  static std::span<const SymbolUse> symbolUses();
  // The kind label of a row: "友人", else "運営", else "承認", else none.
  static std::string clientLabel(const MessageRow& row);

  // For those who look.
  const std::vector<MessageRow>& list() const { return list_; }
  const std::string& sortParam() const { return sortParam_; }
  const std::vector<std::shared_ptr<platform::DisplayObjectContainer>>& rows() const { return paged_.rows().rows(); }
  const pagedList* paging() const { return paged_.paging(); }

 private:
  void load();
  void shown();
  void addList(size_t start, size_t end);
  void removeRows();
  void sortItemList();
  void sortChange(const std::string& key);
  void prevPage();

  sortMemory memory_;
  std::vector<MessageRow> list_;
  std::string sortParam_;
  pagedRows paged_{scope_, clip_};
  std::unique_ptr<cardImgController> pictures_;
  bool wired_ = false;
  bool retried_ = false;
};

}  // namespace qwd
