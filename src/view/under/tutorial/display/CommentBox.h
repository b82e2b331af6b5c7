#pragma once

#include "platform/display/MovieClip.h"

namespace qwd {

// The comment strip: `comment` shows in `comment_tf` as HTML (the scenes'
// own texts); `fixedPosition` sets x 0, y 730 and slides it to y 530 over
// 2 s with the default easing.
class CommentBox : public platform::MovieClip {
 public:
  using platform::MovieClip::MovieClip;
  void setComment(const std::string& html);
  void setParameter(const std::string& key, const platform::Value& value) override;
};

}  // namespace qwd
