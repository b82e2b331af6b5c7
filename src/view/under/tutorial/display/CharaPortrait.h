#pragma once

#include <vector>

#include "platform/core/Subscription.h"
#include "platform/display/MovieClip.h"

namespace qwd {

// A character portrait of the tutorial (`CharaKing`, `CharaMaid`,
// `CharaRaduos`): plays from frame 1 and, on reaching frame 52, goes back
// to frame 2 and plays on. showHighLight plays from "hightlight";
// hideHighLight stops on "nohightlight".
class CharaPortrait : public platform::MovieClip {
 public:
  static constexpr int LOOP_END = 52;
  explicit CharaPortrait(std::shared_ptr<const platform::Symbol> symbol);
  void showHighLight();
  void hideHighLight();

 private:
  platform::Subscription loop_;
};

}  // namespace qwd
