// The developer menu against the game-server stand-in on loopback, which
// records every call: each row sends the calls of its action, a check that
// fails sends nothing, and the panel reports each action.
#include "view/up/debug_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string_view>
#include <vector>

#include "DevServer.h"
#include "connector/Utils.h"
#include "models/ModelManager.h"
#include "models/dataController.h"
#include "models/dynamics/BundledCatalogue.h"
#include "models/dynamics/Me.h"
#include "models/dynamics/Message.h"
#include "models/io/Crypt.h"
#include "models/io/RESTClient.h"
#include "models/io/RESTClientRails.h"
#include "models/statics/Card.h"
#include "models/statics/GrowthOfUser.h"
#include "models/statics/ItemType.h"
#include "models/statics/Place.h"
#include "models/statics/Route.h"
#include "models/statics/SignedInPlayer.h"
#include "platform/display/TextField.h"
#include "platform/net/HttpClient.h"
#include "platform/tween/TweenEngine.h"
#include "support/DialogFixture.h"
#include "support/DisplaySearch.h"
#include "support/FakePageShell.h"
#include "support/LayoutCheck.h"
#include "support/StandIn.h"
#include "view/up/debugActions.h"
#include "view/up/debugInput.h"
#include "view/up/debugMenuArray.h"

namespace {

using platform::Record;
using platform::Value;
using qwd::Me;
using qwd::debugActions;
using qwd::debug_page;
using qwd::debugInput;
using qwd::debugMenuArray;

constexpr const char* kWireKey = "test-wire-key-16";

TEST(DebugInput, ReadsBlankAsZeroAndTextAsNoNumber) {
  struct Case {
    const char* text;
    // The expected results of number(), amount() and whole() with the bounds 1 and 10; nullopt
    // means that the reader refuses the text.
    std::optional<double> number, amount, mission;
  } cases[] = {
      {"", 0, std::nullopt, std::nullopt},
      {"  ", 0, std::nullopt, std::nullopt},
      {" 7 ", 7, 7, 7},
      {"1", 1, 1, 1},
      {"11", 11, 11, std::nullopt},
      {"0", 0, std::nullopt, std::nullopt},
      {"-5", -5, std::nullopt, std::nullopt},
      {"1.5", 1.5, std::nullopt, std::nullopt},
      {"abc", std::nullopt, std::nullopt, std::nullopt},
      {"12abc", std::nullopt, std::nullopt, std::nullopt},
      {"1e999", std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("[") + c.text + "]");
    EXPECT_EQ(debugInput::number(c.text), c.number);
    EXPECT_EQ(debugInput::amount(c.text), c.amount);
    EXPECT_EQ(debugInput::whole(c.text, 1, 10), c.mission);
  }
  // Parts are split at commas and trimmed. A blank text gives an empty list, but an empty part
  // between or after commas is kept, so A1_P1 followed by two commas gives three parts. A stray
  // comma thus stays visible to whoever checks the ids.
  EXPECT_EQ(debugInput::ids(" A1_P1 , A1_P2"), (std::vector<std::string>{"A1_P1", "A1_P2"}));
  EXPECT_TRUE(debugInput::ids("  ").empty());
  EXPECT_EQ(debugInput::ids("A1_P1,,"), (std::vector<std::string>{"A1_P1", "", ""}));
}

TEST(DebugMenuArray, HoldsEveryEntryWithItsKind) {
  const auto& entries = debugMenuArray();
  // Stops the test on a wrong size, because fixed positions up to 75 are read below.
  ASSERT_EQ(entries.size(), 76u);
  std::map<std::string, int> kinds;
  for (const auto& e : entries) {
    ++kinds[e.type];
    // Holds in both directions: a title has no action, and a row without an action is a title.
    EXPECT_EQ(e.func == nullptr, e.type == qwd::debugMenuEntry::TITLE) << e.name_id;
    // A list row carries exactly one parameter and the other kinds carry none.
    EXPECT_EQ(e.params.size(), e.type == qwd::debugMenuEntry::NORMAL_LIST ? 1u : 0u) << e.name_id;
  }
  // 12 titles and 11 list rows leave 53 of the 76 entries to the other kinds.
  EXPECT_EQ(kinds["title"], 12);
  EXPECT_EQ(kinds["normal-list"], 11);
  EXPECT_EQ(entries[0].name_id, "ユーザーコントローラー");
  // The row of the first three stages holds the places of the three rows
  // before it, each once.
  ASSERT_EQ(entries[46].name_id, "第三ステージ まで全て");
  // The comparison is on the joined text, so it fixes the order of the three parts as well as
  // their content.
  EXPECT_EQ(entries[46].subject, entries[43].subject + "," + entries[44].subject + "," + entries[45].subject);
  const auto places = debugInput::ids(entries[46].subject);
  EXPECT_EQ(places.size(), 43u);
  // A set drops repeats, so equal sizes mean that no place is listed twice. The count after it
  // rules out empty parts, which ids() would keep from a doubled comma.
  EXPECT_EQ(std::set<std::string>(places.begin(), places.end()).size(), places.size());
  EXPECT_EQ(std::count(places.begin(), places.end(), ""), 0);
  EXPECT_EQ(entries[75].name_id, "A9_P5");
}

// The panel on a stage of its own, a signed-in player and the facade, the
// stand-in in its development mode.
class DebugMenuTest : public testsupport::DialogFixture {
 protected:
  // The server starts before signUp, which already sends requests to it. The page is built after
  // the sign-in, so its rows find a player.
  void SetUp() override {
    ASSERT_EQ(testplayers::loadBundledCatalogue(loop, clientDir.path()), "");
    DialogFixture::SetUp();
    server = testsupport::startStandIn(serverDir.path(), kWireKey);
    signUp();
    facade = std::make_unique<qwd::dataController>(qwd::ModelManager::CollectionList{});
    clip = platform::Library::instance().createAs<platform::MovieClip>("debugPage");
    clip->setName("debugPage");
    stage->addChildAt(clip, 0);
    page = std::make_unique<debug_page>(clip, nullptr, shell);
    // waitIdle reaches the banners through paths that begin with this name, so the layer needs
    // both the name and a place on the stage.
    shell.menu->setName("menu_layer");
    stage->addChild(shell.menu);
    driver.advance(100 * 80 + 600);  // the rows have slid in
  }
  // The page goes first, then the facade and the state held by classes, and the server once the
  // job manager has been reset.
  void TearDown() override {
    page.reset();
    facade.reset();
    qwd::dataController::resetClassState();
    qwd::Message::resetClassState();
    qwd::RESTClient::resetJobManager();
    Me::my.reset();
    qwd::SignedInPlayer::setCurrent({});
    // The weekday row sets this value on the class, so it would otherwise carry over into later
    // tests.
    qwd::Utils::weekDayForDebug = std::nan("");
    server.reset();
    DialogFixture::TearDown();
    testplayers::unloadBundledCatalogue();
    qwd::Crypt::clearKey();
  }

  template <class T>
  void settle(const platform::Promise<T>& p) {
    ASSERT_TRUE(loop.runUntil([&] { return !p.isPending(); }, 10000));
    ASSERT_FALSE(p.isRejected()) << p.error().message();
  }
  // The raw login answer is kept in a variable because createInstance builds the player from it.
  // Afterwards Me::my is the signed-in player the rows act on.
  void signUp() {
    settle(Me::initialize());
    auto raw = Me::login();
    settle(raw);
    Me::createInstance(raw.value().asRecord());
  }

  // The first row of that label (from row `from` on: two presets share one).
  static size_t indexOf(const std::string& label, size_t from = 0) {
    const auto& entries = debugMenuArray();
    for (size_t i = from; i < entries.size(); ++i)
      if (entries[i].name_id == label) return i;
    // ASSERT cannot be used in a function that returns a value, so the failure is recorded and
    // index 0 returned to let the test go on.
    ADD_FAILURE() << "no row " << label;
    return 0;
  }
  // Types `input` into the row's field (when it has one) and presses its
  // button; waits until the action has been reported.
  void run(const std::string& label, std::optional<std::string> input = std::nullopt, size_t from = 0) {
    // The index found in debugMenuArray() also picks the row on the page, so the two must stay in
    // the same order. Without an input the field keeps its preset text, while an empty string
    // really empties it.
    const size_t i = indexOf(label, from);
    if (input) page->rows()[i]->childAs<platform::TextField>("subject")->setText(*input);
    // Closes what the previous action reported, so that dialogText() afterwards can only come from
    // this press.
    page->dialog().closeCommentWindow();
    page->press(i);
    waitIdle();
  }
  // Lets the requests of the action run (the clock moving on) until it has
  // been reported.
  // The new-task banners that finishing an event shows on the menu layer
  // are closed as a person closes them.
  void waitIdle() {
    // The condition does work as well as test: each poll moves the display clock on by 10 and
    // closes a banner if one is up. Without that, an action waiting for its banner to close would
    // run into the limit.
    ASSERT_TRUE(loop.runUntil(
        [&] {
          driver.advance(10);
          if (shell.menu->getChildByName("strategyTaskMc")) {
            // The tap throws when the button cannot be reached. The message on top is then tapped
            // away, and the next poll tries the sheet again.
            try {
              driver.tap("menu_layer.strategyTaskMc.ts.clBtn");
            } catch (const platform::Error&) {
              driver.tapAt(320, 480);  // a reward message covers the sheet
            }
          }
          return !page->actionRunning();
        },
        20000));
    driver.advance(100);
  }
  // The text of the panel's dialog, "" when none is open.
  std::string dialogText() {
    // Gives an empty text both when no dialog is open and when it has no such text field, so a
    // comparison with an expected message fails instead of reading a null pointer.
    auto box = page->dialog().box();
    if (!box) return "";
    auto text = std::dynamic_pointer_cast<platform::TextField>(box->findChild("tbox.title"));
    return text ? text->text() : "";
  }
  // The player API calls since `from`, without the sign-in and the reloads.
  std::vector<devserver::AccountStore::Call> callsSince(size_t from) {
    // The server's record keeps growing, so an action's calls are those from the index that mark()
    // gave just before it. Leaving out users/me lets the tests count exactly what the action
    // itself sent.
    auto all = server->calls();
    std::vector<devserver::AccountStore::Call> out;
    for (size_t i = from; i < all.size(); ++i)
      if (all[i].path != "users/me") out.push_back(all[i]);
    return out;
  }
  size_t mark() { return server->calls().size(); }

  // These members exist before SetUp runs, so the page's slides and the first requests find their
  // engine and client. The scope comes after the client it refers to and is destroyed before it.
  platform::TweenEngine tweens{loop};
  platform::HttpClient http{loop};
  platform::HttpClient::Scope httpScope{http};
  testsupport::TempDir clientDir, serverDir;
  std::unique_ptr<devserver::DevServer> server;
  testsupport::FakePageShell shell;
  std::shared_ptr<platform::MovieClip> clip;
  std::unique_ptr<qwd::dataController> facade;
  std::unique_ptr<debug_page> page;
};

// An element that is not text becomes an empty string, which makes the comparison with the
// expected ids fail.
std::vector<std::string> texts(const Value& list) {
  std::vector<std::string> out;
  for (const Value& v : list.asList()) out.push_back(v.textOr(""));
  return out;
}

// Each row with an action and a valid field: the calls it sends, in the
// order the queue sent them, and the payload of each.
TEST_F(DebugMenuTest, EachRowSendsTheCallsOfItsAction) {
  // Read before the first row runs, as the values the payloads are compared with. The cases share
  // one player and run one after another, so what a row grants is still there for the later ones.
  const std::string here = Me::my->position().placeSID;
  const std::string leader = Me::my->leaderCardOfMainTeam()->cardOwnedID();
  // An input of {} is the same as nullopt: the field keeps its preset text. The last member is the
  // row to start searching from, needed where two rows share a label.
  struct Case {
    const char* label;
    std::optional<std::string> input;
    std::function<void(const std::vector<devserver::AccountStore::Call>&)> check;
    size_t from = 0;
  };
  // Builds a check for a row that sends a single call. The count is asserted first because the
  // lines after it read calls[0].
  auto only = [](const char* path, std::function<void(const Value&)> payload) {
    return [path, payload](const std::vector<devserver::AccountStore::Call>& calls) {
      ASSERT_EQ(calls.size(), 1u);
      EXPECT_EQ(calls[0].path, path);
      EXPECT_EQ(calls[0].outcome, "ok");
      payload(calls[0].payload);
    };
  };
  // The count is a function, so it is worked out when the check runs. The row for the trust points
  // needs this: earlier cases have added cards, and the number owned at the start would be too
  // low.
  auto allTo = [](const char* path, std::function<size_t()> count) {
    return [path, count](const std::vector<devserver::AccountStore::Call>& calls) {
      EXPECT_EQ(calls.size(), count());
      for (const auto& c : calls) {
        EXPECT_EQ(c.path, path);
        EXPECT_EQ(c.outcome, "ok");
      }
    };
  };
  const Case cases[] = {
      {"ギルドのロックを解除", {},
       only("story/markEventPlayed",
            [](const Value& p) { EXPECT_EQ(texts(p["eventSIDs"]), std::vector<std::string>{"C_cailum_event_guild_open"}); })},
      {"現在地のクエストのミッション番号を指定", "1", only("story/setMissionNum", [&](const Value& p) {
         // The field counts missions from 1 and the call counts them from 0, so the typed 1 goes
         // out as 0.
         EXPECT_EQ(p["placeSID"], Value(here));
         EXPECT_EQ(p["missionNum"], Value(0));
       })},
      {"指定したIDの敵と会ったことにする", "blackRavenLv1", only("users/addKnownEnemies", [](const Value& p) {
         EXPECT_EQ(texts(p["enemySIDs"]), std::vector<std::string>{"blackRavenLv1"});
       })},
      {"作戦会議のチュートリアルを完了", {}, only("story/markEventPlayed", [](const Value& p) {
         EXPECT_EQ(texts(p["eventSIDs"]), std::vector<std::string>{"A1_P1_B_strategy_tutorial"});
       })},
      {"魔石くれ", "100", only("credit/acquireFree", [](const Value& p) { EXPECT_EQ(p["num"], Value(100)); })},
      {"セレタくれ", " 10000 ", only("money/acquire", [](const Value& p) { EXPECT_EQ(p["num"], Value(10000)); })},
      {"水晶片くれ", "1000", only("crystal/acquire", [](const Value& p) { EXPECT_EQ(p["num"], Value(1000)); })},
      {"食料くれ", "10", only("item/acquire_stuffs", [](const Value& p) {
         EXPECT_EQ(p["items"], Value(Record{{"potion", 10}}));
       })},
      {"SPポーションくれ", "3", only("item/acquire_stuffs", [](const Value& p) {
         EXPECT_EQ(p["items"], Value(Record{{"sp_potion", 3}}));
       })},
      {"全種類のアイテムを1個ずつ取得", {}, only("item/acquire_stuffs", [](const Value& p) {
         // The size together with the loop shows that the record has as many entries as there are
         // item types, each with a count of 1.
         EXPECT_EQ(p["items"].size(), qwd::ItemType::instances().size());
         for (const auto& [k, v] : p["items"].asRecord()) EXPECT_EQ(v, Value(1)) << k;
       })},
      {"指定したIDのカードをデッキに追加", "esa-fire-1", only("card/makeOwned", [](const Value& p) {
         ASSERT_EQ(p["newCards"].size(), 1u);
         EXPECT_EQ(p["newCards"][size_t{0}]["cardSID"], Value("esa-fire-1"));
       })},
      {"メインチームリーダーに以下の経験値を追加", "10000", only("card/giveExp", [&](const Value& p) {
         // The call names the owned card and not its kind, so the id must be the one read from the
         // leader before the cases began.
         EXPECT_EQ(p["cardOwnedID"], Value(leader));
         EXPECT_EQ(p["expToGive"], Value(10000));
       })},
      {"メインチームリーダーのBSレベルを1アップ", {},
       only("card/makeSkillLevelUp", [&](const Value& p) { EXPECT_EQ(p["cardOwnedID"], Value(leader)); })},
      {"メインチームリーダーのSSレベルを1アップ", {},
       only("card/makeSiegeSkillLevelUp", [&](const Value& p) { EXPECT_EQ(p["cardOwnedID"], Value(leader)); })},
      {"指定したルートを開放", "A1_R2", only("story/openRoute", [](const Value& p) { EXPECT_EQ(p["routeSID"], Value("A1_R2")); })},
      {"全てのルートを開放", {}, allTo("story/openRoute", [] { return qwd::Route::instances().size(); })},
      {"全ての場所をクリア", {}, allTo("story/clearPoint", [] { return qwd::Place::instances().size(); })},
      {"指定した場所をクリア(カンマ区切り)", "A1_P2, A1_P3", allTo("story/clearPoint", [] { return size_t{2}; })},
      {"第一ステージ全部", std::nullopt, allTo("story/clearPoint", [] { return size_t{19}; }), 40},
      {"全てのカードの信頼度を100に", {}, allTo("card/addTrustPoint", [] { return Me::my->cardsOwned().length(); })},
      {"オートラン-1を経験値500で追加", {}, [](const std::vector<devserver::AccountStore::Call>& calls) {
         // The card must be made before experience can go to it. Its owned id is already part of
         // the first request, which is how the second call can name the same card.
         ASSERT_EQ(calls.size(), 2u);
         EXPECT_EQ(calls[0].path, "card/makeOwned");
         EXPECT_EQ(calls[1].path, "card/giveExp");
         EXPECT_EQ(calls[1].payload["cardOwnedID"], calls[0].payload["newCards"][size_t{0}]["cardOwnedID"]);
         EXPECT_EQ(calls[1].payload["expToGive"], Value(500));
       }},
      {"getCards内で指定したカードを取得", {}, [](const std::vector<devserver::AccountStore::Call>& calls) {
         // One call makes the seven cards and seven more raise them, eight in all. Card k of the
         // first payload therefore belongs to call k + 1.
         ASSERT_EQ(calls.size(), 8u);
         EXPECT_EQ(calls[0].path, "card/makeOwned");
         const Value& made = calls[0].payload["newCards"];
         ASSERT_EQ(made.size(), 7u);
         for (size_t k = 0; k < 7; ++k) {
           EXPECT_EQ(calls[k + 1].path, "card/powerUp");
           EXPECT_EQ(calls[k + 1].payload["cardOwnedID"], made[k]["cardOwnedID"]) << "one after another, in order";
           auto card = qwd::Card::findOneBySID(made[k]["cardSID"].textOr(""));
           // A missing amount reads as -1 and so fails the check for more than 0.
           const double exp = calls[k + 1].payload["exp"].numberOr(-1);
           EXPECT_GT(exp, 0);
           EXPECT_LE(exp, *debugActions::expForLevel(*card, 50)) << "at most level 50's, as far as the rank goes";
           // The cards are raised without taking money from the player.
           EXPECT_EQ(calls[k + 1].payload["consumeMoney"], Value(0));
         }
       }},
      {"指定したイベントを完了(カンマ区切り)", "A1_P1_Bar_radios_01, A1_P1_Bar_radios_01",
       [](const std::vector<devserver::AccountStore::Call>& calls) {
         // Finishing an event may bring other calls with it, so only the finishing calls are
         // counted and the total number is left open.
         size_t finished = 0;
         for (const auto& c : calls)
           if (c.path == "story/finishEvent") {
             ++finished;
             EXPECT_EQ(c.payload["eventSID"], Value("A1_P1_Bar_radios_01"));
           }
         EXPECT_EQ(finished, 1u) << "an event listed twice is finished once";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Taken anew for each case, so a check sees the calls of its own row and none from the rows
    // before it.
    const size_t from = mark();
    run(c.label, c.input, c.from);
    c.check(callsSince(from));
    EXPECT_EQ(dialogText(), debug_page::SUCCEEDED);
  }
}

// A preset's events are finished all at once, each once.
TEST_F(DebugMenuTest, APresetFinishesEachOfItsEvents) {
  // The preset's events, each with the server's answer to a new player: one
  // of them needs a card he does not own yet.
  struct Case {
    // The outcome is the text the server records for the call: ok, or its reason for refusing.
    const char* eventSID;
    const char* outcome;
  };
  const Case cases[] = {
      {"A1_P5_B_beletto_01", "ok"},
      {"A2_P5_B_beletto_01", "ok"},
      {"A3_P2_B_radios_01", "NG: no card of card0037-1"},
      {"A3_P3_B_2_beletto_01", "ok"},
      {"A3_P3_B_3_beletto_01", "ok"},
      {"A3_P4_gatehell_animation", "ok"},
      {"A3_P5_B_pato_01", "ok"},
  };
  const size_t from = mark();
  run("ランカスまで(闘技場手前)");
  // Collects a list for each event, so an event sent twice shows up as two outcomes instead of one
  // replacing the other.
  std::map<std::string, std::vector<std::string>> outcomes;
  for (const auto& c : callsSince(from))
    if (c.path == "story/finishEvent") outcomes[c.payload["eventSID"].textOr("")].push_back(c.outcome);
  // Catches an event that is not in the table. One that is in the table but was not sent gives an
  // empty list in the loop below and fails there.
  EXPECT_EQ(outcomes.size(), std::size(cases)) << "every run reaches the server, none cut short by another";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.eventSID);
    EXPECT_EQ(outcomes[c.eventSID], std::vector<std::string>{c.outcome}) << "sent once";
    // The device has to agree with the server: an event the server refused must not count as
    // played here either.
    EXPECT_EQ(Me::my->hasEventPlayed(c.eventSID), std::string_view(c.outcome) == "ok");
  }
  // The panel says that the preset did not finish them all.
  EXPECT_EQ(dialogText().rfind(debug_page::FAILED, 0), 0u) << dialogText();
}

TEST_F(DebugMenuTest, TheLevelRowSendsExactlyTheMissingExperience) {
  const double before = Me::my->expTotal();
  // The row refuses a level that is not above the present one, so the player has to start below 10
  // for this test to mean anything.
  ASSERT_LT(Me::my->User::level(), 10);
  size_t from = mark();
  run("ユーザーレベルを指定の値に変更", "10");
  auto calls = callsSince(from);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].path, "users/acquireExp");
  // One point past the ceiling at index 9 is the first point of level 10, and what the player
  // already has is taken off. With a ceiling of 900 and a total of 40, for example, the row would
  // send 861.
  EXPECT_EQ(calls[0].payload["expAcquired"], Value(qwd::GrowthOfUser::expCeilOfEachLevel[9] + 1 - before));
  EXPECT_EQ(Me::my->User::level(), 10);
  EXPECT_EQ(dialogText(), debug_page::SUCCEEDED);

  // The player now stands at level 10, so these are the present level and a lower one. Both must
  // be refused.
  for (const char* notAbove : {"10", "5"}) {
    SCOPED_TRACE(notAbove);
    from = mark();
    run("ユーザーレベルを指定の値に変更", notAbove);
    EXPECT_EQ(dialogText(), debugActions::LEVEL_NOT_ABOVE);
    EXPECT_TRUE(callsSince(from).empty());
  }
}

// A check that fails shows its text and sends nothing.
TEST_F(DebugMenuTest, AFailedCheckShowsItsTextAndSendsNothing) {
  // Makes this enemy known first. The table tries the same id again and expects the message for a
  // known enemy, which depends on this press having succeeded.
  run("指定したIDの敵と会ったことにする", "blackRavenLv1");
  ASSERT_EQ(dialogText(), debug_page::SUCCEEDED);
  // Many inputs lie just outside what their row takes: weekday 7 where 6 is the last, missions 0
  // and 11 around the range 1 to 10, an amount of 0. In the rows for several places or events, one
  // unknown id refuses the whole list, so nothing is sent for the valid id beside it.
  struct Case {
    const char* label;
    // Null keeps the preset text of the row, which is not the same as an empty string.
    const char* input;
    const char* message;
  } cases[] = {
      {"指定番号の曜日(日曜が0)の闘技場設定に変更", "7", debugActions::INVALID_NUMBER},
      {"現在地のクエストのミッション番号を指定", "11", debugActions::INVALID_MISSION},
      {"現在地のクエストのミッション番号を指定", "0", debugActions::INVALID_MISSION},
      {"指定したIDの敵と会ったことにする", "blackRavenLv1", debugActions::KNOWN_ENEMY},
      {"指定したIDの敵と会ったことにする", "nobody", debugActions::INVALID_ENEMY},
      {"ユーザーレベルを指定の値に変更", "100", debugActions::INVALID_NUMBER},
      {"指定したタスクレベルのタスクを全てクリア", "", debugActions::INVALID_NUMBER},
      {"指定人数の友人を強制追加", "0", debugActions::INVALID_NUMBER},
      {"魔石くれ", "0", debugActions::INVALID_AMOUNT},
      {"魔石くれ", "-5", debugActions::INVALID_AMOUNT},
      {"セレタくれ", "たくさん", debugActions::INVALID_AMOUNT},
      {"水晶片くれ", "", debugActions::INVALID_AMOUNT},
      {"メインチームリーダーに以下の経験値を追加", "-1", debugActions::INVALID_NUMBER},
      {"全てのカード(餌罪人除く)を指定Lvで追加", "0", debugActions::INVALID_NUMBER},
      {"全てのカード(餌罪人除く)を指定Lvで追加", "1000", debugActions::INVALID_NUMBER},
      {"指定した場所へワープ", "nowhere", debugActions::INVALID_PLACE},
      {"指定したIDのカードをデッキに追加", "card9999", debugActions::INVALID_CARD},
      {"指定したルートを開放", "A1_R99", debugActions::INVALID_ROUTE},
      {"指定した場所をクリア(カンマ区切り)", "A1_P1,A9_P9", debugActions::INVALID_PLACES},
      {"指定したイベントを完了(カンマ区切り)", "A1_P1_Bar_radios_01,nothing", debugActions::INVALID_EVENTS},
      {"第四ステージレイドラ", nullptr, debugActions::NO_EVENTS},
      {"A8_P1", nullptr, debugActions::INVALID_PLACES},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.label) + " [" + (c.input ? c.input : "default") + "]");
    const size_t from = mark();
    // The null case is turned into nullopt by hand, because a std::string must not be built from a
    // null pointer.
    run(c.label, c.input ? std::optional<std::string>(c.input) : std::nullopt);
    EXPECT_EQ(dialogText(), c.message);
    EXPECT_TRUE(callsSince(from).empty());
  }
}

TEST_F(DebugMenuTest, TheSkillRowsStopAtTheCardsMaximum) {
  auto leader = Me::my->leaderCardOfMainTeam();
  // Worked out once before the loop, since each press raises the level. A card at level 1 with a
  // maximum of 5 would take 4 presses.
  const double steps = leader->base()->skillLevelMax - leader->skillLevel();
  // Without a level left to gain the loop would not run and the test would show nothing.
  ASSERT_GT(steps, 0);
  const size_t from = mark();
  for (int k = 0; k < steps; ++k) run("メインチームリーダーのBSレベルを1アップ");
  EXPECT_EQ(callsSince(from).size(), steps);
  run("メインチームリーダーのBSレベルを1アップ");
  EXPECT_EQ(dialogText(), debugActions::AT_MAXIMUM);
  // The count is the same as before the extra press, so the refusal came from the panel and no
  // request went out.
  EXPECT_EQ(callsSince(from).size(), steps);
}

TEST_F(DebugMenuTest, TheDeviceOnlyRowsChangeTheDeviceAndSendNothing) {
  // Taken before the first row, so the single check at the end covers the weekday presses and the
  // warp together.
  const size_t from = mark();
  // No input is given, so this tests the preset text of the row, which is empty and therefore
  // reads as Sunday.
  run("指定番号の曜日(日曜が0)の闘技場設定に変更");
  EXPECT_EQ(qwd::Utils::getWeekday(), std::optional<std::string>("sun")) << "the empty field reads as 0";
  EXPECT_EQ(dialogText(), debug_page::SUCCEEDED);
  run("指定番号の曜日(日曜が0)の闘技場設定に変更", "6");
  EXPECT_EQ(qwd::Utils::getWeekday(), std::optional<std::string>("sat"));

  run("指定した場所へワープ", "A1_P3");
  // The warp moves the player on this device; the check that no call was sent follows below.
  EXPECT_EQ(Me::my->position().placeSID, "A1_P3");
  EXPECT_EQ(dialogText(), debug_page::SUCCEEDED);
  EXPECT_TRUE(callsSince(from).empty());
}

TEST_F(DebugMenuTest, AFailedRequestIsReportedAndAPressWhileOneRunsSendsNothing) {
  // The refusal applies to the first grant alone; the second one in this test goes through.
  server->faults().set(devserver::FaultSwitch::Kind::NG, "money/acquire", 1);
  size_t from = mark();
  run("セレタくれ", "500");
  // The dialog holds more than the failure text, so it is searched for that text and not compared
  // as a whole.
  EXPECT_NE(dialogText().find(debug_page::FAILED), std::string::npos) << dialogText();
  ASSERT_EQ(callsSince(from).size(), 1u);

  from = mark();
  const size_t row = indexOf("セレタくれ");
  // Pressed directly because run() would wait for the action to end. The field still holds 500
  // from the run above.
  page->press(row);
  // The panel counts as busy from within the press, before the loop has run, which is what makes
  // the next two presses meet a running action.
  EXPECT_TRUE(page->actionRunning());
  page->press(row);
  // A different row is pressed as well, to show that the whole panel is blocked and not just the
  // row in use.
  page->press(indexOf("魔石くれ"));
  waitIdle();
  auto calls = callsSince(from);
  // The wait has ended by now, so the single call also shows that ignored presses are not kept and
  // sent later.
  ASSERT_EQ(calls.size(), 1u) << "presses while a grant is in flight are ignored";
  EXPECT_EQ(calls[0].path, "money/acquire");
  // One grant of 500 has arrived. Had the refused one been added on the device too, this would be
  // 1000.
  EXPECT_EQ(Me::my->money, 500);
}

// A person slides the panel in with its tab, presses a visible row, and
// slides it back with the close button.
TEST_F(DebugMenuTest, SlidesInAndOutAndItsRowsTakeTaps) {
  // The panel starts retracted with its tab in reach. Its x is compared exactly, so after each
  // slide the clock is moved on by 600 to let the movement finish.
  EXPECT_EQ(clip->x(), debug_page::RETRACTED);
  EXPECT_TRUE(testsupport::LayoutCheck::holds(*stage, "debug menu retracted"));
  driver.tap("debugPage.slideBtn");
  driver.advance(600);
  EXPECT_EQ(clip->x(), debug_page::SHOWN);
  EXPECT_FALSE(clip->child("nextP")->visible());
  EXPECT_FALSE(clip->child("prevP")->visible());
  EXPECT_TRUE(testsupport::LayoutCheck::holds(*stage, "debug menu shown"));

  const size_t from = mark();
  // Goes through the display path, where the other tests call press(), so it also shows that the
  // button in the row can be reached by a tap.
  driver.tap("debugPage.addArea.row2.btn0");  // "ギルドのロックを解除"
  waitIdle();
  ASSERT_EQ(callsSince(from).size(), 1u);
  EXPECT_EQ(callsSince(from)[0].path, "story/markEventPlayed");
  EXPECT_EQ(dialogText(), debug_page::SUCCEEDED);
  EXPECT_TRUE(testsupport::LayoutCheck::holds(*stage, "debug menu reports"));

  page->dialog().closeCommentWindow();
  driver.tap("debugPage.prevBtn");
  driver.advance(600);
  EXPECT_EQ(clip->x(), debug_page::RETRACTED);

  driver.tap("debugPage.slideBtn");
  driver.advance(600);
  // This row puts the panel in a third position, HIDDEN, and not back to the retracted one. The
  // clock is moved on once more because the action can be reported before the slide has ended.
  run("デバッグメニューを消す");
  driver.advance(600);
  EXPECT_EQ(clip->x(), debug_page::HIDDEN);
}

}  // namespace
