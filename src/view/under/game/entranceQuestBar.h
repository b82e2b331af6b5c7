#pragma once

#include <cstddef>
#include <string>

namespace qwd {

// The rules of the entrance page's quest bar: what it reads, how far it is
// filled, and what a press on it does. Plain functions of the place's state,
// apart from any clip.
class entranceQuestBar {
 public:
  static constexpr double FULL_WIDTH = 335;

  // The entrance event as the bar sees it.
  enum class Event {
    None,       // no story event waits at the entrance
    Startable,  // a movie event: the bar starts it
    Blocked,    // any other object (waiting on conditions, a talk, nothing to do)
  };
  struct Place {
    std::string label;  // "city", "port", "road", "dungeon", "colosseo"
    bool cleared = false;
    Event event = Event::None;
    size_t floor = 0;   // the floor to start (always 0 at the colosseum)
    size_t floors = 0;  // the number of floors
  };
  struct Bar {
    bool shown = true;
    std::string text;  // `mission`
    double fill = 0;   // width of `questBar`
    friend bool operator==(const Bar&, const Bar&) = default;
  };
  static Bar bar(const Place& place);

  // What a press on the bar does; the first case that holds is taken.
  enum class Tap {
    Nothing,
    ChallengeList,  // the colosseum's list
    AskEvent,       // "イベントを開始しますか？"
    AskSiege,       // "攻城戦を開始しますか？"
    AskMission,     // after the card-box check: the mission question in `text`
    AskRefill,      // the stamina refill for one magic stone
    ShowShort,      // the plain notice, without buttons
  };
  struct Press {
    Tap tap = Tap::Nothing;
    std::string text;  // the dialog's text
    friend bool operator==(const Press&, const Press&) = default;
  };
  static Press press(const Place& place, const std::string& placeName, double st, double stamina, double credits);

  static constexpr const char* ASK_EVENT = "イベントを開始しますか？";
  static constexpr const char* ASK_SIEGE = "攻城戦を開始しますか？";
};

}  // namespace qwd
