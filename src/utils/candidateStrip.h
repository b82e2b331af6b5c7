#pragma once

#include <functional>
#include <memory>

#include "models/app/PartyObject.h"
#include "platform/core/CallbackScope.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Library.h"
#include "platform/display/MovieClip.h"
#include "utils/cardImgController.h"
#include "utils/soundUtil.h"

namespace qwd {

// What the strips of other players' parties share (the siege deck's
// candidates, the friend chooser's row): the paging buttons and the detail
// panel of one party.
class candidateStrip {
 public:
  // The paging buttons `nextSBtn` at (570, y) and `prevSBtn` at (10, y) on
  // `parent`. A press plays the tap sound and asks `move` for one page on
  // (+1) or back (−1); the listeners end with `scope`, the buttons with
  // this object.
  class Arrows {
   public:
    Arrows(platform::DisplayObjectContainer& parent, double y, platform::CallbackScope& scope,
           std::function<void(int)> move, const platform::Library& library = platform::Library::instance());
    ~Arrows();
    Arrows(const Arrows&) = delete;
    Arrows& operator=(const Arrows&) = delete;
    void show(bool prev, bool next);
    const std::shared_ptr<platform::MovieClip>& next() const { return next_; }
    const std::shared_ptr<platform::MovieClip>& prev() const { return prev_; }

   private:
    std::shared_ptr<platform::MovieClip> next_, prev_;
    soundUtil sound_;
  };

  // Whose level the panel's `lv` shows, and which skill's name its `skill`.
  enum class Level { Player, Leader };
  enum class Skill { Siege, Battle };
  static constexpr double kDetailPicture = 190;
  // Writes the party into a detail panel (`confirmedFriend` and its kin):
  // `name_id`, `at`, `def`, `hp`, `lv`, `element`, `style`, `skill`, and the
  // leader's picture (by `composer`, without the siege skill icon) in `img`.
  static void showDetail(platform::DisplayObjectContainer& panel, const PartyObject& party, Level level, Skill skill,
                         cardImgController& composer, platform::CallbackScope& scope);
};

}  // namespace qwd
