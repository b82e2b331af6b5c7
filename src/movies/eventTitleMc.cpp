/*
 * Holds the banner on either of its first two frames while the nested flag runs on its own
 * timeline.
 */
#include "movies/eventTitleMc.h"

namespace qwd {

eventTitleMc::eventTitleMc(std::shared_ptr<const platform::Symbol> symbol) : platform::MovieClip(std::move(symbol)) {
  addFrameScript(1, [this] {
    stop();
    childAs<platform::MovieClip>("flg")->gotoAndPlay("start");
  });
  addFrameScript(2, [this] { stop(); });
}

}  // namespace qwd
