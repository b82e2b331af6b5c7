#pragma once

#include <optional>
#include <string>
#include <vector>

#include "models/app/CardObject.h"
#include "models/dataController.h"
#include "platform/core/Value.h"

namespace qwd {

// The draw result parameters a contract page hands to its draw movie page,
// and that page, unchanged, to the result page: the page parameters
// {mode, timesToPlay, replay, setting} through TempStore, the drawn card
// objects (pictures included, which a Value cannot carry) in a typed slot
// beside them. `take` reads both and empties both, so a page opened without
// a draw reads an empty result.
struct drawResultParams {
  std::string mode;
  int timesToPlay = 0;
  bool replay = false;
  std::vector<CardObject> gachaDataArray;
  std::optional<dataController::AreaGachaSetting> setting;  // area contract only

  void handOn() const;
  static drawResultParams take();
  // The page parameters' record form (without the cards).
  platform::Record toRecord() const;
  static drawResultParams fromRecord(const platform::Record& record);

  // Back to process start (tests).
  static void resetClassState();
};

}  // namespace qwd
