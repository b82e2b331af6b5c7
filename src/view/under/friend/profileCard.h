#pragma once

#include <memory>
#include <span>
#include <vector>
#include <string>

#include "models/app/PartyObject.h"
#include "platform/core/CallbackScope.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MovieClip.h"
#include "view/setup/PageShell.h"
#include "view/setup/SymbolUse.h"

namespace qwd {

class cardImgController;

// What the two profile pages share: the fields of a shown player and the
// large card view of his leader.
//
// The large view covers the page with a dimming layer that takes the taps
// (nothing beneath reacts while it is open), shows the leader's big picture
// in a card frame with a close button and his description sliding up below,
// and slides the bottom menu out. Closing it, by its button or by the
// page's closing, removes all of it and brings the bottom menu back.
class profileCard {
 public:
  static constexpr double FRAME_RAISE = 30;
  static constexpr double COMMENT_FROM_Y = 1000;

  // `page` holds the fields; the view is drawn over it. `commentY` is where
  // the description box comes to rest. What the card binds ends with
  // `scope`, the scope of the page it serves.
  profileCard(platform::CallbackScope& scope, std::shared_ptr<platform::MovieClip> page, PageShell& game,
              double commentY);
  ~profileCard();
  profileCard(const profileCard&) = delete;
  profileCard& operator=(const profileCard&) = delete;

  // The fields of `party`: a nickname left empty or "NO NAME" when
  // `noNameForEmpty`; the title frame hidden for a leader without a title.
  void fill(const PartyObject& party, bool noNameForEmpty);
  // The thumbnail's tap opens the large view of the filled player.
  void enableZoom();
  void openLarge();
  void closeLarge();
  bool largeOpen() const { return static_cast<bool>(frame_); }
  // Closes the view and removes the thumbnail.
  void close();

  // A team total divided by 6, rounded to the nearest whole number, halves up.
  static double perSix(double total);
  static std::span<const SymbolUse> symbolUses();
  // The children of the page clip that the card fills, after `own`, the
  // page's other children: the whole child table of a profile page.
  static std::vector<ChildUse> pageChildren(std::span<const ChildUse> own);

 private:
  std::shared_ptr<platform::MovieClip> page_;
  PageShell& game_;
  double commentY_;
  PartyObject party_;
  std::unique_ptr<cardImgController> thumb_;
  std::unique_ptr<cardImgController> big_;
  platform::CallbackScope zoom_;
  platform::CallbackScope view_;
  std::shared_ptr<platform::DisplayObject> block_;
  std::shared_ptr<platform::DisplayObjectContainer> frame_;
  std::shared_ptr<platform::DisplayObject> close_;
  std::shared_ptr<platform::DisplayObjectContainer> comment_;
};

}  // namespace qwd
