#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "Playthrough.h"
#include "models/TempStore.h"
#include "models/dataController.h"
#include "models/dynamics/Me.h"
#include "models/statics/ItemType.h"
#include "platform/core/SeededRandom.h"
#include "platform/display/TextField.h"
#include "utils/DollOutcomes.h"
#include "utils/StepRules.h"
#include "utils/battle/ScriptedRandom.h"
#include "view/under/game/dungeonEventController.h"
#include "view/under/game/dungeonTrapEvent.h"
#include "view/under/game/game_dungeons.h"

namespace playthrough {
namespace {

// Step events on the manual clock with the rolls scripted: on the road a
// walker approached turns out a soldier, who is recruited; in a dungeon a
// walker is another player (met, or nobody offered), a box is opened (the
// thief's mastery banner shows and the counter is sent) and a second one,
// failed, springs its trap and the party is robbed; last the doll's
// teleport takes the party to the last floor. The quest start puts the player at each
// place as the map's quest start does; between the two the party passes
// through a battle as a won encounter brings it back.
std::deque<int> stepRolls;
qwd::dungeonEventController& stepEngine(Playthrough& t) {
  auto* dungeon = dynamic_cast<qwd::game_dungeons*>(t.game->setup->clc());
  EXPECT_TRUE(dungeon) << "on " << t.page();
  EXPECT_TRUE(t.loop.runUntil([&] { t.driver.advance(10); return dungeon->engine() && dungeon->engine()->ready() && dungeon->takesSteps(); }, 20000));
  qwd::dungeonEventController& engine = *dungeon->engine();
  engine.rolls = [] {
    if (stepRolls.empty()) return 99;
    const int r = stepRolls.front();
    stepRolls.pop_front();
    return r;
  };
  return engine;
}
// Waits for a dialog button of the page and taps it.
// The topmost visible object named `name` below `root`.
std::shared_ptr<platform::DisplayObject> topmostNamed(const platform::DisplayObjectContainer& root, const std::string& name) {
  const auto& children = root.children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (!(*it)->visible()) continue;
    if (auto* inner = dynamic_cast<const platform::DisplayObjectContainer*>(it->get()))
      if (auto found = topmostNamed(*inner, name)) return found;
    if ((*it)->name() == name) return *it;
  }
  return nullptr;
}
void tapStepDialog(Playthrough& t, const char* button) {
  std::shared_ptr<platform::DisplayObject> b;
  ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(10); return (b = topmostNamed(*t.game->setup->contents(), button)) != nullptr; }, 20000)) << button;
  t.checkLayout(std::string("step-dialog-") + button);
  t.tapOn(b);
  t.driver.advance(20);
}
// Whether a text field below `root` holds `text` (a part of its text).
bool holdsText(const platform::DisplayObject& root, const std::string& text) {
  if (auto* f = dynamic_cast<const platform::TextField*>(&root); f && f->text().find(text) != std::string::npos)
    return true;
  if (auto* c = dynamic_cast<const platform::DisplayObjectContainer*>(&root))
    for (const auto& child : c->children())
      if (holdsText(*child, text)) return true;
  return false;
}
bool stepShows(Playthrough& t, const std::string& text, int64_t ms = 60000) {
  return t.loop.runUntil([&] { t.driver.advance(50); return holdsText(*t.game, text); }, ms);
}
bool stepEnded(Playthrough& t) {
  return t.loop.runUntil([&] {
    t.driver.advance(10);
    auto* dungeon = dynamic_cast<qwd::game_dungeons*>(t.game->setup->clc());
    return dungeon && dungeon->takesSteps();
  }, 30000);
}

const Step kStepEvents[] = {
    {"title", [](Playthrough& t) { t.launchToTitle(); }},
    {"a new player", [](Playthrough& t) { signUpAndPlayTheTutorial(t, "ぼうけん"); }},
    {"a soldier on the road", [](Playthrough& t) {
       ASSERT_NO_FATAL_FAILURE(startQuestAt(t, "A1_P2"));
       auto& engine = stepEngine(t);
       engine.setTeam({{"knight", 90, 0, 0, 150}});
       stepRolls = {99, 0};  // a soldier, then the recruitment succeeds
       engine.hitWalker();
       ASSERT_TRUE(stepShows(t, "何者かが前方にいます。"));
       t.shot("walker");
       tapStepDialog(t, "btn0");
       ASSERT_TRUE(stepShows(t, "勧誘確率:100%"));
       t.shot("soldier");
       tapStepDialog(t, "btn0");
       ASSERT_TRUE(stepShows(t, "兵士の勧誘が成功した！"));
       ASSERT_TRUE(stepEnded(t));
     }},
    {"through a battle into a dungeon", [](Playthrough& t) {
       t.game->autoPageChange(qwd::Pages::game_battle);
       t.reach("gameBattlePage");
       ASSERT_NO_FATAL_FAILURE(startQuestAt(t, "A1_P3"));
     }},
    {"another player in the dungeon", [](Playthrough& t) {
       auto& engine = stepEngine(t);
       engine.hitWalker();
       // Met at once: a greeting when somebody is offered, else the walker
       // goes on. The search for somebody settles first (the replies come in
       // between the clock's steps), or its greeting would come up later,
       // over another step.
       bool met = false, walkedOn = false;
       for (int ms = 0; ms < 20000 && !met && !walkedOn; ms += 10) {
         t.play(10);
         auto* dungeon = dynamic_cast<qwd::game_dungeons*>(t.game->setup->clc());
         met = findNamed(*t.game->setup->contents(), "tbox") != nullptr;
         walkedOn = dungeon && dungeon->takesSteps() && !t.loop.ioBusy();
       }
       ASSERT_TRUE(met || walkedOn);
       if (met) {
         t.shot("player");
         t.driver.tapAt(320, 300);
         tapStepDialog(t, "btn1");
       }
       ASSERT_TRUE(stepEnded(t));
     }},
    {"a box opened", [](Playthrough& t) {
       auto& engine = stepEngine(t);
       engine.setTeam({{"thief", 60, 90, 120, 0}});
       stepRolls = {0};
       const double tally = (*qwd::TempStore::countersOfCurrentMission.numOfEachDungeonEventsDone)["stepUp/thief"];
       engine.hitBox();
       ASSERT_TRUE(stepShows(t, "開錠確率:100%"));
       t.shot("box");
       tapStepDialog(t, "btn0");
       // The thief's step-up task of the bundled tasks is current: the banner
       // shows the mastery and the count against its border.
       // The replies come in between the clock's steps (a busy machine must
       // not time the box's call out).
       bool banner = false, opened = false;
       for (int ms = 0; ms < 120000 && !opened; ms += 50) {
         t.play(50);
         if (holdsText(*t.game, "盗賊の極み") && holdsText(*t.game, "1 / 5")) {
           banner = true;
           t.shot("step-up banner");
         }
         opened = holdsText(*t.game, "宝箱を開錠した!") || holdsText(*t.game, qwd::StepRules::BOX_EMPTY);
       }
       ASSERT_TRUE(opened) << "the box opens; " << whatIsShown(t);
       t.shot("box-opened");
       ASSERT_TRUE(stepEnded(t));
       EXPECT_TRUE(banner || stepShows(t, "盗賊の極み", 5000)) << "the thief's mastery banner";
       if (t.server) {
         ASSERT_TRUE(t.loop.runUntil([&] {
           t.driver.advance(10);
           for (const auto& c : t.server->calls())
             if (c.path == "users/addToCounter" && c.outcome == "ok") return true;
           return false;
         }, 20000)) << "the thief's mastery counter is sent";
       }
       EXPECT_TRUE(t.loop.runUntil([&] {
         t.driver.advance(10);
         return (*qwd::TempStore::countersOfCurrentMission.numOfEachDungeonEventsDone)["stepUp/thief"] == tally;
       }, 20000)) << "the confirmed count leaves the run's tally";
     }},
    {"a box failed and the party robbed", [](Playthrough& t) {
       auto& engine = stepEngine(t);
       engine.setTeam({{"fighter", 0, 10, 0, 0}});
       stepRolls = {99, 99, 99};  // the box stays shut, no retry, no escape
       // The first of the floor's boxes (fire arrows), not the alarm.
       for (uint32_t seed = 1;; ++seed) {
         platform::SeededRandom r(seed);
         if (r.next() * 3 < 1) {
           engine.random().reseed(seed);
           break;
         }
       }
       // The party holds a piece of the box's rank, which the robbery takes.
       ASSERT_NO_FATAL_FAILURE(t.settle(qwd::Me::my->acquireItems(platform::Record{{"potion", 1.0}})));
       auto pieces = [] {
         double n = 0;
         for (const auto& id : qwd::Me::my->getAllItemTypeSIDsOwned()) n += qwd::Me::my->getQuantityByItemType(id);
         return n;
       };
       const double held = pieces();
       engine.hitBox();
       ASSERT_TRUE(stepShows(t, "開錠確率:10%"));
       tapStepDialog(t, "btn0");
       ASSERT_TRUE(stepShows(t, "ダメージを受けた!"));
       ASSERT_TRUE(stepShows(t, "を奪われた……。", 30000)) << "robbed";
       EXPECT_TRUE(holdsText(*t.game, "何者か"));
       t.shot("robbed");
       // Offline a robbery takes nothing: what is taken is the server's to say.
       EXPECT_EQ(pieces(), t.online() ? held - 1 : held) << "one piece taken against the server, none offline";
       t.driver.tapAt(320, 300);
       ASSERT_TRUE(stepEnded(t));
     }},
    {"the doll's teleport", [](Playthrough& t) {
       auto& engine = stepEngine(t);
       auto* dungeon = dynamic_cast<qwd::game_dungeons*>(t.game->setup->clc());
       ASSERT_TRUE(dungeon);
       // Best luck 150 at rank 3 always teleports; the floor drawn is the last.
       engine.setTeam({{"hunter", 150, 0, 0, 0}});
       engine.traps().setRandom(std::make_unique<ScriptedRandom>(std::vector<double>{0.0, 0.99}));
       for (uint32_t seed = 1;; ++seed) {
         platform::SeededRandom r(seed);
         if (qwd::DollOutcomes::draw(r.next(), true).outcome == qwd::DollOutcomes::Outcome::Teleport) {
           dungeon->dollRandom().reseed(seed);
           break;
         }
       }
       auto kind = qwd::ItemType::findOneBySID("doll");
       ASSERT_TRUE(kind);
       const qwd::ItemOwnedObject doll = t.game->facade()->getItemOwnedObject(*kind);
       const double floors = static_cast<double>(t.game->facade()->currentPlaceObject().mission.size());
       ASSERT_TRUE(dungeon->itemEffect({"Doll", &doll, nullptr}));
       ASSERT_TRUE(stepShows(t, "人形の首が取れた……"));
       t.shot("doll");
       t.driver.tapAt(320, 300);
       ASSERT_TRUE(stepShows(t, qwd::dungeonTrapEvent::TELEPORT_MOVED));
       t.shot("teleported");
       ASSERT_TRUE(stepEnded(t));
       EXPECT_EQ(qwd::TempStore::mission_num, floors - 1);
       EXPECT_EQ(t.text("title"), "地下" + std::to_string(static_cast<int>(floors)) + "F");
     }},
};

TEST_P(Playthrough, StepEvents) { walk(join(kStepEvents)); }

}  // namespace
}  // namespace playthrough
