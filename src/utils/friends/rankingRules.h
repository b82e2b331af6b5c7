#pragma once

#include <cstdint>
#include <string>

namespace qwd {

// The paging of the training ranking, which the server pages: from the top
// (ranks 1 to 100, 25 a page) or around the player's own rank (30 ranks
// from 15 above his), with the texts and frames of its rows.
class rankingRules {
 public:
  static constexpr const char* MODE_TOP = "top";
  static constexpr const char* MODE_MYSELF = "myself";

  struct Query {
    double from = 1;
    double quantity = 0;
    double perPage = 0;
    bool nextIs = false;
    bool previousIs = false;
  };
  // The request for `mode` on server page `page` (from 1), the player's own
  // rank under the key being `ownRank` (0 when he has none).
  static Query query(const std::string& mode, double page, double ownRank);
  // A combo time of `ms` milliseconds as h:mm:ss.mmm (83456 → 0:01:23.456).
  static std::string timeText(int64_t ms);
  // The picture holder's medal frame: 4 for rank 1, 3 for ranks 2 and 3, 2
  // for ranks 4 to 49, the first frame otherwise.
  static int medalFrame(double rank);
};

}  // namespace qwd
