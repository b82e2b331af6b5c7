#include "models/app/CardKeys.h"

#include <gtest/gtest.h>

#include "models/statics/Card.h"
#include "platform/core/Error.h"

namespace {

// A card whose row lacks its attacks is refused with the column that is
// missing, before any key is read.
TEST(CardKeysTest, ACardWithoutItsAttacksIsRefusedNamingTheColumn) {
  qwd::Card card;
  card.staticID = qwd::Text("C-1");
  try {
    (void)qwd::CardAttacks::of(card);
    FAIL() << "a card without attacks was taken";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.message(), "card C-1: attack : nullです");
  }
}

}  // namespace
