#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace platform {

template <class T>
class Promise;

namespace detail {
template <class R>
struct GuardedResult {
  // A plain value becomes a promise so that an ended owner can answer with
  // one that never settles.
  using Type = Promise<R>;
};
template <>
struct GuardedResult<void> {
  using Type = void;
};
template <class T>
struct GuardedResult<Promise<T>> {
  using Type = Promise<T>;
};
}  // namespace detail

// Cancels the callbacks tied to an owner when the owner ends. An object
// whose callbacks may come late (a page, a dialog, a service) holds a
// Lifetime and wraps each callback it hands out with `guard`; once `end` runs
// (or the Lifetime is destroyed) the wrapped callbacks do nothing.
class Lifetime {
 public:
  Lifetime() : alive_(std::make_shared<bool>(true)) {}
  ~Lifetime() { end(); }
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;

  void end() { *alive_ = false; }
  bool alive() const { return *alive_; }
  // Starts a fresh lifetime: callbacks guarded before stay dead.
  void renew() {
    end();
    alive_ = std::make_shared<bool>(true);
  }

  // Wraps `f`. While the owner is alive the wrapper calls `f` and passes its
  // result through: nothing for a void `f`, the promise itself for one that
  // returns a promise (so a promise chain waits for it), a resolved promise
  // of the value otherwise. Once the owner has ended the wrapper does not
  // call `f`; where it returns a promise that promise never settles, so no
  // later step of the chain runs either.
  template <class F>
  auto guard(F f) const {
    return [alive = std::weak_ptr<bool>(alive_), f = std::move(f)](auto&&... args) mutable {
      using R = decltype(f(std::forward<decltype(args)>(args)...));
      using Out = typename detail::GuardedResult<R>::Type;
      const bool live = [&] {
        auto a = alive.lock();
        return a && *a;
      }();
      if constexpr (std::is_void_v<R>) {
        if (live) f(std::forward<decltype(args)>(args)...);
      } else if constexpr (std::is_same_v<R, Out>) {
        if (!live) return Out::never();
        return f(std::forward<decltype(args)>(args)...);
      } else {
        if (!live) return Out::never();
        return Out::resolved(f(std::forward<decltype(args)>(args)...));
      }
    };
  }

 private:
  std::shared_ptr<bool> alive_;
};

}  // namespace platform
