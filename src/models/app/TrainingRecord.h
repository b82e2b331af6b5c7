#pragma once

#include <optional>

namespace qwd {

// A player's training results of one category; a value the record does not
// hold stays absent.
struct TrainingRecord {
  struct Rank {
    std::optional<double> combo;
    std::optional<double> score;
  };
  std::optional<double> count;
  std::optional<double> combo;
  std::optional<double> score;
  std::optional<double> comboTime;
  std::optional<double> totalTime;
  Rank rank;
};

}  // namespace qwd
