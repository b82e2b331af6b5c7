#pragma once

#include <memory>
#include <span>
#include <string>

#include "platform/core/Value.h"
#include "platform/display/Sprite.h"
#include "view/setup/PageController.h"

namespace qwd {

struct EnemyObject;

// Page ("etc", 7), the bestiary entry, on the clip `monsterDetail`: one enemy
// the player has met, handed over by the bestiary list (TempStore::
// selectedMonster, with the page parameters): its name, the names of its
// areas joined by ",", its variety label, its element symbol as it stands,
// its large picture at its own size, and its description in the panel
// `detailCommentMc` 700 px from the top. Loads nothing and sends nothing.
// Back hands the parameters on, slides the bottom menu in and opens the list.
// Opened without an enemy, it shows nothing but the back button.
class monster_detail final : public PageController {
 public:
  static constexpr const char* BACK_LABEL = "戻る";
  static constexpr double COMMENT_Y = 700;

  monster_detail(Clip clip, dataController* facade, PageShell& game);
  ~monster_detail() override;

  bool hasOpenContents() const override { return true; }
  void openContents() override;
  void closeContents() override;

  // The label of a variety symbol; empty for one outside the table.
  static std::string varietyCheck(const std::string& variety);

  static std::span<const SymbolUse> symbolUses();

 private:
  void prevPage();

  platform::Record args_;
  std::shared_ptr<const EnemyObject> enemy_;
  std::shared_ptr<platform::Sprite> holder_;
  std::shared_ptr<platform::DisplayObjectContainer> comment_;
};

}  // namespace qwd
