#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/SeededRandom.h"
#include "platform/core/Value.h"

namespace qwd {

// Picks one of N options (numbered from 0) by a list of N weights, usually
// whole percentages. Each weight w becomes trunc(w) slots (as a 32-bit
// signed integer: fractions cut, negative or NaN weights give none).
//
// - Plain weighted draw: `get(weights)`. Option i comes up with probability
//   trunc(w_i) / sum of trunc(w_j).
// - Repeat-damped draw: `init(weights)` once, then `get()`. The first draw
//   after an `init` is uniform over the slots; later ones weigh a slot that
//   has come up c - 1 times 1/c against 1 for a slot never drawn. The counts
//   survive a later `init`.
//
// The first `init` fixes the number of options for the chooser's life.
class RandomUniformedPercent {
 public:
  // `seed` absent: a random seed. A number seeds the generator (0 and NaN
  // count as no seed). Any other kind throws platform::Error
  // "第１引数は乱数のseedです。指定する場合は数値にしてください。".
  explicit RandomUniformedPercent(const platform::Value& seed = platform::Value());

  // Sets the weights. A list of another length than the first `init`'s
  // throws platform::Error "選択肢の数（パーセント配列の長さ）を変更することはできません。"
  // and changes nothing.
  void init(const std::vector<double>& percentAry);

  // `init(percentAry)`, then one draw (may throw as `init`).
  std::optional<int> get(const std::vector<double>& percentAry);
  // One draw with the weights of the last `init`. nullopt when they give no
  // slot (every weight below 1) or no `init` ran.
  std::optional<int> get();

 private:
  platform::SeededRandom generator_;
  std::optional<std::vector<double>> percentAry_;
  std::vector<int> options_;
  // Created by the first `init` with one 1 per slot; keeps that length. A
  // slot past its end (a later list with more slots) counts as never drawn.
  std::vector<double> counter_;
  std::vector<double> distribution_;
};

}  // namespace qwd
