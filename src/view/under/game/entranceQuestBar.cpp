/*
 * Turns a place's state into two plain results, the look of the bar and the effect of a press, and
 * keeps no state of its own. The caller draws the one and carries out the other; nothing here
 * opens a dialog or spends stamina.
 */
#include "view/under/game/entranceQuestBar.h"

#include "platform/core/Value.h"
#include "utils/countText.h"
#include "utils/staminaGate.h"

namespace qwd {

namespace {
std::string n(size_t v) { return std::to_string(v); }

// `floor` counts from 0: of 8 floors, 6 is the semi-final, 7 the final, and 0 reads as round 1.
// The tests on `floors` come first because the unsigned subtraction would wrap for 0 or 1.
std::string colosseoText(size_t floor, size_t floors) {
  if (floors >= 2 && floor == floors - 2) return "準決勝 / 全" + n(floors) + "回戦";
  if (floors >= 1 && floor == floors - 1) return "決勝戦目 / 全" + n(floors) + "回戦";
  return "トーナメント" + n(floor + 1) + "回戦目 / 全" + n(floors) + "回戦";
}
}  // namespace

entranceQuestBar::Bar entranceQuestBar::bar(const Place& place) {
  const bool town = place.label == "city" || place.label == "port";
  if (place.cleared) {
    if (town) return {false, "", 0};
    return {true, "クリア", FULL_WIDTH};
  }
  Bar b;
  // Floor 3 of 10 fills 3 * 335 / 10 = 100.5; a place without floors stays empty instead of
  // dividing by zero.
  b.fill = place.floors > 0 ? static_cast<double>(place.floor) * FULL_WIDTH / static_cast<double>(place.floors) : 0;
  if (place.event != Event::None) {
    b.text = place.event == Event::Startable ? "イベント" : "進行不可";
    return b;
  }
  if (place.label == "road") b.text = n(place.floor) + "P / " + n(place.floors) + "P";
  else if (place.label == "dungeon") b.text = n(place.floor + 1) + "F / " + n(place.floors) + "F";
  else if (place.label == "colosseo") b.text = colosseoText(place.floor, place.floors);
  else if (place.label == "city") b.text = "攻城戦";
  return b;
}

entranceQuestBar::Press entranceQuestBar::press(const Place& place, const std::string& placeName, double st,
                                                double stamina, double credits) {
  if (place.label == "colosseo") return {Tap::ChallengeList, ""};
  // The colosseum has already returned, so a waiting event never blocks its list. Elsewhere an
  // event goes before siege and mission, but only until the place is cleared.
  if (place.event != Event::None && !place.cleared)
    return place.event == Event::Startable ? Press{Tap::AskEvent, ASK_EVENT} : Press{};
  const bool quest = place.label == "road" || place.label == "dungeon";
  if (place.label == "city" && !place.cleared) return {Tap::AskSiege, ASK_SIEGE};
  // A cleared town shows no bar and a port has no start of its own.
  if (!quest) return {};
  const std::string cost = countText(st, Rounding::None);
  // Stamina equal to the cost is enough.
  if (st <= stamina) {
    const char* verb = place.label == "road" ? "に出ますか？" : "に入りますか？";
    return {Tap::AskMission, placeName + verb + "<br>消費スタミナ : " + cost};
  }
  if (credits > 0) return {Tap::AskRefill, staminaGate::decide(placeName, st, stamina, credits).text};
  return {Tap::ShowShort, "スタミナが足りません<br>消費スタミナ : " + cost};
}

}  // namespace qwd
