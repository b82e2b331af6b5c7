#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "models/app/CardObject.h"
#include "models/app/SpeechObject.h"
#include "models/statics/Appearance.h"
#include "platform/core/Promise.h"

namespace qwd {

class Animation;
class Battle;
class Image;
class StoryEvent;

// What a town scene plays: a movie, a talker with his talk, a gift, a
// soldier, or nothing. Which keys are filled depends on `type`.
struct SceneEventObject {
  // The daily gift of the "item" form.
  struct Gift {
    bool played = false;
    std::string itemSID;
    double quantity = 0;
    std::string mc;
  };

  std::string staticID;
  std::string type = "nonSet";  // "movie", "talk", "item", "card", "nothingToDo" or "nonSet"
  std::optional<std::string> mc;  // "movie": the movie symbol
  std::shared_ptr<Animation> swf;  // "movie": played instead of the symbol when present
  double num = 0;
  double x = 0, y = 0;
  std::string func;
  // The lines of a talk, or in the "item" form the gift talk's one line.
  std::variant<std::vector<SpeechObject>, std::string> talk;
  std::shared_ptr<Image> img;  // the talker's default face
  std::shared_ptr<Appearance> appearance;
  std::optional<Appearance::FaceBitmaps> face2Bitmap;  // stored by the scene runner
  std::string comment;
  double percent = 0;
  std::string cardSIDAsPrerequisite;
  double trustPointsToAdd = 0;
  std::shared_ptr<Battle> battleToGo;
  std::optional<Gift> item;
  // Takes the city's reward, set for "item", "card" and the city's
  // "nothingToDo". The gift ignores `lotSID` and resolves with no card; the
  // soldier draws his card from the lot `lotSID` and resolves with it;
  // nobody resolves at once. A call after a failed one resumes at the
  // failed request and repeats it exactly, so nothing is granted twice.
  std::function<platform::Promise<std::optional<CardObject>>(const std::string& lotSID)> finish;

  // Every face bitmap of the talker; rejects when there is no talker or a
  // picture cannot be loaded.
  platform::Promise<Appearance::FaceBitmaps> getAllBitmap() const;

  // The object of a story event, first match wins: a movie, a talk (with
  // the event's scene event as talker), else "nothingToDo". Throws
  // platform::Error for a talk event whose talk, scene event or talker the
  // master data lacks.
  static SceneEventObject getSceneEventObjectToGo(const StoryEvent& event);
};

}  // namespace qwd
