#include <gtest/gtest.h>

#include "Playthrough.h"

namespace playthrough {
namespace {

// A new player whose first login fails: the retry dialog's tap signs in again.
const Step kNewPlayerAfterAFailure[] = {
    {"title", [](Playthrough& t) { t.launchToTitle(); }},
    {"start with the server failing once", [](Playthrough& t) {
       t.server->faults().set(devserver::FaultSwitch::Kind::Empty5xx, "users/login", 1);
       t.tap("btn0");
       ASSERT_TRUE(t.loop.runUntil(
           [&] {
             t.driver.advance(10);
             return t.hasText(*t.game->menu_layer, kRetryText);
           },
           20000));
     }},
    {"retry", [](Playthrough& t) {
       t.driver.tapAt(320, 380);
       t.reach("registPage");
     }},
};

TEST_P(OnlinePlaythrough, NewPlayerAfterAFailedLogin) { walk(join(kNewPlayerAfterAFailure)); }

}  // namespace
}  // namespace playthrough
