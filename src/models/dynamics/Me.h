#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EventLoop.h"
#include "platform/core/Promise.h"
#include "platform/core/Value.h"

namespace qwd {

// A view that follows the player: `update` runs after every successful
// modifier call, once the new player object has replaced the old one.
class MeObserver {
 public:
  virtual ~MeObserver() = default;
  virtual void update() = 0;
};

// The signed-in player, as far as the menu bars and the stamina timer read
// it. `my` is replaced by a new object after every sign-in and every
// successful modifier call; the new object takes over the observer list.
class Me {
 public:
  // The signed-in player, null before the first sign-in.
  static std::shared_ptr<Me> my;

  std::string nickName;
  double level = 1;
  double money = 0;
  double creditsFree = 0;
  double creditsPremium = 0;
  double expDiff = 0;
  double expDiffNeededForNext = 0;
  double stamina = 0;
  double staminaMax = 0;
  int currentChapter = 1;
  platform::Record preference;

  // Free magic stones plus bought ones.
  double credits() const { return creditsFree + creditsPremium; }
  // The highest chapter opened, at least 1.
  int getCurrentChapter() const { return currentChapter < 1 ? 1 : currentChapter; }

  // Makes `next` the signed-in player; it takes over the observer list of
  // the one it replaces.
  static void createInstance(std::shared_ptr<Me> next);

  // Adds an observer; it stays on the list of every later player object
  // until it is destroyed (the list holds it weakly, so a dropped view is
  // skipped, never called).
  void attach(const std::shared_ptr<MeObserver>& observer);
  // Calls `update` on every living observer, in the order of attachment.
  void notify();

  // The modifier call "credit/fillStaminaMax" with `num` the stamina
  // maximum: one magic stone buys full stamina. On success the new player
  // replaces `my`, the stamina listeners and then the observers are told,
  // then the promise resolves; a failed call rejects, tells no one and
  // leaves the player as it was.
  platform::Promise<void> fillStaminaMaxByCredit();

  // How modifier calls reach the game server: the path and payload in, the
  // new player record out. Without one (the offline default) the change is
  // applied locally.
  using Modifier = std::function<platform::Promise<std::shared_ptr<Me>>(const std::string& path,
                                                                        const platform::Record& payload)>;
  static Modifier modifier;

  // Told the new player's stamina and stamina maximum after every successful
  // stamina modifier call, once the new player has replaced `my` and before
  // the observers are told. Listeners are called in the order added; each
  // stays until its subscription ends (the subscription may outlive `Me`).
  using StaminaListener = std::function<void(uint32_t stamina, uint32_t maximum)>;
  static platform::Subscription onStaminaChange(StaminaListener listener);

 private:
  std::shared_ptr<std::vector<std::weak_ptr<MeObserver>>> observers_ =
      std::make_shared<std::vector<std::weak_ptr<MeObserver>>>();
};

}  // namespace qwd
