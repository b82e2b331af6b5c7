#pragma once

#include <string>
#include <string_view>

#include "platform/display/MovieClip.h"

namespace qwd {

// The mock top menu bar of the tutorial's scenes (children `expBar`,
// `stBar`, `star`, `ulevel`, `umoney`, `uname`, `ustone`); `fixedPosition`
// places it at (0, 0).
class HeaderNormal : public platform::MovieClip {
 public:
  using platform::MovieClip::MovieClip;

  // Writes the text field `field` (`uname`, `ulevel`, `umoney`, `ustone`).
  void setField(std::string_view field, const std::string& text);
  // Sets the bar `bar` (`expBar`, `stBar`): its `now` to `width`, its `num` to `text`.
  void setBar(std::string_view bar, double width, const std::string& text);
  // The figures of a new player: level "1", experience bar 1 px with
  // "0/265", stamina bar 300 px with "20/20".
  void showNewPlayer();

  void setParameter(const std::string& key, const platform::Value& value) override;
};

}  // namespace qwd
