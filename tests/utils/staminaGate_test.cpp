// The stamina gate's three answers.
#include "utils/staminaGate.h"

#include <gtest/gtest.h>

namespace {

using qwd::staminaGate;
using Decision = staminaGate::Decision;

TEST(staminaGateTest, DecidesByStaminaThenMagicStones) {
  struct Case {
    double st, stamina, credits;
    Decision decision;
    const char* text;
  };
  // The cost is compared inclusively: 10 stamina for a cost of 10 enters, whether 0 or 3 stones
  // are held. One point short, the stones choose between Refill (3 held) and Short (0 held), and
  // the count held appears in the Refill text alone.
  const Case cases[] = {
      {10, 10, 0, Decision::Enter, "ダズィー街道に入りますか?<br>消費スタミナ : 10"},
      {10, 25, 3, Decision::Enter, "ダズィー街道に入りますか?<br>消費スタミナ : 10"},
      {11, 10, 3, Decision::Refill,
       "スタミナが足りません。<br>魔石を消費してスタミナを<br>回復しますか?<br>所持している魔石数:3<br>消費スタミナ : 11"},
      {11, 10, 0, Decision::Short, "スタミナが足りません。<br>消費スタミナ : 11"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const staminaGate::Ask ask = staminaGate::decide("ダズィー街道", c.st, c.stamina, c.credits);
    EXPECT_EQ(ask.decision, c.decision);
    EXPECT_EQ(ask.text, c.text);
  }
}

}  // namespace
