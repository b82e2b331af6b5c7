#pragma once

#include <optional>
#include <string>
#include <vector>

#include "models/app/CardObject.h"
#include "models/dataController.h"

namespace qwd {

// The draw result parameters a contract page hands to its draw movie page,
// and that page, unchanged, to the result page: typed page parameters
// (TempStore), the drawn card objects with their pictures among them.
struct drawResultParams {
  std::string mode;
  int timesToPlay = 0;
  bool replay = false;
  std::vector<CardObject> gachaDataArray;
  std::optional<dataController::AreaGachaSetting> setting;  // area contract only

  // Makes these the parameters of the next page.
  void handOn() const;
  // The parameters the previous page handed on, emptying them; an empty
  // result when the previous page handed on no draw.
  static drawResultParams take();
};

}  // namespace qwd
