#pragma once

#include "platform/display/MovieClip.h"

namespace qwd {

// The mock navigation bar: shows frame B + I, B the frame of its label
// number `type`, I the `index`; built with type 0 and index 0. Setting the
// type keeps the index; `setType` sets the type and the index back to 0.
// `fixedPosition` places it at (0, 495).
class GlobalNav : public platform::MovieClip {
 public:
  explicit GlobalNav(std::shared_ptr<const platform::Symbol> symbol);
  int type() const { return type_; }
  void setTypeKeepingIndex(int type);
  void setType(int type);
  int index() const { return index_; }
  void setIndex(int index);
  void destroy() {}
  void setParameter(const std::string& key, const platform::Value& value) override;

 private:
  void show();
  int type_ = 0;
  int index_ = 0;
};

}  // namespace qwd
