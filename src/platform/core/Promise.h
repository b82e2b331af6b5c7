#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Error.h"
#include "platform/core/EventLoop.h"

namespace platform {

template <class T>
class Promise;
template <class T>
class Deferred;

namespace detail {

// The stored value of a Promise<void>.
struct Unit {};

template <class T>
using Slot = std::conditional_t<std::is_void_v<T>, Unit, T>;

template <class T>
struct IsPromise : std::false_type {};
template <class T>
struct IsPromise<Promise<T>> : std::true_type {
  using Inner = T;
};

// The value type of the promise that `then` returns for a callback result R.
template <class R, bool = IsPromise<R>::value>
struct NextOf {
  using Type = R;
};
template <class R>
struct NextOf<R, true> {
  using Type = typename IsPromise<R>::Inner;
};

Error currentExceptionAsError();
void reportUnhandled(const Error& e);

// The loop a promise state was made on, kept so that it settles there
// whatever loop is current when it is settled (or none).
class HomeLoop {
 public:
  HomeLoop();
  // Queues `task` as a microtask on the home loop. A state made while no loop
  // was current uses the loop current now. When the home loop is gone the
  // task is dropped (nothing could run it); when there is no loop at all it
  // is dropped with a log line. Never throws.
  void queue(Task task) const;

 private:
  EventLoop* loop_;
  std::weak_ptr<const void> alive_;
};

// The shared state of a promise. Waiters get the state when they run rather
// than capturing it, so a promise that never settles frees its waiters.
template <class T>
struct State : std::enable_shared_from_this<State<T>> {
  enum class Status { Pending, Fulfilled, Rejected };
  using Waiter = std::function<void(const State&)>;
  Status status = Status::Pending;
  std::optional<Slot<T>> value;
  Error error;
  std::vector<Waiter> waiters;
  HomeLoop home;

  void fulfill(Slot<T> v) {
    if (status != Status::Pending) return;
    value.emplace(std::move(v));
    status = Status::Fulfilled;
    flush();
  }
  void reject(Error e) {
    if (status != Status::Pending) return;
    error = std::move(e);
    status = Status::Rejected;
    flush();
  }
  // Runs `w` on a later turn once settled (queued at once when already).
  void whenSettled(Waiter w) {
    if (status == Status::Pending) waiters.push_back(std::move(w));
    else queue(std::move(w));
  }

 private:
  void queue(Waiter w) {
    home.queue([self = this->shared_from_this(), w = std::move(w)] { w(*self); });
  }
  void flush() {
    auto ws = std::move(waiters);
    waiters.clear();
    for (auto& w : ws) queue(std::move(w));
  }
};

template <class T>
void adopt(const std::shared_ptr<State<T>>& target, const Promise<T>& source);

// Calls `f(args...)` and settles `next` with its outcome: a value, the
// adopted state of a returned promise, or the rejection of a throw.
template <class U, class F, class... A>
void settleWith(const std::shared_ptr<State<U>>& next, F& f, A&&... args) {
  using R = std::invoke_result_t<F&, A...>;
  try {
    if constexpr (std::is_void_v<R>) {
      f(std::forward<A>(args)...);
      next->fulfill(Unit{});
    } else if constexpr (IsPromise<R>::value) {
      R p = f(std::forward<A>(args)...);
      adopt(next, p);
    } else {
      next->fulfill(f(std::forward<A>(args)...));
    }
  } catch (...) {
    next->reject(currentExceptionAsError());
  }
}

template <class T, class F>
struct ThenResultOf {
  using Type = std::invoke_result_t<F&, const T&>;
};
template <class F>
struct ThenResultOf<void, F> {
  using Type = std::invoke_result_t<F&>;
};
template <class T, class F>
using ThenResult = typename ThenResultOf<T, F>::Type;

}  // namespace detail

// A promise with Promises/A+ semantics on the current event loop: it settles
// once; `then` returns at once and its callbacks run on a later turn (as
// microtasks), in registration order; a throw inside a callback rejects the
// returned promise; a returned promise is adopted. A rejection carries an
// Error. A default-constructed promise never settles unless a Deferred owns it.
template <class T>
class Promise {
 public:
  using value_type = T;
  using Slot = detail::Slot<T>;

  Promise() : s_(std::make_shared<detail::State<T>>()) {}

  static Promise resolved(Slot v = Slot{}) {
    Promise p;
    p.s_->fulfill(std::move(v));
    return p;
  }
  static Promise rejected(Error e) {
    Promise p;
    p.s_->reject(std::move(e));
    return p;
  }
  // A promise that never settles (the client's answer to a server notice that
  // must stop everything behind it).
  static Promise never() { return Promise(); }

  // onFulfilled gets the value (nothing for Promise<void>) and may return a
  // value, nothing, or a promise. A rejection passes through unchanged.
  template <class F>
  auto then(F onFulfilled) const {
    using R = detail::ThenResult<T, F>;
    using U = typename detail::NextOf<R>::Type;
    Promise<U> next;
    s_->whenSettled([n = next.s_, f = std::move(onFulfilled)](const detail::State<T>& s) mutable {
      if (s.status == detail::State<T>::Status::Fulfilled) {
        if constexpr (std::is_void_v<T>) detail::settleWith(n, f);
        else detail::settleWith(n, f, *s.value);
      } else {
        n->reject(s.error);
      }
    });
    return next;
  }

  // Both callbacks must lead to the same value type.
  template <class F, class R>
  auto then(F onFulfilled, R onRejected) const {
    using RF = detail::ThenResult<T, F>;
    using U = typename detail::NextOf<RF>::Type;
    using RR = typename detail::NextOf<std::invoke_result_t<R&, const Error&>>::Type;
    static_assert(std::is_same_v<U, RR>, "both callbacks of then must give the same type");
    Promise<U> next;
    s_->whenSettled([n = next.s_, f = std::move(onFulfilled), r = std::move(onRejected)](
                        const detail::State<T>& s) mutable {
      if (s.status == detail::State<T>::Status::Fulfilled) {
        if constexpr (std::is_void_v<T>) detail::settleWith(n, f);
        else detail::settleWith(n, f, *s.value);
      } else {
        detail::settleWith(n, r, s.error);
      }
    });
    return next;
  }

  // Handles a rejection. `onRejected(const Error&)` returns a T (or a
  // promise of one) to recover, or nothing: then the result is a
  // Promise<void> that fulfils either way.
  template <class R>
  auto otherwise(R onRejected) const {
    using U = typename detail::NextOf<std::invoke_result_t<R&, const Error&>>::Type;
    static_assert(std::is_same_v<U, T> || std::is_void_v<U>, "otherwise must recover with the same type or nothing");
    Promise<U> next;
    s_->whenSettled([n = next.s_, r = std::move(onRejected)](const detail::State<T>& s) mutable {
      if (s.status == detail::State<T>::Status::Fulfilled) {
        if constexpr (std::is_same_v<U, T>) n->fulfill(*s.value);
        else n->fulfill(detail::Unit{});
      } else {
        detail::settleWith(n, r, s.error);
      }
    });
    return next;
  }

  // Runs `f()` when settled either way; the outcome passes through, unless
  // `f` throws, which rejects with the thrown error.
  template <class F>
  Promise always(F f) const {
    Promise next;
    s_->whenSettled([n = next.s_, f = std::move(f)](const detail::State<T>& s) mutable {
      try {
        f();
      } catch (...) {
        n->reject(detail::currentExceptionAsError());
        return;
      }
      if (s.status == detail::State<T>::Status::Fulfilled) n->fulfill(*s.value);
      else n->reject(s.error);
    });
    return next;
  }

  // Ends a chain: a rejection that reaches it is reported (debug output and
  // the unhandled-rejection handler), never swallowed.
  void done() const {
    s_->whenSettled([](const detail::State<T>& s) {
      if (s.status == detail::State<T>::Status::Rejected) detail::reportUnhandled(s.error);
    });
  }
  template <class F>
  void done(F onFulfilled) const {
    then(std::move(onFulfilled)).done();
  }

  bool isPending() const { return s_->status == detail::State<T>::Status::Pending; }
  bool isFulfilled() const { return s_->status == detail::State<T>::Status::Fulfilled; }
  bool isRejected() const { return s_->status == detail::State<T>::Status::Rejected; }
  // The value of a fulfilled promise. Throws platform::Error otherwise.
  const Slot& value() const {
    if (!isFulfilled()) throw Error("promise is not fulfilled");
    return *s_->value;
  }
  // The reason of a rejected promise. Throws platform::Error otherwise.
  const Error& error() const {
    if (!isRejected()) throw Error("promise is not rejected");
    return s_->error;
  }

  bool sameAs(const Promise& o) const { return s_ == o.s_; }

 private:
  template <class>
  friend class Promise;
  friend class Deferred<T>;
  template <class U>
  friend void detail::adopt(const std::shared_ptr<detail::State<U>>&, const Promise<U>&);
  template <class U, class F, class... A>
  friend void detail::settleWith(const std::shared_ptr<detail::State<U>>&, F&, A&&...);

  std::shared_ptr<detail::State<T>> s_;
};

namespace detail {
template <class T>
void adopt(const std::shared_ptr<State<T>>& target, const Promise<T>& source) {
  if (source.s_ == target) {
    target->reject(Error("TypeError: a promise cannot be resolved with itself"));
    return;
  }
  source.s_->whenSettled([t = target](const State<T>& s) {
    if (s.status == State<T>::Status::Fulfilled) t->fulfill(*s.value);
    else t->reject(s.error);
  });
}
}  // namespace detail

// The settling side of a promise: resolved or rejected from outside (a
// request queue, a dialog). Settling twice is ignored. Settling never throws
// (it is safe in a destructor): the callbacks run on the loop the promise was
// made on, whatever loop is current, if any.
template <class T>
class Deferred {
 public:
  using Slot = detail::Slot<T>;

  Promise<T> promise() const { return p_; }
  void resolve(Slot v = Slot{}) const { p_.s_->fulfill(std::move(v)); }
  // Adopts the outcome of another promise.
  void resolveWith(const Promise<T>& other) const { detail::adopt(p_.s_, other); }
  void reject(Error e) const { p_.s_->reject(std::move(e)); }
  bool isPending() const { return p_.isPending(); }

 private:
  Promise<T> p_;
};

// Fulfils with every value in order once all fulfil; rejects with the first
// rejection. An empty list fulfils on a later turn.
template <class T>
Promise<std::conditional_t<std::is_void_v<T>, void, std::vector<T>>> all(const std::vector<Promise<T>>& promises) {
  using Out = std::conditional_t<std::is_void_v<T>, void, std::vector<T>>;
  Deferred<Out> d;
  if (promises.empty()) {
    d.resolve();
    return d.promise();
  }
  struct Acc {
    std::vector<std::optional<detail::Slot<T>>> values;
    size_t left;
  };
  auto acc = std::make_shared<Acc>();
  acc->values.resize(promises.size());
  acc->left = promises.size();
  for (size_t i = 0; i < promises.size(); ++i) {
    promises[i].then(
        [acc, d, i](const auto&... v) {
          if constexpr (std::is_void_v<T>) acc->values[i].emplace(detail::Unit{});
          else acc->values[i].emplace(v...);
          if (--acc->left == 0) {
            if constexpr (std::is_void_v<T>) {
              d.resolve();
            } else {
              std::vector<T> out;
              out.reserve(acc->values.size());
              for (auto& x : acc->values) out.push_back(std::move(*x));
              d.resolve(std::move(out));
            }
          }
        },
        [d](const Error& e) { d.reject(e); });
  }
  return d.promise();
}

// Fulfils with a tuple of the values of promises of different types (a
// Promise<void> contributes a Unit); rejects with the first rejection.
template <class... T>
Promise<std::tuple<detail::Slot<T>...>> when(const Promise<T>&... promises) {
  using Tuple = std::tuple<detail::Slot<T>...>;
  Deferred<Tuple> d;
  struct Acc {
    std::tuple<std::optional<detail::Slot<T>>...> values;
    size_t left = sizeof...(T);
  };
  auto acc = std::make_shared<Acc>();
  auto finish = [acc, d] {
    if (--acc->left == 0) {
      d.resolve(std::apply([](auto&... o) { return Tuple(std::move(*o)...); }, acc->values));
    }
  };
  auto hook = [&]<size_t I>(std::integral_constant<size_t, I>, const auto& p) {
    p.then(
        [acc, finish](const auto&... v) {
          // Tested on the promise's own type, not on the pack: some compilers
          // check the branch the pack rules out.
          using Own = std::decay_t<decltype(p)>;
          if constexpr (std::is_same_v<Own, Promise<void>>) std::get<I>(acc->values).emplace(detail::Unit{});
          else std::get<I>(acc->values).emplace(v...);
          finish();
        },
        [d](const Error& e) { d.reject(e); });
  };
  [&]<size_t... I>(std::index_sequence<I...>) {
    (hook(std::integral_constant<size_t, I>{}, promises), ...);
  }(std::index_sequence_for<T...>{});
  if constexpr (sizeof...(T) == 0) d.resolve(Tuple{});
  return d.promise();
}

// Receives every rejection that reaches `done` (after it is logged). Tests
// install one to assert that nothing was left unhandled. Returns the old one.
using UnhandledRejectionHandler = std::function<void(const Error&)>;
UnhandledRejectionHandler setUnhandledRejectionHandler(UnhandledRejectionHandler handler);

}  // namespace platform
