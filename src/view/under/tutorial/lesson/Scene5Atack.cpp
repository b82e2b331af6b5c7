/*
 * Turns an effect name into a child clip with a sound: the prefix is cut off, the symbol looked
 * up, and the clip created from that same library and added on top.
 */
#include "view/under/tutorial/lesson/Scene5Atack.h"

#include "platform/core/Log.h"
#include "platform/display/Library.h"
#include "utils/soundUtil.h"

namespace qwd {

Scene5Atack::Scene5Atack(std::shared_ptr<const platform::Symbol> symbol) : platform::MovieClip(std::move(symbol)) {
  setMouseEnabled(false);
  setMouseChildren(false);
}

void Scene5Atack::attack(std::string_view name) {
  std::string_view symbol = name;
  if (symbol.starts_with(kPrefix)) symbol.remove_prefix(std::string_view(kPrefix).size());
  const platform::Symbol* own = this->symbol();
  // The library of this layer's own symbol comes first; the shared instance serves a layer without
  // one.
  const platform::Library& library = own && own->library ? *own->library : platform::Library::instance();
  if (!library.has(symbol)) {
    platform::logLine("Scene5Atack: no effect \"" + std::string(symbol) + "\"");
    return;
  }
  auto effect = library.create(symbol);
  effect->setName(std::string(symbol));
  addChild(effect);
  soundUtil().setSoundByName(name == kSkill ? "zangeki2" : "battle_attack_sword1_se");
}

// Removing from the end leaves the other indexes unchanged.
void Scene5Atack::clear() {
  while (numChildren() > 0) removeChildAt(numChildren() - 1);
}

}  // namespace qwd
