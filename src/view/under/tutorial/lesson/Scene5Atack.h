#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/display/MovieClip.h"

namespace qwd {

// The layer of attack effects of the battle lesson. `attack` creates the
// library symbol of the given name (with or without the tutorial's symbol
// prefix) on top of the layer and plays "zangeki2" for the special attack,
// "battle_attack_sword1_se" for any other; a name the library lacks adds
// nothing. `clear` removes every effect, the newest first.
class Scene5Atack : public platform::MovieClip {
 public:
  static constexpr const char* kPrefix = "view.under.tutorial.assets.";
  static constexpr const char* kSkill = "view.under.tutorial.assets.Scene5Atack_skill";

  // The layer and its effects take no pointer input.
  explicit Scene5Atack(std::shared_ptr<const platform::Symbol> symbol);

  void attack(std::string_view name);
  void clear();
};

}  // namespace qwd
