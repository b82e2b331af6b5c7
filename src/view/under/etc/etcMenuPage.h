#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "utils/webViewer.h"
#include "view/setup/PageController.h"
#include "view/setup/Pages.h"
#include "view/setup/SymbolUse.h"
#include "view/under/etc/EtcLinks.h"

namespace qwd {

class commentUtil;

// What one menu button of the other tab does: open another "etc" page, show
// a web page of the service, or open the community chat.
struct EtcMenuButton {
  enum class Does { Page, Web, Chat };
  const char* label;
  Does does;
  PageAddress page{};                               // Page: the page, opened with "left"
  EtcLinks::Role role = EtcLinks::Role::NewsList;  // Web: the page shown in the web viewer
};

// One menu of the other tab: its title (empty: the clip has none), its buttons `btn0`, `btn1`, ... with
// their labels `mt0`, `mt1`, ..., the back button's page (none on the home
// page) and how many buttons carry a badge `c0` (hidden: these menus have no
// counts to show).
struct EtcMenu {
  const char* title;
  std::span<const EtcMenuButton> buttons;
  std::optional<PageAddress> back;
  size_t badges = 0;
};

// The frames every button of the other tab's menus shows as the pointer
// passes over it and leaves it.
struct EtcMenuFrames {
  static constexpr std::string_view OVER_OUT[] = {"over", "out"};
};

// The children a menu symbol of the other tab has, for its symbol-use table:
// the title, each button `btnN` (with its "over" and "out" frames) and its
// label `mtN`, the first `Badges` buttons' badge `btnN.c0` and its counter,
// and the back button with its label when the menu has one.
template <size_t Buttons, size_t Badges, bool Back>
constexpr auto etcMenuChildren() {
  static_assert(Buttons <= 8 && Badges <= Buttons, "a menu of the other tab has at most 8 buttons");
  constexpr std::string_view buttons[] = {"btn0", "btn1", "btn2", "btn3", "btn4", "btn5", "btn6", "btn7"};
  constexpr std::string_view labels[] = {"mt0", "mt1", "mt2", "mt3", "mt4", "mt5", "mt6", "mt7"};
  constexpr std::string_view badges[] = {"btn0.c0", "btn1.c0", "btn2.c0", "btn3.c0",
                                         "btn4.c0", "btn5.c0", "btn6.c0", "btn7.c0"};
  constexpr std::string_view counters[] = {"btn0.c0.counter", "btn1.c0.counter", "btn2.c0.counter",
                                           "btn3.c0.counter", "btn4.c0.counter", "btn5.c0.counter",
                                           "btn6.c0.counter", "btn7.c0.counter"};
  std::array<ChildUse, 1 + 2 * Buttons + 2 * Badges + (Back ? 2 : 0)> children{};
  size_t at = 0;
  children[at++] = {"title", ChildKind::Text};
  for (size_t i = 0; i < Buttons; ++i) {
    children[at++] = {buttons[i], ChildKind::Clip, EtcMenuFrames::OVER_OUT};
    children[at++] = {labels[i], ChildKind::Text};
  }
  for (size_t i = 0; i < Badges; ++i) {
    children[at++] = {badges[i], ChildKind::Any};
    children[at++] = {counters[i], ChildKind::Text};
  }
  if constexpr (Back) {
    children[at++] = {"prevBtn", ChildKind::Clip, EtcMenuFrames::OVER_OUT};
    children[at++] = {"prevBtn.btnText", ChildKind::Text};
  }
  return children;
}

// The page controller of the other tab's menus (the home page, the
// information and rules menus, the settings menu and the credits page).
// Construction writes the title and the labels (none of them takes pointer
// input); opening wires each button's press and its "over" and "out" frames,
// hides the badges and writes the back button's label "戻る" and its `num`.
// A web page opens in the menu's web viewer (on the desktop: the system
// browser), only when its role has a configured https address; while it is
// shown, it lies above everything and only its close bar takes taps. A role
// without an address (an offline build has none) says so in a dialog
// without buttons, the button's label followed by NOT_SET; a tap closes it.
// The community chat without a group page says the same of its label.
// Closing closes the web page and drops the viewer; the scope ends every
// handler.
class etcMenuPage : public PageController {
 public:
  static constexpr const char* BACK_LABEL = "戻る";
  static constexpr const char* NOT_SET = webViewer::NOT_SET;

  etcMenuPage(Clip clip, dataController* facade, PageShell& game, const EtcMenu& menu);
  ~etcMenuPage() override;

  bool hasOpenContents() const override { return true; }
  void openContents() override;
  void closeContents() override;

  // For those who look: the web viewer while the page has one.
  const webViewer* viewer() const { return viewer_.get(); }

 protected:
  // Opens the community chat: the app when the device can open its link,
  // else the group's page in the browser; never inside the app. False when
  // no group page is configured and the app did not take the link.
  static bool openChat();
  // Shows `address` in the menu's web viewer, or, when it is empty, says in
  // a dialog that the page of `label` has no address.
  void openWebPage(const std::string& address, const char* label);
  // The dialog saying that the page of `label` has no address.
  void sayNotSet(const char* label);

 private:
  void press(const EtcMenuButton& button);

  const EtcMenu& menu_;
  std::unique_ptr<webViewer> viewer_;
  std::unique_ptr<commentUtil> comment_;
};

}  // namespace qwd
