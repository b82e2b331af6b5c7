/*
 * Expands the weights into a list of slots and draws one by walking cumulative probabilities.
 * `init` sets the distribution to uniform; each draw then counts the chosen slot and rebuilds the
 * distribution from the counts for the next draw.
 */
#include "utils/random/RandomUniformedPercent.h"

#include <cmath>

#include "platform/core/Error.h"

namespace qwd {

namespace {

// The script runtime's conversion to a 32-bit signed integer.
int32_t toInt32(double v) {
  if (!std::isfinite(v)) return 0;
  double t = std::fmod(std::trunc(v), 4294967296.0);
  // A negative remainder is lifted first, because converting a negative double to uint32_t is
  // undefined: -1 becomes 4294967295, which the signed cast turns back into -1.
  if (t < 0) t += 4294967296.0;
  return static_cast<int32_t>(static_cast<uint32_t>(t));
}

uint32_t seedOf(const platform::Value& seed) {
  if (seed.isAbsent()) return platform::SeededRandom::randomSeed();
  if (!seed.isNumber()) throw platform::Error("第１引数は乱数のseedです。指定する場合は数値にしてください。");
  double n = seed.asNumber();
  if (std::isnan(n) || n == 0) return platform::SeededRandom::randomSeed();
  return static_cast<uint32_t>(toInt32(n));
}

}  // namespace

RandomUniformedPercent::RandomUniformedPercent(const platform::Value& seed) : generator_(seedOf(seed)) {}

void RandomUniformedPercent::init(const std::vector<double>& percentAry) {
  if (percentAry_ && percentAry_->size() != percentAry.size())
    throw platform::Error("選択肢の数（パーセント配列の長さ）を変更することはできません。");
  const bool first = !percentAry_;
  percentAry_ = percentAry;
  options_.clear();
  for (size_t i = 0; i < percentAry.size(); ++i) {
    int32_t slots = toInt32(percentAry[i]);
    // Weights 2 and 1 give the slots 0, 0, 1.
    for (int32_t k = 0; k < slots; ++k) options_.push_back(static_cast<int>(i));
  }
  if (first) counter_.assign(options_.size(), 1.0);
  distribution_.assign(options_.size(), options_.empty() ? 0.0 : 1.0 / static_cast<double>(options_.size()));
}

std::optional<int> RandomUniformedPercent::get(const std::vector<double>& percentAry) {
  init(percentAry);
  return get();
}

std::optional<int> RandomUniformedPercent::get() {
  if (options_.empty()) return std::nullopt;
  const double r = generator_.next();
  // Rounding can leave the running sum just below 1, so the last slot is taken when no sum exceeds
  // `r`.
  size_t chosen = options_.size() - 1;
  double running = 0;
  for (size_t k = 0; k < distribution_.size(); ++k) {
    running += distribution_[k];
    if (running > r) {
      chosen = k;
      break;
    }
  }
  if (chosen < counter_.size()) counter_[chosen] += 1;

  double total = 0;
  // Normalises the inverse counts to a sum of 1. With two slots and the first just drawn, counts 2
  // and 1 give 0.5 / 1.5 and 1 / 1.5, so the other slot is twice as likely next.
  for (size_t k = 0; k < options_.size(); ++k) total += 1.0 / (k < counter_.size() ? counter_[k] : 1.0);
  for (size_t k = 0; k < options_.size(); ++k)
    distribution_[k] = (1.0 / (k < counter_.size() ? counter_[k] : 1.0)) / total;
  return options_[chosen];
}

}  // namespace qwd
