#pragma once

#include <memory>
#include <span>
#include <string>

#include "view/setup/PageController.h"

namespace qwd {

class commentUtil;

// Page ("friend", 9), the mail article, on the clip `articlePage`: the mail
// the mail list left in the friends tab's memory. Opening an unread mail
// claims its attachments and marks it read in one call
// ("messages/takeMessage"); from here the player keeps or releases the
// mail, replies to a friend, accepts or refuses a friend request, deletes
// the mail (not while kept) or looks at the sender. The sender's texts are
// shown as plain text.
class article final : public PageController {
 public:
  static constexpr const char* TITLE = "詳細";
  static constexpr const char* KEEP = "保護する";
  static constexpr const char* RELEASE = "保護解除";
  static constexpr const char* REPLY = "返信する";
  static constexpr const char* ACCEPT = "承認する";
  static constexpr const char* REFUSE = "拒否する";
  static constexpr const char* DELETE = "削除する";
  static constexpr const char* LAST_PLAY = "最終プレイ:";
  static constexpr const char* ASK_ACCEPT = "友人の申請を承認しますか?";
  static constexpr const char* ASK_REFUSE = "申請を拒否してこのメッセージを削除しますか?";
  static constexpr const char* ASK_DELETE = "このメッセージを削除しますか？";
  static constexpr double DIALOG_BELOW_CENTRE = 250;

  article(Clip clip, dataController* facade, PageShell& game);
  ~article() override;

  bool hasOpenContents() const override { return true; }
  void openContents() override;
  bool hasDataLoading() const override { return true; }
  void dataLoading() override;
  void closeContents() override;

  static std::span<const SymbolUse> symbolUses();

  bool shown() const { return shown_; }

 private:
  void openMail();
  void setupMessage();
  void protectCheck();
  void protectMail();
  void unprotectMail();
  void ask(const char* text, std::function<void()> yes);
  void acceptContact();
  void deleteMail();
  void prevPage();

  std::unique_ptr<commentUtil> comment_;
  platform::CallbackScope buttons_{scope_};
  bool shown_ = false;
};

}  // namespace qwd
