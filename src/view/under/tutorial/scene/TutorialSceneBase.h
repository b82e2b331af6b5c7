#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Subscription.h"
#include "platform/display/MovieClip.h"

namespace qwd {

class HeaderNormal;

// The base of the tutorial's scene timelines. On construction it finds its
// start label (the given one, or the timeline's first label when empty),
// attaches its start step to that frame and its end step to label "end",
// and stops; in develop mode it plays at once from the start label.
// Start step: `onStart`, then TutorialSceneEvent START, then atStartScene().
// End step: stop, `onEnd`, END, atEndScene(). The scene stands still
// wherever a talk box or goto button holds it.
class TutorialSceneBase : public platform::MovieClip {
 public:
  explicit TutorialSceneBase(std::shared_ptr<const platform::Symbol> symbol, std::string startLabel = "");
  ~TutorialSceneBase() override;

  // Plays from the start label.
  void start();

  std::function<void()> onStart;
  std::function<void()> onEnd;
  // The device class flag: the movie inserts pick their quality by it.
  bool ios = false;
  // The player's nickname, written by the tutorial page; empty until then.
  std::string nickName;

  const std::string& startLabel() const { return startLabel_; }

 protected:
  // The scenes' script helpers: the mock header `header_mc` (null when the
  // frame shows none) and a portrait child's hideHighLight.
  std::shared_ptr<HeaderNormal> header() const;
  void hideHighLight(std::string_view portrait) const;
  void clearNickName() { nickName.clear(); }
  // Writes a text field of the scene (nothing when the frame shows none).
  void setText(std::string_view path, const std::string& text) const;

  virtual void atStartScene() {}
  virtual void atEndScene() {}

 private:
  void started();
  void ended();

  std::string startLabel_;
  std::vector<platform::Subscription> scripts_;
};

}  // namespace qwd
