/*
 * Sends the callbacks of a settled promise to the loop it was made on, turns caught exceptions
 * into Errors, and passes unhandled rejections to the log and then to one process-wide handler.
 */
#include "platform/core/Promise.h"

#include <exception>

#include "platform/core/Log.h"

namespace platform {

namespace {
UnhandledRejectionHandler& handler() {
  static UnhandledRejectionHandler h;
  return h;
}
}  // namespace

namespace detail {

// Call only inside a catch block: `throw;` with no exception in flight ends the process.
Error currentExceptionAsError() {
  try {
    throw;
  } catch (const Error& e) {
    return e;
  } catch (const std::exception& e) {
    return Error(e.what());
  } catch (...) {
    return Error("unknown exception");
  }
}

HomeLoop::HomeLoop() : loop_(EventLoop::currentOrNull()) {
  if (loop_) alive_ = loop_->lifeToken();
}

void HomeLoop::queue(Task task) const {
  EventLoop* loop = loop_;
  if (loop) {
    // Tested before `loop_` is used, since that pointer dangles once the loop is gone.
    if (alive_.expired()) return;
  } else {
    loop = EventLoop::currentOrNull();
  }
  if (!loop) {
    logLine("A promise settled with no event loop: its callbacks are dropped");
    return;
  }
  loop->queueMicrotask(std::move(task));
}

void reportUnhandled(const Error& e) {
  logLine("Unhandled rejection : " + e.message());
  if (handler()) handler()(e);
}

}  // namespace detail

UnhandledRejectionHandler setUnhandledRejectionHandler(UnhandledRejectionHandler h) {
  auto old = std::move(handler());
  handler() = std::move(h);
  return old;
}

}  // namespace platform
