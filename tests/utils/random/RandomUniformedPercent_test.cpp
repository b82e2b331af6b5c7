#include "utils/random/RandomUniformedPercent.h"

#include <array>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Error.h"
#include "platform/core/RandomSource.h"

namespace qwd {
namespace {

// Shares of each option over `draws` plain weighted draws with a fixed seed.
std::vector<double> shares(const std::vector<double>& weights, int draws) {
  RandomUniformedPercent chooser(20141201);
  std::vector<double> count(weights.size(), 0);
  for (int k = 0; k < draws; ++k) {
    auto option = chooser.get(weights);
    if (option) count[static_cast<size_t>(*option)] += 1;
  }
  for (double& c : count) c /= draws;
  return count;
}

TEST(RandomUniformedPercent, PlainDrawFollowsTheTruncatedWeights) {
  // 100000 draws: the standard error of a share is below 0.0016; allow 0.01.
  struct Case {
    std::vector<double> weights;
    std::vector<double> expected;
  };
  const std::vector<Case> cases = {
      {{20, 30, 50}, {0.20, 0.30, 0.50}},
      {{33.9, 66.9}, {33.0 / 99, 66.0 / 99}},
      {{0, 100}, {0, 1}},
      {{-5, 105}, {0, 1}},
      {{80, 15, 5}, {0.80, 0.15, 0.05}},
      {{std::nan(""), 1, 1}, {0, 0.5, 0.5}},
  };
  for (const auto& c : cases) {
    auto observed = shares(c.weights, 100000);
    for (size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_NEAR(observed[i], c.expected[i], 0.01) << "option " << i << " of case " << c.weights[0];
      if (c.expected[i] == 0) {
        EXPECT_EQ(observed[i], 0);
      }
    }
  }
}

TEST(RandomUniformedPercent, NoSlotGivesNoOption) {
  RandomUniformedPercent chooser(7);
  EXPECT_EQ(chooser.get({0, 0}), std::nullopt);
  EXPECT_EQ(chooser.get({0.9, 0.5}), std::nullopt);
  RandomUniformedPercent fresh(7);
  EXPECT_EQ(fresh.get(), std::nullopt);
}

std::string failureOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const platform::Error& e) {
    return e.message();
  }
  return "(passed)";
}

TEST(RandomUniformedPercent, NumberOfOptionsIsFixedByTheFirstInit) {
  RandomUniformedPercent chooser(3);
  chooser.init({50, 50});
  EXPECT_EQ(failureOf([&] { chooser.init({10, 20, 70}); }), "選択肢の数（パーセント配列の長さ）を変更することはできません。");
  EXPECT_EQ(failureOf([&] { chooser.get({10, 20, 70}); }), "選択肢の数（パーセント配列の長さ）を変更することはできません。");
  // Still drawing between the two options of the old list.
  std::array<int, 2> seen{};
  for (int k = 0; k < 200; ++k) seen.at(static_cast<size_t>(chooser.get().value()))++;
  EXPECT_GT(seen[0], 0);
  EXPECT_GT(seen[1], 0);
  EXPECT_EQ(failureOf([&] { chooser.init({30, 70}); }), "(passed)");
}

TEST(RandomUniformedPercent, SeedRules) {
  EXPECT_EQ(failureOf([] { RandomUniformedPercent chooser(platform::Value("12")); }),
            "第１引数は乱数のseedです。指定する場合は数値にしてください。");
  EXPECT_EQ(failureOf([] { RandomUniformedPercent chooser(platform::Value::null()); }),
            "第１引数は乱数のseedです。指定する場合は数値にしてください。");
  auto sequence = [](RandomUniformedPercent chooser) {
    std::vector<int> out;
    std::vector<double> uniform(100, 1);
    for (int k = 0; k < 40; ++k) out.push_back(*chooser.get(uniform));
    return out;
  };
  EXPECT_EQ(sequence(RandomUniformedPercent(99)), sequence(RandomUniformedPercent(99)));
  EXPECT_NE(sequence(RandomUniformedPercent(99)), sequence(RandomUniformedPercent(100)));
  // A seed of 0 is no seed: two such choosers (almost surely) differ.
  EXPECT_NE(sequence(RandomUniformedPercent(0)), sequence(RandomUniformedPercent(0)));
}

TEST(RandomUniformedPercent, ChoosersWithoutASeedTakeItFromTheRandomSource) {
  auto draws = [](uint32_t start) {
    platform::RandomSource::useSeed(start);
    RandomUniformedPercent plain;
    RandomUniformedPercent zero(0);
    std::vector<int> out;
    std::vector<double> uniform(100, 1);
    for (int k = 0; k < 20; ++k) out.push_back(*plain.get(uniform));
    for (int k = 0; k < 20; ++k) out.push_back(*zero.get(uniform));
    return out;
  };
  EXPECT_EQ(draws(41), draws(41));
  EXPECT_NE(draws(41), draws(42));
}

// Repeat damping over many seeded choosers with two one-slot options: after
// a slot came up once it weighs 1/2 against 1, so the second draw repeats the
// first with probability 1/3; after two repeats, the third repeats with 1/4.
TEST(RandomUniformedPercent, RepeatDampedDrawsFavourSlotsNotDrawn) {
  const int choosers = 20000;
  int firstRepeated = 0, thirdRepeated = 0;
  for (int seed = 1; seed <= choosers; ++seed) {
    RandomUniformedPercent chooser(seed);
    chooser.init({1, 1});
    int a = *chooser.get(), b = *chooser.get();
    if (a != b) continue;
    ++firstRepeated;
    thirdRepeated += *chooser.get() == a;
  }
  EXPECT_NEAR(static_cast<double>(firstRepeated) / choosers, 1.0 / 3, 0.02);
  EXPECT_NEAR(static_cast<double>(thirdRepeated) / firstRepeated, 1.0 / 4, 0.03);
}

TEST(RandomUniformedPercent, CountsSurviveANewInit) {
  // init resets the distribution to uniform, but a slot drawn before keeps its
  // count: draw s, init again, draw s again, then a repeat has probability 1/4
  // (counts 3 and 1), not 1/3 as with fresh counts.
  const int choosers = 20000;
  int sameTwice = 0, repeated = 0;
  for (int seed = 1; seed <= choosers; ++seed) {
    RandomUniformedPercent chooser(seed);
    chooser.init({1, 1});
    int s = *chooser.get();
    chooser.init({1, 1});
    if (*chooser.get() != s) continue;
    ++sameTwice;
    repeated += *chooser.get() == s;
  }
  EXPECT_NEAR(static_cast<double>(sameTwice) / choosers, 0.5, 0.02);
  EXPECT_NEAR(static_cast<double>(repeated) / sameTwice, 1.0 / 4, 0.03);
}

TEST(RandomUniformedPercent, DampedDrawKeepsEveryOptionComingUp) {
  RandomUniformedPercent chooser(5);
  chooser.init({25, 25, 25, 25});
  std::array<int, 4> seen{};
  for (int k = 0; k < 4000; ++k) seen.at(static_cast<size_t>(*chooser.get()))++;
  // Damping evens the draws out more than chance would: each near 1000.
  for (int n : seen) EXPECT_NEAR(n, 1000, 60);
}

TEST(RandomUniformedPercent, ChangedSlotCountKeepsWorking) {
  RandomUniformedPercent chooser(11);
  chooser.init({1, 1});
  chooser.get();
  chooser.init({50, 50});  // more slots than the counts cover
  for (int k = 0; k < 500; ++k) {
    auto option = chooser.get();
    ASSERT_TRUE(option == 0 || option == 1);
  }
}

}  // namespace
}  // namespace qwd
