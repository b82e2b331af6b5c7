#include "platform/tween/Easing.h"

#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/core/Error.h"

namespace platform {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kBack = 1.70158;

// Robert Penner's equations with start 0, change 1 and duration 1.
double linear(double t) { return t; }

double inQuad(double t) { return t * t; }
double outQuad(double t) { return -t * (t - 2); }
double inOutQuad(double t) {
  t *= 2;
  if (t < 1) return 0.5 * t * t;
  t -= 1;
  return -0.5 * (t * (t - 2) - 1);
}

double inCubic(double t) { return t * t * t; }
double outCubic(double t) {
  t -= 1;
  return t * t * t + 1;
}
double inOutCubic(double t) {
  t *= 2;
  if (t < 1) return 0.5 * t * t * t;
  t -= 2;
  return 0.5 * (t * t * t + 2);
}

double inQuart(double t) { return t * t * t * t; }
double outQuart(double t) {
  t -= 1;
  return -(t * t * t * t - 1);
}
double inOutQuart(double t) {
  t *= 2;
  if (t < 1) return 0.5 * t * t * t * t;
  t -= 2;
  return -0.5 * (t * t * t * t - 2);
}

double inQuint(double t) { return t * t * t * t * t; }
double outQuint(double t) {
  t -= 1;
  return t * t * t * t * t + 1;
}
double inOutQuint(double t) {
  t *= 2;
  if (t < 1) return 0.5 * t * t * t * t * t;
  t -= 2;
  return 0.5 * (t * t * t * t * t + 2);
}

double inSine(double t) { return 1 - std::cos(t * kPi / 2); }
double outSine(double t) { return std::sin(t * kPi / 2); }
double inOutSine(double t) { return -0.5 * (std::cos(kPi * t) - 1); }

double inExpo(double t) { return t == 0 ? 0 : std::pow(2, 10 * (t - 1)); }
double outExpo(double t) { return t == 1 ? 1 : 1 - std::pow(2, -10 * t); }
double inOutExpo(double t) {
  if (t == 0) return 0;
  if (t == 1) return 1;
  t *= 2;
  if (t < 1) return 0.5 * std::pow(2, 10 * (t - 1));
  return 0.5 * (2 - std::pow(2, -10 * (t - 1)));
}

double inCirc(double t) { return -(std::sqrt(1 - t * t) - 1); }
double outCirc(double t) {
  t -= 1;
  return std::sqrt(1 - t * t);
}
double inOutCirc(double t) {
  t *= 2;
  if (t < 1) return -0.5 * (std::sqrt(1 - t * t) - 1);
  t -= 2;
  return 0.5 * (std::sqrt(1 - t * t) + 1);
}

double inBack(double t) { return t * t * ((kBack + 1) * t - kBack); }
double outBack(double t) {
  t -= 1;
  return t * t * ((kBack + 1) * t + kBack) + 1;
}
double inOutBack(double t) {
  constexpr double s = kBack * 1.525;
  t *= 2;
  if (t < 1) return 0.5 * (t * t * ((s + 1) * t - s));
  t -= 2;
  return 0.5 * (t * t * ((s + 1) * t + s) + 2);
}

// Elastic curves: amplitude 1, period 0.3 (0.45 for in-out).
double inElastic(double t) {
  if (t == 0 || t == 1) return t;
  constexpr double p = 0.3, s = p / 4;
  t -= 1;
  return -(std::pow(2, 10 * t) * std::sin((t - s) * 2 * kPi / p));
}
double outElastic(double t) {
  if (t == 0 || t == 1) return t;
  constexpr double p = 0.3, s = p / 4;
  return std::pow(2, -10 * t) * std::sin((t - s) * 2 * kPi / p) + 1;
}
double inOutElastic(double t) {
  if (t == 0 || t == 1) return t;
  constexpr double p = 0.3 * 1.5, s = p / 4;
  t = t * 2 - 1;
  if (t < 0) return -0.5 * (std::pow(2, 10 * t) * std::sin((t - s) * 2 * kPi / p));
  return std::pow(2, -10 * t) * std::sin((t - s) * 2 * kPi / p) * 0.5 + 1;
}

double outBounce(double t) {
  if (t < 1 / 2.75) return 7.5625 * t * t;
  if (t < 2 / 2.75) {
    t -= 1.5 / 2.75;
    return 7.5625 * t * t + 0.75;
  }
  if (t < 2.5 / 2.75) {
    t -= 2.25 / 2.75;
    return 7.5625 * t * t + 0.9375;
  }
  t -= 2.625 / 2.75;
  return 7.5625 * t * t + 0.984375;
}
double inBounce(double t) { return 1 - outBounce(1 - t); }
double inOutBounce(double t) { return t < 0.5 ? inBounce(t * 2) * 0.5 : outBounce(t * 2 - 1) * 0.5 + 0.5; }

struct NamedEasing {
  const char* name;  // lower case
  Easing curve;
};

constexpr NamedEasing kEasings[] = {
    {"linear", linear},
    {"easeinquad", inQuad},       {"easeoutquad", outQuad},       {"easeinoutquad", inOutQuad},
    {"easeincubic", inCubic},     {"easeoutcubic", outCubic},     {"easeinoutcubic", inOutCubic},
    {"easeinquart", inQuart},     {"easeoutquart", outQuart},     {"easeinoutquart", inOutQuart},
    {"easeinquint", inQuint},     {"easeoutquint", outQuint},     {"easeinoutquint", inOutQuint},
    {"easeinsine", inSine},       {"easeoutsine", outSine},       {"easeinoutsine", inOutSine},
    {"easeinexpo", inExpo},       {"easeoutexpo", outExpo},       {"easeinoutexpo", inOutExpo},
    {"easeincirc", inCirc},       {"easeoutcirc", outCirc},       {"easeinoutcirc", inOutCirc},
    {"easeinback", inBack},       {"easeoutback", outBack},       {"easeinoutback", inOutBack},
    {"easeinelastic", inElastic}, {"easeoutelastic", outElastic}, {"easeinoutelastic", inOutElastic},
    {"easeinbounce", inBounce},   {"easeoutbounce", outBounce},   {"easeinoutbounce", inOutBounce},
    // "easeInOut" names no family; it is the quadratic in-out.
    {"easeinout", inOutQuad},
};

}  // namespace

Easing easingByName(std::string_view name) {
  if (name.empty()) return defaultEasing();
  std::string lower(name);
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  for (const auto& e : kEasings)
    if (lower == e.name) return e.curve;
  throw Error("unknown tween transition \"" + std::string(name) + "\"");
}

Easing defaultEasing() { return outExpo; }

}  // namespace platform
