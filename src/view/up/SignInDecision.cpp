/*
 * Drives the sign-in from the choice of account to the page that opens. `signInByRules` picks the
 * login, `runDecision` keeps its record, and `runCompletion` hands that record to the `complete`
 * hook and picks the page. Failures of both runs go through `failed`, which notes the step so that
 * `retry` repeats just that one. `state_` gates `start` and `retry`, so a second tap during a run
 * does nothing.
 */
#include "view/up/SignInDecision.h"

#include "models/dynamics/Me.h"

namespace qwd {

using platform::Error;
using platform::Promise;
using platform::Value;

namespace {
constexpr const char* kFinishedTutorial = "finishedTutorial";
}

// `accounts` and the variables behind `settings` are held by reference and must outlive this
// object.
SignInDecision::SignInDecision(SignInAccounts& accounts, Settings settings, Hooks hooks)
    : accounts_(accounts), settings_(settings), hooks_(std::move(hooks)) {}

PageAddress SignInDecision::routeFor(const std::string& nickName, bool finishedTutorial) {
  if (nickName.empty()) return Pages::regist_page;
  if (!finishedTutorial) return Pages::lighting_page;
  return Pages::logo_page;
}

void SignInDecision::start() {
  if (state_ != State::Waiting) return;
  runDecision();
}

void SignInDecision::retry() {
  if (state_ != State::RetryDialog) return;
  if (retryStep_ == Step::Completion) runCompletion();
  else runDecision();
}

Promise<Value> SignInDecision::createAndSignIn() {
  return accounts_.create().then([this](const std::string& id) { return accounts_.login(id); });
}

Promise<Value> SignInDecision::signInByRules() {
  try {
    if (settings_.specifyUser) return accounts_.login(settings_.username, settings_.password);
    if (settings_.forceToRegister) {
      // Still true after a failed creation, so the retry skips `forget` and goes straight to
      // `create`.
      if (!setAside_) accounts_.forget();
      setAside_ = true;
      return accounts_.create().then(lifetime_.guard([this](const std::string& id) {
        // Reset before the login is sent: if that login fails, the retry finds the switch off and
        // makes no second account.
        settings_.forceToRegister = false;
        setAside_ = false;
        emptyReplies_ = 0;
        return accounts_.login(id);
      }));
    }
    if (accounts_.isRegistered()) return accounts_.login();
    return createAndSignIn();
  } catch (const Error& e) {
    // A throw on the spot, such as from `forget`, takes the same path as a failed request.
    return Promise<Value>::rejected(e);
  }
}

void SignInDecision::runDecision() {
  state_ = State::SigningIn;
  signInByRules().then(
      lifetime_.guard([this](const Value& record) {
        if (record.isNullish()) {
          // One empty reply may be a server hiccup: keep the stored account
          // for the retry; a second one in a row abandons it.
          if (++emptyReplies_ >= 2) settings_.forceToRegister = true;
          failed(Step::Decision, Error("the user record is empty"));
          return;
        }
        emptyReplies_ = 0;
        record_ = record;
        runCompletion();
      }),
      lifetime_.guard([this](const Error& e) { failed(Step::Decision, e); }));
}

void SignInDecision::runCompletion() {
  state_ = State::SigningIn;
  Promise<void> step;
  try {
    step = hooks_.complete(record_);
  } catch (const Error& e) {
    step = Promise<void>::rejected(e);
  }
  step.then(lifetime_.guard([this] {
              const auto& me = Me::my;
              // No player after the completion is treated like an empty nickname.
              const PageAddress page = me ? routeFor(me->nickName, me->hasEventPlayed(kFinishedTutorial)) : Pages::regist_page;
              state_ = State::Routed;
              if (hooks_.routed) hooks_.routed(page);
            }),
            lifetime_.guard([this](const Error& e) { failed(Step::Completion, e); }));
}

void SignInDecision::failed(Step step, const Error& failure) {
  retryStep_ = step;
  // Set before the hook runs, since `retry` does nothing in another state.
  state_ = State::RetryDialog;
  if (hooks_.showRetry) hooks_.showRetry(failure);
}

}  // namespace qwd
