#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "models/app/ItemOwnedObject.h"

namespace qwd {

// A throw item's attack, as the item box hands it to a battle page.
struct ItemThrow {
  // The class (symbol name) of the weapon movie clip.
  std::string mc;
  double damage = 0;
  // The attack's element; empty when the item has none.
  std::string element;
  // The poison type the item carries, when it carries one.
  std::optional<int> poison;
  // Hits every enemy.
  bool all = false;
};

// One call of a page's effect method by the item box: `method` is a name of
// the item-use protocol's table ("PotionUsed", "ItemAttack", ...); `item` is
// the owned item that was used (already spent and counted); `thrown` is set
// for "ItemAttack" only.
struct ItemEffectCall {
  std::string_view method;
  const ItemOwnedObject* item = nullptr;
  const ItemThrow* thrown = nullptr;
};

}  // namespace qwd
