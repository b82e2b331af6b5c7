/*
 * Shows three notification preferences as switch pairs and saves a tapped choice on the server. A
 * pair's index ties the parts together: it picks the key in `kPairs`, the setter in
 * `setPreference` and the buttons from 2 * index. `openContents` draws and binds the pairs, and a
 * tap goes through `choose`, which redraws the pair after the save has succeeded.
 */
#include "view/under/etc/alert.h"

#include "connector/Logger.h"
#include "controllers/StaminaNotification.h"
#include "models/dataController.h"
#include "models/dynamics/Me.h"
#include "view/under/etc/EtcSwitches.h"

namespace qwd {

namespace {
const EtcMenu kMenu{"", {}, Pages::setting, 0};
constexpr std::string_view kOverOut[] = {"over", "out"};
constexpr ChildUse kPage[] = {{"btn0", ChildKind::Clip, kSwitchLabels}, {"btn1", ChildKind::Clip, kSwitchLabels},
                              {"btn2", ChildKind::Clip, kSwitchLabels}, {"btn3", ChildKind::Clip, kSwitchLabels},
                              {"btn4", ChildKind::Clip, kSwitchLabels}, {"btn5", ChildKind::Clip, kSwitchLabels},
                              {"prevBtn", ChildKind::Clip, kOverOut},   {"prevBtn.btnText", ChildKind::Text}};
constexpr SymbolUse kUses[] = {{"alertPage", kPage}};

// The keys in the order of their pairs of buttons.
constexpr const char* kPairs[] = {alert::STAMINA, alert::MESSAGE, alert::RANKING};

// The facade's setter of the pair's key.
platform::Promise<void> setPreference(dataController& facade, size_t pair, bool on) {
  // An index other than 0 and 1 lands on ranking, so a fourth pair needs its own branch here.
  if (pair == 0) return facade.setStaminaNotification(on);
  if (pair == 1) return facade.setMessageNotification(on);
  return facade.setRankingNotification(on);
}
}  // namespace

std::span<const SymbolUse> alert::symbolUses() { return kUses; }

// A value that is not a flag counts as on.
bool alert::isOn(const platform::Value& v) { return !(v.isFlag() && !v.asFlag()); }

alert::alert(Clip clip, dataController* facade, PageShell& game) : etcMenuPage(std::move(clip), facade, game, kMenu) {}

void alert::openContents() {
  etcMenuPage::openContents();
  for (size_t i = 0; i < std::size(kPairs); ++i) {
    const platform::Value v = Me::my ? Me::my->preference.get(kPairs[i]) : platform::Value();
    EtcSwitches::show(*clip_, 2 * i, isOn(v));
    // Index 1 covers btn2 and btn3.
    EtcSwitches::bind(scope_, *clip_, 2 * i, [this, i](bool on) { choose(i, on); });
  }
}

void alert::choose(size_t pair, bool on) {
  if (!facade_) return;
  setPreference(*facade_, pair, on).then(scope_.guard([this, pair, on] {
        if (pair == 0) {
          // The notifier may be absent; the saved choice is still shown below.
          if (auto* n = StaminaNotification::instance()) on ? n->activate() : n->deactivate();
        }
        EtcSwitches::show(*clip_, 2 * pair, on);
      }),
            scope_.guard([this](const platform::Error& e) {
              // The buttons have not been touched yet, so there is nothing to roll back.
              Logger::log("alert", 1, "the preference was not saved: " + e.message());
              game_.loadingOut();
            }))
      .done();
}

}  // namespace qwd
