/*
 * Reads two stored on/off values, shows each as a pair of buttons and applies a tap at once
 * through choose(). A pair is addressed by the index of its first button: 0 for music, 2 for
 * effects.
 */
#include "view/under/etc/sound.h"

#include "models/dataController.h"
#include "models/io/LocalKVS.h"
#include "platform/display/MovieClip.h"
#include "utils/soundUtil.h"
#include "view/under/etc/EtcSwitches.h"

namespace qwd {

namespace {
const EtcMenu kMenu{sound::TITLE, {}, Pages::setting, 0};
constexpr std::string_view kOverOut[] = {"over", "out"};
constexpr ChildUse kPage[] = {{"title", ChildKind::Text},
                              {"btn0", ChildKind::Clip, kSwitchLabels},
                              {"btn1", ChildKind::Clip, kSwitchLabels},
                              {"btn2", ChildKind::Clip, kSwitchLabels},
                              {"btn3", ChildKind::Clip, kSwitchLabels},
                              {"prevBtn", ChildKind::Clip, kOverOut},
                              {"prevBtn.btnText", ChildKind::Text}};
constexpr SymbolUse kUses[] = {{"soundPage", kPage}};

// Only a stored flag that is false reads as off; a value of another kind counts as on.
bool storedOn(const char* key) {
  const platform::Value v = LocalKVS::load(key);
  return !(v.isFlag() && !v.asFlag());
}
}  // namespace

std::span<const SymbolUse> sound::symbolUses() { return kUses; }

sound::sound(Clip clip, dataController* facade, PageShell& game) : etcMenuPage(std::move(clip), facade, game, kMenu) {}

sound::~sound() = default;

void sound::openContents() {
  etcMenuPage::openContents();
  const bool bgm = storedOn(soundUtil::KEY_BGM), se = storedOn(soundUtil::KEY_SE);
  // choose() dereferences this, so it must exist before the switches are bound.
  sound_ = std::make_unique<soundUtil>();
  showPair(0, bgm);
  showPair(2, se);
  EtcSwitches::bind(scope_, *clip_, 0, [this](bool on) { choose(soundUtil::KEY_BGM, on); });
  EtcSwitches::bind(scope_, *clip_, 2, [this](bool on) { choose(soundUtil::KEY_SE, on); });
}

void sound::choose(const char* key, bool on) {
  LocalKVS::save(key, platform::Value(on));
  sound_->setSound();
  // The string_view compares the characters of the keys; comparing the bare pointers would compare
  // addresses.
  const bool music = std::string_view(key) == soundUtil::KEY_BGM;
  if (music && on) {
    // Without a facade the choice is still stored and shown, but no music starts.
    if (facade_) game_.playSound(facade_->currentPlaceObject().mainBgmClass);
  } else if (music) {
    game_.stopSound();
  }
  showPair(music ? 0 : 2, on);
}

void sound::showPair(size_t first, bool on) { EtcSwitches::show(*clip_, first, on); }

}  // namespace qwd
