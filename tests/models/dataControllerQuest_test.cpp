// The quest helpers against the stand-in: the warp there and back, the
// summoned partner's leader in the battle party, the run loot shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FacadeFixture.h"
#include "models/TempStore.h"
#include "models/app/Partner.h"
#include "models/app/PartnerTerm.h"
#include "models/app/Stock.h"
#include "models/app/Warp.h"
#include "models/statics/ItemType.h"

namespace {

using platform::Promise;
using platform::Record;
using platform::Value;
using qwd::Me;
using qwd::Partner;
using qwd::PartnerTerm;
using qwd::TempStore;

// Fixture for tests that sign a player in and look at what the quest helpers change locally and
// what they send. TempStore::currentPartner and Me::my are shared static state, so each test sets
// up the player first and then the partner.
class QuestTest : public testfacade::FacadeFixture {
 protected:
  // Path and payload of each caught call, in the order they were made.
  std::vector<std::pair<std::string, Record>> sent;
  void catchCalls() {
    // Records the call and answers at once with the unchanged player. A position that changes
    // while this is installed was therefore set by the caller, not by a reply. The lambda captures
    // the fixture and must not run after it is gone.
    Me::modifier = [this](const std::string& path, const Record& payload) {
      sent.emplace_back(path, payload);
      return Promise<std::shared_ptr<Me>>::resolved(Me::my);
    };
  }
  // Another player on the stand-in (made before the signed-in one).
  std::string otherPlayer() { return newAccount().get("username").asText(); }
};

TEST_F(QuestTest, TheTermsHaveTheirNumbers) {
  // The numbers are fixed explicitly, so reordering the terms fails here.
  EXPECT_EQ(qwd::toInt(PartnerTerm::A_BATTLE), 0);
  EXPECT_EQ(qwd::toInt(PartnerTerm::A_MISSION), 1);
  EXPECT_EQ(qwd::toInt(PartnerTerm::A_QUEST), 2);
}

TEST_F(QuestTest, TheWarpGoesToThePlaceAndBackOnce) {
  signIn();
  catchCalls();
  qwd::Warp warp;
  // Copied into a string, because the position changes during the test and the old place is needed
  // for comparison.
  const std::string home = Me::my->position().placeSID;
  // If the player already stood at the target, the checks below could not tell a warp from no
  // warp.
  ASSERT_NE(home, "A5_P4");
  ASSERT_TRUE(settle(warp.back()));
  EXPECT_TRUE(sent.empty()) << "back without go sends nothing";

  auto go = warp.go("A5_P4");
  ASSERT_TRUE(settle(go));
  ASSERT_TRUE(go.isFulfilled()) << go.error().message();
  EXPECT_EQ(Me::my->position().placeSID, "A5_P4");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].first, "story/setCurrentPosition");
  EXPECT_EQ(sent[0].second.get("placeSID"), Value("A5_P4"));

  ASSERT_TRUE(settle(warp.back()));
  EXPECT_EQ(Me::my->position().placeSID, home);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].second.get("placeSID"), Value(home));
  // The first return uses up the remembered place, so a further one still resolves but has nowhere
  // to go.
  ASSERT_TRUE(settle(warp.back()));
  EXPECT_EQ(sent.size(), 2u) << "a second back sends nothing";

  auto nowhere = warp.go("no-such-place");
  // The promise is already rejected when go returns, so there is no need to settle it first.
  EXPECT_TRUE(nowhere.isRejected());
  EXPECT_EQ(Me::my->position().placeSID, home);
}

TEST_F(QuestTest, AOneBattlePartnerIsAppendedOnceAQuestPartnerEveryTime) {
  const std::string partner = otherPlayer();
  signIn();
  const size_t n = Me::my->ownedCardsInMainTeam().length();
  TempStore::currentPartner = std::make_shared<Partner>(partner, PartnerTerm::A_BATTLE);
  auto team = valueOf(facade->getMyTeamArrayWithLeaderOfPartner());
  ASSERT_EQ(team.size(), n + 1);
  const auto& last = team.back();
  ASSERT_TRUE(last.isPartner());
  // The partner's leader comes after the player's n cards, so its id is n, its own index in the
  // list.
  EXPECT_EQ(last.id, static_cast<double>(n));
  // Only the first three positions have pos set: with two own cards the partner gets true, with
  // three or more false.
  EXPECT_EQ(*last.pos, n < 3);
  EXPECT_EQ(last.partner->partnerUserName, partner);
  EXPECT_FALSE(last.partner->partnerIsFriend);
  EXPECT_FALSE(TempStore::currentPartner) << "used up";
  EXPECT_EQ(valueOf(facade->getMyTeamArrayWithLeaderOfPartner()).size(), n);

  TempStore::currentPartner = std::make_shared<Partner>(partner, PartnerTerm::A_QUEST);
  // Two calls in a row both give n + 1, because a quest partner stays in TempStore, unlike the
  // one-battle partner above.
  EXPECT_EQ(valueOf(facade->getMyTeamArrayWithLeaderOfPartner()).size(), n + 1);
  EXPECT_EQ(valueOf(facade->getMyTeamArrayWithLeaderOfPartner()).size(), n + 1);
  EXPECT_TRUE(TempStore::currentPartner);
}

TEST_F(QuestTest, APartnerWhoCannotBeLoadedFailsTheTeamAndStays) {
  signIn();
  TempStore::currentPartner = std::make_shared<Partner>("nobody-at-all", PartnerTerm::A_BATTLE);
  auto team = facade->getMyTeamArrayWithLeaderOfPartner();
  ASSERT_TRUE(settle(team));
  EXPECT_TRUE(team.isRejected());
  // A one-battle partner is used up only when the team is built. After a failure it is still set,
  // so the call can be repeated.
  EXPECT_TRUE(TempStore::currentPartner);
}

TEST_F(QuestTest, TheRunLootIsShownInTheItemTypesOrderWithTheBagsCounts) {
  signIn();
  // Two kinds of the bundled data, added in the reverse of their order.
  const auto& types = qwd::ItemType::instances();
  ASSERT_GE(types.size(), 2u);
  auto first = types[0], second = types[1];
  // After the swap, `first` has the higher order number. It is added first below but must be shown
  // last, so insertion order can't pass for the right order.
  if (second->orderNumber > first->orderNumber) std::swap(first, second);
  const std::string a(first->staticID.view()), b(second->staticID.view());
  qwd::Stock stock;
  stock.addItem(a, 30);
  stock.addItem(b, 4);
  // A second addition of the same kind joins the existing count, 30 + 20 = 50, so three additions
  // give two rows.
  stock.addItem(a, 20);
  auto shown = valueOf(stock.getItemStockedObjects());
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].itemTypeSID, b);
  EXPECT_EQ(shown[1].itemTypeSID, a);
  EXPECT_EQ(shown[0].quantity, 4);
  EXPECT_EQ(shown[1].quantity, 50) << "the bag's count, not the player's";
  for (const auto& o : shown) {
    EXPECT_TRUE(o.img);
    EXPECT_TRUE(o.detail_img);
  }
  stock.addItem("no-such-kind", 1);
  auto unknown = stock.getItemStockedObjects();
  ASSERT_TRUE(settle(unknown));
  // One unknown kind rejects the whole list; the two valid rows are not returned without it.
  EXPECT_TRUE(unknown.isRejected());
}

}  // namespace
