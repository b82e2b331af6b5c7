/*
 * Picks the skill logo from the flags of the power-up movie, which must be the clip's direct
 * parent. mixMc starts this clip at its end frame when `skill_up` is set.
 */
#include "movies/skill_smork.h"

#include "movies/mixMc.h"

namespace qwd {

const FrameAction<skill_smork> skill_smork::kScript[] = {
    {1, &skill_smork::waitForHost},
    {2, &skill_smork::showLogo},
    {kLastFrame, &skill_smork::end},
};

skill_smork::skill_smork(std::shared_ptr<const platform::Symbol> symbol) : platform::MovieClip(std::move(symbol)) {
  addFrameActions<skill_smork>(*this, kScript,
                               [this](int f, platform::FrameScript s) { addFrameScript(f, std::move(s)); });
}

void skill_smork::waitForHost() { stop(); }

// With both flags set only "battle" plays; with neither, or under another parent, no logo is
// started and the clip plays on.
void skill_smork::showLogo() {
  auto* m = dynamic_cast<mixMc*>(parent());
  if (!m) return;
  if (m->battle_skill_up) childAs<platform::MovieClip>("skill_up_logo")->gotoAndPlay("battle");
  else if (m->siege_skill_up) childAs<platform::MovieClip>("skill_up_logo")->gotoAndPlay("siege");
}

void skill_smork::end() { stop(); }

}  // namespace qwd
