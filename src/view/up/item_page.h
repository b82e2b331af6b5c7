#pragma once

#include <memory>

#include "platform/display/MovieClip.h"

namespace qwd {

class Game;
class dataController;

// The item box overlay, built once by the shell before the facade exists; it
// reaches the facade through `dataController::instance` once it exists. It
// holds its clip and labels its handle.
class item_page {
 public:
  static constexpr const char* LABEL = "道具箱";

  item_page(std::shared_ptr<platform::MovieClip> clip, dataController* facade, Game& game);

  // Sets the handle's label to "道具箱" (the text field `label` of the clip).
  void setLabel();

 private:
  std::shared_ptr<platform::MovieClip> clip_;
  Game& game_;
};

}  // namespace qwd
