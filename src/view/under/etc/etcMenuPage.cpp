/*
 * Turns an EtcMenu table into a working page. The constructor writes the labels, openContents
 * binds the buttons to press, and press routes each kind to a page change, the web viewer or the
 * chat. Missing addresses end in one dialog helper, which exists between opening and closing.
 * Derived pages with content of their own call openContents and closeContents here from their
 * overrides.
 */
#include "view/under/etc/etcMenuPage.h"

#include "platform/core/Log.h"
#include "platform/device/Devices.h"
#include "platform/device/UrlPolicy.h"
#include "platform/display/TextField.h"
#include "utils/commentUtil.h"
#include "utils/webViewer.h"
#include "view/up/PageWiring.h"

namespace qwd {

namespace {
std::string indexed(const char* prefix, size_t i) { return prefix + std::to_string(i); }
}  // namespace

etcMenuPage::etcMenuPage(Clip clip, dataController* facade, PageShell& game, const EtcMenu& menu)
    : PageController(std::move(clip), facade, game), menu_(menu) {
  // Tests the first character, so an empty title is skipped; the pointer itself must not be null.
  if (*menu_.title) PageWiring::label(*clip_, "title", menu_.title);
  for (size_t i = 0; i < menu_.buttons.size(); ++i) PageWiring::label(*clip_, indexed("mt", i), menu_.buttons[i].label);
  for (const auto& b : menu_.buttons)
    if (b.does == EtcMenuButton::Does::Web) {
      viewer_ = std::make_unique<webViewer>(clip_, game_);
      break;
    }
}

etcMenuPage::~etcMenuPage() = default;

void etcMenuPage::openContents() {
  comment_ = std::make_unique<commentUtil>(clip_, &game_);
  for (size_t i = 0; i < menu_.buttons.size(); ++i) {
    const EtcMenuButton& b = menu_.buttons[i];
    // The handler keeps a reference into the menu's button array, which must therefore outlive the
    // page.
    PageWiring::button(scope_, *clip_, indexed("btn", i), [this, &b] { press(b); });
  }
  for (size_t i = 0; i < menu_.badges; ++i) clip_->child(indexed("btn", i) + ".c0")->setVisible(false);
  if (!menu_.back) return;
  PageWiring::label(*clip_, "prevBtn.btnText", BACK_LABEL);
  auto prev = clip_->child("prevBtn");
  prev->setProp("num", platform::Value(static_cast<double>(menu_.back->num)));
  PageWiring::button(scope_, *clip_, "prevBtn", [this] { game_.autoPageChange(*menu_.back, Transition::right); });
}

void etcMenuPage::press(const EtcMenuButton& b) {
  switch (b.does) {
    case EtcMenuButton::Does::Page:
      game_.autoPageChange(b.page, Transition::left);
      return;
    case EtcMenuButton::Does::Web: {
      const std::string& address = EtcLinks::address(b.role);
      if (address.empty())
        platform::debugLine("etc menu: no address is configured for " + std::string(EtcLinks::settingName(b.role)));
      openWebPage(address, b.label);
      return;
    }
    case EtcMenuButton::Does::Chat:
      if (!openChat()) sayNotSet(b.label);
      return;
  }
}

void etcMenuPage::openWebPage(const std::string& address, const char* label) {
  if (address.empty()) {
    sayNotSet(label);
    return;
  }
  // Reached by pages whose menu has no Web button, and after closeContents has dropped the viewer.
  if (!viewer_) viewer_ = std::make_unique<webViewer>(clip_, game_);
  viewer_->webView(address);
}

void etcMenuPage::sayNotSet(const char* label) {
  if (comment_) webViewer::sayNotSet(*comment_, label);
}

bool etcMenuPage::openChat() {
  static const platform::UrlPolicy chat{EtcLinks::CHAT_SCHEME};
  auto& urls = platform::Devices::urls();
  const std::string& app = EtcLinks::address(EtcLinks::Role::ChatApp);
  // The app needs an address, a device that can open it and a successful open; if one of these
  // fails, the group page is tried.
  if (!app.empty() && urls.canOpen(app, chat) && urls.open(app, chat)) return true;
  const std::string& group = EtcLinks::address(EtcLinks::Role::ChatGroup);
  if (group.empty()) {
    platform::debugLine("etc menu: no community-chat page is configured");
    return false;
  }
  // A failed open is logged but still returns true, because false would make press say that no
  // address is set.
  if (!urls.open(group, platform::UrlPolicy::web())) platform::logLine("etc menu: the community-chat page cannot be opened");
  return true;
}

void etcMenuPage::closeContents() {
  if (comment_) comment_->closeCommentWindow();
  comment_.reset();
  if (viewer_) viewer_->closeWebView();
  viewer_.reset();
}

}  // namespace qwd
