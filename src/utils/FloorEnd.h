#pragma once

#include <string_view>

#include "models/app/PlaceObject.h"

namespace qwd {

// What a press with no steps left leads to on the exploration page, and the
// choices of the floor-clear chain and the boss that depend on the place,
// apart from any clip. Reads the place it was made with and nothing else.
class FloorEnd {
 public:
  enum class Way {
    ClearFloor,    // not the last floor: the next floor and "story/clearMission"
    BossMovie,     // the last floor of a place not cleared yet
    WhistleCheck,  // the last floor of a cleared place
  };
  struct Decision {
    Way way = Way::ClearFloor;
    // With ClearFloor: the new floor and its steps; else the floor as given
    // and 0 steps.
    double floor = 0;
    double stepsLeft = 0;
  };
  enum class Boss {
    WhistleOffer,   // a whistle is owned and there is no partner
    BossEncounter,  // the engine's meetEn at once
  };

  // Keeps a reference to `place`, which must outlive this object.
  explicit FloorEnd(const PlaceObject& place);

  double floorCount() const;
  bool isLastFloor(double floor) const;

  // The floor `floor` has no steps left. `pointCleared`: the place at the
  // player's position is cleared (Me.isPointCleared). A floor at or past the
  // last one counts as the last.
  Decision decide(double floor, bool pointCleared) const;

  // The whistle check before the boss encounter.
  static Boss whistleCheck(bool ownsWhistle, bool hasPartner);

  // Whether an encounter at `floor` with `stepsLeft` is the boss fight: the
  // last floor with no steps left. An encounter drawn on the step that
  // empties the last floor is one.
  bool isBossFight(double floor, double stepsLeft) const;

  // At the colosseum a floor clear asks nothing and runs no tasks.
  bool asksToContinue() const;
  bool runsTasks() const;
  // Roads and dungeons show the floor bar.
  bool hasFloorBar() const;
  // The floor bar's icon at `floor`: "boss" on the last floor, else "road"
  // on a road and "dungeon" elsewhere.
  std::string_view barIcon(double floor) const;
  // The steps of the 0-based `floor`; 0 past the last floor (a floor below
  // 0 counts as the first).
  double stepsOf(int floor) const;

 private:
  const PlaceObject& place_;
};

}  // namespace qwd
