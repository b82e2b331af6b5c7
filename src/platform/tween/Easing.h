#pragma once

#include <string_view>

namespace platform {

// An easing curve on normalised time: t in [0, 1] gives the share of the way
// covered (0 at t = 0, 1 at t = 1; back and elastic curves overshoot).
using Easing = double (*)(double t);

// The curve of a transition name ("linear", "easeInQuad" ... "easeInOutBounce",
// "easeInOut"); names match without regard to case. An empty name gives the
// default. Throws platform::Error naming the transition when it is unknown.
Easing easingByName(std::string_view name);

// The default transition: exponential ease-out ("easeOutExpo").
Easing defaultEasing();

}  // namespace platform
