#pragma once

namespace qwd {

// The warp of a quest run: moves the player to a place and remembers the
// place left, to return there. Its operations come with the player state.
class Warp {};

}  // namespace qwd
