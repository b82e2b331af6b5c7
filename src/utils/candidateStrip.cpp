/*
 * Builds the paging arrows of a party strip and fills the detail panel of one party. A click
 * passes +1 or -1 to the owner's function; the arrows hold no page number, and show() only sets
 * which of them are visible. showDetail() writes into children that the panel must already have,
 * found by name.
 */
#include "utils/candidateStrip.h"

#include <cmath>
#include <string>

#include "platform/display/Event.h"
#include "platform/display/TextField.h"
#include "utils/countText.h"
#include "utils/siege/siegePicture.h"

namespace qwd {

candidateStrip::Arrows::Arrows(platform::DisplayObjectContainer& parent, double y, platform::CallbackScope& scope,
                               std::function<void(int)> move, const platform::Library& library)
    : next_(library.createAs<platform::MovieClip>("nextSBtn")), prev_(library.createAs<platform::MovieClip>("prevSBtn")) {
  next_->setName("nextSBtn");
  prev_->setName("prevSBtn");
  next_->setPosition(570, y);
  prev_->setPosition(10, y);
  parent.addChild(next_);
  parent.addChild(prev_);
  // move is copied into both handlers, while the sound comes from this object.
  scope.on(*next_, platform::PointerEvent::CLICK, [this, move](platform::Event&) {
    sound_.setSound();
    move(1);
  });
  scope.on(*prev_, platform::PointerEvent::CLICK, [this, move](platform::Event&) {
    sound_.setSound();
    move(-1);
  });
}

candidateStrip::Arrows::~Arrows() {
  // The parent may outlive this object, so the buttons are taken off it here.
  next_->removeFromParent();
  prev_->removeFromParent();
}

void candidateStrip::Arrows::show(bool prev, bool next) {
  prev_->setVisible(prev);
  next_->setVisible(next);
}

void candidateStrip::showDetail(platform::DisplayObjectContainer& panel, const PartyObject& party, Level level,
                                Skill skill, cardImgController& composer, platform::CallbackScope& scope) {
  auto text = [&](const char* field, const std::string& value) { panel.childAs<platform::TextField>(field)->setText(value); };
  text("name_id", party.user.name_id);
  text("at", countText(party.totals.attack, Rounding::Nearest));
  text("def", countText(party.totals.defence, Rounding::Nearest));
  text("hp", countText(party.totals.hp, Rounding::Nearest));
  // Only the level can come from the player; element, style and skill are the leader's either way.
  text("lv", countText(level == Level::Player ? party.user.level : party.leader.lv, Rounding::Nearest));
  text("element", party.leader.element);
  text("style", party.leader.style);
  text("skill", skill == Skill::Siege ? party.leader.ssa_name : party.leader.bsa_name);
  panel.childAs<platform::DisplayObjectContainer>("img")->addChild(
      siegePicture::make(party, composer, kDetailPicture, false, scope));
}

}  // namespace qwd
