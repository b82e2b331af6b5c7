#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>

#include "models/app/FriendTabMemory.h"
#include "platform/core/Value.h"
#include "view/setup/PageController.h"
#include "view/setup/PageRequests.h"

namespace qwd {

class commentUtil;

// Page ("friend", 10), the compose page, on the clip `sendMail`: one
// message to one player, a plain message or a friend request. The
// recipient is the player chosen (`selectedFriend`), else the sender of the
// open mail; both and the request flag end when the page closes. After a
// send the page leaves by where it was opened from; its back button hands
// the page parameters it found back to the page before.
class send_mail final : public PageController {
 public:
  static constexpr const char* TITLE = "メッセージ送信";
  static constexpr const char* SEND = "メッセージを送る";
  static constexpr const char* NO_NAME = "NO NAME";
  static constexpr const char* REQUEST_SUBJECT = "友人申し込み";
  static constexpr const char* ASK_SUFFIX = "さんにメッセージを送信しますか？";
  static constexpr const char* SEND_FAILED = "メッセージが送信できませんでした。時間をおいて再度お試しください。";
  // The longest subject and body the fields take (the stand-in refuses
  // longer ones).
  static constexpr int SUBJECT_MAX = 30;
  static constexpr int BODY_MAX = 400;
  static constexpr double DIALOG_BELOW_CENTRE = 250;

  struct Recipient {
    std::string username;
    std::string name;  // "NO NAME" for an empty nickname
  };
  // Where a sent message leaves to.
  enum class Leave { MailList, Players, Back };

  send_mail(Clip clip, dataController* facade, PageShell& game);
  ~send_mail() override;

  bool hasOpenContents() const override { return true; }
  void openContents() override;
  void closeContents() override;

  static std::span<const SymbolUse> symbolUses();
  // The recipient the memory names: the chosen player, else the open mail's
  // sender; none when neither is set.
  static std::optional<Recipient> recipientOf(const FriendTabMemory& memory);
  // From the mail article to the mail list, from another player's profile
  // to the players list, otherwise back in the route history.
  static Leave leaveAfterSend(const std::optional<PageRequests::Route>& previous);

  const std::optional<Recipient>& recipient() const { return recipient_; }

 private:
  void sendMailConfirm();
  void send();
  void transition();
  void prevPage();

  std::unique_ptr<commentUtil> comment_;
  platform::Record args_;
  std::optional<Recipient> recipient_;
  bool isRequest_ = false;
};

}  // namespace qwd
