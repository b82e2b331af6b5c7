#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/display/DisplayObjectContainer.h"
#include "utils/commentUtil.h"

namespace qwd {

class dataController;
class GameShell;

// Guards the actions that add cards to the player's card box: the check
// passes while the box's capacity holds the owned cards; otherwise it shows
// the box-full dialog with its three ways out (enlarge the box, fuse cards,
// release cards), each a page change.
class memberChecker {
 public:
  static constexpr const char* kText =
      "部隊の最大所持数を越えております。部隊を拡張するか、契約解除等を行って再度訪れてください";
  static constexpr const char* kEnlarge = "部隊拡張";
  static constexpr const char* kFuse = "強化";
  static constexpr const char* kRelease = "契約解除";

  // Reads the number of owned cards of the signed-in player (Me.my) now;
  // the count does not follow later changes. The dialog is drawn on `clip`
  // and its page changes go through `game`. Throws platform::Error when no
  // player is signed in.
  memberChecker(std::shared_ptr<platform::DisplayObjectContainer> clip, dataController* facade, GameShell* game);

  // True when the card box's capacity (read now) is at least the number of
  // owned cards. Otherwise shows the box-full dialog and returns false: the
  // siege variant when `closer` is given (kept, and run before its page
  // change), the plain one otherwise.
  bool checkMember(std::function<void()> closer = nullptr);
  // Shows the plain box-full dialog, replacing one of this checker still open.
  void overMembers();
  // Shows the siege variant with the closing callback kept by `checkMember`.
  void siegeOverMembers();
  // Closes this checker's dialog when one is open.
  void close();

  bool isOpen() const { return dialog_.isOpen(); }
  double numOfMembers() const { return members_; }

 private:
  void showDialog(bool siege);
  // The box's capacity now (NaN without a player).
  static double capacity();

  commentUtil dialog_;
  GameShell* game_;
  double members_;
  std::function<void()> closer_;
};

}  // namespace qwd
