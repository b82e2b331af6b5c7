#pragma once

#include <span>
#include <vector>

#include "models/dataController.h"
#include "view/under/gacha/contractPage.h"

namespace qwd {

// Page ("gacha", 8), the area contract (150 crystal shards a card, one draw
// table per chapter from 2 on), on the clip `a_gachaPage`. It opens on the
// current chapter's entry, the last of the list; the arrows `prevP` and
// `nextP` step through the chapters' entries, and a draw uses the draw
// table of the entry shown. A page without entries refuses the draw with a
// clear message before any request.
class a_gacha final : public contractPage {
 public:
  static constexpr const char* NO_ENTRY = "地域契約の設定がありません。";

  a_gacha(Clip clip, dataController* facade, PageShell& game);
  static std::span<const SymbolUse> symbolUses();

  // For those who look.
  size_t entryIndex() const { return index_; }
  const std::vector<dataController::AreaGachaSetting>& entries() const { return entries_; }

 protected:
  void setLabels() override;
  std::string balanceField() const override { return "cp"; }
  void prepare() override;
  std::string lotSID() const override;
  void fillParams(drawResultParams& params) const override;
  std::string noLotMessage() const override { return NO_ENTRY; }

 private:
  void step(int by);
  void showEntry();

  std::vector<dataController::AreaGachaSetting> entries_;
  size_t index_ = 0;
};

}  // namespace qwd
