#pragma once

#include <memory>

#include "platform/core/Subscription.h"
#include "platform/display/MovieClip.h"

namespace qwd {

// An attack effect of the battle lesson (`Scene5Atack_c0` … `Scene5Atack_c5`,
// `Scene5Atack_enemy`, `Scene5Atack_skill`): it plays once and stops on its
// last frame, which shows nothing.
class Scene5AttackEffect : public platform::MovieClip {
 public:
  explicit Scene5AttackEffect(std::shared_ptr<const platform::Symbol> symbol);

 private:
  platform::Subscription last_;
};

}  // namespace qwd
