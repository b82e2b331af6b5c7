/*
 * Checks two static functions of the entrance quest bar with tables of plain values, with no
 * stage, page or server involved. One function turns a place's state into what the bar shows, the
 * other turns the same state plus stamina and credits into the result of a press. The rows share
 * no state, so their order does not matter.
 */
#include "view/under/game/entranceQuestBar.h"

#include <gtest/gtest.h>

namespace {

using qwd::entranceQuestBar;
using Bar = entranceQuestBar::Bar;
using Event = entranceQuestBar::Event;
using Tap = entranceQuestBar::Tap;

TEST(entranceQuestBar, WhatTheBarReadsAndHowFarItIsFilled) {
  struct Case {
    const char* name;
    // Filled in the order style, cleared, event, current floor, number of floors.
    entranceQuestBar::Place place;
    Bar bar;
  };
  // The fill is floor / floors * 335: floor 2 of 4 gives 167.5. A road prints its floor from 0, a
  // dungeon from 1. A startable event replaces the siege text, yet a cleared port stays hidden
  // even with one.
  const Case cases[] = {
      {"road at floor 0 of 3", {"road", false, Event::None, 0, 3}, {true, "0P / 3P", 0}},
      {"road at floor 2 of 4", {"road", false, Event::None, 2, 4}, {true, "2P / 4P", 167.5}},
      {"dungeon at floor 0 of 3", {"dungeon", false, Event::None, 0, 3}, {true, "1F / 3F", 0}},
      {"colosseum of 4", {"colosseo", false, Event::None, 0, 4}, {true, "トーナメント1回戦目 / 全4回戦", 0}},
      {"colosseum of 2", {"colosseo", false, Event::None, 0, 2}, {true, "準決勝 / 全2回戦", 0}},
      {"colosseum of 1", {"colosseo", false, Event::None, 0, 1}, {true, "決勝戦目 / 全1回戦", 0}},
      {"uncleared town", {"city", false, Event::None, 0, 0}, {true, "攻城戦", 0}},
      {"uncleared port", {"port", false, Event::None, 0, 0}, {true, "", 0}},
      {"cleared road", {"road", true, Event::None, 3, 3}, {true, "クリア", 335}},
      {"cleared town", {"city", true, Event::None, 0, 0}, {false, "", 0}},
      {"cleared port", {"port", true, Event::Startable, 0, 0}, {false, "", 0}},
      {"a movie event", {"city", false, Event::Startable, 0, 0}, {true, "イベント", 0}},
      {"an event still waiting", {"dungeon", false, Event::Blocked, 1, 2}, {true, "進行不可", 167.5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bar got = entranceQuestBar::bar(c.place);
    EXPECT_EQ(got.shown, c.bar.shown);
    EXPECT_EQ(got.text, c.bar.text);
    // Rows with 0 floors expect a fill of 0, so a 0 / 0 that reached the result as NaN would fail
    // here.
    EXPECT_DOUBLE_EQ(got.fill, c.bar.fill);
  }
}

// The stamina gate comes before the card-box check: a mission is asked only
// with enough stamina; short of it the refill or the notice.
TEST(entranceQuestBar, WhatAPressDoes) {
  struct Case {
    const char* name;
    entranceQuestBar::Place place;
    // st is the cost of the mission, stamina what the player has, and credits the stones that
    // decide between refill and notice.
    double st, stamina, credits;
    Tap tap;
    const char* text;
  };
  // A cost equal to the stamina passes (5 of 5), one more does not (6 of 5). The colosseum row
  // opens its list at cost 9 with stamina 0, so the gate does not apply there. A blocked event
  // stops the press even at cost 1 of 50.
  const Case cases[] = {
      {"road, enough", {"road", false, Event::None, 0, 3}, 3, 5, 0, Tap::AskMission,
       "街道に出ますか？<br>消費スタミナ : 3"},
      {"dungeon, exactly enough", {"dungeon", false, Event::None, 0, 3}, 5, 5, 0, Tap::AskMission,
       "街道に入りますか？<br>消費スタミナ : 5"},
      {"cleared road still starts", {"road", true, Event::None, 3, 3}, 3, 5, 0, Tap::AskMission,
       "街道に出ますか？<br>消費スタミナ : 3"},
      {"short with stones", {"road", false, Event::None, 0, 3}, 6, 5, 2, Tap::AskRefill,
       "スタミナが足りません。<br>魔石を消費してスタミナを<br>回復しますか?<br>所持している魔石数:2<br>消費スタミナ : 6"},
      {"short without stones", {"dungeon", false, Event::None, 0, 3}, 6, 5, 0, Tap::ShowShort,
       "スタミナが足りません<br>消費スタミナ : 6"},
      {"colosseum", {"colosseo", false, Event::None, 0, 4}, 9, 0, 0, Tap::ChallengeList, ""},
      {"movie event", {"city", false, Event::Startable, 0, 0}, 0, 5, 0, Tap::AskEvent, "イベントを開始しますか？"},
      {"waiting event, even with stamina", {"road", false, Event::Blocked, 0, 3}, 1, 50, 0, Tap::Nothing, ""},
      {"uncleared town", {"city", false, Event::None, 0, 0}, 0, 0, 0, Tap::AskSiege, "攻城戦を開始しますか？"},
      {"uncleared port", {"port", false, Event::None, 0, 0}, 0, 5, 3, Tap::Nothing, ""},
      {"cleared town", {"city", true, Event::None, 0, 0}, 0, 0, 3, Tap::Nothing, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto got = entranceQuestBar::press(c.place, "街道", c.st, c.stamina, c.credits);
    EXPECT_EQ(got.tap, c.tap);
    EXPECT_EQ(got.text, c.text);
  }
}

}  // namespace
