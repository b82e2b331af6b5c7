#pragma once

#include <memory>
#include <span>
#include <string>

#include "models/app/CardOwnedObject.h"
#include "view/setup/PageController.h"

namespace qwd {

class cardImgController;
class commentUtil;

// Page ("item", 4), the chosen card, on the clip `selectItem`: the card the
// picker handed on, in brief, with three buttons: choose it for the flow in
// progress (a party slot after the team rules, a fusion target, a promotion),
// look at its details, or go back to the picker. The text `bslv` shows the
// skill level and `sslv` the siege-skill level, each beside its skill's name.
class select_item final : public PageController {
 public:
  static constexpr const char* TITLE = "兵士";

  select_item(Clip clip, dataController* facade, PageShell& game);
  ~select_item() override;

  bool hasOpenContents() const override { return true; }
  void openContents() override;
  void closeContents() override;

  static std::span<const SymbolUse> symbolUses();

  bool ready() const { return ready_; }
  commentUtil* dialog() const { return comment_.get(); }

 private:
  void load();
  void show(const CardOwnedObject& card);
  void choose();
  void place();

  platform::Record params_;
  std::string type_;
  std::string id_;
  std::unique_ptr<cardImgController> picture_;
  std::unique_ptr<commentUtil> comment_;
  bool ready_ = false;
};

}  // namespace qwd
