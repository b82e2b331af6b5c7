#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/CallbackScope.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Sprite.h"
#include "utils/convertBmp.h"
#include "view/setup/SymbolUse.h"

namespace qwd {

class soundUtil;

// The reward drop: a reward picture falls from above into the middle of the
// target clip spinning about its vertical axis, then flies towards the
// viewer and fades with the sound "getitem2" (the item form, 4 s); or a
// bundle of card pictures falls, fans out and fades (the card form, 6 s).
// Then the picture is gone from the target and the continuation runs once.
// It decides nothing about the reward.
//
// Geometry, with W and H the target's width and height, w and h the
// picture's (the last card's for the card form), and the landing offset:
//   item  start (W/2 - w/4, -300), lands at y = H/2 - h + offset over 2 s
//   cards start (W/2, -300),       lands at y = H/2 - h + offset over 1.5 s
// Card i of n ends turned 15 i - 7.5 n degrees. The landing offset starts at
// 0 and becomes the `height` of the first continuation argument of an item
// drop that has one; it then holds for every later drop of this animator.
//
// One drop runs at a time: a drop started while another runs waits for it
// to end (its continuation included) and then starts. Everything ends with
// this object: a drop still running is cut, its pictures taken off the
// target, and no continuation runs.
class getItemAnimation {
 public:
  using Continuation = std::function<void(const platform::Value::List&)>;
  static constexpr const char* SOUND = "getitem2";
  static constexpr double START_Y = -300;
  static constexpr double TURNS = 1440;
  static constexpr double FLY_Z = -500;

  getItemAnimation();
  ~getItemAnimation();
  getItemAnimation(const getItemAnimation&) = delete;
  getItemAnimation& operator=(const getItemAnimation&) = delete;

  // The item form; a count above 1 puts a `getItemNumberMc` badge with it on
  // the picture. The continuation gets `args` (none when empty).
  void setup(std::shared_ptr<platform::DisplayObjectContainer> target, std::shared_ptr<platform::DisplayObject> picture,
             double count, Continuation continuation, platform::Value::List args = {});
  // The card form over the first `count` pictures of `cards`. The animator
  // takes the pictures: the caller's list holds only empty entries from
  // this call on.
  void setupCards(std::shared_ptr<platform::DisplayObjectContainer> target,
                  std::vector<std::shared_ptr<platform::DisplayObject>>& cards, double count, Continuation continuation,
                  platform::Value::List args = {});

  // An item kind's detail picture on the `itemBack` plate, inset 5 px: the
  // picture an item drop shows; `name`, when given, is written across the
  // plate's lower part (`itemPlateName`), where the detail pictures leave room.
  static std::shared_ptr<platform::Sprite> onPlate(std::shared_ptr<platform::DisplayObject> detail,
                                                   const std::string& name = "");

  double landingOffset() const { return offset_; }
  bool running() const { return running_; }
  // The sprite of the drop in progress, or null.
  const std::shared_ptr<platform::Sprite>& sprite() const { return sprite_; }
  // The end angle of card i of n.
  static double fanAngle(size_t i, size_t n) { return 15.0 * static_cast<double>(i) - 7.5 * static_cast<double>(n); }

  static std::span<const SymbolUse> symbolUses();

 private:
  void runItem(std::shared_ptr<platform::DisplayObjectContainer> target, std::shared_ptr<platform::DisplayObject> picture,
               double count, Continuation continuation, platform::Value::List args);
  void runCards(std::shared_ptr<platform::DisplayObjectContainer> target,
                std::vector<std::shared_ptr<platform::DisplayObject>> cards, double count, Continuation continuation,
                platform::Value::List args);
  void finish(const Continuation& continuation, const platform::Value::List& args);

  std::unique_ptr<soundUtil> sound_;
  std::shared_ptr<platform::DisplayObjectContainer> target_;
  std::shared_ptr<platform::DisplayObject> picture_;
  std::vector<std::shared_ptr<platform::DisplayObject>> cards_;
  std::shared_ptr<platform::Sprite> sprite_;
  convertBmp badge_;
  double offset_ = 0;
  bool running_ = false;
  std::deque<std::function<void()>> waiting_;
  platform::CallbackScope scope_;
};

}  // namespace qwd
