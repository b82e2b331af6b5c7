// The exploration page's item effects, partners and revive on the headless
// stage and the manual clock: the potions and the cure as a table, the
// incense, the whistle kinds with their terms and sources (against the
// stand-in and offline), the doll's outcomes with its teleport, and the
// revive counted once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "DevServer.h"
#include "DungeonFixture.h"
#include "models/ModelManager.h"
#include "models/app/Partner.h"
#include "models/app/PartnerTerm.h"
#include "models/dynamics/PlayerRecords.h"
#include "models/io/RESTClientDummy.h"
#include "models/statics/ItemType.h"
#include "support/TempDir.h"
#include "utils/DollOutcomes.h"
#include "utils/selectFreindList.h"
#include "utils/battle/ScriptedRandom.h"
#include "view/under/game/dungeonTrapEvent.h"

namespace {

using devserver::FaultSwitch;
using platform::Record;
using platform::Value;
using qwd::DollOutcomes;
using qwd::game_dungeons;
using qwd::ItemOwnedObject;
using qwd::Me;
using qwd::PartnerTerm;
using qwd::TempStore;

class DungeonItemsTest : public testgame::DungeonFixture {
 protected:
  // Holds the local players' file of offline(). GoogleTest builds a new fixture for each test, so
  // each gets its own directory.
  testsupport::TempDir localDir;

  // offline() changes static members of RESTClientDummy, which would otherwise carry over into the
  // next test.
  void resetClassStates() override {
    DungeonFixture::resetClassStates();
    qwd::RESTClientDummy::resetClassState();
  }
  // Server sync off, with `others` as the local players.
  void offline(const Value::List& others) {
    signIn();
    // The record is copied while the sign-in's state is complete; it is then given a friend and
    // put back by become() once sync is off and the players' file is in place.
    Record own = Me::my->ownRecord();
    qwd::ModelManager::syncRemote = false;
    qwd::RESTClientDummy::cacheDir = localDir.path();
    const auto folder = localDir.path() / qwd::RESTClientDummy::basePath / qwd::RESTClientDummy::UTF8_FOLDER;
    std::filesystem::create_directories(folder);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before become() runs.
    std::ofstream(folder / "users.json") << Value(others).toJson();
    // "bob" is a friend even when `others` has no record for him; a test that wants him to be
    // found must pass one.
    own.set("friends", Value::List{Record{{"username", "bob"}, {"hasBeenReadBool", 1.0}, {"isFav", 1.0}}});
    become(own);
  }

  // hpShare is the part of the whole HP the party starts with: 0.25 gives a quarter of the bar,
  // the default a full one.
  void start(const std::string& placeSID, double hpShare = 1) { startAt(placeSID, 0, 5, hpShare); }
  // The gauge's width in pixels: 400 is the full bar, so half the HP shows as 200. It moves over
  // time, hence the waits around its checks.
  double bar() const { return clip->child("mylife.gauge")->width(); }
  std::string title() const { return clip->childAs<platform::TextField>("title")->text(); }
  bool played(const std::string& sound) const {
    const auto names = sounds.names();
    return std::find(names.begin(), names.end(), sound) != names.end();
  }
  std::shared_ptr<platform::DisplayObjectContainer> dialog() const { return testsupport::dialogBox(*clip); }
  // Returns the HTML text, so escaped characters stay visible as entities. An empty string means
  // that no dialog is open or that it has no title.
  std::string dialogText() const {
    auto d = dialog();
    if (!d) return "";
    auto t = std::dynamic_pointer_cast<platform::TextField>(d->child("tbox.title"));
    return t ? t->htmlText() : "";
  }
  // Taps the open dialog: its button `btn`, or its tap layer.
  void tapDialog(const std::string& btn = "") {
    auto d = dialog();
    // Leaves this helper alone when it fails; the test goes on with its next line.
    ASSERT_TRUE(d) << "no dialog open";
    // A dialog with buttons needs the button's name. Without one the tap goes to a fixed point of
    // the stage, for notices that close on any tap.
    if (!btn.empty()) tapOn(d->findChild(btn));
    else driver.tapAt(320, 100);
  }
  ItemOwnedObject owned(const std::string& kind) {
    auto type = qwd::ItemType::findOneBySID(kind);
    EXPECT_TRUE(type) << kind;
    // An unknown kind has already failed the line above; the empty object just lets the test run
    // on without dereferencing nothing.
    return type ? facade->getItemOwnedObject(*type) : ItemOwnedObject{};
  }
  // The result tells whether the page ran a method of that name. It is false for a name the page
  // doesn't have, and for an item method called without its item.
  bool effect(std::string_view method, const ItemOwnedObject* item = nullptr) {
    return page->itemEffect({method, item, nullptr});
  }
  // Counts from the start of the test, with refused and replayed calls included, so most checks
  // compare it with an earlier count.
  size_t callsTo(const std::string& path) {
    size_t n = 0;
    for (const auto& c : server->calls()) n += c.path == path;
    return n;
  }
  // Reseeds the doll's source so that its next draw gives `outcome`.
  void nextDoll(DollOutcomes::Outcome outcome, bool inDungeon) {
    // Tries the seeds 1, 2, 3 and so on until the first number drawn from one gives the outcome.
    // Reseeding the page with that seed makes its next draw the same number. This holds for one
    // draw, and the effect must use the same inDungeon. The loop ends only on a hit, so the
    // outcome must be one that draw() can give there.
    for (uint32_t seed = 1;; ++seed) {
      platform::SeededRandom r(seed);
      if (DollOutcomes::draw(r.next(), inDungeon).outcome == outcome) {
        page->dollRandom().reseed(seed);
        return;
      }
    }
  }
};

TEST_F(DungeonItemsTest, PotionsAndTheCure) {
  struct Case {
    const char* name;
    double hpShare;
    const char* method;
    double width;
    bool sound;
  };
  // A half potion adds half of the whole bar, 200 of 400. From a quarter that is 100 + 200 = 300;
  // from three quarters 300 + 200 = 500 stops at 400. On a full bar the potion makes no sound, yet
  // the method still counts as run.
  const std::vector<Case> cases = {
      {"half potion on a quarter bar", 0.25, "PotionHalfUsed", 300, true},
      {"half potion near the top stops at full", 0.75, "PotionHalfUsed", 400, true},
      {"potion on a quarter bar", 0.25, "PotionUsed", 400, true},
      {"potion on a full bar only refreshes the gauge", 1, "PotionUsed", 400, false},
  };
  signIn();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a fresh page at its own HP, and an empty sound list, or the sound of the
    // case before would count for the silent one.
    closePage();
    sounds.clear();
    start("A1_P2", c.hpShare);
    ASSERT_TRUE(effect(c.method));
    ASSERT_TRUE(until([&] { return bar() == c.width; }));
    EXPECT_EQ(played("potion_se"), c.sound);
    EXPECT_EQ(clip->childAs<platform::MovieClip>("mylife.gauge")->currentLabel(), "normal");
  }
  // The last case ended on a full bar, so the HP behind it must equal the team's total and not
  // merely look full.
  EXPECT_DOUBLE_EQ(TempStore::myHp, Me::my->totalHpOfOwnedCardsInMainTeam());

  // The cure ends a running poison; without one it only plays its sound.
  TempStore::poison = qwd::BattleAilment{2, 10};
  // Writing TempStore alone doesn't show the poison, so its clip is switched on by hand; otherwise
  // the check that it gets hidden would prove nothing.
  clip->child("poison")->setVisible(true);
  sounds.clear();
  ASSERT_TRUE(effect("PoisonClear"));
  EXPECT_FALSE(TempStore::poison);
  EXPECT_FALSE(clip->child("poison")->visible());
  EXPECT_TRUE(played("potion_se"));
  ASSERT_TRUE(effect("PoisonClear"));
  // The page has no method for the battle's items.
  for (const char* none : {"SpPotionUsed", "NostrumUsed", "ElixirUsed", "Escape", "ItemAttack", "ParalysisClear"})
    EXPECT_FALSE(effect(none)) << none;
}

TEST_F(DungeonItemsTest, IncenseRaisesItsParameterUntilTheFloorEnds) {
  signIn();
  start("A1_P2");
  // Taken before the incense burns, since the same total is read again afterwards and must have
  // risen.
  const double before = Me::my->totalHpOfOwnedCardsInMainTeam();
  const ItemOwnedObject incense = owned("incense_hp");
  // The item itself is passed, as the method reads from it which parameter to raise: "incense_hp"
  // raises "hp" by the factor 1.2.
  ASSERT_TRUE(effect("Perfume", &incense));
  EXPECT_EQ(title(), game_dungeons::INCENSE);
  EXPECT_EQ(clip->childAs<platform::MovieClip>("perfume")->currentLabel(), "hp");
  EXPECT_DOUBLE_EQ(TempStore::drug.getEffOfDrug("hp"), 1.2);
  EXPECT_GT(Me::my->totalHpOfOwnedCardsInMainTeam(), before);
  const ItemOwnedObject book = owned("luck_rise_of_book");
  ASSERT_TRUE(effect("Books", &book));
  EXPECT_EQ(title(), game_dungeons::BOOK);
  EXPECT_FALSE(effect("Perfume")) << "an item method needs its item";
}

TEST_F(DungeonItemsTest, WhistleKindsCallTheirPartnersAgainstTheStandIn) {
  // friendFetches tells the whistles apart: the wooden one goes straight to random players, while
  // the other two ask for the friends first.
  struct Case {
    const char* kind;
    PartnerTerm term;
    size_t friendFetches;
  };
  // A new account has no friends: the friend whistles call a random player
  // with their own term.
  const std::vector<Case> cases = {
      {"wood_whistle", PartnerTerm::A_BATTLE, 0},
      {"iron_whistle", PartnerTerm::A_BATTLE, 1},
      {"reinforcements_whistle", PartnerTerm::A_QUEST, 1},
  };
  signIn();
  start("A1_P2");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // The partner of the case before would otherwise pass the checks below even if this whistle
    // brought nobody.
    TempStore::currentPartner.reset();
    // The calls add up over the cases, so each case compares with the counts at its own start.
    const size_t friends = callsTo("player/loadFriends"), randoms = callsTo("player/loadRequestables");
    bool continued = false;
    // Whistle() is called directly because its second argument, the continuation, is part of what
    // is tested: it has to run once the notice is tapped away, and not before.
    page->Whistle(owned(c.kind), [&] { continued = true; });
    EXPECT_EQ(title(), game_dungeons::WHISTLE_CALLED);
    ASSERT_TRUE(until([&] { return dialogText().find("が援軍に駆け付けた！") != std::string::npos; }));
    EXPECT_EQ(callsTo("player/loadFriends") - friends, c.friendFetches);
    EXPECT_EQ(callsTo("player/loadRequestables") - randoms, 1u);
    ASSERT_TRUE(TempStore::currentPartner);
    EXPECT_EQ(TempStore::currentPartner->term, c.term);
    EXPECT_FALSE(TempStore::currentPartner->username().empty());
    EXPECT_FALSE(continued) << "the continuation waits for the notice";
    tapDialog();
    ASSERT_TRUE(until([&] { return continued; }));
    EXPECT_TRUE(page->takesSteps());
  }
  EXPECT_TRUE(played("whistle_se"));
}

TEST_F(DungeonItemsTest, AWhistleThatFindsNobodyGoesOnWithoutAPartner) {
  // No local players at all, so the random choice has nobody to pick from.
  offline({});
  start("A1_P2");
  bool continued = false;
  page->Whistle(owned("wood_whistle"), [&] { continued = true; });
  // The continuation must run on this path too, since whoever passed it goes on from there.
  ASSERT_TRUE(until([&] { return continued; })) << "the boss encounter is not stalled";
  EXPECT_FALSE(TempStore::currentPartner);
  EXPECT_FALSE(dialog());
}

TEST_F(DungeonItemsTest, AFriendChosenJoinsWithHisNicknameEscaped) {
  // The friend needs a record among the local players as well as his entry in the list of friends
  // that offline() writes.
  offline({Value(testplayers::playerRecord("bob"))});
  start("A1_P2");
  bool continued = false;
  page->Whistle(owned("reinforcements_whistle"), [&] { continued = true; });
  // Offline with a friend at hand, the whistle opens the chooser instead of calling a random
  // player.
  ASSERT_TRUE(until([&] { return page->friendChooser() && page->friendChooser()->isOpen(); }));
  EXPECT_FALSE(page->takesSteps()) << "no step while the friend is chosen";
  // Choose the friend, then answer the chooser's question yes.
  driver.advance(1100);
  // "choose0" is the first entry of the list, and bob is the sole friend there.
  tapOn(page->friendChooser()->window()->child("thumLayer.choose0"));
  ASSERT_TRUE(dialog());
  EXPECT_NE(dialogText().find(game_dungeons::ASK_FRIEND), std::string::npos) << dialogText();
  tapDialog("btn0");
  ASSERT_TRUE(until([&] { return dialogText().find("が援軍に駆け付けた！") != std::string::npos; }));
  // rfind(..., 0) == 0 asks whether the text starts with this string. The nickname contains tags,
  // and the field takes HTML, so they must arrive as entities or they would act as markup.
  EXPECT_EQ(dialogText().rfind("&lt;b&gt;bob&lt;/b&gt;のリーダー", 0), 0u) << dialogText();
  ASSERT_TRUE(TempStore::currentPartner);
  EXPECT_EQ(TempStore::currentPartner->username(), "bob");
  // The term comes from the whistle and not from how the partner was found: a random player called
  // by the same whistle gets it too.
  EXPECT_EQ(TempStore::currentPartner->term, PartnerTerm::A_QUEST);
  tapDialog();
  ASSERT_TRUE(until([&] { return continued; }));
  EXPECT_TRUE(page->takesSteps());
}

TEST_F(DungeonItemsTest, AtTheColosseumTheWhistleCallsNobody) {
  signIn();
  start("A5_P4");
  const size_t before = server->calls().size();
  bool continued = false;
  page->Whistle(owned("wood_whistle"), [&] { continued = true; });
  // Checked without waiting: here the continuation runs inside the call to Whistle().
  EXPECT_TRUE(continued);
  EXPECT_EQ(title(), game_dungeons::WHISTLE_AT_COLOSSEUM);
  EXPECT_FALSE(TempStore::currentPartner);
  // Compares the number of all calls, so a request of whatever kind would show.
  EXPECT_EQ(server->calls().size(), before);
}

TEST_F(DungeonItemsTest, TheDollsOutcomes) {
  signIn();
  // Gives the loss further down something to take.
  ASSERT_TRUE(settle(Me::my->acquireMoney(5000)));
  // Starts at half the bar so that the smile has room to heal.
  start("A1_P3", 0.5);
  const ItemOwnedObject doll = owned("doll");
  using O = DollOutcomes::Outcome;

  // A currency outcome: its notice with the item box back, then its call.
  nextDoll(O::MoneyGain, true);
  const double money = Me::my->money;
  const size_t gains = callsTo("money/acquire");
  ASSERT_TRUE(effect("Doll", &doll));
  EXPECT_EQ(dialogText(), "人形の中から聞きなれた音がする！");
  EXPECT_FALSE(page->takesSteps());
  EXPECT_EQ(shell.calls.back(), "itemBoxOpen");
  tapDialog();
  EXPECT_TRUE(page->takesSteps());
  // The tap frees the step at once while the currency is still on its way, so the gain is waited
  // for.
  ASSERT_TRUE(until([&] { return Me::my->money > money; }));
  EXPECT_EQ(callsTo("money/acquire"), gains + 1);

  // A loss that fails changes nothing and shows nothing.
  nextDoll(O::MoneyLoss, true);
  server->faults().set(FaultSwitch::Kind::NG, "money/consume", 1);
  const double held = Me::my->money;
  ASSERT_TRUE(effect("Doll", &doll));
  tapDialog();
  driver.advance(1000);
  // This wait ends when the request is recorded; the advance after it lets the refusal reach the
  // client before the money is compared.
  ASSERT_TRUE(until([&] { return callsTo("money/consume") == 1; }));
  driver.advance(500);
  EXPECT_EQ(Me::my->money, held);
  EXPECT_FALSE(dialog());

  // The tears keep a running poison and name the newly drawn kind.
  TempStore::poison = qwd::BattleAilment{1, 12};
  nextDoll(O::Tears, true);
  ASSERT_TRUE(effect("Doll", &doll));
  EXPECT_EQ(dialogText(), "人形が涙を流した……");
  tapDialog();
  // The tap on the first notice opens the second at once, and its text is read before the next tap
  // closes it.
  const std::string notice = dialogText();
  EXPECT_NE(notice.find("にかかった！"), std::string::npos) << notice;
  EXPECT_EQ(TempStore::poison, (qwd::BattleAilment{1, 12}));
  tapDialog();

  // The smile heals the whole bar.
  nextDoll(O::Smile, true);
  ASSERT_TRUE(effect("Doll", &doll));
  tapDialog();
  // From half the bar, 200, up to the full 400.
  ASSERT_TRUE(until([&] { return bar() == 400; }));

  // The scream empties the bar; without stones the defeat follows.
  nextDoll(O::Scream, true);
  ASSERT_TRUE(effect("Doll", &doll));
  EXPECT_TRUE(played("doll_sakebi_se"));
  tapDialog();
  // The scream's comment is up right after the tap, and the wipe-out replaces it later, so the
  // order of these two checks matters.
  EXPECT_EQ(title(), game_dungeons::DOLL_SCREAM);
  ASSERT_TRUE(until([&] { return title() == game_dungeons::WIPED_OUT; }));
  EXPECT_LT(TempStore::myHp, 1);
}

// The doll's teleport fires the floor traps' teleporter at rank 3: a best
// luck of 150 always teleports (floor(150 / 3) / 50 × 100 = 100 %), the
// floor drawn over the place's three floors; a party without luck is stuck.
TEST_F(DungeonItemsTest, TheDollsTeleportMovesThePartyAndEndsTheStep) {
  struct Case {
    const char* name;
    double luck;
    // Scaled to the three floors: 0.99 × 3 = 2.97 gives floor 2, and 0.1 × 3 = 0.3 gives floor 0,
    // the one the party stands on.
    double floorDraw;  // over the three floors of the place
    double floorAfter;
    const char* comment;
  };
  const std::vector<Case> cases = {
      {"to another floor", 150, 0.99, 2, qwd::dungeonTrapEvent::TELEPORT_MOVED},
      {"onto the same floor", 150, 0.1, 0, qwd::dungeonTrapEvent::TELEPORT_SAME},
  };
  signIn();
  start("A1_P3");
  // The team and the traps' source are set on the engine, so it has to exist and be ready first.
  ASSERT_TRUE(until([&] { return page->engine() && page->engine()->ready(); }));
  const ItemOwnedObject doll = owned("doll");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case before may have left the party on another floor, and "onto the same floor" holds
    // only when it starts from 0.
    TempStore::mission_num = 0;
    page->engine()->setTeam({{"hunter", c.luck, 0, 0, 0}});
    // The first number decides whether the teleport succeeds, the second picks the floor. Each
    // case uses up both, so each gets a new source.
    page->engine()->traps().setRandom(std::make_unique<ScriptedRandom>(std::vector<double>{0.0, c.floorDraw}));
    nextDoll(DollOutcomes::Outcome::Teleport, true);
    // Forgets the calls made so far, so that an earlier "itemBoxOpen" isn't taken for one made
    // during the notice.
    shell.calls.clear();
    ASSERT_TRUE(effect("Doll", &doll));
    EXPECT_EQ(dialogText(), "人形の首が取れた……");
    EXPECT_FALSE(shell.called("itemBoxOpen")) << "the teleport's notice keeps the item box away";
    tapDialog();
    EXPECT_FALSE(page->takesSteps()) << "no step while the teleporter plays";
    ASSERT_TRUE(until([&] { return page->takesSteps(); })) << "the teleport ends the step";
    EXPECT_EQ(TempStore::mission_num, c.floorAfter);
    // mission_num counts from 0 and the title from 1, so floor 2 reads 地下3F.
    EXPECT_EQ(title(), "地下" + std::to_string(static_cast<int>(c.floorAfter) + 1) + "F");
    EXPECT_TRUE(testsupport::showsText(*clip, c.comment));
    EXPECT_FALSE(page->engine()->traps().trapClipShown());
    EXPECT_EQ(shell.calls.back(), "itemBoxOpen") << "the item box is back";
    EXPECT_EQ(clip->childAs<platform::MovieClip>("prevBtn")->currentLabel(), "out");
  }

  // Without luck the party is stuck in the wall: the whole HP goes and the
  // wipe-out follows, the teleporter's clip still shown.
  TempStore::mission_num = 0;
  page->engine()->setTeam({{"fighter", 0, 0, 0, 0}});
  // One number is enough: with a luck of 0 the chance is 0 %, which even a draw of 0.0 doesn't
  // meet, and no floor is drawn.
  page->engine()->traps().setRandom(std::make_unique<ScriptedRandom>(std::vector<double>{0.0}));
  nextDoll(DollOutcomes::Outcome::Teleport, true);
  ASSERT_TRUE(effect("Doll", &doll));
  tapDialog();
  ASSERT_TRUE(until([&] { return title() == game_dungeons::WIPED_OUT; }));
  EXPECT_LT(TempStore::myHp, 1);
  // Being stuck ends the exploration where it stood; the floor doesn't change.
  EXPECT_EQ(TempStore::mission_num, 0);
  EXPECT_TRUE(page->engine()->traps().trapClipShown());
}

TEST_F(DungeonItemsTest, TheReviveIsCountedOnEveryYesAndChargedOnce) {
  signIn();
  // Two stones, so that a second charge would show as 0 left instead of 1.
  ASSERT_TRUE(settle(Me::my->acquireFreeCredits(2)));
  start("A1_P2", 0.5);
  // The defeat is staged by hand: the HP goes to 0 and restartGs() is called as the next step.
  TempStore::myHp = 0;
  page->restartGs();
  EXPECT_EQ(dialogText(), game_dungeons::REVIVE_QUESTION);
  EXPECT_TRUE(shell.called("itemBoxClose"));

  server->faults().set(FaultSwitch::Kind::DropAfterApply, "credit/consume", 1);
  tapDialog("btn0");
  // tapRetry() is tried until it reports success, so this line both waits for the retry dialog and
  // taps it.
  ASSERT_TRUE(until([&] { return shell.tapRetry(); })) << "the lost reply shows the retry dialog";
  EXPECT_EQ(dialogText(), game_dungeons::REVIVE_QUESTION) << "the retry asks again";
  tapDialog("btn0");
  ASSERT_TRUE(until([&] { return bar() == 400 && page->takesSteps(); }));
  EXPECT_DOUBLE_EQ(TempStore::myHp, Me::my->totalHpOfOwnedCardsInMainTeam());
  // The count follows the answers and the charge doesn't: two times yes make 2 used in the
  // mission's counters, while 2 - 1 = 1 stone is left.
  EXPECT_EQ((*TempStore::countersOfCurrentMission.numOfEachItemsUsed)["credit"], 2);
  EXPECT_EQ(Me::my->credits(), 1) << "one stone spent";
  std::vector<std::string> outcomes;
  for (const auto& c : server->calls())
    if (c.path == "credit/consume") outcomes.push_back(c.outcome);
  // The first request was carried out and the second recognised as its repeat, which is why a
  // single stone went.
  EXPECT_EQ(outcomes, (std::vector<std::string>{"ok", "replayed"}));

  // Refusing leads to the defeat.
  TempStore::myHp = 0;
  page->restartGs();
  // "btn1" is the refusal. It goes straight to the wipe-out, and the stone left over stays
  // unspent.
  tapDialog("btn1");
  ASSERT_TRUE(until([&] { return title() == game_dungeons::WIPED_OUT; }));
  EXPECT_EQ(Me::my->credits(), 1);
}

}  // namespace
