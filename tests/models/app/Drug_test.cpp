/*
 * Checks that an activated attribute reads 1.2 however often it is activated, that others stay at
 * 1, and that inactivateAll and reset both bring it back to 1.
 */
#include "models/app/Drug.h"

#include <gtest/gtest.h>

namespace {

TEST(DrugTest, AnActiveDrugRaisesItsAttributeOnceUntilCleared) {
  qwd::Drug drug;
  EXPECT_EQ(drug.getEffOfDrug("luck"), 1);
  drug.activate("luck");
  drug.activate("luck");
  EXPECT_EQ(drug.getEffOfDrug("luck"), 1.2);
  EXPECT_EQ(drug.getEffOfDrug("piety"), 1);
  drug.activate("hp");
  drug.inactivateAll();
  EXPECT_EQ(drug.getEffOfDrug("luck"), 1);
  EXPECT_EQ(drug.getEffOfDrug("hp"), 1);
  drug.activate("agility");
  drug.reset();
  EXPECT_EQ(drug.getEffOfDrug("agility"), 1);
}

}  // namespace
