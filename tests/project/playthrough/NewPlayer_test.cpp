#include <gtest/gtest.h>

#include "Playthrough.h"

namespace playthrough {
namespace {

TEST_P(Playthrough, NewPlayer) { walk(newPlayer()); }

}  // namespace
}  // namespace playthrough
