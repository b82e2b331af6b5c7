#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/EventLoop.h"
#include "platform/display/Sprite.h"
#include "utils/PageChangerShell.h"

namespace qwd {

// Runs the visual transition from the page on screen to the page just set up
// and sequences the hand-over around it. It works on the page-layer list it
// shares with the shell: [old layer, new layer] during a transition (the new
// one above), [current layer] otherwise.
//
// From `changeEffect` to the end step `changeLock` is false; the shell then
// refuses page requests and back steps. The end step runs in the completion
// callback of the tween that ends the transition, or on a later turn when
// that tween ends without completing (taken over or removed), so the lock is
// always freed: the closer runs (the old
// page's clip still in the old layer), the old layer is emptied and taken off
// its parent, the list keeps only the new layer, the lock is freed, and last
// the data-loading operation runs (so it may request the next page).
class pageChanger {
 public:
  using Layers = std::vector<std::shared_ptr<platform::Sprite>>;
  using Step = std::function<void()>;

  static constexpr double minusX = 5;
  static constexpr double START_X = 260;

  // `game` empties the old layer at each end step; `game` and `layers` must
  // outlive the changer.
  pageChanger(PageChangerShell& game, Layers& layers);
  ~pageChanger();
  pageChanger(const pageChanger&) = delete;
  pageChanger& operator=(const pageChanger&) = delete;

  // Keeps `closer` and `dataLoad` (either may be empty) and starts the named
  // transition between the first and second layer of the list. With a single
  // layer (nothing to leave) the end step runs once the new layer is shown.
  void changeEffect(std::string_view name, Step closer, Step dataLoad);

  // True while no transition runs.
  bool changeLock = true;
  // The current angle of "rotation_x", in degrees.
  double distX = START_X;

  // Whether `name` is one of the ten transitions.
  static bool isKnown(std::string_view name);

 private:
  using Start = void (pageChanger::*)();
  struct Transition {
    std::string_view name;
    Start start;
  };
  static const Transition kTable[];

  void normal();
  void gacha();
  void left();
  void right();
  void over_in();
  void vibe_left();
  void b_rotation_x();
  void rotation_x();
  void rotation_y();
  void rotation_x_bounce();

  platform::Sprite& oldLayer() const;
  platform::Sprite& newLayer() const;
  // The end step, bound to this transition; does nothing once the changer is
  // gone or another transition has begun.
  Step endStep();
  void finish();
  void rotationXFrame();

  PageChangerShell& game_;
  Layers& layers_;
  Step closer_;
  Step dataLoad_;
  uint64_t serial_ = 0;
  platform::Subscription frames_;
  platform::Lifetime lifetime_;
};

}  // namespace qwd
