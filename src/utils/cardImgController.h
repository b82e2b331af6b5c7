#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cevent/IMGEvent.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Promise.h"
#include "platform/display/Bitmap.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/EventDispatcher.h"
#include "platform/display/Library.h"
#include "utils/cardImgSource.h"
#include "utils/imgController.h"
#include "view/setup/SymbolUse.h"

namespace qwd {

// Composes the picture of a card inside a clip: a coloured back, the rarity
// frame, the element mark and the character, each a bitmap layer, sized,
// placed and stacked as the composer's display mode says (see the mode table
// in the source). The back, mark and frame come from the image catalogue
// under "card/" + name + ".png"; the character from the card's own pictures.
class cardImgController : public platform::EventDispatcher {
 public:
  static constexpr const char* LOAD_COMPLETE = IMGEvent::LOAD_COMPLETE;
  // The library symbol of the effect over the backs of the two top rarities.
  static constexpr const char* kEffectSymbol = "srEffectMc";

  enum class Layer { Back, Mark, Character, Frame };

  // The picture names of a card: each a plain catalogue key; `wakuName` (the
  // frame) is absent for the special kinds, `backName` for an enemy in a
  // large mode.
  struct ImageName {
    std::optional<std::string> backName;
    std::optional<std::string> wakuName;
    std::string markName;
  };

  // "load_complete" after a card's layers are placed (also for a mode that
  // draws nothing, then with a null bitmap).
  class Loaded : public IMGEvent {
   public:
    Loaded() : IMGEvent(LOAD_COMPLETE) {}
    cardImgController* cic = nullptr;
    std::shared_ptr<platform::DisplayObjectContainer> base;
    cardImgSource param;
    // The last bitmap placed (never the effect clip), or null.
    std::shared_ptr<platform::Bitmap> bitmap;
    // Every object the composer has placed so far, in placing order.
    std::vector<std::shared_ptr<platform::DisplayObject>> array;
  };

  // A composer for one display mode; the effect clip is made from `library`,
  // which must outlive the composer.
  explicit cardImgController(std::string mode,
                             const platform::Library& library = platform::Library::instance());
  ~cardImgController() override;
  cardImgController(const cardImgController&) = delete;
  cardImgController& operator=(const cardImgController&) = delete;

  const std::string& mode() const { return mode_; }

  // Composes `card` into `target`. The promise fulfils on a later turn, once
  // the layers are placed and "load_complete" has been dispatched. It rejects,
  // placing nothing and sending no event, when a picture name is not a plain
  // catalogue key or not in the catalogue, when the card lacks the picture
  // the mode draws its character from, when a picture fails to load, and
  // after `deleteAllCardImg` has removed layers. Once the composer is
  // destroyed or cleared, cards still in flight place nothing and their
  // promises never settle.
  platform::Promise<void> addCardImg(std::shared_ptr<platform::DisplayObjectContainer> target,
                                     const cardImgSource& card);
  // Removes every placed object from its parent and ends the composer
  // (nothing is placed after that); with nothing placed it does nothing.
  void deleteAllCardImg();
  const std::vector<std::shared_ptr<platform::DisplayObject>>& bmpArray() const { return bmpArray_; }

  // The picture names for `mode` and `card`. Throws platform::Error when a
  // name built from the card's element or rank number is not a plain key.
  static ImageName getImageName(std::string_view mode, const cardImgSource& card);
  // Removes `object` from its parent when it has one.
  static void deleteCardImg(platform::DisplayObject& object);
  // The catalogue key of a picture name.
  static std::string catalogueKey(const std::string& name) { return "card/" + name + ".png"; }
  // The library symbols the composer creates.
  static std::vector<SymbolUse> symbolUses();

 private:
  struct Pictures;
  void place(const std::shared_ptr<platform::DisplayObjectContainer>& target, const cardImgSource& card, const Pictures& pictures);

  std::string mode_;
  const platform::Library& library_;
  imgController maker_;
  std::vector<std::shared_ptr<platform::DisplayObject>> bmpArray_;
  platform::Lifetime lifetime_;
};

}  // namespace qwd
