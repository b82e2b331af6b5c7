#pragma once

namespace qwd {

// The run loot of a quest: items and money counted up and cards added during
// the run. Its contents and operations come with the player state; the run
// state store holds one from the start of the process.
class Stock {};

}  // namespace qwd
