#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Value.h"

namespace platform {
struct Symbol;
}

namespace qwd {

// One special attack as the training game shows it and the player traces
// it: its texts, the card rarity it belongs to, the grid path, the movie
// symbol and the two sound names. A plain value the facade builds.
struct GestureObject {
  std::string id;
  std::string name;
  std::string comment;
  std::string rarity;
  // The grid cells in tracing order (a list of numbers; null when the
  // attack names no gesture).
  platform::Value gesture;
  // The attack's movie symbol, looked up in the library when called
  // (throws platform::Error when the library holds no such symbol).
  std::function<std::shared_ptr<const platform::Symbol>()> wp;
  std::string se;
  std::string dse;
  std::string typeOfAction;
  // Written by the competition draw only: whether the turn just drawn may
  // hide the gesture. False on objects that no draw has handed out.
  bool canBeTransparent = false;
};

}  // namespace qwd
