/*
 * Answers every billing request alike: a result carrying a fixed message is posted to the current
 * event loop, so the caller's callback does not run inside the call that received it.
 */
#include "platform/device/UnsupportedBilling.h"

#include "platform/core/EventLoop.h"

namespace platform {

void UnsupportedBilling::fail(Callback done) {
  EventLoop::current().post([done = std::move(done)] {
    BillingResult r;
    r.message = "in-app billing is not available on this device";
    // Without a callback the request ends unreported.
    if (done) done(r);
  });
}

void UnsupportedBilling::start(std::string_view, Callback done) { fail(std::move(done)); }
void UnsupportedBilling::loadInventory(Callback done) { fail(std::move(done)); }
void UnsupportedBilling::loadItemDetails(const std::vector<std::string>&, Callback done) { fail(std::move(done)); }
void UnsupportedBilling::purchase(std::string_view, Callback done) { fail(std::move(done)); }
void UnsupportedBilling::consume(std::string_view, Callback done) { fail(std::move(done)); }

}  // namespace platform
