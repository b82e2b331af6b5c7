#pragma once

namespace qwd {

// The drugs taken during a quest run and their parameter factors. Its
// operations come with the player state.
class Drug {};

}  // namespace qwd
