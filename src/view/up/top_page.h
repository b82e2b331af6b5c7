#pragma once

#include <memory>
#include <string>

#include "platform/core/Promise.h"
#include "platform/core/Value.h"
#include "view/setup/PageController.h"
#include "utils/smartTicker.h"
#include "view/up/SignInAccounts.h"
#include "view/up/SignInDecision.h"

namespace qwd {

// Page ("up", 1), the title page, on the clip `topPage`: its start button
// `btn0` (label `btnText`, "ゲームを始める") starts the sign-in; the first
// press drops the press handler at once, so later presses do nothing until
// the page is left. The sign-in (SignInDecision) runs behind the busy
// indicator, answers failures with the shell's retry dialog and opens the
// registration page, the brightness advice or the logo page. A failure of
// the device's own storage is told to the player in a notice of its own
// instead of the connection retry text; its tap retries too. Every failure
// is logged with its cause (the status and address of a failed call).
// A news ticker (smartTicker) for `newsFeed` sits in `rssTicker.tickerField`
// while the page is open; its failures stay inside it. Without a feed the
// ticker's box `rssTicker` is hidden.
// The sign-in switches are set by the configuration at start-up.
class top_page final : public PageController {
 public:
  static inline bool forceToRegister = false;
  static inline bool specifyUser = false;
  static inline std::string username;
  static inline std::string password;
  // The news feed's address, set by the configuration; empty: no ticker.
  static inline std::string newsFeed;

  static constexpr const char* START_TEXT = "ゲームを始める";

  top_page(Clip clip, dataController* facade, PageShell& game);
  ~top_page() override;

  bool hasOpenContents() const override { return true; }
  // Listens for the press on `btn0` and its hover frames and places the
  // news ticker when the feed has an address.
  void openContents() override;
  // Drops the button's listeners (the visit's scope), the ticker and the sign-in.
  void closeContents() override;

  static std::span<const SymbolUse> symbolUses();

  // Whether the start button was pressed on this visit.
  bool signingIn() const { return decision_ && decision_->state() != SignInDecision::State::Waiting; }
  const SignInDecision* decision() const { return decision_.get(); }
  // The news ticker of this visit (null when none).
  const std::shared_ptr<smartTicker>& ticker() const { return ticker_; }

  // The facade's sign-in step as the way in calls it: hands the raw user
  // record to `dataController::onLogin` (the player, the unread mail, the
  // stamina earned while away, the push token). Rejects (never throws) when
  // the record is no record, when there is no facade or when `onLogin`
  // fails; a second call with the same record is safe.
  static platform::Promise<void> completeSignIn(dataController* facade, const platform::Value& record);
  // The account service of this run: the server's when player changes are
  // sent to it, the offline template user's otherwise.
  static std::unique_ptr<SignInAccounts> makeAccounts();
 private:
  void placeTicker();
  void showRetry(const platform::Error& failure);

  std::unique_ptr<SignInAccounts> accounts_;
  std::unique_ptr<SignInDecision> decision_;
  std::shared_ptr<smartTicker> ticker_;
};

}  // namespace qwd
