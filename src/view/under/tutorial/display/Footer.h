#pragma once

#include "platform/display/MovieClip.h"

namespace qwd {

// The mock bottom menu: `index` n stops it on the frame of its label number
// n (counted from 0 in label order); built at index 0. `fixedPosition`
// places it at (0, 860).
class Footer : public platform::MovieClip {
 public:
  explicit Footer(std::shared_ptr<const platform::Symbol> symbol);
  int index() const { return index_; }
  void setIndex(int n);
  void destroy() {}
  void setParameter(const std::string& key, const platform::Value& value) override;

 private:
  int index_ = 0;
};

}  // namespace qwd
