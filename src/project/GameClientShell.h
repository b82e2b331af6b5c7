#pragma once

#include "models/io/ClientShell.h"

namespace qwd {

class Game;

// What the game-server client shows through the shell: the busy indicator
// of `Game` and the notices of the current ErrorNotifier. The shell installs
// one at construction and removes it when it ends.
class GameClientShell final : public ClientShell {
 public:
  explicit GameClientShell(Game& game) : game_(game) {}

  void loadingStart() override;
  void loadingStop() override;
  // A message or address that is not text is shown (or opened) as empty text.
  void showRequestForUpgrade(const platform::Value& message, const platform::Value& url) override;
  void showDialogAndCallBackByTap(const platform::Value& message, std::function<void()> onTap) override;

 private:
  Game& game_;
};

}  // namespace qwd
