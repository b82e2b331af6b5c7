#pragma once

namespace qwd {

// The reinforcement accompanying the player during a quest run. Its contents
// come with the player state.
class Partner {};

}  // namespace qwd
