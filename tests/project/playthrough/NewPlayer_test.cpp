/*
 * Walks the shared new player steps with each tutorial talk box checked.
 */
#include <gtest/gtest.h>

#include "Playthrough.h"

namespace playthrough {
namespace {

TEST_P(Playthrough, NewPlayer) {
  checkEveryTalk = true;
  walk(newPlayer());
}

}  // namespace
}  // namespace playthrough
