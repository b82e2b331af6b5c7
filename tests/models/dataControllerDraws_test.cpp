// The card draws of the facade: the pick, the payment and the report of each
// kind, offline and against the game-server stand-in, and the retries.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "FacadeItemsFixture.h"
#include "models/app/CardDraw.h"
#include "models/dynamics/CardOwned.h"
#include "models/statics/Card.h"
#include "models/statics/Image.h"
#include "models/statics/NewCommer.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"

namespace {

using platform::Promise;
using platform::Record;
using platform::Value;
using qwd::CardDraw;
using qwd::CardObject;
using qwd::dataController;
using qwd::Me;
using testfacade::FacadeItemsTest;

using DrawsTest = FacadeItemsTest;

// The three overloads bring card objects, payload records and a draw to the same list of static
// IDs. That lets a test compare what was predicted, what was sent and what was returned, order
// included.
std::vector<std::string> sidsOf(const std::vector<CardObject>& objects) {
  std::vector<std::string> out;
  for (const auto& o : objects) out.push_back(o.cardSID);
  return out;
}
std::vector<std::string> sidsOf(const Value& records) {
  std::vector<std::string> out;
  for (const auto& r : records.asList()) out.push_back(r["cardSID"].textOr(""));
  return out;
}
std::vector<std::string> sidsOf(const CardDraw& draw) {
  std::vector<std::string> out;
  for (const auto& c : draw.cards()) out.push_back(c->staticID.str());
  return out;
}

// The rows sit on both sides of each price: 30 crystals for a normal contract, 150 for an area
// contract and 5 stones for a special one. The number of times is rounded down, so 299 crystals
// give 9 normal contracts and 1 area contract.
TEST_F(DrawsTest, TheBalanceDecidesWhatTheContractsAfford) {
  struct Case {
    double crystals, freeStones, boughtStones;
    bool normal;
    int normalTimes;
    bool area;
    int areaTimes;
    bool special;
    int specialTimes;
  } cases[] = {
      {29, 0, 0, false, 0, false, 0, false, 0},  {30, 0, 0, true, 1, false, 0, false, 0},
      {149, 4, 0, true, 4, false, 0, false, 0},  {150, 5, 0, true, 5, true, 1, true, 1},
      {299, 0, 5, true, 9, true, 1, true, 1},    {300, 3, 2, true, 10, true, 2, true, 1},
      {3000, 0, 49, true, 100, true, 20, true, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.crystals);
    // Free and bought stones are added before the division: 3 and 2 pay for one special contract,
    // while 49 bought ones pay for nine and leave 4 over.
    offlinePlayer(Record{{"numOfCrystals", c.crystals}, {"creditsFree", c.freeStones}, {"creditsPremium", c.boughtStones}});
    EXPECT_EQ(facade->enableToPlayGacha(), c.normal);
    EXPECT_EQ(facade->timesEnableToPlayGacha(), c.normalTimes);
    EXPECT_EQ(facade->enableToPlayAreaGacha(), c.area);
    EXPECT_EQ(facade->timesEnableToPlayAreaGacha(), c.areaTimes);
    EXPECT_EQ(facade->enableToPlayKGacha(), c.special);
    EXPECT_EQ(facade->timesEnableToPlayKGacha(), c.specialTimes);
  }
}

// One paid contract: how it is called, the draw table it draws from and
// what the report carries.
struct Contract {
  const char* name;
  std::function<Promise<std::vector<CardObject>>(dataController&)> play;
  const char* lotSID;
  int n;
  // Names the payload key that must carry the price. The other currency's key must then be missing
  // from the report.
  const char* payment;
  // The price of the whole call, not of one card: three normal draws cost 3 times 30, which is 90,
  // and two special draws cost 2 times 5, which is 10.
  double amount;
};
const Contract kContracts[] = {
    {"normal", [](dataController& f) { return f.playFreeGacha(3); }, "gacha-free", 3, "crystal", 90},
    {"special", [](dataController& f) { return f.playPremiumGacha(2); }, "gacha-premium", 2, "credit", 10},
    {"area", [](dataController& f) { return f.playAreaGacha(1, "gacha-area2"); }, "gacha-area2", 1, "crystal", 150},
    {"normal ten", [](dataController& f) { return f.playFreeGacha(10); }, "gacha-free", 10, "crystal", 300},
};

TEST_F(DrawsTest, EachContractDrawsFromItsTablePaysAndReportsTheCardsInDrawOrder) {
  signUp();
  // The balance has to last for the whole table, as the contracts run one after another on the
  // same player. They take 90, 150 and 300 crystals, 540 together, and 10 stones.
  run(Me::my->acquireCrystals(1000));
  run(Me::my->acquireFreeCredits(20));
  for (const auto& c : kContracts) {
    SCOPED_TRACE(c.name);
    // Read anew for each contract, because the ones before it have already changed the balance,
    // the cards and the list of calls.
    const double crystals = Me::my->numOfCrystals(), stones = Me::my->credits();
    const size_t owned = Me::my->cardsOwned().length();
    const size_t reports = callsOf("card/playGacha").size();
    // The seed is set twice. Building the expected draw uses up random numbers, so the generator
    // has to go back to the same start before the facade makes its own pick.
    seed(5);
    const CardDraw expected({"", c.lotSID, c.n, 0, ""});
    seed(5);
    auto p = c.play(*facade);
    ASSERT_TRUE(settle(p));
    // The streamed text is evaluated only when the assertion fails, so error() isn't called on a
    // fulfilled promise.
    ASSERT_TRUE(p.isFulfilled()) << p.error().message();
    const auto& objects = p.value();
    ASSERT_EQ(objects.size(), static_cast<size_t>(c.n));
    for (int i = 0; i < c.n; ++i) EXPECT_EQ(objects[static_cast<size_t>(i)].id, i);
    EXPECT_EQ(sidsOf(objects), sidsOf(expected));

    const auto calls = callsOf("card/playGacha");
    ASSERT_EQ(calls.size(), reports + 1);
    const Value& payload = calls.back().payload;
    EXPECT_EQ(payload[c.payment], Value(c.amount));
    // The unused currency must be absent, not sent as zero.
    EXPECT_TRUE(payload[std::string(c.payment) == "crystal" ? "credit" : "crystal"].isAbsent());
    EXPECT_EQ(sidsOf(payload["cards"]), sidsOf(objects));
    // A set drops duplicates, so its size equals the number of cards only if no two of them share
    // an id. Two copies of the same master card must still differ here.
    std::set<std::string> ids;
    for (const auto& r : payload["cards"].asList()) ids.insert(r["cardOwnedID"].textOr(""));
    EXPECT_EQ(ids.size(), static_cast<size_t>(c.n)) << "every new card has an id of its own";

    const bool crystal = std::string(c.payment) == "crystal";
    EXPECT_EQ(Me::my->numOfCrystals(), crystal ? crystals - c.amount : crystals);
    EXPECT_EQ(Me::my->credits(), crystal ? stones : stones - c.amount);
    EXPECT_EQ(Me::my->cardsOwned().length(), owned + static_cast<size_t>(c.n));
  }
}

// One special contract costs 5 stones. The 3 free ones go first and the other 2 come from the 4
// bought ones, which leaves 0 and 2. The normal contract then uses up exactly the 30 crystals.
TEST_F(DrawsTest, TheLocalTwinPaysFreeStonesFirstAndAddsTheCards) {
  offlinePlayer(Record{{"numOfCrystals", 30}, {"creditsFree", 3}, {"creditsPremium", 4}});
  const size_t owned = Me::my->cardsOwned().length();
  const int unseen = facade->numOfNewMembers();
  auto special = facade->playPremiumGacha(1);
  ASSERT_TRUE(settle(special));
  ASSERT_TRUE(special.isFulfilled()) << special.error().message();
  EXPECT_EQ(Me::my->creditsFree, 0);
  EXPECT_EQ(Me::my->creditsPremium, 2);
  auto normal = facade->playFreeGacha(1);
  ASSERT_TRUE(settle(normal));
  ASSERT_TRUE(normal.isFulfilled());
  EXPECT_EQ(Me::my->numOfCrystals(), 0);
  EXPECT_EQ(Me::my->cardsOwned().length(), owned + 2);
  EXPECT_EQ(facade->numOfNewMembers(), unseen + 2) << "drawn cards come unseen";
}

TEST_F(DrawsTest, ALowBalanceOrABadTableThrowsAtOnceAndSendsNothing) {
  signUp();
  // One crystal short of the cheapest contract, so that adding a single one further down is enough
  // to make the same call succeed.
  run(Me::my->acquireCrystals(29));
  // Taken after the sign-up and the top-up, so their requests aren't counted against the refused
  // calls.
  const size_t before = server->calls().size();
  struct Case {
    const char* name;
    std::function<void()> call;
    const char* message;  // nullptr: any message
  } cases[] = {
      {"crystals", [&] { facade->playFreeGacha(1); }, Me::NOT_ENOUGH_CRYSTALS},
      {"area crystals", [&] { facade->playAreaGacha(1, "gacha-area2"); }, Me::NOT_ENOUGH_CRYSTALS},
      {"stones", [&] { facade->playPremiumGacha(1); }, Me::NOT_ENOUGH_CREDITS},
      {"unknown table", [&] { facade->getCardItems("no-such-lot"); }, nullptr},
      {"no draw", [&] { facade->playFreeGacha(0); }, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The calls must throw before they return a promise. A rejected promise would pass unnoticed
    // through the call and end at the added failure.
    try {
      c.call();
      ADD_FAILURE() << "no error";
    } catch (const platform::Error& e) {
      // For the unknown table and the empty draw only the error type matters, so their wording may
      // change freely. The balance errors must carry the exact constants.
      if (c.message) {
        EXPECT_EQ(e.message(), c.message);
      }
    }
  }
  EXPECT_EQ(server->calls().size(), before);
  // With the balance topped up the same call goes through.
  run(Me::my->acquireCrystals(1));
  auto p = facade->playFreeGacha(1);
  ASSERT_TRUE(settle(p));
  EXPECT_TRUE(p.isFulfilled()) << p.error().message();
}

TEST_F(DrawsTest, ARetryAfterALostReplySendsTheSameCardsAndPaysOnce) {
  signUp();
  run(Me::my->acquireCrystals(200));
  const double crystals = Me::my->numOfCrystals();
  const size_t owned = Me::my->cardsOwned().length();
  // The server carries out the request and then loses the reply, once. It has therefore taken the
  // payment and given the cards while the client still knows nothing of it.
  server->faults().set(devserver::FaultSwitch::Kind::DropAfterApply, "card/playGacha", 1);
  platform::LogCapture quiet;
  auto first = facade->playFreeGacha(3);
  ASSERT_TRUE(settle(first));
  ASSERT_TRUE(first.isRejected());
  EXPECT_EQ(Me::my->numOfCrystals(), crystals) << "the player stays as he was";

  // The retry dialog repeats the action.
  seed(999);
  auto retry = facade->playFreeGacha(3);
  ASSERT_TRUE(settle(retry));
  ASSERT_TRUE(retry.isFulfilled()) << retry.error().message();
  const auto calls = callsOf("card/playGacha");
  ASSERT_EQ(calls.size(), 2u);
  // The server recognised the repeated request and answered from its first result, so nothing was
  // applied a second time.
  EXPECT_EQ(calls[1].outcome, "replayed");
  EXPECT_EQ(calls[1].payload["cards"], calls[0].payload["cards"]);
  EXPECT_EQ(sidsOf(retry.value()), sidsOf(calls[0].payload["cards"]));

  // The player is fetched afresh to see what the server really holds. Three draws cost 90
  // crystals, so a double payment would show as 180 less and six new cards.
  auto reload = Me::reload();
  ASSERT_TRUE(settle(reload));
  EXPECT_EQ(Me::my->numOfCrystals(), crystals - 90);
  EXPECT_EQ(Me::my->cardsOwned().length(), owned + 3);

  // The action is over: the next call is a draw of its own.
  auto next = facade->playFreeGacha(3);
  ASSERT_TRUE(settle(next));
  ASSERT_TRUE(next.isFulfilled());
  const auto after = callsOf("card/playGacha");
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(after[2].outcome, "ok");
  EXPECT_NE(after[2].payload["cards"], calls[0].payload["cards"]);
}

TEST_F(DrawsTest, ALostReplyFollowedByAnotherCallIsNotSentAgain) {
  signUp();
  // Exactly the price of two draws, so the lost first call leaves nothing to pay for a second one.
  run(Me::my->acquireCrystals(60));
  server->faults().set(devserver::FaultSwitch::Kind::DropAfterApply, "card/playGacha", 1);
  platform::LogCapture quiet;
  auto first = facade->playFreeGacha(2);
  ASSERT_TRUE(settle(first));
  ASSERT_TRUE(first.isRejected());
  // A call in between (the stamina timer, say) brings the player with the
  // drawn cards; its new request key means a resend would not be a repeat.
  run(Me::my->acquireMoney(1));
  // Read after the call in between, so these figures already include the payment and the two
  // cards. The retry must leave both unchanged.
  const double crystals = Me::my->numOfCrystals();
  const size_t owned = Me::my->cardsOwned().length();
  auto retry = facade->playFreeGacha(2);
  ASSERT_TRUE(settle(retry));
  ASSERT_TRUE(retry.isFulfilled()) << retry.error().message();
  const auto calls = callsOf("card/playGacha");
  ASSERT_EQ(calls.size(), 1u) << "nothing sent again";
  // The retry still returns the cards of the lost draw. They are known from the one request that
  // was sent.
  EXPECT_EQ(sidsOf(retry.value()), sidsOf(calls[0].payload["cards"]));
  EXPECT_EQ(Me::my->numOfCrystals(), crystals);
  EXPECT_EQ(Me::my->cardsOwned().length(), owned);
}

TEST_F(DrawsTest, PicturesThatFailAfterTheReportAreLoadedAgainWithoutASecondDraw) {
  signUp();
  run(Me::my->acquireCrystals(30));
  // Predicts the card with the same seed that the facade will draw with, so that the picture of
  // this very card can be spoilt beforehand.
  seed(5);
  const CardDraw expected({"", "gacha-free", 1, 0, ""});
  const auto image = expected.cards().front()->image.row();
  ASSERT_TRUE(image);
  const auto file = image->file();
  std::filesystem::create_directories(file.parent_path());
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    // The stream's block ends here, which closes the file and puts the bytes on disk before the
    // draw reads them.
    out << "not a picture";
  }
  const size_t owned = Me::my->cardsOwned().length();

  seed(5);
  platform::LogCapture quiet;
  auto first = facade->playFreeGacha(1);
  ASSERT_TRUE(settle(first));
  // The promise fails because of the picture alone. By then the report has been accepted, so the
  // card is owned and the 30 crystals are gone.
  ASSERT_TRUE(first.isRejected());
  EXPECT_EQ(Me::my->cardsOwned().length(), owned + 1) << "the report went through";
  EXPECT_EQ(Me::my->numOfCrystals(), 0);

  // With the unreadable file out of the way the picture can be loaded again. The balance is now 0,
  // so a retry that began a new contract would throw for lack of crystals.
  std::filesystem::remove(file);
  auto retry = facade->playFreeGacha(1);
  ASSERT_TRUE(settle(retry));
  ASSERT_TRUE(retry.isFulfilled()) << retry.error().message();
  EXPECT_EQ(sidsOf(retry.value()), sidsOf(expected));
  EXPECT_EQ(callsOf("card/playGacha").size(), 1u) << "nothing drawn or reported again";
  EXPECT_EQ(Me::my->cardsOwned().length(), owned + 1);
}

TEST_F(DrawsTest, AFreeRewardIsMadeOwnedWithItsStartingExperience) {
  signUp();
  const size_t owned = Me::my->cardsOwned().length();
  seed(8);
  // The fourth value is the starting experience, here 100. It reappears below as expTotal in each
  // record sent.
  const CardDraw expected({"", "lot-task-reward", 2, 100, ""});
  seed(8);
  auto p = facade->getCardItems("lot-task-reward", 2, 100);
  ASSERT_TRUE(settle(p));
  ASSERT_TRUE(p.isFulfilled()) << p.error().message();
  EXPECT_EQ(sidsOf(p.value()), sidsOf(expected));
  const auto calls = callsOf("card/makeOwned");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(sidsOf(calls[0].payload["newCards"]), sidsOf(expected));
  // The experience is part of the request, so the server creates the cards with it and needs no
  // second call.
  for (const auto& r : calls[0].payload["newCards"].asList()) EXPECT_EQ(r["expTotal"], Value(100));
  EXPECT_EQ(Me::my->cardsOwned().length(), owned + 2);

  // A lost reply: the retry sends the same cards and they are owned once.
  server->faults().set(devserver::FaultSwitch::Kind::DropAfterApply, "card/makeOwned", 1);
  platform::LogCapture quiet;
  auto lost = facade->getCardItems("lot-task-reward", 1);
  ASSERT_TRUE(settle(lost));
  ASSERT_TRUE(lost.isRejected());
  auto retry = facade->getCardItems("lot-task-reward", 1);
  ASSERT_TRUE(settle(retry));
  ASSERT_TRUE(retry.isFulfilled()) << retry.error().message();
  // Three calls in all: the first reward, the one whose reply was lost and its retry. The last two
  // must match in their whole payload, ids included, for the server to treat them as one.
  const auto again = callsOf("card/makeOwned");
  ASSERT_EQ(again.size(), 3u);
  EXPECT_EQ(again[2].payload, again[1].payload);
  EXPECT_EQ(again[2].outcome, "replayed");
  auto reload = Me::reload();
  ASSERT_TRUE(settle(reload));
  // Two cards from the first reward and one from the second. Five steps of drawing and sending
  // still leave a single card for the lost reply.
  EXPECT_EQ(Me::my->cardsOwned().length(), owned + 3);
}

// Loot is only picked and turned into card objects. The count of server calls stays the same, so
// this method by itself doesn't make the cards owned.
TEST_F(DrawsTest, BattleLootIsDrawnWithoutARequest) {
  signUp();
  const size_t before = server->calls().size();
  seed(3);
  const CardDraw expected({"", "lot-drop-A1", 4, 0, ""});
  seed(3);
  auto p = facade->pickAndGetCardObject("lot-drop-A1", 4);
  ASSERT_TRUE(settle(p));
  ASSERT_TRUE(p.isFulfilled()) << p.error().message();
  EXPECT_EQ(sidsOf(p.value()), sidsOf(expected));
  EXPECT_EQ(server->calls().size(), before);
}

TEST_F(DrawsTest, TheTutorialDrawPromotesTheLeaderOnceAndKeepsItsObject) {
  signUp();
  const auto leader = Me::my->leaderCardOfMainTeam();
  ASSERT_TRUE(leader);
  // A copy of the id, since the player and his cards are replaced when the server answers, while
  // the id stays the same through the promotion.
  const std::string leaderID = leader->cardOwnedID();
  seed(4);
  const CardDraw expected({"", "gacha-tutorial", 1, 0, ""});
  seed(4);
  auto first = facade->tryGachaTutorial();
  ASSERT_TRUE(settle(first));
  ASSERT_TRUE(first.isFulfilled()) << first.error().message();
  EXPECT_EQ(first.value().cardOwnedID, leaderID);
  EXPECT_EQ(first.value().cardSID, sidsOf(expected).front());
  const auto calls = callsOf("card/evolve2");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].payload["targetCardOwnedID"], Value(leaderID));
  EXPECT_EQ(calls[0].payload["nextCardSID"], Value(sidsOf(expected).front()));
  // The tutorial promotion is free, and the request says so with an explicit zero.
  EXPECT_EQ(calls[0].payload["moneyToConsume"], Value(0));
  // The owned card keeps its id and only its master card changes. No card is added to the
  // collection.
  EXPECT_EQ(Me::my->cardsOwned().findOneByID(leaderID)->base()->staticID, sidsOf(expected).front());

  // Any accepted request brings a new state of the player. The kept object has to outlast it, or
  // the second call would draw again.
  run(Me::my->acquireMoney(10));
  auto second = facade->tryGachaTutorial();
  ASSERT_TRUE(settle(second));
  ASSERT_TRUE(second.isFulfilled());
  EXPECT_EQ(second.value().cardOwnedID, leaderID);
  EXPECT_EQ(second.value().cardSID, first.value().cardSID);
  EXPECT_EQ(callsOf("card/evolve2").size(), 1u) << "no second draw or request";

  // A restart in the tutorial: the new run keeps nothing yet, and its leader
  // already is the card the first run drew.
  facade->initialLeaderCache.reset();
  auto afterRestart = facade->tryGachaTutorial();
  ASSERT_TRUE(settle(afterRestart));
  ASSERT_TRUE(afterRestart.isFulfilled()) << afterRestart.error().message();
  EXPECT_EQ(afterRestart.value().cardOwnedID, leaderID);
  EXPECT_EQ(afterRestart.value().cardSID, first.value().cardSID);
  EXPECT_EQ(callsOf("card/evolve2").size(), 1u) << "the card is not promoted twice";
  EXPECT_EQ(facade->initialLeaderCache->cardOwnedID, leaderID);
}

TEST_F(DrawsTest, ATutorialDrawWhoseReplyIsLostPromotesIntoTheSameCardOnTheRetry) {
  signUp();
  const std::string leaderID = Me::my->leaderCardOfMainTeam()->cardOwnedID();
  server->faults().set(devserver::FaultSwitch::Kind::DropAfterApply, "card/evolve2", 1);
  platform::LogCapture quiet;
  auto first = facade->tryGachaTutorial();
  ASSERT_TRUE(settle(first));
  ASSERT_TRUE(first.isRejected());
  // The object is kept only after the promotion is confirmed. Keeping it earlier would make the
  // retry return a card that the client doesn't yet show as promoted.
  EXPECT_FALSE(facade->initialLeaderCache.has_value());
  // With another seed, a fresh pick would be free to choose a different card. The equal payloads
  // below show that the first pick was reused.
  seed(12345);
  auto retry = facade->tryGachaTutorial();
  ASSERT_TRUE(settle(retry));
  ASSERT_TRUE(retry.isFulfilled()) << retry.error().message();
  const auto calls = callsOf("card/evolve2");
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].payload, calls[0].payload);
  EXPECT_EQ(calls[1].outcome, "replayed");
  EXPECT_EQ(retry.value().cardSID, calls[0].payload["nextCardSID"].textOr(""));
  EXPECT_EQ(facade->initialLeaderCache->cardOwnedID, leaderID);
}

// The position in the list doesn't matter, only the highest rarity does. ESA is the lowest
// possible answer: a list of SH cards and an empty list both give it.
TEST_F(DrawsTest, TheHighestRarityPicksTheMovieEnding) {
  auto objects = [](std::vector<std::string> titles) {
    std::vector<CardObject> out;
    for (auto& t : titles) {
      CardObject o;
      o.title = t;
      out.push_back(o);
    }
    return out;
  };
  struct Case {
    std::vector<std::string> titles;
    const char* expected;
  } cases[] = {
      {{"N", "SR", "N"}, "SR"}, {{"HN", "SSR"}, "SSR"}, {{"ESA", "HR", "R"}, "HR"}, {{"N"}, "N"},
      {{"SH", "SH"}, "ESA"},    {{"ESA"}, "ESA"},       {{}, "ESA"},
  };
  for (const auto& c : cases) EXPECT_EQ(dataController::getMaxRarityContained(objects(c.titles)), c.expected);
}

// Chapter 1 has no area contract, and each later chapter with data adds one. Asking for chapter 3
// is allowed and gives the same single entry as chapter 2.
TEST_F(DrawsTest, AreaContractsRunFromChapterTwoToTheCurrentChapter) {
  EXPECT_TRUE(dataController::getSettingsOfAreaGacha(1).empty());
  const auto two = dataController::getSettingsOfAreaGacha(2);
  ASSERT_EQ(two.size(), 1u);
  EXPECT_EQ(two[0].number, 2);
  EXPECT_EQ(two[0].lotSID, "gacha-area2");
  EXPECT_EQ(two[0].label, "ビアンテ地方契約");
  EXPECT_EQ(dataController::getSettingsOfAreaGacha(3).size(), two.size()) << "the bundled data have two chapters";
}

TEST_F(DrawsTest, NewcomersCarryTheirBannerAndDetailBitmapsInRowOrder) {
  auto p = facade->getNewCommers();
  ASSERT_TRUE(settle(p));
  ASSERT_TRUE(p.isFulfilled()) << p.error().message();
  const auto& rows = qwd::NewCommer::instances();
  // The sizes are asserted before the loop, which uses one index for both lists.
  ASSERT_EQ(p.value().size(), rows.size());
  ASSERT_FALSE(rows.empty());
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(p.value()[i].img, rows[i]->imageOfBanner.row()->getBmpData());
    EXPECT_EQ(p.value()[i].detail_img, rows[i]->imageOfCardDetail.row()->getBmpData());
    // Two missing bitmaps would also compare equal, so the banner must be present as well.
    EXPECT_TRUE(p.value()[i].img);
  }
}

}  // namespace
