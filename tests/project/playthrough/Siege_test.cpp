#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Playthrough.h"
#include "models/TempStore.h"
#include "models/dataController.h"
#include "models/dynamics/Me.h"
#include "utils/gameGesture.h"
#include "utils/siegeStart.h"
#include "view/under/game/game_siege.h"
#include "view/under/game/game_siege_battle.h"
#include "view/under/my_game.h"

namespace playthrough {
namespace {

// The siege, against the stand-in: its reinforcements are other players,
// whom the offline client does not know (no local players are bundled, so
// the deck finds no one to place and the start is never offered).
//
// A player whose friends are strong enough to come along takes Bodoit's
// castle: from the town's entrance the quest bar asks for the siege; on the
// deck the person places the four friends by hand, from the paged strip and
// its detail panel, sees the totals and pays the stamina; in the battle he
// taps, holds the tap area, drinks a potion and an SP potion from the item
// box and traces the special; the castle falls, the drop and the stones
// fall in, and the final dialog leads to the area map.
//
// A player without friends opens the siege from the area map's castle
// button: the deck offers the fill, the person reshuffles the draw once and
// takes the second; the battle goes badly: a magic stone revives the army
// once, the second time he declines, and the army retreats to the entrance.

using qwd::game_siege;
using qwd::game_siege_battle;

game_siege* deck(Playthrough& t) { return dynamic_cast<game_siege*>(t.game->setup->clc()); }
game_siege_battle* siege(Playthrough& t) { return dynamic_cast<game_siege_battle*>(t.game->setup->clc()); }

// A dialog showing `text` on the page or the menu layer; null when none does.
std::shared_ptr<platform::DisplayObjectContainer> asked(Playthrough& t, const std::string& text) {
  const std::shared_ptr<platform::DisplayObjectContainer> roots[] = {t.game->setup->contents(), t.game->menu_layer};
  for (const auto& root : roots) {
    auto box = root ? Playthrough::dialogBox(*root) : nullptr;
    if (box && Playthrough::showsText(*box, text)) return box;
  }
  return nullptr;
}
// Waits for a dialog showing `text` on the page, checks its layout and taps
// its button `btn` (the box itself when it has none).
void answer(Playthrough& t, const std::string& text, const std::string& btn, const std::string& moment) {
  std::shared_ptr<platform::DisplayObjectContainer> box;
  ASSERT_TRUE(t.loop.runUntil(
      [&] {
        t.driver.advance(20);
        box = asked(t, text);
        return box != nullptr;
      },
      30000))
      << "a dialog \"" << text << "\"";
  t.play(1500);  // the text is typed out
  t.checkLayout(moment);
  t.shot(moment);
  auto target = btn.empty() ? nullptr : box->findChild(btn);
  t.tapOn(target ? target : box);
  t.play(100);
}

// The deck's set-up has ended (the slots placed, the map faded in).
void deckIsSetUp(Playthrough& t) {
  t.reach("gameSiegePage");
  ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(20); return deck(t) && deck(t)->slotClip(0) != nullptr; }, 20000));
  t.play(1200);
  EXPECT_EQ(t.text("title"), game_siege::TITLE);
}

// Yes to the stamina question; the battle opens with the five teams.
void payAndOpenTheBattle(Playthrough& t) {
  const double stamina = qwd::Me::my->stamina;
  const auto castle = qwd::siegeStart::castle();
  ASSERT_TRUE(castle);
  ASSERT_NO_FATAL_FAILURE(answer(t, "援軍すべての配置が完了しました。攻城戦に参加しますか?", "btn0", "siege-stamina-question"));
  t.reach("gameSiegeBattlePage");
  EXPECT_EQ(qwd::Me::my->stamina, stamina - castle->cost) << "the castle's stamina, once";
  EXPECT_EQ(okCalls(t, "users/consumeStamina").size(), 1u);
  ASSERT_EQ(qwd::TempStore::friendsSelected.size(), 5u);
  EXPECT_EQ(qwd::TempStore::friendsSelected[0].user.username, qwd::Me::my->username()) << "the player's own team first";
  auto* b = siege(t);
  ASSERT_TRUE(b);
  ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(20); return b->model().playersTurn && b->model().inputAllowed; }, 20000))
      << "the first turn";
  t.checkLayout("siege-battle-first-turn");
  t.shot("siege-battle-first-turn");
}

// One whole round from a tap: the front team's blow and the castle's.
void oneRound(Playthrough& t, game_siege_battle& b) {
  t.driver.tapAt(320, 600);
  ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(20); return !b.model().playersTurn || b.model().castleBar < 1; }, 20000));
  t.loop.runUntil(
      [&] {
        t.play(20);
        return (b.model().playersTurn && b.model().inputAllowed && !b.timerRunning()) || !b.steps().empty() ||
               Playthrough::dialogBox(*t.game->setup->contents());
      },
      30000);
}

// Traces the front team's siege gesture on the grid the panel lays over the
// play area, as a finger does.
void traceTheSiegeSkill(Playthrough& t, game_siege_battle& b) {
  ASSERT_TRUE(b.panelShown());
  t.tapOn(Playthrough::named(*t.game->setup->contents(), "attBtn"));
  ASSERT_TRUE(b.drawing()) << "the gesture grid";
  t.play(600);  // the panel has slid over the play area
  t.shot("siege-gesture");
  auto panel = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(
      Playthrough::named(*t.game->setup->contents(), "spAttackLayer"));
  ASSERT_TRUE(panel);
  std::vector<platform::Point> points;
  for (double cell : b.teams()[b.model().order[0]].leader.garray) {
    const auto p = qwd::gameGesture::cellPosition(static_cast<int>(cell));
    points.push_back(panel->localToGlobal({p.x + 44, p.y + 44}));
  }
  ASSERT_FALSE(points.empty());
  points.insert(points.begin(), points.front());
  t.driver.trace(points, 2);
  ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(20); return b.model().special; }, 3000)) << "the gesture matched";
}

// --- the siege won ------------------------------------------------------------

const Step kSiegeWon[] = {
    {"friends made on the way, at Bodoit", [](Playthrough& t) {
       for (const char* name : {"player-ken", "player-mio", "npc-hans", "player-sora", "npc-radios", "player-rin"})
         t.settle(qwd::Me::my->makeRelationBetween(name));
       // The quests on the way have raised the player to his friends' levels.
       t.settle(qwd::Me::my->acquireExp(2000));
       t.settle(qwd::Me::my->setCurrentPosition(0, 4));
       t.settle(qwd::Me::my->acquireItems(platform::Record{{"potion", 1}, {"sp_potion", 1}}));
     }},
    {"the town's entrance asks for the siege", [](Playthrough& t) {
       if (auto news = overlayWith(*t.game->menu_layer, "closeBtn")) t.tapOn(news->child("closeBtn"));
       // The map, then Bodoit's entrance.
       t.game->autoPageChange(qwd::Pages::game_map);
       t.reach("gameMapPage");
       t.waitForMap();
       t.game->autoPageChange(qwd::Pages::my_game);
       t.reach("myGame");
       // The news of the day first.
       ASSERT_TRUE(t.loop.runUntil(
           [&] {
             t.play(20);
             if (auto news = overlayWith(*t.game->menu_layer, "closeBtn")) t.tapOn(news->child("closeBtn"));
             return t.onPage("under.questBarBase")->visible() && !overlayWith(*t.game->menu_layer, "closeBtn");
           },
           20000))
           << "an uncleared town shows its quest bar; title " << t.text("title");
       EXPECT_EQ(t.text("title"), "ボドイットの入口");
       t.play(500);
       t.tap("under.questBarBase");
       ASSERT_NO_FATAL_FAILURE(answer(t, "攻城戦を開始しますか？", "btn0", "siege-asked-at-the-entrance"));
       ASSERT_NO_FATAL_FAILURE(deckIsSetUp(t));
       EXPECT_FALSE(deck(t)->autoFlag()) << "four friends or more: placed by hand";
       EXPECT_EQ(t.text("stagename"), "ボドイット砦");
     }},
    {"four friends placed by hand", [](Playthrough& t) {
       game_siege& d = *deck(t);
       for (int slot = 1; slot <= 4; ++slot) {
         SCOPED_TRACE(slot);
         t.tapOn(d.slotClip(slot));
         ASSERT_TRUE(d.listOpen());
         t.play(1100);
         if (slot == 1) {
           t.checkLayout("siege-deck-candidates");
           t.shot("siege-deck-candidates");
           if (auto next = Playthrough::named(*t.game->setup->contents(), "nextSBtn"); next && next->visible()) {
             t.tapOn(next);
             t.play(1100);
             t.shot("siege-deck-candidates-page-2");
             t.tapOn(Playthrough::named(*t.game->setup->contents(), "prevSBtn"));
             t.play(1100);
           }
         }
         // The first candidate not placed yet.
         size_t k = 0;
         while (k < d.friendList().size() && d.candidatePicture(k)->alpha() < 1) ++k;
         ASSERT_LT(k, d.friendList().size());
         t.tapOn(d.candidatePicture(k));
         t.play(100);
         if (slot == 1) {
           t.checkLayout("siege-deck-detail");
           t.shot("siege-deck-detail");
         }
         t.tapOn(Playthrough::named(*t.game->setup->contents(), "btn"));
         if (slot < 4) {
           t.play(1100);
           ASSERT_FALSE(d.listOpen());
         }
       }
       const auto placed = d.placed();
       for (const auto& p : placed) EXPECT_TRUE(p.has_value());
     }},
    {"the totals and the stamina paid", [](Playthrough& t) {
       t.play(2500);  // the three totals fly to their places
       EXPECT_TRUE(Playthrough::showsText(*t.game->setup->contents(), "総攻撃力"));
       t.checkLayout("siege-deck-totals");
       ASSERT_NO_FATAL_FAILURE(payAndOpenTheBattle(t));
     }},
    {"taps, a held tap area, a potion and a traced special", [](Playthrough& t) {
       game_siege_battle& b = *siege(t);
       ASSERT_NO_FATAL_FAILURE(oneRound(t, b));
       EXPECT_LT(b.model().castleBar, 200) << "the first blow struck";
       EXPECT_EQ(b.model().order[0], 1u) << "the next team in front";
       // Held through the castle's turn, the next team attacks by itself.
       t.driver.pressAt(320, 600);
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(20); return !b.model().playersTurn; }, 20000));
       ASSERT_TRUE(t.loop.runUntil([&] { t.play(20); return b.model().order[0] == 2 && b.timerRunning(); }, 30000))
           << "the held area attacks at the next turn";
       t.shot("siege-auto");
       t.driver.release();
       ASSERT_TRUE(t.loop.runUntil([&] { t.play(20); return b.model().playersTurn && b.model().inputAllowed && !b.timerRunning(); }, 30000));
       if (qwd::TempStore::myHp < b.model().hpMax) {
         ASSERT_NO_FATAL_FAILURE(useItem(t, 0, "potion"));
         ASSERT_TRUE(t.loop.runUntil([&] { t.play(20); return b.model().hp == b.model().hpMax; }, 10000)) << "the potion heals";
       }
       ASSERT_NO_FATAL_FAILURE(useItem(t, 0, "sp_potion"));
       ASSERT_TRUE(t.loop.runUntil([&] { t.play(20); return b.panelShown() && b.model().sp >= 400; }, 10000))
           << "the full gauge brings the special's panel";
       t.play(400);
       t.shot("siege-special-panel");
       const double bar = b.model().castleBar;
       ASSERT_NO_FATAL_FAILURE(traceTheSiegeSkill(t, b));
       ASSERT_TRUE(t.loop.runUntil([&] { t.play(20); return !b.model().special; }, 20000));
       EXPECT_LT(b.model().castleBar, bar) << "the special struck the castle";
     }},
    {"the castle falls: the rewards, the map", [](Playthrough& t) {
       game_siege_battle& b = *siege(t);
       const double stones = qwd::Me::my->credits();
       const size_t exps = okCalls(t, "users/acquireExp").size();
       bool dropSeen = false, finalSeen = false;
       for (int step = 0; step < 20000 && t.page() == "gameSiegeBattlePage"; ++step) {
         if (!dropSeen && t.game->setup->contents()->findChild("event.getItemSprite")) {
           dropSeen = true;
           t.shot("siege-drop");
         }
         if (auto box = Playthrough::dialogBox(*t.game->setup->contents()); box && !box->findChild("btn0")) {
           const bool last = Playthrough::showsText(*box, "を攻め落とした!!");
           if (last && !finalSeen) {
             finalSeen = true;
             t.checkLayout("siege-final-dialog");
             t.shot("siege-final-dialog");
           } else if (Playthrough::showsText(*box, game_siege_battle::GOT)) {
             t.checkLayout("siege-drop-dialog");
           }
           t.play(1500);
           if (box->parent()) t.tapOn(box);
         } else if (b.steps().empty() && b.model().playersTurn && b.model().inputAllowed && !b.timerRunning()) {
           if (b.panelShown()) {
             ASSERT_NO_FATAL_FAILURE(traceTheSiegeSkill(t, b));
           } else {
             t.driver.tapAt(320, 600);
           }
         }
         closeTaskNotices(t);
         t.play(50);
       }
       t.reach("gameMapPage");
       EXPECT_TRUE(dropSeen) << "the drop fell in";
       EXPECT_TRUE(finalSeen) << "the final dialog";
       EXPECT_TRUE(t.game->facade()->isPointCleared("A1_P5")) << "the town is taken";
       EXPECT_TRUE(qwd::Me::my->hasEventPlayed("A1_P5_getItem")) << "the one-time drop";
       EXPECT_EQ(qwd::Me::my->credits(), stones + game_siege_battle::kStoneGift);
       EXPECT_EQ(okCalls(t, "story/clearPoint").size(), 1u);
       EXPECT_EQ(okCalls(t, "player/presentCrystals").size(), 1u) << "all four were friends: one thanks";
       EXPECT_EQ(okCalls(t, "users/acquireExp").size(), exps + 1) << "the castle's experience without a movie too";
       EXPECT_EQ(okCalls(t, "messages/send").size(), 0u) << "no friend request to friends";
     }},
};

// --- the siege lost -------------------------------------------------------------

const Step kSiegeLost[] = {
    {"at Bodoit with a magic stone", [](Playthrough& t) {
       t.settle(qwd::Me::my->setCurrentPosition(0, 4));
       const double stones = qwd::Me::my->credits();
       if (stones < 1) t.settle(qwd::Me::my->acquireFreeCredits(1 - stones));
       if (stones > 1) t.settle(qwd::Me::my->consumeCredits(stones - 1));
     }},
    {"the area map's castle button", [](Playthrough& t) {
       if (auto news = overlayWith(*t.game->menu_layer, "closeBtn")) t.tapOn(news->child("closeBtn"));
       t.game->autoPageChange(qwd::Pages::game_map);
       t.reach("gameMapPage");
       t.waitForMap();
       std::shared_ptr<platform::DisplayObject> castle;
       ASSERT_TRUE(t.loop.runUntil(
           [&] {
             t.driver.advance(20);
             castle = t.mapChild("eventBtn.btn");
             return castle && castle->visible();
           },
           20000))
           << "the castle button of the town";
       t.shot("map-castle-button");
       t.tapOn(castle);
       ASSERT_NO_FATAL_FAILURE(answer(t, "を開始しますか", "btn0", "siege-asked-on-the-map"));
       ASSERT_NO_FATAL_FAILURE(deckIsSetUp(t));
       EXPECT_TRUE(deck(t)->autoFlag()) << "no friend: the fill";
     }},
    {"the fill drawn again, then taken", [](Playthrough& t) {
       ASSERT_NO_FATAL_FAILURE(answer(t, "友人の援軍の数が満たされていません。", "btn0", "siege-fill-offer"));
       std::vector<std::string> first;
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(20); return asked(t, game_siege::FILL_CONFIRM) != nullptr; }, 30000));
       for (const auto& p : deck(t)->friendList()) first.push_back(p.user.username);
       EXPECT_EQ(first.size(), 4u) << "four players drawn";
       EXPECT_EQ(std::count(first.begin(), first.end(), qwd::Me::my->username()), 0) << "never the player himself";
       t.tapOn(deck(t)->candidatePicture(0));
       t.play(100);
       t.checkLayout("siege-fill-detail");
       t.shot("siege-fill-detail");
       t.tapOn(Playthrough::named(*t.game->setup->contents(), "closeBtn"));
       t.play(100);
       ASSERT_NO_FATAL_FAILURE(answer(t, game_siege::FILL_CONFIRM, "btn1", "siege-fill-confirm"));  // drawn again
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(20); return asked(t, game_siege::FILL_CONFIRM) != nullptr; }, 30000));
       ASSERT_NO_FATAL_FAILURE(answer(t, game_siege::FILL_CONFIRM, "btn0", "siege-fill-confirm-2"));
       ASSERT_NO_FATAL_FAILURE(payAndOpenTheBattle(t));
       EXPECT_EQ(okCalls(t, "player/loadOthers").size(), 1u) << "the other players are fetched once";
     }},
    {"the army all but down: a stone revives it", [](Playthrough& t) {
       game_siege_battle& b = *siege(t);
       ASSERT_NO_FATAL_FAILURE(oneRound(t, b));
       // The castle's blows have worn the army down to its last strength
       // (the bundled castles' counter cannot pierce a full army's defence).
       qwd::TempStore::myHp = 0.5;
       t.onPage("mylife.gauge")->setWidth(0);
       t.driver.tapAt(320, 600);
       ASSERT_NO_FATAL_FAILURE(answer(t, game_siege_battle::REVIVE, "btn0", "siege-revive-offer"));
       ASSERT_TRUE(t.loop.runUntil([&] { t.play(20); return b.model().hp == b.model().hpMax && b.model().playersTurn; }, 20000))
           << "healed to the full";
       EXPECT_EQ(qwd::Me::my->credits(), 0);
       EXPECT_EQ(okCalls(t, "credit/consume").size(), 1u);
     }},
    {"down again: no stone left, the retreat to the entrance", [](Playthrough& t) {
       game_siege_battle& b = *siege(t);
       ASSERT_TRUE(t.loop.runUntil([&] { t.play(20); return b.model().playersTurn && b.model().inputAllowed && !b.timerRunning(); }, 20000));
       qwd::TempStore::myHp = 0.5;
       t.onPage("mylife.gauge")->setWidth(0);
       t.driver.tapAt(320, 600);
       ASSERT_TRUE(t.loop.runUntil([&] { t.play(20); return t.text("title") == game_siege_battle::RETREAT; }, 30000));
       t.shot("siege-defeat");
       ASSERT_NO_FATAL_FAILURE(answer(t, game_siege_battle::ESCAPED, "", "siege-defeat-dialog"));
       t.reach("myGame");
       EXPECT_FALSE(t.game->facade()->isPointCleared("A1_P5"));
       EXPECT_EQ(okCalls(t, "story/clearPoint").size(), 0u) << "a defeat sends nothing";
     }},
};

TEST_P(OnlinePlaythrough, TheSiegeWon) { walk(join(newPlayer(), kSiegeWon)); }
TEST_P(OnlinePlaythrough, TheSiegeLost) { walk(join(newPlayer(), kSiegeLost)); }

}  // namespace
}  // namespace playthrough
