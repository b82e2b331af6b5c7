#pragma once

#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

#include "utils/battle/BattleRandom.h"

// Yields the given draws in order; a draw past the end fails the test by
// throwing, so a rule that draws more than it should is caught.
class ScriptedRandom : public qwd::BattleRandom {
 public:
  ScriptedRandom(std::initializer_list<double> draws) : draws_(draws) {}
  explicit ScriptedRandom(std::vector<double> draws) : draws_(std::move(draws)) {}
  double next() override {
    if (at_ >= draws_.size()) throw std::logic_error("more draws than scripted");
    return draws_[at_++];
  }
  std::size_t used() const { return at_; }

 private:
  std::vector<double> draws_;
  std::size_t at_ = 0;
};
