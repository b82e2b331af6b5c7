#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "models/app/PartyObject.h"
#include "models/app/TrainingRecord.h"
#include "platform/core/Value.h"
#include "platform/display/DisplayObjectContainer.h"
#include "utils/friends/rankingRules.h"
#include "utils/pagedRows.h"
#include "utils/sortMemory.h"
#include "view/setup/PageController.h"

namespace qwd {

class cardImgController;

// Page ("game", 15), the training ranking, on the clip `gameRankingPage`:
// the competition's ranking by score or by maximum combo (kept under
// "game_ranking"), from the top (25 a server page, 4 pages) or around the
// player's own rank, each change of mode, key or page a new request. A row
// opens the player's profile; back leads to the training room. A failed
// request offers the retry, which repeats it.
class game_ranking final : public PageController {
 public:
  static constexpr const char* SORTKEY_SCORE = "score";
  static constexpr const char* SORTKEY_COMBO = "combo";
  static constexpr const char* SORT_CONFIG_CTX = "game_ranking";
  static constexpr const char* TITLE_SCORE = "スコアランキング";
  static constexpr const char* TITLE_COMBO = "MaxComboランキング";
  static constexpr const char* SCORE_LABEL = "スコア:";
  static constexpr const char* TIME_LABEL = "タイム:";
  static constexpr const char* SHOW_TOP = "上位を見る";
  static constexpr const char* SHOW_MYSELF = "自分の順位を見る";
  static constexpr size_t maxItemLength = 50;
  // Row k stands at k × the row height + 200, in a view 600 px high, with
  // the page markers below it at y 810.
  static constexpr double VIEW_TOP = 200;
  static constexpr double VIEW_HEIGHT = 600;
  static constexpr double MARKERS_Y = 810;
  static constexpr double OWN_ROW_OFFSET = 200;

  game_ranking(Clip clip, dataController* facade, PageShell& game);
  ~game_ranking() override;

  bool hasOpenContents() const override { return true; }
  void openContents() override;
  bool hasDataLoading() const override { return true; }
  void dataLoading() override;
  void closeContents() override;

  static std::span<const SymbolUse> symbolUses();

  // For those who look.
  const std::string& mode() const { return mode_; }
  const std::string& sortParam() const { return sortParam_; }
  double page() const { return page_; }
  const rankingRules::Query& lastQuery() const { return query_; }
  const std::vector<PartyObject>& list() const { return list_; }
  // The requests answered and shown so far.
  size_t loadsShown() const { return loadsShown_; }
  const std::vector<std::shared_ptr<platform::DisplayObjectContainer>>& rows() const { return paged_.rows().rows(); }

 private:
  void load(bool first);
  void addItemData();
  void renew();
  void addList(size_t start, size_t end);
  void removeRows();
  void changeList();
  void sortItemList();
  void sortAndLoad(const std::string& key);
  void showButtons();
  double ownRank() const;

  sortMemory memory_;
  platform::Record params_;
  std::string category_;
  std::string mode_ = rankingRules::MODE_MYSELF;
  std::string sortParam_;
  double page_ = 1;
  rankingRules::Query query_;
  TrainingRecord myRecordSet_;
  std::vector<PartyObject> list_;
  pagedRows paged_{scope_, clip_};
  std::unique_ptr<cardImgController> pictures_;
  bool wired_ = false;
  size_t loadsShown_ = 0;
};

}  // namespace qwd
