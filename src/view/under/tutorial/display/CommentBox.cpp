/*
 * Fills the comment strip from its editor parameters and slides it into place.
 */
#include "view/under/tutorial/display/CommentBox.h"

#include "platform/display/TextField.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/TweenVars.h"
#include "view/under/tutorial/display/MockPosition.h"

namespace qwd {

void CommentBox::setComment(const std::string& html) {
  if (auto field = std::dynamic_pointer_cast<platform::TextField>(findChild("comment_tf"))) field->setHtmlText(html);
}

void CommentBox::setParameter(const std::string& key, const platform::Value& value) {
  if (key == "comment") {
    // A value that holds no text clears the comment.
    setComment(value.textOr(""));
  } else if (key == "fixedPosition") {
    if (MockPosition::fixed(key, value)) {
      // The strip jumps to y 730 before the tween is added, so the slide covers 200 px upward
      // wherever it stood before.
      setX(0);
      setY(730);
      platform::addTween(*this, platform::TweenVars().to("y", 530).time(2));
    }
  } else {
    platform::MovieClip::setParameter(key, value);
  }
}

}  // namespace qwd
