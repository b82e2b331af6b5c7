#pragma once

#include <functional>
#include <string>

#include "platform/core/Error.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Promise.h"
#include "platform/core/Value.h"
#include "view/setup/Pages.h"
#include "view/up/SignInAccounts.h"

namespace qwd {

// The title page's sign-in as a state machine apart from the page: which
// account to sign in with, what a failure repeats, and where the signed-in
// player goes.
//
//   waiting --start--> signing in --failure--> retry dialog --retry--> signing in
//                      signing in --player complete--> routed
//
// Decision (the first rule that holds): the fixed user when `specifyUser` is
// on; forced registration (set the stored account aside, create an account,
// sign in) when `forceToRegister` is on; the stored account when one is
// stored; otherwise a new account.
//
// A failed request of that chain re-runs the whole decision at the retry. An
// empty user record is answered with the retry dialog; the retry signs in
// with the same rules again, and only a second empty record in a row switches
// `forceToRegister` on. A forced registration makes one account: the stored
// one is set aside once, a failed creation is repeated as it was sent, and
// once the new account is made the switch goes off and the empty records are
// counted afresh, so later retries sign in with the new account. A failure
// of the completion step (`complete`, the facade's sign-in step) re-runs only
// that step with the same record at the retry, with no new login.
//
// Every hook runs on the event loop's thread, never after the decision has
// been destroyed.
class SignInDecision {
 public:
  enum class State { Waiting, SigningIn, RetryDialog, Routed };

  // The title page's switches and the fixed user, read at every run; the
  // decision switches `forceToRegister` on and, once its account is made, off.
  struct Settings {
    bool& specifyUser;
    std::string& username;
    std::string& password;
    bool& forceToRegister;
  };

  struct Hooks {
    // Builds the signed-in player from the raw record (the facade's sign-in
    // step); its promise settles once that step has ended.
    std::function<platform::Promise<void>(const platform::Value& record)> complete;
    // Asks for the retry dialog for `failure`; the page calls `retry` when
    // it is tapped.
    std::function<void(const platform::Error& failure)> showRetry;
    // The player is signed in and complete: open `page`.
    std::function<void(PageAddress page)> routed;
  };

  SignInDecision(SignInAccounts& accounts, Settings settings, Hooks hooks);

  // Starts the sign-in; only the first call from waiting does anything.
  void start();
  // The retry dialog was tapped: repeats what failed. Nothing in another state.
  void retry();

  State state() const { return state_; }

  // The page a complete player goes to: the registration page without a
  // nickname, the lighting page before the end of the tutorial has been
  // recorded, else the logo page.
  static PageAddress routeFor(const std::string& nickName, bool finishedTutorial);

 private:
  enum class Step { Decision, Completion };

  void runDecision();
  void runCompletion();
  platform::Promise<platform::Value> signInByRules();
  platform::Promise<platform::Value> createAndSignIn();
  void failed(Step step, const platform::Error& failure);

  SignInAccounts& accounts_;
  Settings settings_;
  Hooks hooks_;
  State state_ = State::Waiting;
  Step retryStep_ = Step::Decision;
  platform::Value record_;
  int emptyReplies_ = 0;
  // The stored account was set aside for the forced registration under way.
  bool setAside_ = false;
  platform::Lifetime lifetime_;
};

}  // namespace qwd
