/*
 * Works out which ranks to request and how a row's time and medal look, from the arguments alone.
 */
#include "utils/friends/rankingRules.h"

#include <cmath>
#include <cstdio>

namespace qwd {

rankingRules::Query rankingRules::query(const std::string& mode, double page, double ownRank) {
  Query q;
  if (mode == MODE_TOP) {
    q.from = 1;
    q.quantity = 100;
    q.perPage = 25;
  } else {
    const double own = std::isfinite(ownRank) ? ownRank : 0;
    // Rank 20 starts at 5 and covers 5 to 34; a rank below 16, or none, starts at 1.
    q.from = own >= 16 ? own - 15 : 1;
    q.quantity = 30;
    q.perPage = 30;
  }
  // On top page 4, 25 * 4 is not below 100, so no next page follows.
  q.nextIs = q.perPage * page < q.quantity;
  q.previousIs = page != 1;
  return q;
}

// Negative times count as 0; 3723004 gives 1:02:03.004, and hours run on past 24.
std::string rankingRules::timeText(int64_t ms) {
  if (ms < 0) ms = 0;
  const int64_t millis = ms % 1000;
  int64_t t = ms / 1000;
  const int64_t seconds = t % 60;
  t /= 60;
  const int64_t minutes = t % 60;
  const int64_t hours = t / 60;
  char out[48];
  std::snprintf(out, sizeof out, "%lld:%02lld:%02lld.%03lld", static_cast<long long>(hours),
                static_cast<long long>(minutes), static_cast<long long>(seconds), static_cast<long long>(millis));
  return out;
}

int rankingRules::medalFrame(double rank) {
  if (rank == 1) return 4;
  if (rank == 2 || rank == 3) return 3;
  if (rank >= 4 && rank <= 49) return 2;
  return 1;
}

}  // namespace qwd
