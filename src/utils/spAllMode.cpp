/*
 * Connects the party-mode button, the SP panel's button and the arming rules held in arming_. A
 * refresh feeds the bar widths to arming_, binds the tap listener if it is due and shows the
 * resulting look; a tap goes through arming_ and the same show. The panel is asked for anew at
 * each show, so a replaced panel is picked up.
 */
#include "utils/spAllMode.h"

#include "platform/display/Event.h"

namespace qwd {

namespace {

constexpr std::string_view kPanelFrames[] = {"on", "off", "spAll"};
constexpr ChildUse kPanel[] = {{"attBtn", ChildKind::Clip, kPanelFrames}};
constexpr SymbolUse kUses[] = {{"spAttackLayer", kPanel}};

}  // namespace

std::span<const SymbolUse> spAllMode::symbolUses() { return kUses; }

spAllMode::spAllMode(platform::CallbackScope& scope, std::shared_ptr<platform::MovieClip> button, Panel panel,
                     Widths widths)
    : button_(std::move(button)), panel_(std::move(panel)), widths_(std::move(widths)), listener_(scope) {
  // Starting ended matters: addSpCheckBtn takes an ended scope as the sign that no listener is
  // bound.
  listener_.end();
}

spAllMode::~spAllMode() = default;

void spAllMode::addSpCheckBtn() {
  const auto look = arming_.refresh(widths_ ? widths_() : std::vector<double>{});
  // Testing for an ended scope keeps repeated refreshes from stacking listeners, which would make
  // one tap arm and disarm at once.
  if (arming_.listening() && listener_.ended() && button_) {
    listener_.begin();
    button_->setMouseEnabled(true);
    listener_.on(*button_, platform::PointerEvent::MOUSE_DOWN, listener_.guard([this](platform::Event&) { tap(); }));
  }
  show(look);
}

void spAllMode::deleteSpCheckBtn() { listener_.end(); }

void spAllMode::tap() {
  // A tap that arming_ refuses gives neither a sound nor a new frame.
  if (!arming_.tap()) return;
  sound_.setSoundByName(arming_.armed() ? "allSpUse" : "allSpOutUse");
  show(arming_.look());
}

void spAllMode::show(PartyMode::Look look) {
  const auto panel = panel_ ? panel_() : nullptr;
  auto attBtn = panel ? panel->childAs<platform::MovieClip>("attBtn") : nullptr;
  // A panel button switched off (no special can start now) keeps its "off":
  // shown "on", it would look pressable and take no press.
  if (attBtn && !attBtn->mouseEnabled()) attBtn = nullptr;
  switch (look) {
    case PartyMode::Look::ButtonOn:
      if (button_) button_->gotoAndStop("on");
      break;
    case PartyMode::Look::ButtonOffPanelOn:
      if (button_) button_->gotoAndStop("off");
      if (attBtn) attBtn->gotoAndStop("on");
      break;
    case PartyMode::Look::ButtonOnPanelSpAll:
      if (button_) button_->gotoAndStop("on");
      if (attBtn) attBtn->gotoAndPlay("spAll");
      break;
  }
}

}  // namespace qwd
