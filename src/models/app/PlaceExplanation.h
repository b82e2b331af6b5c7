#pragma once

#include <string>
#include <vector>

#include "models/app/SpeechObject.h"

namespace qwd {

// The explanation of a place that the base camp plays once per run.
struct PlaceExplanation {
  double id = 0;         // position in the facade's list
  std::string name_id;   // the place's name followed by "解説"
  double area = 0;       // `index` of the place's area
  double quest = 0;      // the place's `numInArea`
  bool open = true;
  bool played = false;   // set by the base camp once played
  std::vector<SpeechObject> talk;
};

}  // namespace qwd
