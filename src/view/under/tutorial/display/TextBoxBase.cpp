/*
 * Ties a talk box to the timeline around it: placing the box halts the parent clip, and a tap sets
 * that clip going again unless a callback replaces this step. Editor parameters supply the text to
 * type and the label to jump to. The parent is looked up at each use, so a box whose parent is no
 * movie clip leaves the timeline alone.
 */
#include "view/under/tutorial/display/TextBoxBase.h"

#include "platform/display/TextField.h"
#include "utils/soundUtil.h"
#include "view/under/tutorial/event/TutorialTouchEventType.h"
#include "view/under/tutorial/util/CommentTicker.h"

namespace qwd {

TextBoxBase::TextBoxBase(std::shared_ptr<const platform::Symbol> symbol) : platform::MovieClip(std::move(symbol)) {
  tap_ = addEventListener(TutorialTouchEventType::TOUCH_TAP, [this](platform::Event&) { btnTouchTap(); });
}

// Defined here because the header only declares soundUtil, and unique_ptr needs the whole type to
// delete it.
TextBoxBase::~TextBoxBase() = default;

void TextBoxBase::placed() {
  if (auto* scene = dynamic_cast<platform::MovieClip*>(parent())) scene->stop();
}

void TextBoxBase::setParameter(const std::string& key, const platform::Value& value) {
  if (key == "comment") setComment(value.textOr(""));
  else if (key == "frame") setFrame(value.isText() ? value.asText() : value.toText());
  else platform::MovieClip::setParameter(key, value);
}

void TextBoxBase::setComment(const std::string& text) {
  std::string shown;
  // In a text such as a\nb\nc the first pair becomes a line break and the second stays as two
  // characters; at + 2 skips the pair.
  if (auto at = text.find("\\n"); at != std::string::npos)
    shown.append(text, 0, at).append(1, '\n').append(text, at + 2, std::string::npos);
  else
    shown = text;
  // The ticker gets a weak handle, so it does not keep the box alive, and a part that arrives late
  // is dropped.
  std::weak_ptr<platform::DisplayObject> self = handle();
  CommentTicker::start(shown, [self](const std::string& part) {
    auto box = std::dynamic_pointer_cast<TextBoxBase>(self.lock());
    if (box && box->stage()) box->onCommentProgress(part);
  });
  if (auto tbox = std::dynamic_pointer_cast<platform::MovieClip>(findChild("tbox")); tbox && tbox->hasLabel("left"))
    tbox->gotoAndStop("left");
}

void TextBoxBase::onCommentProgress(const std::string& shown) {
  if (auto title = std::dynamic_pointer_cast<platform::TextField>(findChild("tbox.title"))) title->setText(shown);
}

void TextBoxBase::btnTouchTap() {
  sound_util = std::make_unique<soundUtil>();
  sound_util->setSound();
  if (onBtnTouchTap) {
    onBtnTouchTap();
    return;
  }
  auto* scene = dynamic_cast<platform::MovieClip*>(parent());
  if (!scene) return;
  if (jumpLabel_ == "0") scene->play();
  else scene->gotoAndPlay(jumpLabel_);
}

void TextBoxBase::destroy() {
  onBtnTouchTap = nullptr;
  tap_ = {};
}

}  // namespace qwd
