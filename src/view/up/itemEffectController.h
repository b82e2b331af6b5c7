#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "models/app/ItemOwnedObject.h"
#include "view/setup/ItemEffect.h"

namespace qwd {

class OverlayControl;
class PageController;

// The item box's dispatcher: whether an item may be used or sold on the
// page shown, and what using it does there. It reads the current page
// controller anew at each call and keeps no state between calls. The rules
// are tables (scenes to fields, kind numbers to effect methods, the throw
// records); the static calls answer them without a page.
class itemEffectController {
 public:
  using CurrentPage = std::function<PageController*()>;

  // The kind number of the magic stone, whose use is the top menu bar's
  // stamina refill.
  static constexpr double CREDIT_NUM = 92;

  // What an effect method receives.
  enum class Argument { None, Item, Throw, Stone };
  struct Dispatch {
    std::string_view method;  // empty for the stone
    Argument argument = Argument::None;
  };

  // `currentPage` gives the page controller of the last page change (null
  // before the first); `stone` serves the magic stone's refill.
  itemEffectController(CurrentPage currentPage, OverlayControl& stone);

  // The item's `item_num` when one of its scenes admits a page with `field`
  // (empty: a page without field) whose front card's job is `topJob`, else 0.
  // `topJob` is read only for the battle fields.
  static double usedPlace(std::string_view field, const std::function<std::string()>& topJob,
                          const ItemOwnedObject& item);
  // False on the quest battle, story battle and exploration pages.
  static bool sellPlace(std::string_view field);
  // The call the kind number leads to; none for a number without effect.
  static std::optional<Dispatch> dispatchFor(double num);
  // The throw record of a throw item's number; none for other numbers.
  static std::optional<ItemThrow> throwFor(double num);

  // The rules above for the page shown now.
  double checkUsedPlace(const ItemOwnedObject& item) const;
  bool checkSellPlace(const ItemOwnedObject& item) const;
  // The page's message turning the item's effect down now (before it is
  // spent); empty when the page takes it or the item has no method.
  std::string refusal(const ItemOwnedObject& item) const;
  // The card shown on the card detail page; none on every other page.
  std::optional<std::string> getCardOwnedID() const;

  // Counts one use of the item in the current mission's counters, then runs
  // its effect: the stone's refill, or the page's method by name (nothing
  // when the page lacks it or the number has none). Returns whether an
  // effect ran. Synchronous; the effect may start work of its own.
  bool setItem(const ItemOwnedObject& item);

 private:
  CurrentPage currentPage_;
  OverlayControl& stone_;
};

}  // namespace qwd
