/*
 * Runs the title page's sign-in by joining three parts: an account service chosen at opening, a
 * SignInDecision that drives the steps, and hooks that lead its results back to the page. The
 * button only starts the decision; completion goes to the facade, routing to the shell, and
 * failures to a dialog whose tap resumes the same decision. Closing the page discards the
 * decision, so the next visit begins afresh.
 */
#include "view/up/top_page.h"

#include "models/ErrorNotifier.h"
#include "models/ModelManager.h"
#include "models/dataController.h"
#include "models/dynamics/Me.h"
#include "models/io/DeviceStorageFailure.h"
#include "models/io/FailureText.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/display/Event.h"
#include "view/up/MeAccounts.h"
#include "view/up/OfflineAccounts.h"
#include "view/up/PageWiring.h"

namespace qwd {

namespace {
constexpr std::string_view kButtonLabels[] = {"over", "out"};
constexpr ChildUse kTopChildren[] = {
    {"btn0", ChildKind::Clip, kButtonLabels}, {"btnText", ChildKind::Text}, {"rssTicker.tickerField"}};
constexpr SymbolUse kUses[] = {{"topPage", kTopChildren}};
}  // namespace

std::span<const SymbolUse> top_page::symbolUses() { return kUses; }

platform::Promise<void> top_page::completeSignIn(dataController* facade, const platform::Value& record) {
  if (!facade) return platform::Promise<void>::rejected(platform::Error("the sign-in has no facade"));
  if (!record.isRecord()) return platform::Promise<void>::rejected(platform::Error("the user record is no record"));
  // The bool is dropped: a fulfilled onLogin counts as done whatever its value, and only a
  // rejection reaches the caller as a failure.
  return facade->onLogin(record.asRecord()).then([](bool) {});
}

std::unique_ptr<SignInAccounts> top_page::makeAccounts() {
  if (ModelManager::syncRemote) return std::make_unique<MeAccounts>();
  return std::make_unique<OfflineAccounts>();
}

top_page::top_page(Clip clip, dataController* facade, PageShell& game)
    : PageController(std::move(clip), facade, game) {
  if (clip_->findChild("btnText")) PageWiring::label(*clip_, "btnText", START_TEXT);
}

top_page::~top_page() = default;

void top_page::openContents() {
  // The decision receives *accounts_ without owning it, so the service is made first; being
  // declared before decision_, it is also destroyed after it.
  accounts_ = makeAccounts();
  SignInDecision::Hooks hooks;
  // Captures just the facade pointer, since completeSignIn is static; the other two hooks need the
  // page itself.
  hooks.complete = [facade = facade_](const platform::Value& record) { return completeSignIn(facade, record); };
  hooks.showRetry = [this](const platform::Error& failure) { showRetry(failure); };
  hooks.routed = [this](PageAddress page) { game_.autoPageChange(page); };
  decision_ = std::make_unique<SignInDecision>(
      *accounts_, SignInDecision::Settings{specifyUser, username, password, forceToRegister}, std::move(hooks));

  // Comes before the button lookup, so a clip without btn0 still shows its news.
  placeTicker();
  auto button = clip_->getChildByName("btn0");
  if (!button) return;
  scope_.own(button->once(platform::PointerEvent::MOUSE_DOWN, [this](platform::Event&) { decision_->start(); }));
  scope_.on(*button, platform::PointerEvent::ROLL_OVER,
                     [](platform::Event& e) { mouseOverOut().MouseOver(e); });
  scope_.on(*button, platform::PointerEvent::ROLL_OUT,
                     [](platform::Event& e) { mouseOverOut().MouseOut(e); });
}

void top_page::showRetry(const platform::Error& failure) {
  // The guard ties the retry to this visit, because decision_ is null once the page has closed and
  // a late tap would otherwise dereference it.
  auto retry = scope_.guard([this] { decision_->retry(); });
  const auto notice = DeviceStorageFailure::noticeOf(failure);
  if (!notice) {
    platform::logLine("top_page : the sign-in failed: " + platform::printableText(failureText(failure)));
    game_.loadingOut(std::move(retry));
    return;
  }
  platform::logLine("top_page : the sign-in cannot go on: " + platform::printableText(failure.message()));
  ErrorNotifier::showDialogAndCallBackByTap(*notice, false, std::move(retry));
}

void top_page::placeTicker() {
  // Without a feed there is no news: the ticker's box is not shown either.
  if (auto box = clip_->findChild("rssTicker")) box->setVisible(!newsFeed.empty());
  if (newsFeed.empty()) return;
  // A missing field and one that cannot hold children both give null here, and the page then goes
  // on without a ticker.
  auto field = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(clip_->findChild("rssTicker.tickerField"));
  if (!field) return;
  const platform::Symbol* symbol = clip_->symbol();
  // Prefers the library the page's own symbol came from; a clip without a symbol, or a symbol
  // without a library, falls back to the shared instance.
  const platform::Library& library =
      symbol && symbol->library ? *symbol->library : platform::Library::instance();
  ticker_ = std::make_shared<smartTicker>(newsFeed, library);
  ticker_->setName("ticker");
  field->addChild(ticker_);
}

void top_page::closeContents() {
  // The display list shares ownership of the ticker, so resetting the pointer alone would leave it
  // on the page.
  if (ticker_) ticker_->removeFromParent();
  ticker_.reset();
  decision_.reset();
}

}  // namespace qwd
